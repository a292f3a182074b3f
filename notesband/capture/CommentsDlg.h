// The comments of a note: a memo and OK. The caller fills memComments,
// shows the dialog modally and reads the memo back however it was closed.
#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace jotband {

class TfrmCommentsDlg : public QDialog {
public:
    explicit TfrmCommentsDlg(QWidget* parent = nullptr);

    QPlainTextEdit* memComments;
    QPushButton* Button1;

protected:
    // Blank lines at the end of the comments are not shown.
    void showEvent(QShowEvent* event) override;
};

// The text without the lines at its end that are blank once trimmed; blank
// lines inside it stay.
QString WithoutTrailingBlankLines(const QString& text);

}  // namespace jotband
