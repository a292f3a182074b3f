/*
 * Shared behaviour of the calculator dialogs: look, help menu, entry limits and the printed
 * report. FormCreate passes every control to StyleControl, which wires edits to DoChange and focus
 * to DoOnEnter, and these tell the host. A report grows in ReportLines: BeginReport first, then
 * lines and grids, then EndReport; ShowReport does it all for one grid and opens the viewer.
 */
#include "screens/MiniCalcBase.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include "model/TaxDoc.h"
#include "screens/ScreenHost.h"
#include "screens/ViewMinicalcReport.h"
#include "controls/CpText.h"
#include "controls/EntryGrid.h"
#include "controls/ImageStore.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"

// Only the host is stored here; the menu, the bitmaps and Document are set by FormCreate, which
// has to run before they are used.
TfMiniCalcBase::TfMiniCalcBase(IDocumentHost& Host, QWidget* Parent)
    : QDialog(Parent), host_(Host) {}

TfMiniCalcBase::~TfMiniCalcBase() = default;

// Call it once the dialog's controls exist: a control made later is not found below and needs its
// own call of StyleControl.
void TfMiniCalcBase::FormCreate() {
    HelpPopup = new QMenu(this);
    ContextHelpItem = HelpPopup->addAction("&Context help");
    ContextHelpItem->setObjectName("Contexthelp1");
    connect(ContextHelpItem, &QAction::triggered, this, &TfMiniCalcBase::Contexthelp1Click);

    // The calculator: entry-field colour, default font in the entry text colour.
    theme::SetColors(this, theme::EntryFieldColor(), theme::EntryTextColor());
    setFont(theme::DefaultFont(9));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this] { HelpPopup->popup(QCursor::pos()); });
    // findChildren searches all levels, so it also returns widgets inside other controls, such as
    // the cell editors of a grid.
    for (QWidget* w : findChildren<QWidget*>()) StyleControl(w);

    const TfrmImageStore& images = frmImageStore();
    TitleBitmap = images.imgMiniCalcTitle;
    OKBitmap = images.imgOKButton;
    CancelBitmap = images.imgCancelButton;
    PrintBitmap = images.imgMCPrintButton;
    AddBitmap = images.imgAddButton;
    DeleteBitmap = images.imgDeleteButton;
    InverseTitleBitmap = images.imgInverseTitleBar;
    Document = host_.Document();
    ReportLines.clear();
}

namespace {
// The whole-number types start at 0, so a negative entry is out of range. 32767 and 127 are the
// largest signed 16-bit and 8-bit values, and 999999999 fits in 32 bits. Any other type takes
// RealRange.
TNumericRange CalculatorRange(TNumericType T) {
    switch (T) {
    case TNumericType::LongInt: return {QString(), "0", "999999999"};
    case TNumericType::Integer: return {QString(), "0", "32767"};
    case TNumericType::ShortInt: return {QString(), "0", "127"};
    default: return RealRange;
    }
}
}  // namespace

// Every widget gets the help menu; only grids, numeric fields and date fields get more: change
// signal, focus filter, font and limits.
void TfMiniCalcBase::StyleControl(QWidget* W) {
    // Right-clicking anywhere offers the help item only.
    // (A lambda cannot be a unique connection: a property marks a wired control.)
    W->setContextMenuPolicy(Qt::CustomContextMenu);
    if (!W->property("bmHelpMenu").toBool()) {
        W->setProperty("bmHelpMenu", true);
        connect(W, &QWidget::customContextMenuRequested, this, [this] { HelpPopup->popup(QCursor::pos()); });
    }

    auto entryLook = [](QWidget* w) {
        theme::SetColors(w, theme::EntryFieldColor(), theme::EntryTextColor());
        w->setFont(theme::DefaultFont(9));
    };
    if (auto* grid = qobject_cast<TEntryGrid*>(W)) {
        connect(grid, &TEntryGrid::CellChanged, this, &TfMiniCalcBase::DoChange);
        // Each numeric column gets the limits of its own type: a ShortInt column takes 0 to 127
        // even beside a LongInt one.
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Column(c).Kind == TCellKind::Numeric)
                grid->SetColumnRange(c, CalculatorRange(grid->Column(c).NumericType));
        grid->Epoch = 2000;
        grid->setFont(theme::DefaultFont(9));
        grid->installEventFilter(this);
    } else if (auto* number = qobject_cast<TNumericField*>(W)) {
        // An item view's editor is a child of its viewport, so the view is two parents up. Such an
        // editor is left alone because the grid reports its changes through CellChanged and has
        // its limits by column.
        if (number->parentWidget() && qobject_cast<QAbstractItemView*>(number->parentWidget()->parentWidget()))
            return;   // a grid's cell editor
        // textEdited comes only from the user's typing, not from setText, so filling a field from
        // code does not mark the document as modified.
        connect(number, &QLineEdit::textEdited, this, &TfMiniCalcBase::DoChange);
        number->installEventFilter(this);
        entryLook(number);
        number->SetRange(CalculatorRange(number->DataType()));
    } else if (auto* date = qobject_cast<TDateField*>(W)) {
        connect(date, &QLineEdit::textEdited, this, &TfMiniCalcBase::DoChange);
        date->installEventFilter(this);
        entryLook(date);
        date->SetEpoch(2000);
    }
}

