// The multi-record screen pattern: a screen that edits one item of a model
// list (jobs, share scheme events, businesses, partnership trades, foreign
// properties ...) picks the current item with an editable selector whose
// entries are the items' keys, renames it by typing in the selector and
// leaving it, and adds and deletes items with the shared confirm-add dialog
// and a delete question. The list is never left empty.
//
// The screen owns a TRecordSelector and calls it from its overrides:
//   LoadControls:     TLoading, then FillSelector(), then its own fields;
//   SaveControls:     its own fields into the current item, never the key;
//   CommitRecordName: SelectorExit().
// A window that is not a screen (a calculator keeping its own list of cars
// or assets) implements IRecordHost instead and passes itself.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "controls/ThemeValues.h"
#include "model/Utils.h"

class IDocumentHost;
class QComboBox;
class QWidget;
class TfEntryForm;

// The window a record selector serves: the window shows the current record
// of the list and writes it back, and knows its document window.
class IRecordHost {
public:
    virtual ~IRecordHost() = default;
    // The window's fields into the current record (never its key).
    virtual void SaveRecord() = 0;
    // The selector's entries and the current record into the window's
    // fields, without marking the document modified.
    virtual void LoadRecord() = 0;
    // A change by the user: the document is marked modified.
    virtual void MarkChanged() = 0;
    // The window the questions and dialogs stand over.
    virtual QWidget* RecordWindow() = 0;
    // Finishes the field being typed in before another record is shown:
    // false when it refused what it shows (it says why).
    virtual bool FinishEditing() { return true; }
    virtual IDocumentHost& RecordDocumentHost() = 0;
};

// The model list a multi-record screen edits, seen through its keys.
struct TRecordList {
    std::function<int()> Count;
    std::function<int()> CurrentIndex;
    std::function<void(int)> SetCurrentIndex;
    std::function<std::string(int)> Key;
    // Stores the key of the current item (cut to the field's length).
    std::function<void(const std::string&)> SetCurrentKey;
    // Appends a new empty item and makes it current. Lists with dependent
    // records (a partner's statement items follow the trades) wrap this and
    // DeleteCurrent to keep them in step.
    std::function<void()> Append;
    // Removes and frees the current item.
    std::function<void()> DeleteCurrent;
    // The record's additional-information lines; nullptr when it has none.
    std::function<TStringList*()> AddInfo;
    // Whether the current item counts as blank for adding behind it; unset,
    // a blank key. Lists whose key is not what makes an item filled in (a
    // trade named by its business but described by its trade) set this.
    std::function<bool()> CurrentIsBlank;
};

// A TRecordList over a model list (a TItemList) reached through GetList,
// whose items' key is the member Key; MaxKeyLength 0 stores keys whole.
template <class GetListFn, class Owner>
TRecordList RecordListOf(GetListFn GetList, std::string Owner::*Key, size_t MaxKeyLength = 0,
                         std::function<TStringList*()> AddInfo = {}) {
    TRecordList r;
    r.Count = [GetList] { return GetList()->Count(); };
    r.CurrentIndex = [GetList] { return GetList()->CurrentIndex; };
    r.SetCurrentIndex = [GetList](int I) { GetList()->CurrentIndex = I; };
    r.Key = [GetList, Key](int I) { return GetList()->Items(I)->*Key; };
    r.SetCurrentKey = [GetList, Key, MaxKeyLength](const std::string& K) {
        if (auto* item = GetList()->Current()) item->*Key = MaxKeyLength ? K.substr(0, MaxKeyLength) : K;
    };
    r.Append = [GetList] {
        auto* list = GetList();
        list->AddNew();
        list->CurrentIndex = list->Count() - 1;
    };
    r.DeleteCurrent = [GetList] {
        auto* list = GetList();
        if (list->Current()) list->Delete(list->CurrentIndex);
    };
    r.AddInfo = std::move(AddInfo);
    return r;
}

class TRecordSelector : public QObject {
    Q_OBJECT
public:
    // Selector must be an editable combo box of Screen.
    TRecordSelector(TfEntryForm& Screen, QComboBox* Selector, TRecordList List, QString ItemName, QString KeyName,
                    QString DeleteQuestion);
    // The same for any other window; Host outlives the selector.
    TRecordSelector(IRecordHost& Host, QComboBox* Selector, TRecordList List, QString ItemName, QString KeyName,
                    QString DeleteQuestion);
    ~TRecordSelector() override;

    TRecordList List;
    const QString ItemName;
    const QString KeyName;
    const QString DeleteQuestion;

    // The selector's entries: every item's key in list order (a blank key a
    // blank entry), the current item's entry selected. No change event.
    void FillSelector();
    // The user typed in the selector (Index -1) or chose entry Index: the
    // controls go into the current item, a chosen other item becomes
    // current and is shown, and the document is marked modified. A field
    // that refuses what it shows stops it first (FinishEditing).
    void SelectorChange(int Index);
    // Leaving the selector (and the window's commit): the controls go into
    // the current item, its key becomes the selector's text, all reloads; a
    // field that refuses what it shows stops it first (FinishEditing).
    void SelectorExit();
    // The Add button: keeps the typed key, then adds an empty item, asking
    // first while ShowAddItemWarning holds; a current item with a blank key
    // is only warned about.
    void Add();
    // The Delete button: asks DeleteQuestion; on Yes removes the current
    // item (leaving one empty item when it was the only one), shows the
    // first item and marks the document modified.
    void Delete();
    // The additional-information button: edits the record's lines in the
    // shared dialog.
    void AddInfo();

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    void Wire();
    void AddRecord();
    std::unique_ptr<IRecordHost> screenHost_;   // the adapter of a screen
    IRecordHost& host_;
    QComboBox* selector_;
    int filling_ = 0;
};
