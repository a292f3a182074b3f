// MiniOptsDlg2: the note processing mode dialog, a list of four ways of
// adding a capture to the last note, closed with "Close".
#pragma once

#include <QDialog>

class QListWidget;

namespace jotband {

class TfrmMiniOptsDlg2 : public QDialog {
public:
    explicit TfrmMiniOptsDlg2(QWidget* parent = nullptr);
    QListWidget* List() const { return list_; }

private:
    QListWidget* list_;
};

// The list item that shows addToLast and mode: mode + 1 when adding to
// the last note, 0 otherwise.
int ModeItem(bool addToLast, int mode);
// Takes a chosen item back: addToLast when it is above 0, and then
// mode := item - 1; item 0 leaves mode as it was.
void TakeModeItem(int item, bool& addToLast, int& mode);

// Shows the dialog modally on the item of addToLast and mode, and takes the
// item chosen when it closes. Errors are logged as "ShowMiniOptions".
void ShowMiniOptions(bool& addToLast, int& mode, QWidget* parent = nullptr);

}  // namespace jotband
