/*
 * Edits one asset's initial value and expense rows and works out its indexed gain or loss.
 * ShowAsset copies the current asset into the controls; leaving a field or cell runs FieldExit,
 * which writes the controls back into the document and totals the expenses from there. The
 * document's CurrentIndex ties the parts together: the grid, the save and the calculation each
 * reach their asset through it, so edits must be saved before it moves. A counter, showing_, stops
 * write-backs while the controls are being filled. OK saves once more, hands the stored asset to
 * Indexation and closes only when the result fits the box that takes it.
 */
#include "screens/calculators/GainCalculator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "model/Utils.h"
#include "rtl/IniFiles.h"
#include "screens/calculators/CarBenefit.h"
#include "screens/framework/GridCalculator.h"
#include "screens/framework/ViewMinicalcReport.h"
#include "engine/driver/Varia.h"

namespace {

// May be null, and unlike ExpensesOf it creates nothing, so callers test the result.
TCGTAsset* CurrentAsset(TTaxDocument& D) { return D.CapitalGains.CGTAssetList.Current(); }

// The expense list of the asset current when it is reached; a list never
// empty, so there is always one.
TCGTAllowableExpenseList& ExpensesOf(TTaxDocument& D) {
    TCGTAssetList& assets = D.CapitalGains.CGTAssetList;
    // With no current asset the first one becomes current, and an empty list is given an asset
    // first. Merely showing the calculator can therefore add an asset to the document.
    if (!assets.Current()) {
        if (assets.Count() == 0) assets.AddNew();
        assets.CurrentIndex = 0;
    }
    return assets.Current()->CGTAllowableExpenseList;
}

// Short name for the accessor of one expense member, so that the column table below can name the
// member directly.
template <auto M>
constexpr TFieldAccess Expense = Field<M>();

// A row with an amount is kept even before its date is typed, so that the
// amount is neither lost nor left out of the totals without a word; the
// calculator names such rows under the totals.
bool DatedOrPaid(const TGridRowCells& Row) { return IsValidDate(Row.at(0).Text) || Row.at(1).Number != 0; }

}  // namespace

// The column order matters: DatedOrPaid and UpdateTotal read the date as cell 0 and the amount as
// cell 1. The list is given as a function of the document rather than a fixed list, so the same
// grid serves whichever asset is current.
const TItemGridConfig TfMCCGTGainLoss::GridConfig{
    .Columns = {{.Heading = "Date incurred", .Width = 120, .Kind = TColumnKind::Date,
                 .Field = Expense<&TCGTAllowableExpense::DateIncurred>,
                 .Hint = "The date you paid for this improvement or cost of buying or selling",
                 .Write = TCellWrite::OnExit},
                {.Heading = "Amount paid", .Width = 140, .Kind = TColumnKind::Amount,
                 .Field = Expense<&TCGTAllowableExpense::Amount>,
                 .Hint = "What you paid, such as fees, stamp duty or the cost of an improvement",
                 .Write = TCellWrite::OnExit}},
    .List = GridListOf(ExpensesOf),
    .Rows = 49,
    .Keep = DatedOrPaid,
};

TfMCCGTGainLoss::TfMCCGTGainLoss(IDocumentHost& Host, QWidget* Parent) : TfMiniCalcBase(Host, Parent) {
    setObjectName("TfMCCGTGainLoss");
    TCalcFrame f = BeginCalcFrame(*this, Title);
    KesPanel2 = f.Title;
    QWidget* content = f.Content;
    QVBoxLayout* body = f.Body;
    auto* fields = new QGridLayout;
    cbDescription = new QComboBox(content);
    cbDescription->setObjectName("cbDescription");
    cbDescription->setMinimumWidth(260);
    SetHint(cbDescription, "Asset|Choose the asset whose gain you want to work out");
    ovcnInitialValue = new TNumericField(content);
    ovcnInitialValue->setObjectName("ovcnInitialValue");
    ovcnInitialValue->setAlignment(Qt::AlignRight);
    ovcnInitialValue->setFixedWidth(140);
    SetHint(ovcnInitialValue, "Initial value|What the asset cost you, or its value at 31 March 1982 if you held it then");
    fields->addWidget(new QLabel("Asset", content), 0, 0);
    fields->addWidget(cbDescription, 0, 1);
    fields->addWidget(new QLabel("Initial value", content), 1, 0);
    fields->addWidget(ovcnInitialValue, 1, 1, Qt::AlignLeft);
    fields->setColumnStretch(2, 1);
    body->addLayout(fields);
    auto* heading = new QLabel("Allowable expenses", content);
    body->addWidget(heading);
    grid = new TItemGrid(content, GridConfig);
    grid->setObjectName("grid");
    body->addWidget(grid, 1);
    body->addWidget(grid->NoteLabel(content));
    auto* totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel("Totals", content));
    lblTotalValue = new QLabel(FormatTotal(0), content);
    lblTotalValue->setObjectName("lblTotalValue");
    lblTotalValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalValue->setMinimumWidth(120);
    totals->addWidget(lblTotalValue);
    body->addLayout(totals);
    lblUndated = new QLabel(content);
    lblUndated->setObjectName("lblUndated");
    lblUndated->setWordWrap(true);
    lblUndated->setVisible(false);
    body->addWidget(lblUndated);

    EndCalcFrame(f, "Print|Print the initial value and the allowable expenses of this asset",
                 "OK|Put the chargeable gain or loss of this asset into the screen",
                 "Cancel|Close without changing the screen's box");
    KesPanel3 = f.Bar;
    vbPrint = f.Print;
    vbOK = f.OK;
    vbCancel = f.Cancel;

    connect(vbOK, &QAbstractButton::clicked, this, &TfMCCGTGainLoss::vbOKClick);
    connect(vbCancel, &QAbstractButton::clicked, this, &TfMCCGTGainLoss::vbCancelClick);
    connect(vbPrint, &QAbstractButton::clicked, this, &TfMCCGTGainLoss::vbPrintClick);
    // Grid cells and the initial value share one handler, so leaving either one stores both and
    // refreshes the totals.
    connect(grid, &TItemGrid::WriteBackWanted, this, &TfMCCGTGainLoss::FieldExit);
    connect(ovcnInitialValue, &QLineEdit::editingFinished, this, &TfMCCGTGainLoss::FieldExit);
    // Qt emits activated only for a choice made by the user, so setting the index from code does
    // not come back into cbDescriptionChange.
    connect(cbDescription, &QComboBox::activated, this, &TfMCCGTGainLoss::cbDescriptionChange);

    // Without a configuration file the table keeps its initial state.
    if (AppIniFile) Indexation.Table = LoadRPITable(*AppIniFile);
    Indexation.IndexFrom = YearRates().E57;
}