// Watches only the controls StyleControl installed it on. The event is passed on, not swallowed,
// so the control still handles its focus as usual.
bool TfMiniCalcBase::eventFilter(QObject* Watched, QEvent* E) {
    if (E->type() == QEvent::FocusIn) DoOnEnter();
    return QDialog::eventFilter(Watched, E);
}

void TfMiniCalcBase::DoChange() { host_.SetModified(true); }
void TfMiniCalcBase::DoOnEnter() { host_.UpdateCommands(); }
void TfMiniCalcBase::Contexthelp1Click() { host_.ShowHelp(HelpContext); }

void TfMiniCalcBase::BeginReport(const std::string& Title) {
    ReportTitle = Title;
    BeginReportLines(ReportLines, Title);
}

void TfMiniCalcBase::AddReportLine(const std::string& Line) { ReportLines.push_back(Line); }

// Ends any cell edit before reading the cells. Headings, Kinds and the cells of each row share one
// column index. Only Real columns count as Real: a LongInt column, like any kind not named here,
// becomes Other.
TReportTable TfMiniCalcBase::ReportTableOf(TEntryGrid& Table) {
    Table.EndEditing();
    TReportTable t;
    for (int c = 0; c < Table.ColumnCount(); ++c) {
        const TGridColumn& col = Table.Column(c);
        t.Headings.push_back(FromQ(col.Title));
        TReportCellKind kind = TReportCellKind::Other;
        if (col.Kind == TCellKind::String) kind = TReportCellKind::String;
        if (col.Kind == TCellKind::Date) kind = TReportCellKind::Date;
        if (col.Kind == TCellKind::Numeric && col.NumericType == TNumericType::Real) kind = TReportCellKind::Real;
        t.Kinds.push_back(kind);
    }
    // Goes up to RowLimit and leaves no row out, blank ones included; each cell carries both its
    // text and its value.
    for (int r = 0; r < Table.RowLimit(); ++r) {
        std::vector<TReportCell> row;
        for (int c = 0; c < Table.ColumnCount(); ++c) row.push_back({FromQ(Table.CellText(r, c)), Table.CellValue(r, c)});
        t.Rows.push_back(std::move(row));
    }
    return t;
}

void TfMiniCalcBase::AddGridToReport(TEntryGrid& Table, int KeyColumn) {
    ReportKeyColumn = KeyColumn;
    AddGridReportLines(ReportLines, ReportTableOf(Table), KeyColumn);
}

void TfMiniCalcBase::EndReport() { EndReportLines(ReportLines); }

// The lines are complete before the viewer gets them, as EndReport has to come after the grid.
void TfMiniCalcBase::ShowReport(TEntryGrid& Table, int KeyColumn, const std::string& Title) {
    BeginReport(Title);
    AddGridToReport(Table, KeyColumn);
    EndReport();
    TfrmViewMinicalcReport viewer(&host_, this);
    // Points to a local object, so it is set only while the viewer runs and is cleared before the
    // viewer is destroyed; at other times it must not be followed.
    frmViewMinicalcReport = &viewer;
    viewer.SetReport(Title, ReportLines);
    Prompts().ExecDialog(viewer);
    frmViewMinicalcReport = nullptr;
}
