/*
 * Runs an editable table in which a column's kind decides how its cells are built, edited,
 * formatted and written back. Cells hold plain text: TGridDelegate loads it into an editor chosen
 * by kind and writes it back, numbers through FormatValue, and CellValue parses it again. Ending
 * an edit goes through commitData and then closeEditor: the first withholds a value the editor
 * refuses, the second reports the refusal and opens the cell again. While the shared counter
 * loading_ is above zero, item changes are not reported as CellChanged. SetColumns has to run
 * before cells are reached, because Item looks up the column's settings.
 */
#include "controls/EntryGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "controls/CpText.h"
#include "controls/Hints.h"
#include "controls/Theme.h"

namespace {
// Sets grid items without reporting them as a user's change.
struct TLoading {
    // A counter rather than a flag, because guarded methods call each other: SetColumns calls
    // SetRowLimit, which calls Item. With a flag, the innermost guard to end would switch
    // reporting on while the outer method was still filling cells.
    int& n;
    explicit TLoading(int& c) : n(c) { ++n; }
    ~TLoading() { --n; }
};
}  // namespace

TEntryGrid::TEntryGrid(QWidget* Parent) : QTableWidget(Parent) {
    setItemDelegate(new TGridDelegate(this));
    // The triggers include a change of the current cell, so moving to an editable cell opens its
    // editor. The way back after a refusal in closeEditor builds on this.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    theme::ApplyGridLook(this);
    // Catches ticks and committed texts. Keystrokes in an open editor do not change the item, so
    // createEditor connects those separately.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (!loading_) emit CellChanged(it->row(), it->column());
    });
}

void TEntryGrid::SetColumns(const std::vector<TGridColumn>& Columns) {
    TLoading guard(loading_);
    columns_ = Columns;
    setColumnCount(static_cast<int>(Columns.size()));
    QStringList titles;
    for (size_t c = 0; c < Columns.size(); ++c) {
        titles << Columns[c].Title;
        setColumnWidth(static_cast<int>(c), Columns[c].Width);
    }
    setHorizontalHeaderLabels(titles);
    for (size_t c = 0; c < Columns.size(); ++c)
        if (auto* h = horizontalHeaderItem(static_cast<int>(c)); h && !Columns[c].Hint.isEmpty())
            h->setToolTip(GetShortHint(Columns[c].Hint));
    // Runs again with the unchanged row count so that newly added columns get their items too.
    SetRowLimit(rowCount());
}

void TEntryGrid::SetColumnRange(int C, const TNumericRange& R) {
    TGridColumn& col = columns_.at(C);
    // An empty mask keeps the column's present one, while the bounds are replaced even when empty.
    // An editor already open keeps its old range, since createEditor copies the range into the
    // field.
    if (!R.PictureMask.isEmpty()) col.Range.PictureMask = R.PictureMask;
    col.Range.RangeLo = R.RangeLo;
    col.Range.RangeHi = R.RangeHi;
}

void TEntryGrid::SetRowLimit(int Rows) {
    TLoading guard(loading_);
    setRowCount(Rows);
    // Items are made at once rather than on first use, since a tick box or a cell hint shows only
    // when its item exists.
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < ColumnCount(); ++c) Item(r, c);
}

QTableWidgetItem* TEntryGrid::Item(int Row, int Col) {
    QTableWidgetItem* it = item(Row, Col);
    if (it) return it;
    TLoading guard(loading_);
    it = new QTableWidgetItem;
    const TGridColumn& col = columns_.at(Col);
    if (col.Kind == TCellKind::Tick) {
        // The flags leave out editing, so a tick cell is toggled through its check box and never
        // opens an editor.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    } else if (col.Kind == TCellKind::Numeric) {
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!col.Hint.isEmpty()) {
        it->setToolTip(GetShortHint(col.Hint));
        it->setStatusTip(GetLongHint(col.Hint));
    }
    setItem(Row, Col, it);
    return it;
}

QString TEntryGrid::CellText(int Row, int Col) const {
    const QTableWidgetItem* it = item(Row, Col);
    return it ? it->text() : QString();
}

void TEntryGrid::SetCellText(int Row, int Col, const QString& Text) {
    TLoading guard(loading_);
    Item(Row, Col)->setText(Text);
}

double TEntryGrid::CellValue(int Row, int Col) const {
    bool ok = false;
    // Empty text and text that is no number both read as 0, which matches FormatValue writing 0 as
    // an empty cell.
    const double v = CellText(Row, Col).toDouble(&ok);
    return ok ? v : 0.0;
}

