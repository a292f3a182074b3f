/*
 * Edits a list of document items as a grid with one row per item, where each column is bound to
 * one item field. LoadRows copies the list's matching items into rows_ and shows them,
 * CellCommitted brings each user entry back into rows_, and SaveRows rebuilds the list from rows_.
 * An item belongs to the grid when its kind codes match; items of other kinds share the list and
 * are carried over untouched. A row that does not yet meet the keep rule stays out of the list but
 * remains in rows_, holding its former item, and a note under the grid names it. filling_
 * separates the program's own cell changes from the user's.
 */
#include "screens/framework/ItemGrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "controls/CpText.h"
#include "engine/driver/NetTaxGross.h"
#include "model/Utils.h"
#include "rtl/Money.h"

namespace {

// The number is the position of the field's pointer type, matching the std::get calls in ReadItem:
// 0 for double, 1 for int, 2 for std::string. Ticks and small integers are both stored as int.
int FieldType(TColumnKind K) {
    switch (K) {
    case TColumnKind::Text:
    case TColumnKind::Date: return 2;
    case TColumnKind::Amount: return 0;
    default: return 1;
    }
}

TCellKind CellKind(TColumnKind K) {
    switch (K) {
    case TColumnKind::Text: return TCellKind::String;
    case TColumnKind::Tick: return TCellKind::Tick;
    case TColumnKind::Date: return TCellKind::Date;
    default: return TCellKind::Numeric;
    }
}

// Counts bytes of the converted text. Both typed and loaded texts pass through here, so a row
// never holds a longer one.
std::string Cut255(std::string S) {
    if (S.size() > 255) S.resize(255);
    return S;
}

// The stored form of a date cell: "/" whatever separator the desktop shows,
// the blank mask when empty.
std::string StoredDate(const QString& Shown) {
    std::string text = FromQ(Shown);
    // A mask with its separators but no digit counts as empty.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return BlankDate();
    // Only a full ten-character date has its separators at positions 2 and 5: 05.04.2020 becomes
    // 05/04/2020. A text of another length is stored as it stands.
    if (text.size() == 10) text[2] = text[5] = '/';
    return text;
}

// The keep rule for a grid that configures none of its own. A negative number counts as filled,
// since only zero is empty.
bool FirstColumnFilled(const TGridRowCells& Row, TColumnKind Kind) {
    const TGridCell& c = Row.at(0);
    switch (Kind) {
    case TColumnKind::Text: return !c.Text.empty();
    case TColumnKind::Date: return IsValidDate(c.Text);
    default: return c.Number != 0;
    }
}

}  // namespace

// The part before the bar is the short hint, the part after it the long one. Without a LongHint
// the long part is the question, two spaces and the short hint, or the short hint alone if there
// is no question.
QString TItemColumn::FullHint() const {
    const QString shortHint = QString::fromUtf8(Hint);
    if (LongHint) return shortHint + "|" + QString::fromUtf8(LongHint);
    const QString question = QString::fromUtf8(Question);
    return shortHint + "|" + (question.isEmpty() ? shortHint : question + "  " + shortHint);
}

