// The editable grid of the screens and calculators: typed columns (text,
// numeric, date, tick) under a locked heading row, always in edit mode, Tab
// and Enter moving like the arrow keys with wrap-around between rows.
#pragma once

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <vector>

#include "controls/EntryFields.h"

enum class TCellKind { String, Numeric, Date, Tick };

struct TGridColumn {
    QString Title;
    TCellKind Kind = TCellKind::String;
    TNumericType NumericType = TNumericType::Real;   // numeric cells
    TNumericRange Range = RealRange;                 // numeric cells; the bases set it by type
    int MaxLength = 127;                             // text cells
    int Width = 100;
    QString Hint{};
};

class TEntryGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TEntryGrid(QWidget* Parent = nullptr);

    void SetColumns(const std::vector<TGridColumn>& Columns);
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    const TGridColumn& Column(int C) const { return columns_.at(C); }
    void SetColumnRange(int C, const TNumericRange& R);
    // The number of data rows (the heading row is the header above them).
    void SetRowLimit(int Rows);
    int RowLimit() const { return rowCount(); }
    // Two-digit years in date cells fall within the hundred years from Epoch.
    int Epoch = 1910;

    // Cell values; setting them fires no CellChanged. Texts are QStrings at
    // this boundary; numeric cells hold amounts, tick cells a state.
    QString CellText(int Row, int Col) const;
    void SetCellText(int Row, int Col, const QString& Text);
    double CellValue(int Row, int Col) const;
    void SetCellValue(int Row, int Col, double V);
    bool CellChecked(int Row, int Col) const;
    void SetCellChecked(int Row, int Col, bool On);
    // Empties every cell.
    void ClearCells();
    // Ends any cell editing, keeping the edited value; a date or an amount
    // the cell cannot hold is not kept (the cell says why, see below).
    void EndEditing();

    // Where Tab/Enter (Next) and Shift+Tab (Previous) lead from a cell:
    // within the row, then to the first cell of the next row or the last of
    // the row above; the first and last cells stay put.
    QModelIndex NextCell(int Row, int Col, bool Forward) const;

signals:
    // A user's change of a cell: each edit of its text, a commit, or a tick.
    void CellChanged(int Row, int Col);
    // Editing of a cell ended (the platform's cell exit).
    void CellExit(int Row, int Col);

protected:
    QModelIndex moveCursor(CursorAction Action, Qt::KeyboardModifiers Modifiers) override;
    // Every end of a cell's editing comes here (Tab, Enter, a click on
    // another cell or elsewhere, EndEditing): a date that does not exist or
    // an amount left unfinished never reaches the cell. Its editing ended by
    // leaving it, the cell keeps what it held and says why with the message
    // of the date and amount fields, then is edited again to be mended; a
    // command started by the same click stops on it (FinishFieldEditing).
    void commitData(QWidget* Editor) override;
    void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
    void keyPressEvent(QKeyEvent* E) override;

private:
    friend class TGridDelegate;
    QTableWidgetItem* Item(int Row, int Col);
    QString FormatValue(int Col, double V) const;
    std::vector<TGridColumn> columns_;
    int loading_ = 0;
};

// Builds the editor of a cell by its column's kind.
class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TGridDelegate(TEntryGrid* Grid);
    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
    void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;

protected:
    bool eventFilter(QObject* Editor, QEvent* E) override;

private:
    TEntryGrid* grid_;
};
