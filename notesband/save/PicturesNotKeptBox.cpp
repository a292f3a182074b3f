#include "notesband/save/PicturesNotKeptBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace jotband {

namespace {

// The list shows this many names at once and scrolls for the rest.
constexpr int kVisibleNames = 8;

QString Heading(qsizetype count) {
    return count == 1 ? QStringLiteral("The note is saved, but one of its pictures could not be kept with it:")
                      : QStringLiteral("The note is saved, but %1 of its pictures could not be kept with it:").arg(count);
}

QString Footer(qsizetype count) {
    return count == 1 ? QStringLiteral("The note refers to it at its own address.")
                      : QStringLiteral("The note refers to them at their own address.");
}

}  // namespace

TPicturesNotKeptBox::TPicturesNotKeptBox(QWidget* parent, const QStringList& lines)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
    setObjectName(QStringLiteral("PicturesNotKept"));
    setWindowTitle(QStringLiteral("Pictures not kept"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(side, side));
    icon->setAlignment(Qt::AlignTop);
    grid->addWidget(icon, 0, 0, 3, 1);
    text = new QLabel(Heading(lines.size()), this);
    text->setWordWrap(true);
    grid->addWidget(text, 0, 1);
    names = new QPlainTextEdit(this);
    names->setReadOnly(true);
    names->setLineWrapMode(QPlainTextEdit::NoWrap);
    names->setPlainText(lines.join(u'\n'));
    const int shown = int(std::min<qsizetype>(std::max<qsizetype>(lines.size(), 1), kVisibleNames));
    const int frame = 2 * names->frameWidth() + int(names->document()->documentMargin() * 2);
    // Room for a horizontal scroll bar too: long addresses do not wrap.
    names->setFixedHeight(shown * names->fontMetrics().lineSpacing() + frame +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    names->setMinimumWidth(460);
    grid->addWidget(names, 1, 1);
    footer = new QLabel(Footer(lines.size()), this);
    footer->setWordWrap(true);
    grid->addWidget(footer, 2, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    btnOK = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowPicturesNotKept(QWidget* parent, const QStringList& lines) {
    TPicturesNotKeptBox box(parent, lines);
    box.exec();
}

QString PicturesNotKeptText(const QStringList& lines) {
    return Heading(lines.size()) + u'\n' + lines.join(u'\n') + QStringLiteral("\n\n") + Footer(lines.size());
}

}  // namespace jotband