// Checks every binding before a cell is shown, so a wrong configuration throws std::logic_error
// here rather than failing later on an item.
TItemGrid::TItemGrid(QWidget* Parent, const TItemGridConfig& Config_) : TEntryGrid(Parent), Config(Config_) {
    auto check = [&](const TFieldAccess& F, int Type, const char* What) {
        // Fields are read through the untyped pointer that List.RootOf returns, so a field of
        // another root would be applied to the wrong structure.
        if (F.Root != Config.List.Root)
            throw std::logic_error(std::string("item grid ") + What + " is not a field of the list's items");
        if (F.Type != Type) throw std::logic_error(std::string("item grid ") + What + " binds a field of another kind");
    };
    if (Config.Columns.empty()) throw std::logic_error("item grid without columns");
    std::vector<TGridColumn> columns;
    for (const TItemColumn& c : Config.Columns) {
        check(c.Field, FieldType(c.Kind), c.Heading);
        TGridColumn g;
        g.Title = QString::fromUtf8(c.Heading);
        g.Kind = CellKind(c.Kind);
        g.NumericType = c.Kind == TColumnKind::SmallInteger ? TNumericType::Integer : TNumericType::Real;
        g.MaxLength = c.MaxLength;
        g.Width = c.Width;
        g.Hint = c.FullHint();
        columns.push_back(g);
    }
    for (const TKindCode& k : Config.Kind) check(k.Field, 1, "kind code");
    SetColumns(columns);
    // A long name is cut short in its cell rather than wrapped over a second line.
    setWordWrap(false);
    // There is at least one row, even if the configuration asks for none.
    rows_.resize(static_cast<size_t>(std::max(Config.Rows, 1)));
    for (TRow& r : rows_) r = BlankRow();
    SetRowLimit(Rows());
    for (int r = 0; r < Rows(); ++r) ShowRow(r);

    FitHeadings();
    // Connected after the blank rows are shown, so building the grid commits nothing. Later fills
    // raise filling_ for the same purpose.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* It) {
        if (!filling_) CellCommitted(It->row(), It->column());
    });
    // Reports only the columns that write on exit; those that write on change are reported by
    // CellCommitted.
    connect(this, &TEntryGrid::CellExit, this, [this](int Row, int Col) {
        if (Col >= 0 && Col < ColumnCount() && Config.Columns[static_cast<size_t>(Col)].Write == TCellWrite::OnExit)
            emit WriteBackWanted(Row, Col);
    });
}

TItemGrid::~TItemGrid() = default;

// A configured width is a minimum: with Width 80 and a heading 90 pixels long, the column becomes
// 104 wide.
void TItemGrid::FitHeadings() {
    const QFontMetrics metrics(horizontalHeader()->font());
    for (int c = 0; c < ColumnCount(); ++c)
        setColumnWidth(c, std::max(Config.Columns[static_cast<size_t>(c)].Width,
                                   metrics.horizontalAdvance(QString::fromUtf8(Config.Columns[static_cast<size_t>(c)].Heading)) + 14));
}

// Counts the vertical scroll bar whether or not it is showing, so its appearance does not cover
// part of the last column.
int TItemGrid::FullWidth() const {
    int width = verticalHeader()->sizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    for (int c = 0; c < ColumnCount(); ++c) width += columnWidth(c);
    return width;
}

QSize TItemGrid::sizeHint() const {
    return {FullWidth(), horizontalHeader()->sizeHint().height() + VisibleLines * verticalHeader()->defaultSectionSize() +
                             2 * frameWidth()};
}

QSize TItemGrid::minimumSizeHint() const {
    return {FullWidth(), horizontalHeader()->sizeHint().height() + 3 * verticalHeader()->defaultSectionSize()};
}

// Column widths are measured from the heading font, and the size hints from the column widths, so
// both are renewed when the font changes.
void TItemGrid::changeEvent(QEvent* E) {
    TEntryGrid::changeEvent(E);
    if (E->type() == QEvent::FontChange) {
        FitHeadings();
        updateGeometry();
    }
}

void TItemGrid::ApplyRanges() {
    for (int c = 0; c < ColumnCount(); ++c) {
        const TItemColumn& col = Config.Columns[static_cast<size_t>(c)];
        // A limit that is not set leaves the column's present bound alone, so a column may narrow
        // just one end.
        if (!col.Lo && !col.Hi) continue;
        TNumericRange range = Column(c).Range;
        range.PictureMask.clear();   // kept as the styling set it
        if (col.Lo) range.RangeLo = col.Lo;
        if (col.Hi) range.RangeHi = col.Hi;
        SetColumnRange(c, range);
    }
}

// Blank is the starting value as text, parsed as a number for the numeric kinds. Starting ticks
// are read here too, but AwaitFirstEntry clears them until the row is begun.
TItemGrid::TRow TItemGrid::BlankRow() const {
    TRow r;
    for (const TItemColumn& c : Config.Columns) {
        TGridCell cell;
        if (c.Kind == TColumnKind::Text || c.Kind == TColumnKind::Date)
            cell.Text = c.Blank;
        else if (*c.Blank)
            cell.Number = std::strtod(c.Blank, nullptr);
        r.Cells.push_back(cell);
    }
    AwaitFirstEntry(r);
    return r;
}