QString TEntryGrid::FormatValue(int Col, double V) const {
    // An empty row shows empty cells rather than a column of zeros.
    if (V == 0) return QString();
    const TGridColumn& col = columns_.at(Col);
    // Decimals are the "#" signs after the mask's dot: "##########.##" gives 2, and a mask without
    // a dot gives 0. Whole-number types get 0 whatever their mask, which matters because a
    // column's default range carries the two-decimal mask.
    const qsizetype dot = col.Range.PictureMask.indexOf('.');
    const int decimals = (col.NumericType == TNumericType::Real || col.NumericType == TNumericType::Other) && dot >= 0
                             ? static_cast<int>(col.Range.PictureMask.mid(dot + 1).count('#'))
                             : 0;
    if (decimals > 0) return QString::fromStdString(rtl::FloatToFixed(V, decimals));
    // The cast drops the fraction toward zero, so 7.9 becomes "7". The test for an empty cell
    // looks at V before the cast, so 0.4 in a whole-number column shows "0".
    return QString::number(static_cast<long long>(V));
}

void TEntryGrid::SetCellValue(int Row, int Col, double V) { SetCellText(Row, Col, FormatValue(Col, V)); }

bool TEntryGrid::CellChecked(int Row, int Col) const {
    const QTableWidgetItem* it = item(Row, Col);
    return it && it->checkState() == Qt::Checked;
}

void TEntryGrid::SetCellChecked(int Row, int Col, bool On) {
    TLoading guard(loading_);
    Item(Row, Col)->setCheckState(On ? Qt::Checked : Qt::Unchecked);
}

void TEntryGrid::ClearCells() {
    TLoading guard(loading_);
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < ColumnCount(); ++c) {
            QTableWidgetItem* it = Item(r, c);
            it->setText(QString());
            if (columns_[c].Kind == TCellKind::Tick) it->setCheckState(Qt::Unchecked);
        }
}

void TEntryGrid::EndEditing() {
    // An open editor is found as the index widget of the current cell; with none open, nothing
    // happens. The commit must precede the close, which discards the editor along with its text.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QModelIndex TEntryGrid::NextCell(int Row, int Col, bool Forward) const {
    const int last = ColumnCount() - 1;
    if (Forward) {
        // With three columns and two rows, forward from (0,2) leads to (1,0) and back from (1,0)
        // to (0,2). From (1,2) forward, the same cell is returned, which callers can compare to
        // see that there is no move.
        if (Col < last) return model()->index(Row, Col + 1);
        if (Row < rowCount() - 1) return model()->index(Row + 1, 0);
    } else {
        if (Col > 0) return model()->index(Row, Col - 1);
        if (Row > 0) return model()->index(Row - 1, last);
    }
    return model()->index(Row, Col);
}

QModelIndex TEntryGrid::moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) {
    const QModelIndex cur = currentIndex();
    if (cur.isValid()) {
        switch (Action) {
        // Tab and the right arrow share one path, as do Shift+Tab and the left arrow. Up, down and
        // the paging moves keep the table's own behaviour.
        case MoveNext:
        case MoveRight: return NextCell(cur.row(), cur.column(), true);
        case MovePrevious:
        case MoveLeft: return NextCell(cur.row(), cur.column(), false);
        default: break;
        }
    }
    return QTableWidget::moveCursor(Action, Modifiers);
}

void TEntryGrid::commitData(QWidget* Editor) {
    // The refusal is tested first because FinishField would itself announce it, and closeEditor
    // does so already. Past this test, FinishField only has to tidy an acceptable text.
    if (!FieldRefusal(Editor).isEmpty()) return;
    // A two-digit year is widened as a date field widens it.
    FinishField(Editor);
    QTableWidget::commitData(Editor);
}

void TEntryGrid::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
    // The cell is found from the editor's position, because the current index may already be the
    // cell the user moved to. This and the refusal are read before the base call, which takes the
    // editor away.
    const QModelIndex cell = indexAt(Editor->geometry().center());
    // Escape gives up the typing without a word.
    const QString refusal = Hint == QAbstractItemDelegate::RevertModelCache ? QString() : FieldRefusal(Editor);
    QTableWidget::closeEditor(Editor, Hint);
    if (!refusal.isEmpty() && cell.isValid()) {
        // The callback runs later, when rows may have been removed. A persistent index follows its
        // cell, or turns invalid if the cell is gone.
        const QPersistentModelIndex back(cell);
        SayRefusedOnLeaving(this, refusal, [this, back] {
            if (!back.isValid()) return;
            setFocus(Qt::OtherFocusReason);
            setCurrentIndex(back);   // which opens the cell's editor again
            // Setting the current cell opens an editor only when the current cell changes. If the
            // refused cell is still current, editing has to be started explicitly.
            if (!indexWidget(back)) edit(back);
        });
    }
    // Sent however the editing ended, including after Escape or a refusal, so a receiver cannot
    // take it as proof that a new value was stored.
    if (cell.isValid()) emit CellExit(cell.row(), cell.column());
}

