// The item grid: every list grid of the screens and list calculators. A
// TEntryGrid over a working table of typed rows, bound to one model list.
// A grid is a constant configuration: its columns (heading, width, kind,
// the item field each shows, hint, range, when a cell's edit reaches the
// list), its list (reached afresh from the document at every use, with the
// maker of new items), optionally the kind codes that pick its items from a
// list shared with other grids, its rows and the rule which rows are kept.
//
// Loading fills the rows from the list's items (all of them, or the items
// of the grid's kind) in list order. Each row carries the item it was
// loaded from. Writing back updates those items in place, so the fields no
// column shows and the item's ID survive; a kept row without an item makes
// a new one (with the kind codes). Rows that are not kept (by default: the
// first column empty) leave the list; an unkept row holds its item for the
// rest of the session, so naming the row again brings it back whole. Items
// of other kinds keep their places; the grid's items follow them in row
// order. A list left without an item of the grid's kind gets one empty item.
//
// The configured row count is a minimum: a longer list is shown whole and
// written back whole. Moves wrap between rows up to the last shown row.
//
// A row typed in that the rule does not keep is never dropped without a
// word: the note under the grid names it and says what it needs, and while
// the grid shows the same list (a save, the window made active again) the
// row stays in the grid, after the list's items, to be completed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "controls/EntryGrid.h"
#include "engine/driver/NetTaxGross.h"
#include "model/ModelBase.h"
#include "screens/framework/FieldTable.h"

class QGroupBox;
class QLabel;
class TTaxDocument;

enum class TColumnKind {
    Text,           // a Windows-1252 text of up to 255 characters (127 typed)
    Tick,           // an int flag: 1 ticked, 0 not
    Amount,         // a double, two decimals
    Date,           // a date text "dd/mm/yyyy" ("  /  /    " when empty)
    SmallInteger    // an int from 0 to 32767
};

// When an edit of a cell is written back into the list (WriteBackWanted):
// never by itself (only with the next write-back or the screen's save), when
// the cell is left, or at once when it changes (a tick).
enum class TCellWrite { None, OnExit, OnChange };

struct TItemColumn {
    const char* Heading;
    int Width;
    TColumnKind Kind;
    TFieldAccess Field;            // the item's field; its path starts at the list's item class
    const char* Hint = "";         // the short hint
    const char* Question = "";     // the box of the paper return, if any
    const char* LongHint = nullptr;// the long hint, when it is not the box and the short hint
    const char* Lo = nullptr;      // a numeric range other than the screen's or calculator's
    const char* Hi = nullptr;
    TCellWrite Write = TCellWrite::None;
    const char* Blank = "";        // what an empty row holds (a text, or a number as text)
    int MaxLength = 127;           // characters a text cell takes by typing
    const char* Help = nullptr;    // what the column holds, for the help topic (else the hint)

    // "short|long".
    QString FullHint() const;
};

// A field and the value it holds in the items of a grid's kind.
struct TKindCode {
    TFieldAccess Field;
    int Value;
};

// A working row's cell: Text for text and date columns, Number for amounts,
// small integers and ticks (0 or 1).
struct TGridCell {
    std::string Text;
    double Number = 0;
};
using TGridRowCells = std::vector<TGridCell>;

// The model list behind a grid, seen without its item class.
struct TGridList {
    const void* Root = nullptr;   // the item class the columns and kind codes bind
    std::function<TListBase*(TTaxDocument&)> Reach;
    TBlock* (*At)(TListBase&, int) = nullptr;
    std::unique_ptr<TBlock> (*Extract)(TListBase&, int) = nullptr;
    void (*Append)(TListBase&, std::unique_ptr<TBlock>) = nullptr;
    std::unique_ptr<TBlock> (*Make)() = nullptr;   // a new empty item
    void* (*RootOf)(TBlock*) = nullptr;            // the item as its item class
};

namespace item_grid_detail {
template <class T, class B>
std::pair<T, B>* ItemTypes(const TItemList<T, B>&);
}  // namespace item_grid_detail

// The list Reach gives (a TItemList<T, B>): the columns bind fields of B;
// new items are of class Made (by default the list's own class T).
template <class Made = void, class Fn>
TGridList GridListOf(Fn Reach) {
    using List = std::remove_reference_t<std::invoke_result_t<Fn, TTaxDocument&>>;
    using Types = std::remove_pointer_t<decltype(item_grid_detail::ItemTypes(std::declval<List&>()))>;
    using Base = typename Types::second_type;
    using New = std::conditional_t<std::is_void_v<Made>, typename Types::first_type, Made>;
    static_assert(std::is_base_of_v<Base, New>, "a list holds items of its base class");
    TGridList l;
    l.Root = &field_table_detail::RootTag<Base>;
    l.Reach = [Reach](TTaxDocument& D) -> TListBase* { return &Reach(D); };
    l.At = [](TListBase& L, int I) -> TBlock* { return static_cast<List&>(L).Items(I); };
    l.Extract = [](TListBase& L, int I) -> std::unique_ptr<TBlock> { return static_cast<List&>(L).Extract(I); };
    l.Append = [](TListBase& L, std::unique_ptr<TBlock> Item) {
        static_cast<List&>(L).Add(std::unique_ptr<Base>(static_cast<Base*>(Item.release())));
    };
    l.Make = []() -> std::unique_ptr<TBlock> { return std::make_unique<New>(); };
    l.RootOf = [](TBlock* Item) -> void* { return static_cast<Base*>(Item); };
    return l;
}