// Ticks are ignored, and a value equal to the column's Blank counts as not entered: with Blank
// "100", a cell of 100 is still empty while 50 is not. A date that is not valid also counts as
// empty.
bool TItemGrid::IsEmpty(const TRow& Row) const {
    for (size_t c = 0; c < Config.Columns.size(); ++c) {
        const TItemColumn& col = Config.Columns[c];
        const TGridCell& cell = Row.Cells[c];
        switch (col.Kind) {
        case TColumnKind::Tick: break;
        case TColumnKind::Text:
            if (cell.Text != col.Blank) return false;
            break;
        case TColumnKind::Date:
            if (IsValidDate(cell.Text)) return false;
            break;
        default:
            if (cell.Number != (*col.Blank ? std::strtod(col.Blank, nullptr) : 0.0)) return false;
            break;
        }
    }
    return true;
}

// Touches only tick columns that have a Blank; other ticks keep what they hold.
void TItemGrid::SetStartingTicks(TRow& Row, bool On) const {
    for (size_t c = 0; c < Config.Columns.size(); ++c) {
        const TItemColumn& col = Config.Columns[c];
        if (col.Kind == TColumnKind::Tick && *col.Blank) Row.Cells[c].Number = On ? std::strtod(col.Blank, nullptr) : 0;
    }
}

void TItemGrid::AwaitFirstEntry(TRow& Row) const {
    Row.Started = false;
    SetStartingTicks(Row, false);
}

void TItemGrid::ShowRow(int Row) {
    // A counter and not a flag, so that a fill inside another fill does not end the outer one
    // early.
    ++filling_;
    const TRow& r = rows_[static_cast<size_t>(Row)];
    for (int c = 0; c < ColumnCount(); ++c) {
        const TGridCell& cell = r.Cells[static_cast<size_t>(c)];
        switch (Config.Columns[static_cast<size_t>(c)].Kind) {
        case TColumnKind::Text: SetCellText(Row, c, ToQ(cell.Text)); break;
        // A row without a valid date shows an empty cell.
        case TColumnKind::Date: SetCellText(Row, c, IsValidDate(cell.Text) ? ToQ(cell.Text) : QString()); break;
        case TColumnKind::Tick: SetCellChecked(Row, c, cell.Number != 0); break;
        default: SetCellValue(Row, c, cell.Number); break;
        }
    }
    --filling_;
}

void TItemGrid::CellCommitted(int Row, int Col) {
    // Guards the indexing below: a cell outside rows_ or the configured columns is ignored.
    if (Row < 0 || Row >= Rows() || Col < 0 || Col >= ColumnCount()) return;
    TGridCell& cell = rows_[static_cast<size_t>(Row)].Cells[static_cast<size_t>(Col)];
    const TItemColumn& col = Config.Columns[static_cast<size_t>(Col)];
    switch (col.Kind) {
    case TColumnKind::Text: cell.Text = Cut255(FromQ(CellText(Row, Col))); break;
    case TColumnKind::Date: cell.Text = StoredDate(CellText(Row, Col)); break;
    case TColumnKind::Tick: cell.Number = CellChecked(Row, Col) ? 1 : 0; break;
    // The cast drops a fraction, since the field behind the column is an int.
    case TColumnKind::SmallInteger: cell.Number = static_cast<int>(CellValue(Row, Col)); break;
    case TColumnKind::Amount: cell.Number = CellValue(Row, Col); break;
    }
    // A tick the user sets first stays as set; an entry in another column
    // brings the ticks a new item starts with.
    TRow& row = rows_[static_cast<size_t>(Row)];
    // Runs once per row. Typing a name into a blank row whose tick column starts with "1" sets
    // that tick and redraws the row; ticking a box first marks the row as started, and later
    // entries leave its ticks alone. An entry equal to the column's Blank does not start the row.
    if (!row.Started && (col.Kind == TColumnKind::Tick || !IsEmpty(row))) {
        row.Started = true;
        if (col.Kind != TColumnKind::Tick) {
            SetStartingTicks(row, true);
            ShowRow(Row);
        }
    }
    ShowNote();
    // Comes last, because a handler that saves the rows reads them from rows_, which must already
    // hold the new entry and any starting ticks.
    if (col.Write == TCellWrite::OnChange) emit WriteBackWanted(Row, Col);
}

