/*
 * Gives modal calculators their window frame, their styling, their link to the document's host and
 * an HTML report of a grid. FormCreate walks the child widgets once the derived class has built
 * them, so that edits mark the document modified and entering a field refreshes the host's
 * commands. At closing, FiguresFit tells the caller whether OK may go on, and done silences an
 * edit that is being given up. For a report, a grid is copied into a plain table, turned into
 * lines held in ReportLines and shown in a modal viewer.
 */
#include "screens/framework/MiniCalcBase.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <cmath>

#include "model/TaxDoc.h"
#include "screens/framework/ScreenHost.h"
#include "screens/framework/ViewMinicalcReport.h"
#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/EntryGrid.h"
#include "controls/Hints.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"

// The returned frame is half built: Bar and the buttons are still null, and Frame has no layout
// until EndCalcFrame runs. The caller fills Body in between.
TCalcFrame BeginCalcFrame(QDialog& Calc, const QString& Title) {
    TCalcFrame f;
    Calc.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    Calc.setWindowTitle(Title);
    f.Frame = new QFrame(&Calc);
    f.Frame->setObjectName("Panel1");
    f.Frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* outer = new QVBoxLayout(&Calc);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(f.Frame);

    f.Title = new TKesPanel(f.Frame);
    f.Title->setObjectName("KesPanel2");
    f.Title->setFixedHeight(33);
    f.Title->SetCaption(Title);
    f.Title->SetFontColor(Qt::white);
    f.Title->setFont(theme::DefaultFont(10, true));

    f.Content = new QWidget(f.Frame);
    f.Content->setObjectName("KesPanel1");
    f.Body = new QVBoxLayout(f.Content);
    f.Body->setContentsMargins(10, 10, 10, 6);
    return f;
}

