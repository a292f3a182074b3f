/*
 * Builds a fixed-size dialog with a memo above a centred OK button, and trims the memo's text on
 * each show event before the base class handles it.
 */
#include "notesband/capture/CommentsDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace jotband {

TfrmCommentsDlg::TfrmCommentsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCommentsDlg"));
    setWindowTitle(QStringLiteral("Comments"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    memComments = new QPlainTextEdit(this);
    memComments->setObjectName(QStringLiteral("memComments"));
    memComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComments->setMinimumSize(394, 161);
    layout->addWidget(memComments);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 8, 8, 8);
    bottom->addStretch();
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(Button1);
    bottom->addStretch();
    layout->addLayout(bottom);
    resize(394, 208);
    // The size hint wins over 394 by 208 where the style or font needs more room, since the user
    // cannot enlarge the window.
    setFixedSize(sizeHint().expandedTo(QSize(394, 208)));
}

QString WithoutTrailingBlankLines(const QString& text) {
    // Empty text splits into one empty line and comes back empty; "a\n\n" splits into "a", "" and
    // "" and comes back as "a".
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

void TfrmCommentsDlg::showEvent(QShowEvent* event) {
    const QString text = memComments->toPlainText();
    const QString kept = WithoutTrailingBlankLines(text);
    // setPlainText clears the undo history and resets the cursor, so it runs only when something
    // was cut.
    if (kept != text) memComments->setPlainText(kept);
    QDialog::showEvent(event);
}

}  // namespace jotband
