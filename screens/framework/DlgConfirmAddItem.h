// The confirm-add dialog of the multi-record screens: asks before a record
// is added, or warns that the current record's key is blank. Ticking "Click
// here if you don't want to see this" makes every later Add of the run add
// at once (ShowAddItemWarning).
#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class TKesButton;
class TKesPanel;

class TdlgConfirmAddItem : public QDialog {
    Q_OBJECT
public:
    explicit TdlgConfirmAddItem(QWidget* Parent = nullptr);

    // Set by the caller before each showing.
    QString ItemName;    // the kind of record: "employer", "taxable event" ...
    QString KeyName;     // its key field: "name", "reference" ...
    bool BlankKeyWarning = false;
    // Rebuilt by FormShow.
    QString ConfirmText;
    QString WarningText;

    TKesPanel* KesPanel1;
    TKesButton* vrYes;
    TKesButton* vrNo;
    QLabel* lblConfirmationMessage;
    QCheckBox* cbWarning;
    QLabel* Label1;

    // Title, texts and button placement for this showing, the focus on OK.
    // Enter presses OK, and Tab reaches the box and both buttons.
    void FormShow();
    // FormShow, then asks modally; answers mrOk or mrCancel.
    int Execute();

    void vrYesClick();
    void vrNoClick();
    void Label1Click();
    void cbWarningClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;
    // A frame round the window: it has no title bar to set it off the screen beneath.
    void paintEvent(QPaintEvent* E) override;

private:
    // Sizes the message to its whole text and places the rest below it.
    void LayOut();
};

// The one dialog, created at start-up; ConfirmAddItem makes its own when it
// is not there.
extern TdlgConfirmAddItem* dlgConfirmAddItem;
TdlgConfirmAddItem& ConfirmAddItemDialog();