// All codes must agree. With no codes configured, every item in the list belongs to the grid.
bool TItemGridConfig::Matches(TBlock& Item) const {
    void* root = List.RootOf(&Item);
    for (const TKindCode& k : Kind)
        if (*std::get<int*>(k.Field.Get(root)) != k.Value) return false;
    return true;
}

// Gives an item the codes that Matches looks for; without them LoadRows and Total would pass over
// a new item.
void TItemGrid::SetKind(TBlock& Item) const {
    void* root = Config.List.RootOf(&Item);
    for (const TKindCode& k : Config.Kind) *std::get<int*>(k.Field.Get(root)) = k.Value;
}

bool TItemGrid::Keeps(int Row) const { return KeepsWith(Row, ItemOf(Row)); }

// True for a row that holds something the user entered but fails the keep rule. An untouched blank
// row fails that rule too, yet is not reported.
bool TItemGrid::LeftOut(int Row) const {
    const TRow& row = rows_.at(static_cast<size_t>(Row));
    bool ticked = false;
    for (size_t c = 0; c < Config.Columns.size(); ++c)
        if (Config.Columns[c].Kind == TColumnKind::Tick && row.Cells[c].Number != 0) ticked = true;
    // A row's ticks count once the user has started it: an empty row's
    // starting ticks are not the user's.
    return (!IsEmpty(row) || (row.Started && ticked)) && !Keeps(Row);
}

QString TItemGrid::LeftOutNote() const {
    QStringList rows;
    // Row numbers in the notes count from 1, while rows_ counts from 0.
    for (int r = 0; r < Rows(); ++r)
        if (LeftOut(r)) rows << QString::number(r + 1);
    if (rows.isEmpty()) return {};
    QString needs = QString::fromUtf8(Config.Needs ? Config.Needs : "");
    if (needs.isEmpty()) {
        const TItemColumn& first = Config.Columns[0];
        const char* what = first.Kind == TColumnKind::Text ? "an entry"
                           : first.Kind == TColumnKind::Date ? "a date"
                           : first.Kind == TColumnKind::Tick ? "a tick"
                                                             : "an amount";
        needs = QString("%1 under \"%2\"").arg(what, QString::fromUtf8(first.Heading));
    }
    if (rows.size() == 1) return QString("Row %1 is left out of the return until it has %2.").arg(rows[0], needs);
    // Taken out in its own statement before the rest is joined: rows 2, 4 and 5 leave "2, 4" in
    // the list and 5 as the last, giving "Rows 2, 4 and 5".
    const QString last = rows.takeLast();
    return QString("Rows %1 and %2 are left out of the return until they have %3.").arg(rows.join(", "), last, needs);
}

// One arg call fills every %1 in the text with the income's name. Nothing gives an empty string.
QString TaxToldNote(engine::TTaxTold Told, const QString& Income) {
    switch (Told) {
    case engine::TTaxTold::WithoutIncome:
        return QString("A tax is entered with no %1 beside it, yet all of it counts as tax paid. Enter the %1 that "
                       "the tax was taken from, or take out a tax that was not paid.")
            .arg(Income);
    case engine::TTaxTold::BeyondIncome:
        return QString("The tax is more than the %1 entered beside it, yet all of it counts as tax paid. Enter the "
                       "%1 that the tax was taken from, or correct the tax.")
            .arg(Income);
    case engine::TTaxTold::NotAddingUp:
        return QString("The amount after tax and the tax do not add up to the amount before tax entered beside them. "
                       "The return takes the %1 before tax as entered (or the tax, where that is more), not the "
                       "amount after tax: correct the figure that is wrong, or leave the amount before tax empty to "
                       "have the other two added.")
            .arg(Income);
    case engine::TTaxTold::Nothing: break;
    }
    return {};
}

