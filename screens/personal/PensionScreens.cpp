/*
 * Puts the benefits and pensions of the tax document on two table-driven screens. Constant rows
 * tie each control to a member, a small function finds the object holding those members, and the
 * screen's Fields carry the values between control and document. The pensions screen also has a
 * grid over a list of payers, so it overrides the create, load and save steps to take the grid
 * along. The function at the end adds both screens to the catalogue.
 */
#include "screens/personal/PensionScreens.h"

#include <QGroupBox>

#include "model/TaxDoc.h"

namespace {

// The accessor starts at the object the table's function returns, so rows built with Ben belong in
// a table over BenefitsOf, and those built with Pen in one over PensionsOf.
template <auto M>
constexpr TFieldAccess Ben = Field<M>();
template <auto M>
constexpr TFieldAccess Pen = Field<M>();
// Payer starts at one TCurrentPension, an entry of the list, not at TPensions, because the grid's
// columns describe a single row.
template <auto M>
constexpr TFieldAccess Payer = Field<M>();

constexpr const char* kIncapacity = "TAXABLE INCAPACITY BENEFIT";

// The constructor names the two incapacity controls again as plain strings. Rename one here and it
// must be renamed there too, as the compiler can't connect them.
const TFieldRow kBenefitRows[] = {
    {.Control = "ovcnJobseekers", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::JobSeekers>,
     .Hint = "Enter amount of taxable Jobseeker's Allowance you received during 2001-02", .Question = "Q11.5",
     .Label = "Jobseeker's allowance"},
    {.Control = "ovcnWidowedMothers", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::WidowedMotherAllowance>,
     .Hint = "Enter amount of Widowed Mother's Allowance or Widowed Parent's Allowance you received during 2001-02",
     .Question = "Q11.3", .Label = "Widowed Mother's/Parent's allowance"},
    {.Control = "ovcnBereavementAllowance", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::BereavementAllowance>,
     .Hint = "If you received any of the new Bereavement Allowance, enter taxable amount here",
     .Label = "Bereavement allowance"},
    {.Control = "ovcnInvalidCare", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::InvalidCareAllowance>,
     .Hint = "Enter amount of Invalid Care Allowance you received during 2001-02", .Question = "Q11.6",
     .Label = "Invalid care allowance"},
    {.Control = "ovcnSSP_SMP", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::SSP_SMP>,
     .Hint = "Enter any Statutory Sick Pay and Statutory Maternity Pay paid to you directly by the Inland Revenue "
             "in 2001-02",
     .Question = "Q11.7", .Label = "SSP and SMP paid by Inland Revenue"},
    {.Control = "ovcnIncapacityGross", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::IncGross>,
     .Hint = "Enter amount of taxable Incapacity Benefit you received during 2001-02", .Question = "Q11.9",
     .Label = "Gross taxable amount", .Group = kIncapacity},
    {.Control = "ovcnIncapacityTax", .Kind = TControlKind::Numeric, .Field = Ben<&TBenefits::TaxDeducted>,
     .Hint = "Enter amount of tax deducted from Incapacity Benefit you received during 2001-02", .Question = "Q11.8",
     .Label = "Tax deducted", .Group = kIncapacity},
};

constexpr const char* kRefunds = "REFUNDS OF SURPLUS ADDITIONAL VOLUNTARY CONTRIBUTIONS";

// The other pensions have no row here, since the grid holds them. "ovcnIDBPension" is the row the
// constructor places that grid after, so the grid sits above the refunds group.
const TFieldRow kPensionRows[] = {
    {.Control = "ovcnStatePension", .Kind = TControlKind::Numeric, .Field = Pen<&TPensions::StatePension>,
     .Hint = "Enter the annual total of your weekly entitlements to state retirement pension in 2001-02 (press F1 "
             "for Help)",
     .Question = "Q11.1", .Label = "State retirement pension"},
    {.Control = "ovcnWidowsPension", .Kind = TControlKind::Numeric, .Field = Pen<&TPensions::WidowsPension>,
     .Hint = "Enter the total Widow's Pension to which you were entitled in 2001-02", .Question = "Q11.2",
     .Label = "Widow's pension"},
    {.Control = "ovcnIDBPension", .Kind = TControlKind::Numeric, .Field = Pen<&TPensions::IDBPension>,
     .Hint = "Enter annual pension of this type to which you were entitled in 2001-02", .Question = "Q11.4",
     .Label = "Industrial death benefit pension"},
    {.Control = "ovcnRefundAVCAmount", .Kind = TControlKind::Numeric, .Field = Pen<&TPensions::RefundNet>,
     .Hint = "Enter amount of surplus actually received", .Question = "Q12.10", .Label = "Amount received",
     .Group = kRefunds},
    {.Control = "ovcnRefundAVCTax", .Kind = TControlKind::Numeric, .Field = Pen<&TPensions::RefundNotionalTax>,
     .Hint = "Enter the amount of notional tax treated as deducted from the surplus", .Question = "Q12.11",
     .Label = "Notional tax", .Group = kRefunds},
};

// Points into the document itself, so the result is never null, belongs to the document and must
// not outlive it.
TBenefits* BenefitsOf(TTaxDocument& D) { return &D.Income.Benefits; }
TPensions* PensionsOf(TTaxDocument& D) { return &D.Income.Pension; }

}  // namespace

