/*
 * Keeps an editable combo box in step with a list of records that it reaches only through the
 * callbacks in List. The screen shows one record at a time, so picking another one saves the
 * controls, moves the current index and loads the controls again, in that order. Typing does not
 * rename a record at once: the key is written by SelectorExit, which runs when the focus leaves
 * the box, before a record is added, or when the owner calls it.
 */
#include "screens/RecordSelector.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include "controls/ThemeValues.h"
#include "model/BM2001Cons.h"
#include "screens/DlgAddInfo.h"
#include "screens/DlgConfirmAddItem.h"
#include "screens/EntryForm.h"
#include "controls/CpText.h"
#include "controls/Prompts.h"

TRecordSelector::TRecordSelector(TfEntryForm& Screen, QComboBox* Selector, TRecordList List_, QString ItemName_,
                                 QString KeyName_, QString DeleteQuestion_)
    : QObject(&Screen),
      List(std::move(List_)),
      ItemName(std::move(ItemName_)),
      KeyName(std::move(KeyName_)),
      DeleteQuestion(std::move(DeleteQuestion_)),
      screen_(Screen),
      selector_(Selector) {
    selector_->setEditable(true);
    selector_->setInsertPolicy(QComboBox::NoInsert);
    connect(selector_, &QComboBox::activated, this, [this](int Index) { SelectorChange(Index); });
    connect(selector_->lineEdit(), &QLineEdit::textEdited, this, [this] { SelectorChange(-1); });
    selector_->installEventFilter(this);
}

void TRecordSelector::FillSelector() {
    // The blocker silences the combo box but not its line edit, which is an object of its own; the
    // count makes SelectorChange return at once for whatever still arrives.
    ++filling_;
    const QSignalBlocker block(selector_);
    selector_->clear();
    for (int i = 0; i < List.Count(); ++i) selector_->addItem(ToQ(List.Key(i)));
    const int current = List.CurrentIndex();
    selector_->setCurrentIndex(current);
    // With no current record the text is emptied, so the name of an earlier record cannot linger
    // in the box.
    selector_->setEditText(current >= 0 && current < List.Count() ? ToQ(List.Key(current)) : QString());
    --filling_;
}

// Index is the row picked, or -1 when the text was typed. Both save the controls and report a
// change, but only a different row moves to another record.
void TRecordSelector::SelectorChange(int Index) {
    if (filling_) return;
    screen_.SaveControls();
    if (Index >= 0 && Index != List.CurrentIndex()) {
        List.SetCurrentIndex(Index);
        screen_.LoadControls();
    }
    screen_.DoChange();
}

void TRecordSelector::SelectorExit() {
    screen_.SaveControls();
    List.SetCurrentKey(FromQ(selector_->currentText()));
    screen_.LoadControls();
}

void TRecordSelector::Add() {
    SelectorExit();
    const int current = List.CurrentIndex();
    // Judged after SelectorExit, so a key typed a moment ago counts. An index outside the list is
    // treated like an empty key.
    const bool blankKey = current < 0 || current >= List.Count() || List.Key(current).empty();
    if (!ShowAddItemWarning) {
        AddRecord();
    } else {
        TdlgConfirmAddItem& dlg = ConfirmAddItemDialog();
        dlg.ItemName = ItemName;
        dlg.KeyName = KeyName;
        dlg.BlankKeyWarning = blankKey;
        const int answer = dlg.Execute();
        // With a blank key the dialog is only a warning: even OK adds nothing.
        if (!blankKey && answer == mrOk) AddRecord();
    }
    selector_->setFocus();
}

void TRecordSelector::AddRecord() {
    List.Append();
    screen_.LoadControls();
}

void TRecordSelector::Delete() {
    if (Prompts().MessageBox(&screen_, DeleteQuestion, "Confirm", TMsgDlgType::Information, mbYes | mbNo) != mrYes)
        return;
    List.DeleteCurrent();
    // Deleting the last record leaves a fresh one in its place, so index 0 below is valid.
    if (List.Count() == 0) List.Append();
    List.SetCurrentIndex(0);
    screen_.LoadControls();
    screen_.DoChange();
}

void TRecordSelector::AddInfo() {
    // The AddInfo callback is optional; a list that leaves it unset simply has nothing to edit
    // here.
    TStringList* lines = List.AddInfo ? List.AddInfo() : nullptr;
    if (lines) EditAdditionalInformation(screen_.Host(), *lines);
}

bool TRecordSelector::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == selector_ && E->type() == QEvent::FocusOut) {
        // Opening the drop-down list or another window does not leave the selector.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(E)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) SelectorExit();
    }
    return QObject::eventFilter(Watched, E);
}