QString TItemGrid::TaxNote() const {
    const TItemGridConfig::TTaxTaken& t = Config.TaxTaken;
    // A negative column number means that the grid has no such column; without a tax column there
    // is nothing to compare.
    if (t.Tax < 0) return {};
    // The rows told alike share one note.
    std::map<engine::TTaxTold, QStringList> rows;
    for (int r = 0; r < Rows(); ++r) {
        // Rows that are not kept do not reach the list, so their tax is not judged; LeftOutNote
        // may speak of them instead.
        if (!Keeps(r)) continue;
        const double net = t.Net < 0 ? 0 : Cell(r, t.Net).Number, gross = t.Gross < 0 ? 0 : Cell(r, t.Gross).Number;
        const engine::TTaxTold told = engine::TaxTold(net, Cell(r, t.Tax).Number, gross);
        if (told != engine::TTaxTold::Nothing) rows[told] << QString::number(r + 1);
    }
    const QString income = QString::fromUtf8(t.Income ? t.Income : "income");
    QStringList notes;
    // The map is ordered by the kind of finding, so the notes follow that order and not the row
    // numbers. Rows 1 and 3 with the same finding share one text that starts "Rows 1 and 3:".
    for (auto& [told, numbers] : rows) {
        const QString which = numbers.size() == 1 ? QString("Row %1:").arg(numbers[0])
                                                  : QString("Rows %1 and %2:")
                                                        .arg(numbers.mid(0, numbers.size() - 1).join(", "), numbers.last());
        QString note = TaxToldNote(told, income);
        // The sentence follows a colon, so its capital is lowered. Nothing is kept out of the map
        // above, as its empty text would have no first letter.
        note[0] = note[0].toLower();
        notes << which + " " + note;
    }
    return notes.join(' ');
}

// The label is made on the first call and returned again on later ones, whatever parent they pass.
// Until then ShowNote has nowhere to write and returns at once.
QLabel* TItemGrid::NoteLabel(QWidget* Parent) {
    if (!note_) {
        note_ = new QLabel(Parent);
        note_->setObjectName("lblLeftOut");
        note_->setWordWrap(true);
        ShowNote();
    }
    return note_;
}

void TItemGrid::ShowNote() {
    if (!note_) return;
    QStringList notes;
    for (const QString& n : {LeftOutNote(), TaxNote()})
        if (!n.isEmpty()) notes << n;
    const QString note = notes.join(' ');
    // isHidden looks at the label's own state; isVisible would also be false while a parent is not
    // shown. Only the change from hidden to shown scrolls, so further typing does not move the
    // screen.
    const bool appears = note_->isHidden() && !note.isEmpty();
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    if (!appears) return;
    // A grid low on a screen would leave its note out of sight: it is
    // brought into view once laid out.
    QTimer::singleShot(0, note_, [note = note_] {
        for (QWidget* p = note->parentWidget(); p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p)) {
                area->ensureWidgetVisible(note, 0, 4);
                return;
            }
    });
}

// The most specific rule wins: KeepItem, which also sees the item, then Keep, which sees the
// cells, then the first column's test. Item is null for a row that has none yet, so KeepItem has
// to allow for that.
bool TItemGrid::KeepsWith(int Row, const TBlock* Item) const {
    const TGridRowCells& cells = rows_.at(static_cast<size_t>(Row)).Cells;
    if (Config.KeepItem) return Config.KeepItem(cells, Item);
    return Config.Keep ? Config.Keep(cells) : FirstColumnFilled(cells, Config.Columns[0].Kind);
}

// Item points to an item owned by the list, Held to one owned by the row itself. A row newly typed
// has neither.
const TBlock* TItemGrid::ItemOf(int Row) const {
    const TRow& r = rows_.at(static_cast<size_t>(Row));
    return r.Item ? r.Item : r.Held.get();
}

void TItemGrid::ReadItem(TBlock& Item, TRow& Row) const {
    void* root = Config.List.RootOf(&Item);
    for (size_t c = 0; c < Config.Columns.size(); ++c) {
        const TValueRef field = Config.Columns[c].Field.Get(root);
        TGridCell& cell = Row.Cells[c];
        switch (Config.Columns[c].Kind) {
        case TColumnKind::Text:
        case TColumnKind::Date: cell.Text = Cut255(*std::get<std::string*>(field)); break;
        case TColumnKind::Amount: cell.Number = *std::get<double*>(field); break;
        // Only 1 reads as ticked, the same test that Total applies to WhereTicked.
        case TColumnKind::Tick: cell.Number = *std::get<int*>(field) == 1 ? 1 : 0; break;
        case TColumnKind::SmallInteger: cell.Number = *std::get<int*>(field); break;
        }
    }
}

