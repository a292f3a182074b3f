#include "notesband/save/PicturesNotKeptBox.h"

#include "notesband/save/NoteSaver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace jotband {

namespace {

// The list shows this many rows at once and scrolls for the rest.
constexpr int kVisibleRows = 8;
constexpr int kListWidth = 520;

// The rows text takes in a list width wide, wrapped as the list wraps it.
int WrappedRows(const QString& text, const QFont& font, qreal width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int rows = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++rows;
    }
    layout.endLayout();
    return std::max(rows, 1);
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
    text = new QLabel(PicturesNotKeptHeading(lines.size()), this);
    text->setWordWrap(true);
    grid->addWidget(text, 0, 1);
    names = new QPlainTextEdit(this);
    names->setReadOnly(true);
    // A long address wraps, so that why its picture was not kept is always in view.
    names->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    names->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    names->setPlainText(lines.join(u'\n'));
    names->setFixedWidth(kListWidth);
    const int frame = 2 * names->frameWidth() + int(names->document()->documentMargin() * 2);
    // Measured with room for the vertical scroll bar, which a long list has,
    // and for the caret, which the list keeps at the end of each row.
    const qreal textWidth = kListWidth - frame - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) -
                            names->cursorWidth() - 2;
    int rows = 0;
    for (const QString& line : lines) {
        rows += WrappedRows(line, names->font(), textWidth);
        if (rows >= kVisibleRows) break;
    }
    // A pixel more: the list counts its rows in a spacing that is not whole.
    names->setFixedHeight(std::clamp(rows, 1, kVisibleRows) * names->fontMetrics().lineSpacing() + frame + 1);
    grid->addWidget(names, 1, 1);
    footer = new QLabel(PicturesNotKeptFooter(lines.size()), this);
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

}  // namespace jotband