// Child widgets are deleted by the base class destructor, when this class's own part is already
// gone. Cutting the grid's signals first keeps a late write-back request from reaching FieldExit
// on a half-destroyed form.
TfMCCGTGainLoss::~TfMCCGTGainLoss() { disconnect(grid, nullptr, this, nullptr); }

void TfMCCGTGainLoss::FormCreate() {
    TfMiniCalcBase::FormCreate();
    grid->ApplyRanges();
    KesPanel2->SetBitMap(TitleBitmap);
    KesPanel3->SetBitMap(InverseTitleBitmap);
    vbPrint->SetGlyphs(PrintBitmap, 3, 90, 28);
    vbOK->SetGlyphs(OKBitmap, 3, 90, 28);
    vbCancel->SetGlyphs(CancelBitmap, 3, 90, 28);
    HelpContext = 10028;
    resize(std::max(grid->sizeHint().width() + 24, 460), 480);
    // Must follow the resize, because rect() supplies the form's half size. On a free area of 1920
    // by 1080 at the origin, a form of 460 by 480 goes to 959 - 229 = 730 across and 539 - 239 =
    // 300 down.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    ShowAsset();
}

void TfMCCGTGainLoss::ShowAsset() {
    if (!Document) return;
    // While the counter is above 0, FieldExit and SaveExpenses return at once, so half-filled
    // controls cannot overwrite the asset being loaded.
    ++showing_;
    TCGTAssetList& assets = Document->CapitalGains.CGTAssetList;
    ExpensesOf(*Document);   // makes sure there is a current asset
    {
        const QSignalBlocker block(cbDescription);
        cbDescription->clear();
        // Added in list order, so an index in the box is also the asset's index in the document;
        // cbDescriptionChange relies on this.
        for (int i = 0; i < assets.Count(); ++i) cbDescription->addItem(ToQ(assets.Items(i)->Description));
        cbDescription->setCurrentIndex(assets.CurrentIndex);
    }
    {
        const QSignalBlocker block(ovcnInitialValue);
        // Current() can be used without a test here because ExpensesOf has just made sure of an
        // asset.
        ovcnInitialValue->SetValue(assets.Current()->InitialValue);
    }
    grid->LoadRows(*Document);
    --showing_;
    UpdateTotal();
}

// Writes to whichever asset is current, not to a remembered one, so call it while CurrentIndex
// still points at the asset on screen.
void TfMCCGTGainLoss::SaveExpenses() {
    if (!Document || showing_) return;
    TCGTAsset* asset = CurrentAsset(*Document);
    if (!asset) return;
    asset->InitialValue = ovcnInitialValue->Value();
    grid->SaveRows(*Document);
}