// Writes the bound fields and no others, so whatever else a reused item contains survives the
// save.
void TItemGrid::WriteItem(const TRow& Row, TBlock& Item) const {
    void* root = Config.List.RootOf(&Item);
    for (size_t c = 0; c < Config.Columns.size(); ++c) {
        const TValueRef field = Config.Columns[c].Field.Get(root);
        const TGridCell& cell = Row.Cells[c];
        switch (Config.Columns[c].Kind) {
        case TColumnKind::Text:
        case TColumnKind::Date: *std::get<std::string*>(field) = cell.Text; break;
        case TColumnKind::Amount: *std::get<double*>(field) = cell.Number; break;
        case TColumnKind::Tick: *std::get<int*>(field) = cell.Number != 0 ? 1 : 0; break;
        case TColumnKind::SmallInteger: *std::get<int*>(field) = static_cast<int>(cell.Number); break;
        }
    }
}

// Shows the list afresh, replacing rows_ but carrying over the rows left out. Without a list the
// grid shows blank rows.
void TItemGrid::LoadRows(TTaxDocument& Doc) {
    TListBase* list = Config.List.Reach(Doc);
    // Rows left out stay while the same list is shown again, to be
    // completed: those not in the list (a row read from it shows again
    // from its item).
    std::vector<TRow> leftOut;
    if (list && list == shown_)
        for (int r = 0; r < Rows(); ++r) {
            TRow& row = rows_[static_cast<size_t>(r)];
            // The whole row is moved, so an item in Held goes with it. The emptied row left behind
            // is discarded by the clear below.
            if (row.Item == nullptr && LeftOut(r)) leftOut.push_back(std::move(row));
        }
    shown_ = list;
    rows_.clear();
    std::vector<TBlock*> items;
    if (list)
        for (int i = 0; i < list->Count(); ++i)
            if (TBlock* item = Config.List.At(*list, i); Matches(*item)) items.push_back(item);
    // Room for every item and every row left out, but never fewer than configured: with Rows at
    // 10, 8 items and 3 rows left out make 11 rows.
    rows_.resize(std::max(static_cast<size_t>(std::max(Config.Rows, 1)), items.size() + leftOut.size()));
    for (TRow& r : rows_) r = BlankRow();
    for (size_t k = 0; k < items.size(); ++k) {
        ReadItem(*items[k], rows_[k]);
        rows_[k].Started = true;
        rows_[k].Item = items[k];
        // The empty item a list keeps when it has none shows as an empty row.
        if (IsEmpty(rows_[k]) && !KeepsWith(static_cast<int>(k), items[k])) AwaitFirstEntry(rows_[k]);
    }
    // The rows left out follow the list's items; they take the place of the
    // empty item a list keeps when it has none, which would show as an empty row.
    size_t next = items.size();
    // With one empty item and two rows left out, these go to rows 0 and 1 instead of 1 and 2. The
    // replaced row's item stays in the list until the next SaveRows, where no row claims it.
    if (next == 1 && !rows_[0].Started && !leftOut.empty()) next = 0;
    for (TRow& r : leftOut) rows_[next++] = std::move(r);
    if (rowCount() != Rows()) {
        // The new rows' cells are reported as changed: they are not the user's.
        ++filling_;
        SetRowLimit(Rows());
        --filling_;
    }
    for (int r = 0; r < Rows(); ++r) ShowRow(r);
    ShowNote();
}