void EndCalcFrame(TCalcFrame& F, const QString& PrintHint, const QString& OKHint, const QString& CancelHint) {
    F.Bar = new TKesPanel(F.Frame);
    F.Bar->setObjectName("KesPanel3");
    F.Bar->setFixedHeight(33);
    auto button = [&F](const char* Name, const QString& Hint) {
        auto* b = new TKesButton(F.Bar);
        b->setObjectName(Name);
        SetHint(b, Hint);
        return b;
    };
    F.Print = button("vbPrint", PrintHint);
    F.OK = button("vbOK", OKHint);
    F.Cancel = button("vbCancel", CancelHint);
    F.Cancel->Discards = true;
    auto* bar = new QHBoxLayout(F.Bar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(F.Print);
    // The stretch keeps Print at the left edge and pushes OK and Cancel to the right.
    bar->addStretch();
    bar->addWidget(F.OK);
    bar->addWidget(F.Cancel);

    auto* column = new QVBoxLayout(F.Frame);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    column->addWidget(F.Title);
    column->addWidget(F.Content, 1);
    column->addWidget(F.Bar);
}

TfMiniCalcBase::TfMiniCalcBase(IDocumentHost& Host, QWidget* Parent)
    : QDialog(Parent), host_(Host) {}

TfMiniCalcBase::~TfMiniCalcBase() = default;

// Has to run after the controls exist, because findChildren sees only what is there at that
// moment. Document is null until this call sets it, so a derived constructor cannot use it.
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
// Whole numbers start at 0, and each upper limit stays within its size: 127 is the top of a signed
// 8-bit number, 32767 of a 16-bit one, and 999999999 lies below the 32-bit limit of 2147483647.
TNumericRange CalculatorRange(TNumericType T) {
    switch (T) {
    case TNumericType::LongInt: return {QString(), "0", "999999999"};
    case TNumericType::Integer: return {QString(), "0", "32767"};
    case TNumericType::ShortInt: return {QString(), "0", "127"};
    default: return RealRange;
    }
}
}  // namespace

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
        // This replaces the range a numeric column already had, so a column that needs its own
        // limits must be given them after styling.
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Column(c).Kind == TCellKind::Numeric)
                grid->SetColumnRange(c, CalculatorRange(grid->Column(c).NumericType));
        grid->Epoch = 2000;
        grid->setFont(theme::DefaultFont(9));
        grid->installEventFilter(this);
    } else if (auto* number = qobject_cast<TNumericField*>(W)) {
        // Edits made here reach DoChange through the grid's CellChanged, and the range is set on
        // the column.
        if (ItemViewOf(number)) return;   // a grid's cell editor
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

bool TfMiniCalcBase::eventFilter(QObject* Watched, QEvent* E) {
    // The event is only observed; it goes on to the base class, so the field still receives its
    // focus.
    if (E->type() == QEvent::FocusIn) DoOnEnter();
    return QDialog::eventFilter(Watched, E);
}

bool TfMiniCalcBase::FinishEditing() { return FinishFieldEditing(*this); }

// The first figure out of range ends the check, so a later one is reported only on the next try.
// An empty list passes.
bool TfMiniCalcBase::FiguresFit(const std::vector<TBoxFigure>& Figures) {
    for (const auto& [name, value, box] : Figures) {
        const double lo = box ? box->LowestFigure() : rtl::kLowestFigure;
        const double hi = box ? box->HighestFigure() : rtl::kLargestFigure;
        // With a box, its Holds decides alone, and lo and hi serve only the message. Without one
        // the two comparisons decide; both are false for a NaN, which is therefore refused.
        if (box ? box->Holds(value) : value <= hi && value >= lo) continue;
        auto pounds = [](double V) { return ToQ(rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00)", V)); };
        Prompts().MessageBox(this,
                             QString("%1: %2 is outside the range %3 (%4 to %5). Lower or take out some of the "
                                     "figures it is worked from before pressing OK.")
                                 .arg(name, pounds(value), box ? QString("its box takes") : QString("the program takes"),
                                      pounds(lo), pounds(hi)),
                             windowTitle(), TMsgDlgType::Warning, mbOK);
        return false;
    }
    return true;
}

void TfMiniCalcBase::done(int Result) {
    // For OK nothing is silenced. Otherwise the focus widget counts only if it is inside this
    // dialog, since the focus may be in another window or nowhere.
    QWidget* typing = Result == mrOk ? nullptr : QApplication::focusWidget();
    if (typing && isAncestorOf(typing)) {
        // A cell editor's grid takes what it holds as it loses the focus.
        QObject* quiet = ItemViewOf(typing);
        if (!quiet && (qobject_cast<TDateField*>(typing) || qobject_cast<TNumericField*>(typing))) quiet = typing;
        if (quiet) {
            // For a cell editor it is the grid that must be blocked, because the grid emits
            // CellChanged. Dropping the focus now, while signals are blocked, leaves nothing
            // focused when QDialog::done hides the window. The blocker ends with this block,
            // before the dialog closes.
            const QSignalBlocker block(quiet);
            typing->clearFocus();
        }
    }
    QDialog::done(Result);
}

void TfMiniCalcBase::DoChange() { host_.SetModified(true); }
void TfMiniCalcBase::DoOnEnter() { host_.UpdateCommands(); }
void TfMiniCalcBase::Contexthelp1Click() { host_.ShowHelp(HelpContext); }

// Clears the lines of the previous report, so it must come before AddReportLine and
// AddGridToReport.
void TfMiniCalcBase::BeginReport(const std::string& Title) {
    ReportTitle = Title;
    BeginReportLines(ReportLines, Title);
}

void TfMiniCalcBase::AddReportLine(const std::string& Line) { ReportLines.push_back(Line); }

TReportTable TfMiniCalcBase::ReportTableOf(TEntryGrid& Table) {
    // Ending the edit first brings a cell still being typed in into the copy.
    Table.EndEditing();
    TReportTable t;
    for (int c = 0; c < Table.ColumnCount(); ++c) {
        const TGridColumn& col = Table.Column(c);
        t.Headings.push_back(FromQ(col.Title));
        // A column that matches none of the tests below, such as one of whole numbers, stays Other
        // and is printed as a heading over blank cells.
        TReportCellKind kind = TReportCellKind::Other;
        if (col.Kind == TCellKind::String) kind = TReportCellKind::String;
        if (col.Kind == TCellKind::Date) kind = TReportCellKind::Date;
        if (col.Kind == TCellKind::Numeric && col.NumericType == TNumericType::Real) kind = TReportCellKind::Real;
        t.Kinds.push_back(kind);
    }
    // Blank rows are copied too; AddGridReportLines decides which to leave out. Each cell carries
    // both text and number, because the column's kind settles later which one is printed.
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

void TfMiniCalcBase::ShowReport(TEntryGrid& Table, int KeyColumn, const std::string& Title) {
    BeginReport(Title);
    AddGridToReport(Table, KeyColumn);
    EndReport();
    // The viewer lives on the stack, so the global pointer to it is set only while the dialog runs
    // and is cleared before the viewer is destroyed.
    TfrmViewMinicalcReport viewer(&host_, this);
    frmViewMinicalcReport = &viewer;
    viewer.SetReport(Title, ReportLines);
    Prompts().ExecDialog(viewer);
    frmViewMinicalcReport = nullptr;
}
