// The message after a save whose note was written but some of whose
// pictures could not be kept: a warning (the note is saved), with the
// pictures named one a line in a list of bounded height that scrolls, so
// the box keeps its size however many there are.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace jotband {

class TPicturesNotKeptBox : public QDialog {
public:
    // lines: "address: why", one a picture.
    TPicturesNotKeptBox(QWidget* parent, const QStringList& lines);

    QLabel* icon;
    QLabel* text;
    QPlainTextEdit* names;
    QLabel* footer;
    QPushButton* btnOK;
};

// The box shown modally over parent (none: the active window).
void ShowPicturesNotKept(QWidget* parent, const QStringList& lines);

}  // namespace jotband