// Rebuilds the list from the rows while reusing the existing items, so their unbound fields are
// kept. Each item taken out is either put back, held by a row left out, or destroyed with the
// local vector at the end.
void TItemGrid::SaveRows(TTaxDocument& Doc) {
    // An open editor's text has to reach rows_ before the rows are read. It is done while the list
    // is still whole, in case the commit sets off another save.
    EndEditing();
    TListBase* list = Config.List.Reach(Doc);
    if (!list) return;
    // Every item leaves the list for the moment; the list is then built
    // again from the items of other kinds and the kept rows.
    std::vector<std::unique_ptr<TBlock>> taken;
    while (list->Count() > 0) taken.push_back(Config.List.Extract(*list, 0));
    // A row's Item is only looked up here by address and not dereferenced, so a pointer to an item
    // that has since left the list simply finds no match.
    std::unordered_map<const TBlock*, size_t> where;
    std::vector<bool> mine(taken.size());
    for (size_t i = 0; i < taken.size(); ++i) {
        where[taken[i].get()] = i;
        mine[i] = Matches(*taken[i]);
    }
    std::vector<std::unique_ptr<TBlock>> rebuilt;
    // Items of other kinds go first in their old order and the kept rows follow in grid order:
    // other A, own B, other C becomes A, C, B.
    for (size_t i = 0; i < taken.size(); ++i)
        if (!mine[i]) rebuilt.push_back(std::move(taken[i]));

    bool anyOfKind = false;
    for (int r = 0; r < Rows(); ++r) {
        TRow& row = rows_[static_cast<size_t>(r)];
        std::unique_ptr<TBlock> item;
        // A row's item counts only while it is still in the list as an item of this grid.
        if (auto it = row.Item ? where.find(row.Item) : where.end(); it != where.end() && mine[it->second])
            item = std::move(taken[it->second]);
        // Cleared for every row and set again only if the row is kept. LoadRows relies on a null
        // Item to recognize the rows left out.
        row.Item = nullptr;
        // A completed row gets back the item it had before it was left out, with the fields the
        // grid does not show.
        if (!item && row.Held) item = std::move(row.Held);
        if (KeepsWith(r, item.get())) {
            if (!item) item = Config.List.Make();
            SetKind(*item);
            WriteItem(row, *item);
            // The address is taken before the move, which leaves item null.
            row.Item = item.get();
            rebuilt.push_back(std::move(item));
            anyOfKind = true;
        } else {
            // The item waits here while the row is incomplete, and the row's entries stay in its
            // cells without being written to it. For a row that never had an item this is null.
            row.Held = std::move(item);
        }
    }
    // The list keeps one blank item of this kind even when no row qualifies. It is tied to no row,
    // so the next save drops it and makes another if still needed.
    if (!anyOfKind) {
        std::unique_ptr<TBlock> empty = Config.List.Make();
        SetKind(*empty);
        rebuilt.push_back(std::move(empty));
    }
    for (std::unique_ptr<TBlock>& item : rebuilt) Config.List.Append(*list, std::move(item));
    // The rebuilt list may be shorter, so a current index outside it returns to the first item.
    if (list->CurrentIndex < 0 || list->CurrentIndex >= list->Count()) list->CurrentIndex = 0;
    // Records the list just saved, so that loading the same one again keeps the rows left out.
    shown_ = list;
    ShowNote();
}

// Sums what the list holds, so entries not yet saved and rows left out do not count. Column must
// be an amount column and WhereTicked a tick column, or std::get throws; a negative WhereTicked
// sums every matching item.
double TItemGrid::Total(TTaxDocument& Doc, int Column, int WhereTicked) const {
    TListBase* list = Config.List.Reach(Doc);
    if (!list) return 0;
    // Added exactly, as the return adds its figures.
    rtl::TExact sum;
    for (int i = 0; i < list->Count(); ++i) {
        TBlock* item = Config.List.At(*list, i);
        if (!Matches(*item)) continue;
        void* root = Config.List.RootOf(item);
        if (WhereTicked >= 0 && *std::get<int*>(Config.Columns.at(static_cast<size_t>(WhereTicked)).Field.Get(root)) != 1)
            continue;
        sum += rtl::TExact(*std::get<double*>(Config.Columns.at(static_cast<size_t>(Column)).Field.Get(root)));
    }
    return sum.ToDouble();
}

// The fixed size policy makes the layout follow the grid's sizeHint, which is why Lines goes into
// VisibleLines: it sets how many rows show before the grid scrolls. The box becomes the grid's
// parent and so its owner.
QGroupBox* GridGroup(QWidget* Parent, const char* Caption, TItemGrid* Grid, int Lines) {
    auto* box = new QGroupBox(QString::fromUtf8(Caption), Parent);
    auto* layout = new QVBoxLayout(box);
    Grid->setParent(box);
    Grid->VisibleLines = Lines;
    Grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    layout->addWidget(Grid, 0, Qt::AlignLeft);
    layout->addWidget(Grid->NoteLabel(box));
    return box;
}