void TEntryGrid::keyPressEvent(QKeyEvent* E) {
    // A character the cell's editor refused comes up here: it must not move
    // to another cell by keyboard search.
    if (state() == QAbstractItemView::EditingState && !E->text().isEmpty() && E->text()[0].isPrint()) {
        E->accept();
        return;
    }
    if ((E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        // Serves cells without an open editor, such as tick cells; with an editor open, the
        // delegate's eventFilter takes Enter first.
        const QModelIndex next = NextCell(currentIndex().row(), currentIndex().column(), true);
        setCurrentIndex(next);
        return;
    }
    QTableWidget::keyPressEvent(E);
}

// -------------------------------------------------------------- TGridDelegate

TGridDelegate::TGridDelegate(TEntryGrid* Grid) : QStyledItemDelegate(Grid), grid_(Grid) {}

QWidget* TGridDelegate::createEditor(QWidget* Parent, const QStyleOptionViewItem&, const QModelIndex& Index) const {
    const TGridColumn& col = grid_->Column(Index.column());
    const int row = Index.row(), column = Index.column();
    // Row and column are captured by value for the editor's lifetime. The signal goes out at each
    // user edit, before any commit, so CellText still returns the old text at that moment. Filling
    // the editor in setEditorData does not trigger it, since textEdited fires only for user edits.
    auto changed = [grid = grid_, row, column] { emit grid->CellChanged(row, column); };
    switch (col.Kind) {
    case TCellKind::Tick: return nullptr;
    case TCellKind::Numeric: {
        auto* e = new TNumericField(Parent, col.NumericType);
        e->SetRange(col.Range);
        e->setFrame(false);
        connect(e, &QLineEdit::textEdited, grid_, changed);
        return e;
    }
    case TCellKind::Date: {
        auto* e = new TDateField(Parent);
        // The epoch is copied when the editor is made, so a later change of the grid's Epoch takes
        // effect from the next editor.
        e->SetEpoch(grid_->Epoch);
        e->setFrame(false);
        connect(e, &QLineEdit::textEdited, grid_, changed);
        return e;
    }
    case TCellKind::String: break;
    }
    auto* e = new QLineEdit(Parent);
    UseCp1252(e, col.MaxLength);
    KeepTabsOut(e);
    e->setFrame(false);
    connect(e, &QLineEdit::textEdited, grid_, changed);
    return e;
}

bool TGridDelegate::eventFilter(QObject* Editor, QEvent* E) {
    // A menu or another window (the message box of a refusal among them)
    // only borrows the focus: the cell is not left, as a field is not.
    if (E->type() == QEvent::FocusOut && LeftForAMenu(static_cast<QFocusEvent*>(E))) return false;
    if (E->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(E)->key();
        // Enter and Tab act as arrow keys: keep the value, go to the next
        // cell (Shift+Tab the previous), also from a part-filled date cell.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            auto* editor = static_cast<QWidget*>(Editor);
            // A date or an amount the cell cannot hold goes back to what the
            // cell held and the cursor stays, as a field's does when it is left.
            if (!FinishField(editor, true)) return true;
            // Stores the value before the current cell moves. In the last cell, going forward,
            // next equals cur: the value is committed and the editor stays open. Returning true
            // keeps the base delegate from handling the same key again and moving a second time.
            emit commitData(editor);
            const QModelIndex cur = grid_->currentIndex();
            const QModelIndex next = grid_->NextCell(cur.row(), cur.column(), key != Qt::Key_Backtab);
            if (next != cur) grid_->setCurrentIndex(next);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(Editor, E);
}

void TGridDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
    const QString text = Index.data(Qt::EditRole).toString();
    if (auto* n = qobject_cast<TNumericField*>(Editor)) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        // An empty cell clears the field instead of showing a formatted zero, so an untouched
        // empty row still looks empty while being edited.
        if (ok)
            n->SetValue(v);
        else
            n->clear();
    } else if (auto* d = qobject_cast<TDateField*>(Editor)) {
        d->SetDateTextQ(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(Editor)) {
        e->setText(text);
    }
}

void TGridDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const {
    QString text;
    if (auto* n = qobject_cast<TNumericField*>(Editor))
        text = grid_->FormatValue(Index.column(), n->Value());
    else if (auto* d = qobject_cast<TDateField*>(Editor)) {
        const QString shown = d->DateTextQ();   // one copy: begin and end must be of the same text
        text = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); }) ? shown
                                                                                            : QString();   // a blank mask is an empty cell
    }
    else if (auto* e = qobject_cast<QLineEdit*>(Editor))
        text = e->text();
    // Merely passing through a cell also commits it. Writing only a text that differs keeps such a
    // pass from being reported as a user's change.
    if (Model->data(Index, Qt::EditRole).toString() != text) Model->setData(Index, text, Qt::EditRole);
}