// The sum is taken from the document, so it is right only after SaveExpenses or a fresh load. The
// undated rows are taken from the grid instead, so that their numbers match what the user sees.
void TfMCCGTGainLoss::UpdateTotal() {
    double total = 0;
    if (TCGTAsset* asset = Document ? CurrentAsset(*Document) : nullptr)
        for (int i = 0; i < asset->CGTAllowableExpenseList.Count(); ++i)
            total += asset->CGTAllowableExpenseList.Items(i)->Amount;
    lblTotalValue->setText(FormatTotal(total));

    QStringList undated;
    // Rows count from 0 here and from 1 in the message: an amount of 50 without a valid date in
    // grid row 2 is reported as row 3.
    for (int r = 0; r < grid->Rows(); ++r)
        if (grid->Cell(r, 1).Number != 0 && !IsValidDate(grid->Cell(r, 0).Text)) undated << QString::number(r + 1);
    if (undated.isEmpty()) {
        lblUndated->clear();
    } else if (undated.size() == 1) {
        lblUndated->setText("Row " + undated[0] +
                            " has no date incurred: its amount is in the totals, and is indexed from March 1982 "
                            "until you enter the date.");
    } else {
        lblUndated->setText("Rows " + undated.join(", ") +
                            " have no date incurred: their amounts are in the totals, and are indexed from March "
                            "1982 until you enter the dates.");
    }
    lblUndated->setVisible(!undated.isEmpty());
}

void TfMCCGTGainLoss::FieldExit() {
    if (showing_) return;
    DoChange();
    // Saving comes before UpdateTotal, which would otherwise add up the amounts as they were
    // before the edit.
    SaveExpenses();
    UpdateTotal();
}

void TfMCCGTGainLoss::cbDescriptionChange(int Index) {
    if (!FinishEditing()) {
        // The asset being typed in stays shown, to be mended.
        const QSignalBlocker block(cbDescription);
        // The box already shows the user's new choice, while CurrentIndex has not moved yet, so it
        // still gives the entry to put back.
        cbDescription->setCurrentIndex(Document->CapitalGains.CGTAssetList.CurrentIndex);
        return;
    }
    // Must come before CurrentIndex changes; afterwards the old asset's figures would be written
    // into the newly chosen one.
    SaveExpenses();
    TCGTAssetList& assets = Document->CapitalGains.CGTAssetList;
    // Choosing the asset already shown saves it but reloads nothing.
    if (Index >= 0 && Index < assets.Count() && Index != assets.CurrentIndex) {
        assets.CurrentIndex = Index;
        ShowAsset();
    }
}

// Each step can stop the close: an entry that cannot be finished, or a result that does not fit
// ResultBox, leaves the calculator open for mending. Result is set before the fit is tested, so it
// counts only once the dialog has ended with mrOk.
void TfMCCGTGainLoss::vbOKClick() {
    if (!FinishEditing()) return;
    SaveExpenses();
    TCGTAsset* asset = Document ? CurrentAsset(*Document) : nullptr;
    Result = asset ? Indexation.ChargeableGain(*asset) : 0;
    if (!FiguresFit({{"Chargeable gain or loss", Result, ResultBox}})) return;
    done(mrOk);
}

// Undoes nothing: what FieldExit has stored in the asset stays there, and only the transfer of
// Result is given up.
void TfMCCGTGainLoss::vbCancelClick() { done(mrCancel); }

void TfMCCGTGainLoss::vbPrintClick() {
    if (!FinishEditing()) return;
    // The heading figures come from the document and the expense rows from the grid; saving first
    // makes the two agree.
    SaveExpenses();
    TCGTAsset* asset = Document ? CurrentAsset(*Document) : nullptr;
    if (!asset) return;
    ReportLines.clear();
    BeginReport(Title);
    for (const char* line : {"<CENTER>", "<TABLE BORDER=0>", "<TR>", "<TD><FONT FACE=\"Verdana\"><B>Asset description</B></TD>",
                             "<TD><FONT FACE=\"Verdana\">&nbsp;</TD>"})
        AddReportLine(line);
    // The description is free text, so it is escaped to keep characters such as < and & from being
    // read as HTML.
    AddReportLine("<TD><FONT FACE=\"Verdana\">" + rtl::HtmlEscape(asset->Description) + "</TD>");
    for (const char* line : {"</TR>", "<TR>", "<TD><FONT FACE=\"Verdana\"><B>Initial value</B></TD>",
                             "<TD><FONT FACE=\"Verdana\">&nbsp;</TD>"})
        AddReportLine(line);
    // The three parts of the format serve positive, negative and zero values: 1234.5 prints as
    // £1,234.50, -50 as £(50.00), and 0 as a blank.
    AddReportLine("<TD ALIGN=RIGHT><FONT FACE=\"Verdana\">" +
                  rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00); ", asset->InitialValue) + "</TD>");
    for (const char* line : {"</TR>", "</TABLE>", "</CENTER>", "<P>",
                             "<CENTER><FONT FACE=\"Verdana\"><B>Allowable Expenses</B></CENTER>"})
        AddReportLine(line);
    AddGridToReport(*grid, 0);
    EndReport();
    TfrmViewMinicalcReport viewer(&Host(), this);
    viewer.SetReport(Title, ReportLines);
    Prompts().ExecDialog(viewer);
}

void TfMCCGTGainLoss::keyPressEvent(QKeyEvent* E) {
    if (E->key() == Qt::Key_F1) {
        Contexthelp1Click();
        return;
    }
    TfMiniCalcBase::keyPressEvent(E);
}
