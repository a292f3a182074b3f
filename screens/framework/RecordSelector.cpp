/*
 * Keeps an editable combo box, a model list and a window's fields on the same record. Wire routes
 * the combo box's signals and its loss of focus to SelectorChange and SelectorExit, which save the
 * fields through host_ before the current index or key changes and then have the host reload.
 * Entries stand in list order, so an entry's index is also its item's index. SelectorChange
 * ignores calls made while FillSelector holds filling_ above zero.
 */
#include "screens/framework/RecordSelector.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include "controls/ThemeValues.h"
#include "model/BM2001Cons.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/framework/EntryForm.h"
#include "controls/CpText.h"
#include "controls/Prompts.h"

namespace {

// A screen seen as a record host.
class TScreenRecordHost : public IRecordHost {
public:
    explicit TScreenRecordHost(TfEntryForm& Screen) : screen_(Screen) {}
    void SaveRecord() override { screen_.SaveControls(); }
    void LoadRecord() override { screen_.LoadControls(); }
    void MarkChanged() override { screen_.DoChange(); }
    QWidget* RecordWindow() override { return &screen_; }
    bool FinishEditing() override { return screen_.FinishEditing(); }
    IDocumentHost& RecordDocumentHost() override { return screen_.Host(); }

private:
    TfEntryForm& screen_;
};

}  // namespace

// host_ refers to the adapter that screenHost_ owns, so screenHost_ has to stay declared ahead of
// host_ in the class: members are initialised in declaration order.
TRecordSelector::TRecordSelector(TfEntryForm& Screen, QComboBox* Selector, TRecordList List_, QString ItemName_,
                                 QString KeyName_, QString DeleteQuestion_)
    : QObject(&Screen),
      List(std::move(List_)),
      ItemName(std::move(ItemName_)),
      KeyName(std::move(KeyName_)),
      DeleteQuestion(std::move(DeleteQuestion_)),
      screenHost_(std::make_unique<TScreenRecordHost>(Screen)),
      host_(*screenHost_),
      selector_(Selector) {
    Wire();
}

// The host's window becomes the Qt parent and deletes the selector with itself, so RecordWindow
// must already answer when this constructor runs.
TRecordSelector::TRecordSelector(IRecordHost& Host, QComboBox* Selector, TRecordList List_, QString ItemName_,
                                 QString KeyName_, QString DeleteQuestion_)
    : QObject(Host.RecordWindow()),
      List(std::move(List_)),
      ItemName(std::move(ItemName_)),
      KeyName(std::move(KeyName_)),
      DeleteQuestion(std::move(DeleteQuestion_)),
      host_(Host),
      selector_(Selector) {
    Wire();
}

TRecordSelector::~TRecordSelector() = default;

void TRecordSelector::Wire() {
    selector_->setEditable(true);
    // Return must not add the typed text as an entry, or entry numbers would stop matching list
    // indexes.
    selector_->setInsertPolicy(QComboBox::NoInsert);
    connect(selector_, &QComboBox::activated, this, [this](int Index) { SelectorChange(Index); });
    // lineEdit() is null until setEditable(true) has run, so this connection has to follow it.
    connect(selector_->lineEdit(), &QLineEdit::textEdited, this, [this] { SelectorChange(-1); });
    selector_->installEventFilter(this);
}

void TRecordSelector::FillSelector() {
    ++filling_;
    const QSignalBlocker block(selector_);
    selector_->clear();
    for (int i = 0; i < List.Count(); ++i) selector_->addItem(ToQ(List.Key(i)));
    const int current = List.CurrentIndex();
    selector_->setCurrentIndex(current);
    // A current index of -1 or past the end gives blank text instead of a call to Key.
    selector_->setEditText(current >= 0 && current < List.Count() ? ToQ(List.Key(current)) : QString());
    --filling_;
}

void TRecordSelector::SelectorChange(int Index) {
    if (filling_) return;
    if (!host_.FinishEditing()) {
        // The record being typed in stays shown, to be mended; a key being
        // typed stays in the selector.
        if (Index >= 0) FillSelector();
        return;
    }
    // Saved before the index moves, since the host writes to the current item. With item 0 current
    // and entry 2 chosen, the fields go into item 0 and then item 2 is loaded.
    host_.SaveRecord();
    if (Index >= 0 && Index != List.CurrentIndex()) {
        List.SetCurrentIndex(Index);
        host_.LoadRecord();
    }
    host_.MarkChanged();
}

void TRecordSelector::SelectorExit() {
    // Reloading the record would put back what a field held over what was
    // typed in it without a word: a field that refuses stops it and says why
    // (a menu worked from the keyboard left it showing that typing).
    if (!host_.FinishEditing()) return;
    host_.SaveRecord();
    // Set before the reload, which would otherwise refill the selector with the old key.
    List.SetCurrentKey(FromQ(selector_->currentText()));
    host_.LoadRecord();
}

void TRecordSelector::Add() {
    // The Add button takes no focus: the field typed in is finished here.
    if (!host_.FinishEditing()) return;
    SelectorExit();
    // Read after SelectorExit, so a key just typed already counts as filled in.
    const int current = List.CurrentIndex();
    const bool blankKey = current < 0 || current >= List.Count() ||
                          (List.CurrentIsBlank ? List.CurrentIsBlank() : List.Key(current).empty());
    if (!ShowAddItemWarning) {
        AddRecord();
    } else {
        TdlgConfirmAddItem& dlg = ConfirmAddItemDialog();
        dlg.ItemName = ItemName;
        dlg.KeyName = KeyName;
        dlg.BlankKeyWarning = blankKey;
        const int answer = dlg.Execute();
        if (!blankKey && answer == mrOk) AddRecord();
    }
    selector_->setFocus();
}

void TRecordSelector::AddRecord() {
    List.Append();
    host_.LoadRecord();
}

void TRecordSelector::Delete() {
    if (Prompts().MessageBox(host_.RecordWindow(), DeleteQuestion, "Confirm", TMsgDlgType::Information, mbYes | mbNo) != mrYes)
        return;
    List.DeleteCurrent();
    // An emptied list gets a new item here, which makes index 0 valid for the next line.
    if (List.Count() == 0) List.Append();
    List.SetCurrentIndex(0);
    host_.LoadRecord();
    host_.MarkChanged();
}

void TRecordSelector::AddInfo() {
    TStringList* lines = List.AddInfo ? List.AddInfo() : nullptr;
    if (lines) EditAdditionalInformation(host_.RecordDocumentHost(), *lines);
}

bool TRecordSelector::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == selector_ && E->type() == QEvent::FocusOut) {
        // Opening the drop-down list or another window does not leave the selector.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(E)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) SelectorExit();
    }
    return QObject::eventFilter(Watched, E);
}