const TFieldTable TfBenefits::Table(BenefitsOf, kBenefitRows);
const TFieldTable TfPensions::Table(PensionsOf, kPensionRows);

// Tax and Gross in TaxTaken are column positions counted from 0: payer is 0, gross 1, tax 2 and
// overseas deduction 3. Insert or move a column and these two must follow. The lambda spells out
// its reference return type because otherwise it would return a copy of the list, and edits would
// miss the document.
const TItemGridConfig TfPensions::GridConfig{
    .Columns = {
        {.Heading = "Name of payer", .Width = 150, .Kind = TColumnKind::Text, .Field = Payer<&TCurrentPension::NameOfPayer>,
         .Hint = "Enter name of pension provider, or other reference", .Question = "Q11.14"},
        {.Heading = "Gross amount", .Width = 101, .Kind = TColumnKind::Amount, .Field = Payer<&TCurrentPension::GrossAmount>,
         .Hint = "Enter amount of pension before tax received in 2001-02", .Question = "Q11.12"},
        // A refund of tax shows as a minus figure.
        {.Heading = "Tax deducted", .Width = 95, .Kind = TColumnKind::Amount, .Field = Payer<&TCurrentPension::TaxDeducted>,
         .Hint = "Enter any tax deducted from pension, e.g. under PAYE", .Question = "Q11.11", .Lo = "-9999999.99",
         .Hi = "9999999.99"},
        {.Heading = "Overseas deduction", .Width = 138, .Kind = TColumnKind::Amount,
         .Field = Payer<&TCurrentPension::ExemptAmount>,
         .Hint = "Enter amount of any overseas deduction to which you are entitled - press F1 for Help",
         .Question = "Q11.13"},
    },
    .List = GridListOf([](TTaxDocument& D) -> TCurrentPensionList& { return D.Income.Pension.CurrentPensionList; }),
    .TaxTaken = {.Tax = 2, .Gross = 1, .Income = "pension"},
};

TfBenefits::TfBenefits(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // Pairs the tax box with the gross box it came out of; both names must match Control entries
    // in kBenefitRows.
    WatchTaxTaken({.Tax = {"ovcnIncapacityTax"}, .Gross = {"ovcnIncapacityGross"}, .Income = "incapacity benefit"});
}

TfPensions::TfPensions(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    gridOtherPensions = new TItemGrid(this, GridConfig);
    gridOtherPensions->setObjectName("gridOtherPensions");
    // The grid has to exist before this line, which hands it to its titled group. The first
    // argument must be the Control name of a row in Table.
    Fields.After("ovcnIDBPension", GridGroup(this, "OTHER PENSIONS AND RETIREMENT ANNUITIES", gridOtherPensions, 8));
}

void TfPensions::FormCreate() {
    // The base step runs first, on the table's controls; the grid is no row of Table, so its
    // ranges are applied separately.
    TfTableScreen::FormCreate();
    gridOtherPensions->ApplyRanges();
}

void TfPensions::LoadControls() {
    // A named local lasts to the end of the function, so it covers both the grid and the fields.
    // An unnamed temporary would be gone before the first load.
    TLoading loading(*this);
    gridOtherPensions->LoadRows(*Document);
    Fields.Load(*Document);
}

// The base version is not called, so both halves must be saved here. They don't overlap: the grid
// writes CurrentPensionList, which no row of Table names.
void TfPensions::SaveControls() {
    gridOtherPensions->SaveRows(*Document);
    Fields.Save(*Document);
}

void AddPensionScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfBenefits>(7100, "TfBenefits", TfBenefits::Table));
    // Only the pensions entry passes a grid configuration, by address; it is static and so
    // outlasts the catalogue's use of it.
    Screens.push_back(TableScreenInfo<TfPensions>(7200, "TfPensions", TfPensions::Table, &TfPensions::GridConfig));
}
