// The base of the screens built from a field table: the binder makes and
// lays out the controls before the screen base styles them, every load
// brackets the copy so that loading never marks the document modified, and
// a screen adds only its own rules (ApplyRules after each load, its own
// saves and handlers).
//
// The table screens of the program are listed in screens/Catalogue.cpp,
// which the screen factory registers and the shared screen test walks.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "screens/framework/EntryForm.h"
#include "screens/framework/RecordSelector.h"
#include "screens/framework/FieldTable.h"
#include "screens/framework/ScreenRegistry.h"

class QComboBox;
class QLabel;
class TKesButton;
namespace engine {
class TBrenmor;
}

class TfTableScreen : public TfEntryForm {
    Q_OBJECT
public:
    TfTableScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table);
    ~TfTableScreen() override;

    TFieldBinder Fields;

    // Builds the controls (once), then the base's styling and wiring, then
    // the binder's hints, ranges and change wiring.
    void FormCreate() override;
    // Fields from the model, then ApplyRules; the modified flag is left as
    // it was.
    void LoadControls() override;
    // Fields into the model, in table order.
    void SaveControls() override;

protected:
    // The screen's enabling rules, after the fields are loaded.
    virtual void ApplyRules() {}
    // A button with a picture by Tag (1 Add, 2 Delete, 3 Additional
    // information) or a calculator button (Tag 0), named Name.
    TKesButton* NewButton(const char* Name, int Tag, const QString& Hint);
    // A plain line of text (not a field's label).
    QLabel* NewText(const QString& Text);
    // A calculator button named Name with a line of text beside it, placed
    // after the row of After; Clickable makes the text press the button.
    TKesButton* AddCalculatorButton(const char* Name, const char* After, const QString& Text, bool Clickable);
    // A tax the screen takes beside an income, named by its fields (each
    // list added up); the income on other screens of the record the screen
    // shows (Block: the table's block, or nullptr) comes from the document,
    // worked out by an engine of the screen's own bound to it.
    struct TTaxWatch {
        std::vector<const char*> Tax;
        std::vector<const char*> Net = {};     // the amount after tax, when the screen takes one
        std::vector<const char*> Gross = {};   // the income before tax, or the figures the tax sits beside
        const char* After = nullptr;           // the note's line follows this row (the last tax field's when none)
        const char* Income = "income";         // what the income is called ("incapacity benefit")
        bool MayExceed = false;                // as engine::TaxTold takes it
        std::function<double(engine::TBrenmor& E, void* Block)> Elsewhere = {};
    };
    // Before FormCreate: a note on a line of its own tells, as the figures
    // are typed, what the review list tells of them (engine::TaxTold): a tax
    // with no income beside it, or above its income, or an amount after tax,
    // a tax and an amount before tax that do not add up; hidden otherwise.
    void WatchTaxTaken(TTaxWatch Watch);

private:
    struct TWatched {
        TTaxWatch Watch;
        QLabel* Note;
    };
    std::vector<TWatched> taxWatches_;
    std::unique_ptr<engine::TBrenmor> engine_;   // made for the first Elsewhere
    void ShowTaxNotes();
};

// The record a multi-record table screen edits and how its selector works.
struct TRecordScreenInfo {
    // The list, seen through its keys, of the screen's document.
    TRecordList (*List)(TTaxDocument* Doc);
    const char* SelectorName;    // the combo box's object name
    const char* SelectorLabel;   // the text before it ("Employer")
    // Editable: typing in the selector renames the record and the screen
    // can add and delete records (the multi-record pattern); otherwise the
    // selector only chooses the record shown (TItemSelector).
    bool Editable;
    const char* ItemName = "";        // confirm-add dialog: "employer"
    const char* KeyName = "";         // "name"
    const char* DeleteQuestion = "";
};

// A table screen whose table binds the current record of a list, with the
// record selector above its fields. The record chosen here is the list's
// current record, so every screen of the list shows the same one.
class TfRecordScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfRecordScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const TRecordScreenInfo& Record);

    QComboBox* Selector;
    TRecordSelector* Records = nullptr;   // editable selectors
    class TItemSelector* Items = nullptr;  // list-only selectors

    // The selector's entries, then the fields, then ApplyRules.
    void LoadControls() override;
    // The typed key becomes the current record's key (editable selectors).
    void CommitRecordName() override;

protected:
    // Add and Delete beside the selector and the additional-information
    // button at the end of the screen (editable selectors only).
    void AddRecordButtons(const char* AddName, const char* DeleteName, const char* InfoName, const QString& AddHint,
                          const QString& DeleteHint, const QString& InfoHint);
    class QHBoxLayout* SelectorLine;
};

struct TItemGridConfig;

// An item grid standing on a screen: its group's caption, its
// configuration and its object name.
struct TScreenGrid {
    const char* Caption;
    const TItemGridConfig* Grid;
    const char* Name;
};

struct TTableScreenInfo {
    int Id;
    const char* ClassName;
    const TFieldTable* Table;
    TScreenMaker Make;
    const TItemGridConfig* Grid = nullptr;   // the screen's item grid, if it has one
    const std::vector<TScreenGrid>* Grids = nullptr;   // or its several grids
};

template <class T>
TTableScreenInfo TableScreenInfo(int Id, const char* ClassName, const TFieldTable& Table,
                                 const TItemGridConfig* Grid = nullptr) {
    return {Id, ClassName, &Table,
            [](IDocumentHost& Host, QWidget* Panel) -> TfEntryForm* { return CreateScreen<T>(Host, Panel); }, Grid};
}