struct TItemGridConfig {
    std::vector<TItemColumn> Columns{};
    TGridList List{};
    std::vector<TKindCode> Kind{};   // empty: the grid owns the whole list
    int Rows = 49;                 // rows shown at least
    // Whether a row becomes an item; by default its first column is not
    // empty (a text, a valid date, an amount other than 0).
    bool (*Keep)(const TGridRowCells& Row) = nullptr;
    // In place of Keep, for a rule that also looks at the item the row
    // carries (read from the list or written to it; nullptr for a new row).
    bool (*KeepItem)(const TGridRowCells& Row, const TBlock* Item) = nullptr;
    // What a row typed in needs before it is kept, for the note that names
    // the rows left out ("a name and a date of birth"); by default an entry
    // under the first column's heading, which is what the default rule asks.
    const char* Needs = nullptr;
    // Rows that are an income entered with the tax taken from it: the
    // columns of its amount after tax and of its amount before tax (-1 for
    // none), of its tax, and what the income is called ("pension"). The
    // note also names the kept rows whose tax the rule of the review list
    // tells (engine::TaxTold): a tax with no income beside it, or above it,
    // or three figures that do not add up; so does a calculator's, whose
    // rows the review list sees as totals.
    struct TTaxTaken {
        int Net = -1, Tax = -1, Gross = -1;
        const char* Income = nullptr;
    } TaxTaken{};

    // Whether an item of the list is of the grid's kind (always, for a
    // whole list).
    bool Matches(TBlock& Item) const;
};

class TItemGrid : public TEntryGrid {
    Q_OBJECT
public:
    // Throws std::logic_error when a column or kind code does not bind a
    // field of the list's item class, or binds a field of another kind.
    TItemGrid(QWidget* Parent, const TItemGridConfig& Config);
    ~TItemGrid() override;

    const TItemGridConfig& Config;
    // The rows the grid's size asks room for.
    int VisibleLines = 10;

    // The column ranges the configuration opens; after the screen's or
    // calculator's styling, which sets the ranges by type.
    void ApplyRanges();

    // List -> rows: the rows are emptied (blank defaults), then filled from
    // the list's items of the grid's kind in list order.
    void LoadRows(TTaxDocument& Doc);
    // Rows -> list, as described above; ends any cell editing first.
    void SaveRows(TTaxDocument& Doc);

    // Whether an item is of the grid's kind (always, for a whole list).
    bool Matches(TBlock& Item) const { return Config.Matches(Item); }
    // The sum of a column's field over the list's items of the grid's kind,
    // in list order; WhereTicked names a tick column that must be ticked.
    double Total(TTaxDocument& Doc, int Column, int WhereTicked = -1) const;

    int Rows() const { return static_cast<int>(rows_.size()); }
    const TGridCell& Cell(int Row, int Col) const { return rows_.at(Row).Cells.at(Col); }
    bool Keeps(int Row) const;
    // Whether a row holds something the user typed (or ticked) that the rule
    // does not keep, so that it is left out of the list.
    bool LeftOut(int Row) const;
    // The note naming the rows left out and what they need ("Row 3 is left
    // out of the return until it has a name and a date of birth."); empty
    // when none is.
    QString LeftOutNote() const;
    // The note naming the kept rows whose tax that rule tells
    // ("Row 2: the tax is more than the pension ..."); empty when none is,
    // or the grid takes no tax.
    QString TaxNote() const;
    // The label under the grid that shows the note (hidden while it is
    // empty), made once, in Parent, for the grid's container to lay out.
    QLabel* NoteLabel(QWidget* Parent);
    // The item a row carries (in the list or held back), or nullptr.
    const TBlock* ItemOf(int Row) const;

    // Wide enough for every column beside the row numbers and a scroll bar.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A cell whose column writes back on exit was left, or one that writes
    // back on change changed.
    void WriteBackWanted(int Row, int Col);

protected:
    // A new font widens a column whose heading would not fit.
    void changeEvent(QEvent* E) override;

private:
    struct TRow {
        TGridRowCells Cells;
        TBlock* Item = nullptr;                 // in the list
        std::unique_ptr<TBlock> Held;           // taken out of the list while the row is not kept
        bool Started = true;                    // false: an empty row whose default ticks wait for its first entry
    };
    TRow BlankRow() const;
    // Whether every cell but the ticks holds what an empty row holds.
    bool IsEmpty(const TRow& Row) const;
    // Sets the ticks a new item starts with (those whose blank is not
    // empty) to their blank value, or clears them.
    void SetStartingTicks(TRow& Row, bool On) const;
    // An empty row shows no tick; its first entry brings the ticks a new
    // item starts with.
    void AwaitFirstEntry(TRow& Row) const;
    void ShowRow(int Row);
    void CellCommitted(int Row, int Col);
    bool KeepsWith(int Row, const TBlock* Item) const;
    void ReadItem(TBlock& Item, TRow& Row) const;
    void WriteItem(const TRow& Row, TBlock& Item) const;
    void SetKind(TBlock& Item) const;
    void FitHeadings();
    int FullWidth() const;
    void ShowNote();

    std::vector<TRow> rows_;
    int filling_ = 0;
    const TListBase* shown_ = nullptr;   // the list the rows were last loaded from
    QLabel* note_ = nullptr;
};

// A group box with Caption around Grid, the grid sized for its columns and
// Lines rows; for the grids that stand on a screen.
QGroupBox* GridGroup(QWidget* Parent, const char* Caption, TItemGrid* Grid, int Lines);

// What a screen says, as the figures are typed, of a tax the review list
// tells (engine::TaxTold) beside the income so named; empty for none. The
// same words on either return: the personal return credits such a tax, the
// partnership statement passes it on to the partners.
QString TaxToldNote(engine::TTaxTold Told, const QString& Income);
