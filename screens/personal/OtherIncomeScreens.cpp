/*
 * Builds two other-income screens from tables whose rows tie a named control to a field of the
 * document's OtherIncome record. Ten boxes of the first screen are backed by calculators:
 * kTrustKinds describes each one, TrustCalculator turns the description into a grid over a list of
 * trusts or estates, and the screen puts a button beside the box that takes the total. The
 * calculators are built once and shared by address, so their list must not change afterwards. The
 * second screen holds its item grid itself and loads and saves it along with the table's fields.
 */
#include "screens/personal/OtherIncomeScreens.h"

#include <QGroupBox>

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// OI, Trust, Estate and Item all make the same Field call; the names just tell the reader which
// record the member pointer belongs to. OI's members are reached from the TOtherIncome that
// OtherIncomeOf returns, so rows using it belong in a table with that root.
template <auto M>
constexpr TFieldAccess OI = Field<M>();

TOtherIncome* OtherIncomeOf(TTaxDocument& D) { return &D.Income.OtherIncome; }

constexpr const char* kTrusts = "INCOME FROM TRUSTS/SETTLEMENTS";
constexpr const char* kEstates = "INCOME FROM THE ESTATES OF PEOPLE WHO HAVE DIED";

// The first ten rows each have a calculator whose TTrustKind::Box repeats the .Control name, so a
// control renamed here must be renamed there too. The last row, ovcnForeignTax, has no calculator
// and no group. Rows do not follow the question numbers: Q7.4 comes before Q7.1.
const TFieldRow kTrustRows[] = {
    {.Control = "ovcnTBRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::BRTrusts>,
     .Hint = "Enter the amount of income taxed at 22% to which you are entitled", .Question = "Q7.4",
     .Label = "Income receivable from trusts taxed at basic rate", .Group = kTrusts},
    {.Control = "ovcnTATIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::ATTrusts>,
     .Hint = "Enter the amount of income taxed at 34% to which you are entitled", .Question = "Q7.1",
     .Label = "Income receivable from trusts taxed at the rate applicable to trusts", .Group = kTrusts},
    {.Control = "ovcnTLRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::LRTrusts>,
     .Hint = "Enter the amount of income taxed at 20% to which you are entitled", .Question = "Q7.7",
     .Label = "Income receivable from trusts taxed at the lower rate", .Group = kTrusts},
    {.Control = "ovcnTDRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::DRTrusts>,
     .Hint = "Enter the amount of income taxed at the dividend rate (10%) to which you are entitled",
     .Question = "Q7.10", .Label = "Income receivable from trusts taxed at the dividend rate", .Group = kTrusts},
    {.Control = "ovcnEBRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::BREstates>,
     .Hint = "Enter the amount of income taxed at 22% to which you are entitled", .Question = "Q7.13",
     .Label = "Income receivable from estates bearing basic rate tax", .Group = kEstates},
    {.Control = "ovcnELRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::LREstates>,
     .Hint = "Enter the amount of income taxed at 20% to which you are entitled", .Question = "Q7.16",
     .Label = "Income receivable from estates bearing lower rate tax", .Group = kEstates},
    {.Control = "ovcnEDRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::DREstates>,
     .Hint = "Enter the amount of income taxed at the dividend rate (10%) to which you are entitled",
     .Question = "Q7.19", .Label = "Income receivable from estates taxed at the dividend rate", .Group = kEstates},
    {.Control = "ovcnENRBRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::NRBREstates>,
     .Hint = "Enter amount of income bearing non-repayable tax at 22% to which you are entitled", .Question = "Q7.22",
     .Label = "Income receivable from estates bearing non-repayable basic rate tax", .Group = kEstates},
    {.Control = "ovcnENRLRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::NRLREstates>,
     .Hint = "Enter amount of income bearing non-repayable tax at 20% to which you are entitled", .Question = "Q7.25",
     .Label = "Income receivable from estates bearing non-repayable lower rate tax", .Group = kEstates},
    {.Control = "ovcnENRDRIncomeReceived", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::NRDREstates>,
     .Hint = "Enter the amount of income bearing non-repayable tax at 10% to which you are entitled",
     .Question = "Q7.28", .Label = "Income receivable from estates taxed at the non-repayable dividend rate",
     .Group = kEstates},
    {.Control = "ovcnForeignTax", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::EstForeignTax>,
     .Hint = "Enter amount of foreign tax already paid for which you are NOT claiming tax credit relief",
     .Question = "Q7.31", .Label = "Foreign tax for which tax credit relief not claimed"},
};

constexpr const char* kLossesGroup = "LOSSES";

const TFieldRow kOtherRows[] = {
    {.Control = "ovcnLossesBroughtForward", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::LossBroughtForward>,
     .Hint = "Enter any losses relating to 'other income' made in previous years (press F1 for Help)",
     .Label = "Losses brought forward", .Group = kLossesGroup},
    {.Control = "ovcnLossesUsed", .Kind = TControlKind::Numeric, .Field = OI<&TOtherIncome::LossUsedInTaxYear>,
     .Hint = "Enter losses to set against 'other income' - press F1 for Help on for restrictions",
     .Label = "Earlier years' losses used in 2001-02", .Group = kLossesGroup},
    {.Control = "ovcnLossesSustained", .Kind = TControlKind::Numeric,
     .Field = OI<&TOtherIncome::LossSustainedInTaxYear>,
     .Hint = "Enter any losses relating to 'other income' made in 2001-02 which you want to carry forward to future "
             "years",
     .Label = "2001-02 losses carried forward", .Group = kLossesGroup},
};

// ---- the trust and estate calculators

template <auto M>
constexpr TFieldAccess Trust = Field<M>();
// Shares its name with the flag TTrustKind::Estate. In TrustCalculator, K.Estate is the flag and
// Estate<...> the field access.
template <auto M>
constexpr TFieldAccess Estate = Field<M>();

struct TTrustKind {
    const char* ClassName;
    const char* Title;
    int HelpContext;
    bool Estate;
    // Code paired with the record's BasicRate field. For both kinds 0 is the lower rate and 1 the
    // basic rate, but the rest differ: for a trust 2 is the rate applicable to trusts and 3 the
    // dividend rate, while for an estate 2 is the dividend rate. A code copied from a trust entry
    // to an estate entry can therefore mean another rate.
    int Rate;
    // 1 where the tax can be repaid, 0 where it cannot. Trust entries hold 0 as a filler, which
    // TrustCalculator does not read.
    int Repayable;         // estates only
    const char* Hint;
    const char* Box;       // the screen's box the total goes into
    const char* Button;
    const char* Purpose;
};

// Filled by position, so the order of TTrustKind's members matters: in the first entry 10012 is
// HelpContext, false is Estate, 1 is Rate and 0 is Repayable. The order of the entries is also the
// order in which the screen makes its buttons.
const TTrustKind kTrustKinds[] = {
    {"TfMCBRTrusts", "Income from trusts taxed at the basic rate", 10012, false, 1, 0,
     "Enter details for each item of income from a trust/settlement taxed at the basic rate (22%)",
     "ovcnTBRIncomeReceived", "vrMCBRTrusts",
     "lists the income you are entitled to from each trust or settlement that paid it to you with tax taken off at "
     "the basic rate of 22%, such as income from an interest in possession trust whose trustees received interest or "
     "rents. The amounts are the income before tax, as the trustees' certificate (form R185) shows it."},
    {"TfMCATTrusts", "Income from trusts taxed at the 'rate applicable to trusts'", 10013, false, 2, 0,
     "Enter details for each item of income from a trust/settlement taxed at the rate applicable to trusts (34%)",
     "ovcnTATIncomeReceived", "vrMCATTrusts",
     "lists the income paid to you at the trustees' discretion (for example from a discretionary or accumulation "
     "trust), which carries tax at the rate applicable to trusts of 34%. Enter the gross amount from the trustees' "
     "certificate (form R185)."},
    {"TfMCLRTrusts", "Income from trusts taxed at the lower rate (20%)", 10014, false, 0, 0,
     "Enter details for each item of income from a trust/settlement taxed at the lower rate (20%)",
     "ovcnTLRIncomeReceived", "vrMCLRTrusts",
     "lists the income from trusts and settlements that carries tax at the lower rate of 20%, which is savings "
     "income such as interest received by the trustees. Enter the gross amount from the trustees' certificate."},
    {"TfMCDRTrusts", "Income from trusts taxed at the dividend rate", 10035, false, 3, 0,
     "Enter details for each item of income from a trust/settlement taxed at the dividend rate (10%)",
     "ovcnTDRIncomeReceived", "vrMCDRTrusts",
     "lists the dividend income from trusts and settlements, which carries a tax credit at the dividend rate of 10%. "
     "Enter the amount including the tax credit, as the trustees' certificate shows it."},
    {"TfMCBREstates", "Income from estates bearing tax at the basic rate", 10015, true, 1, 1,
     "Enter details for each item of income from an estate taxed at the basic rate (22%)", "ovcnEBRIncomeReceived",
     "vrMCBREstates",
     "lists the income you received from the estate of someone who has died that bears tax at the basic rate of "
     "22%, where that tax can be repaid to you. Enter the gross amount from the personal representatives' "
     "certificate (form R185 (Estate Income))."},
    {"TfMCLREstates", "Income from estates bearing tax at the lower rate", 10016, true, 0, 1,
     "Enter details for each item of income from an estate taxed at the lower rate (20%)", "ovcnELRIncomeReceived",
     "vrMCLREstates",
     "lists the income from estates of people who have died that bears tax at the lower rate of 20% (savings "
     "income), where that tax can be repaid. Enter the gross amount from the personal representatives' "
     "certificate."},
    {"TfMCDREstates", "Income from estates taxed at the dividend rate", 10036, true, 2, 1,
     "Enter details for each item of income from an estate taxed at the dividend rate (10%)", "ovcnEDRIncomeReceived",
     "vrMCDREstates",
     "lists the dividend income from estates of people who have died, which carries a tax credit at the dividend rate "
     "of 10%. Enter the amount including the tax credit."},
    {"TfMCNRBREstates", "Income from estates bearing non-repayable basic rate tax", 10017, true, 1, 0,
     "Enter details for each item of income from an estate taxed at the non-repayable basic rate (22%)",
     "ovcnENRBRIncomeReceived", "vrMCNRBREstates",
     "lists the income from estates of people who have died that bears tax at the basic rate of 22% which cannot be "
     "repaid to you, as the personal representatives' certificate says. Enter the gross amount."},
    {"TfMCNRLREstates", "Income from estates with non-repayable lower rate tax", 10018, true, 0, 0,
     "Enter details for each item of income from an estate taxed at the non-repayable lower rate (20%)",
     "ovcnENRLRIncomeReceived", "vrMCNRLREstates",
     "lists the income from estates of people who have died that bears tax at the lower rate of 20% which cannot be "
     "repaid to you. Enter the gross amount from the personal representatives' certificate."},
    {"TfMCNRDREstates", "Income from estates bearing non-repayable dividend rate tax", 10037, true, 2, 0,
     "Enter details for each item of income from an estate taxed at the non-repayable dividend rate (10%)",
     "ovcnENRDRIncomeReceived", "vrMCNRDREstates",
     "lists the dividend income from estates of people who have died whose tax credit at 10% cannot be repaid. Enter "
     "the amount including the tax credit."},
};

// Builds the full description of one calculator. Trusts and estates share a layout of two columns,
// and K.Estate switches columns, list and Kind together, because field accesses made for a TEstate
// do not fit a TTrust. For TfMCNRDREstates the result is a grid on EstateList, with BasicRate
// paired with 2 and Repayable with 0, whose total goes to ovcnENRDRIncomeReceived.
TGridCalcInfo TrustCalculator(const TTrustKind& K) {
    TItemGridConfig grid;
    TItemColumn name{.Heading = K.Estate ? "Reference" : "Name of trust/details of trust/settlement",
                     .Width = 342,
                     .Kind = TColumnKind::Text,
                     .Field = K.Estate ? Estate<&TEstate::Name> : Trust<&TTrust::Name>,
                     .Hint = K.Hint,
                     .LongHint = K.Hint,
                     .Write = TCellWrite::OnExit,
                     .Help = K.Estate ? "A reference for the estate, such as the name of the person who died and the "
                                        "date of the certificate"
                                      : "The name of the trust or settlement, or other details that identify it"};
    TItemColumn amount{.Heading = "Income receivable",
                       .Width = 132,
                       .Kind = TColumnKind::Amount,
                       .Field = K.Estate ? Estate<&TEstate::IncomeReceived> : Trust<&TTrust::IncomeReceived>,
                       .Hint = K.Hint,
                       .LongHint = K.Hint,
                       .Write = TCellWrite::OnExit,
                       .Help = "The income you are entitled to, before tax, from the certificate you were given"};
    // The order counts: Totals below refers to the amount by its index, 1, with the name at 0. A
    // column put between them would move the amount to 2, and .Column with it.
    grid.Columns = {name, amount};
    if (K.Estate) {
        // All six estate calculators use this one list, so BasicRate and Repayable together tell
        // their entries apart. Rates 0, 1 and 2 with Repayable 0 or 1 give six pairs, one for each
        // calculator; a further calculator would need a pair of its own.
        grid.List = GridListOf([](TTaxDocument& D) -> TEstateList& { return D.Income.OtherIncome.EstateList; });
        grid.Kind = {{Estate<&TEstate::BasicRate>, K.Rate}, {Estate<&TEstate::Repayable>, K.Repayable}};
    } else {
        // The four trust calculators share TrustList in the same way, and here the BasicRate codes
        // 0 to 3 are enough to tell them apart.
        grid.List = GridListOf([](TTaxDocument& D) -> TTrustList& { return D.Income.OtherIncome.TrustList; });
        grid.Kind = {{Trust<&TTrust::BasicRate>, K.Rate}};
    }
    // The grid is moved into the result and must not be read after this. TfOITrusts relies on
    // there being a Totals entry when it takes Totals.front() to find the box for the button.
    return {.ClassName = K.ClassName,
            .Title = K.Title,
            .HelpContext = K.HelpContext,
            .Grid = std::move(grid),
            .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1, .Opener = K.Box}},
            .Button = K.Button,
            .ButtonHint = "Click here to record and total up all your income of this type",
            .Purpose = K.Purpose};
}

}  // namespace

// Built on the first call and kept until the program ends. The initialiser runs once, so callers
// get the same objects at the same addresses, which the catalogue's pointers and the button
// handlers' references depend on.
const std::vector<TGridCalcInfo>& TrustCalculators() {
    static const std::vector<TGridCalcInfo> all = [] {
        std::vector<TGridCalcInfo> v;
        for (const TTrustKind& k : kTrustKinds) v.push_back(TrustCalculator(k));
        return v;
    }();
    return all;
}

void AddTrustCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    // The loop variable has to be a reference: with a copy, each stored pointer would refer to an
    // object that is gone after its round.
    for (const TGridCalcInfo& c : TrustCalculators()) Calcs.push_back(&c);
}

const TFieldTable TfOITrusts::Table(OtherIncomeOf, kTrustRows);
const TFieldTable TfOIOther::Table(OtherIncomeOf, kOtherRows);

TfOITrusts::TfOITrusts(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // Each box's calculator button stands beside the box.
    for (const TGridCalcInfo& calc : TrustCalculators()) {
        const QString hint = QString::fromUtf8(calc.ButtonHint);
        TKesButton* button = NewButton(calc.Button, 0, hint + "|" + hint);
        Fields.Beside(calc.Totals.front().Opener, button);
        CalculatorButtons.push_back(button);
        // Captures calc by reference, which holds because it names an element of the static list.
        // Looping by value would leave the handler with a dangling reference once the
        // constructor's loop moves on.
        connect(button, &QAbstractButton::clicked, this, [this, &calc] { RunGridCalculator(*this, calc); });
    }
    vrAddInfo = NewButton("vrAddInfo", 3, "Click to type in additional information to go on your tax return|Q7.32  "
                                          "Click to type in additional information to go on your tax return");
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfOITrusts::vbAddInfoClick);
}

// The loop styles the calculator buttons only; vrAddInfo is not in CalculatorButtons and so does
// not get that look here.
void TfOITrusts::FormCreate() {
    TfTableScreen::FormCreate();
    for (TKesButton* button : CalculatorButtons) StyleCalculatorButton(button);
}

// EstAddInfo has no row in kTrustRows, so the field table does not cover it. The dialog is given
// it from the current Document at the time of the click.
void TfOITrusts::vbAddInfoClick() { EditAdditionalInformation(Host(), Document->Income.OtherIncome.EstAddInfo); }

// ---- all other income

template <auto M>
constexpr TFieldAccess Item = Field<M>();

// TaxTaken refers to the columns by index: Source is 0, so 1, 2 and 3 are the amounts after tax,
// of tax deducted and before tax. Inserting or moving a column means changing those numbers with
// it.
const TItemGridConfig TfOIOther::GridConfig{
    .Columns = {
        {.Heading = "Source", .Width = 220, .Kind = TColumnKind::Text, .Field = Item<&TOtherIncomeItem::Name>,
         .Hint = "Enter a brief reference for this income"},
        {.Heading = "Amount after tax", .Width = 100, .Kind = TColumnKind::Amount,
         .Field = Item<&TOtherIncomeItem::NetAmount>, .Hint = "Enter after-tax amount of any income not entered elsewhere"},
        {.Heading = "Tax deducted", .Width = 100, .Kind = TColumnKind::Amount,
         .Field = Item<&TOtherIncomeItem::TaxDeducted>, .Hint = "Enter any tax deducted from this income"},
        {.Heading = "Amount before tax", .Width = 110, .Kind = TColumnKind::Amount,
         .Field = Item<&TOtherIncomeItem::GrossAmount>,
         .Hint = "Enter before-tax amount of any income not entered elsewhere"},
    },
    .List = GridListOf([](TTaxDocument& D) -> TOtherIncomeItemList& { return D.Income.OtherIncome.OtherIncomeItemList; }),
    .TaxTaken = {.Net = 1, .Tax = 2, .Gross = 3, .Income = "income"},
};

// The grid is created here so that it exists by the time FormCreate, LoadControls and SaveControls
// use it.
TfOIOther::TfOIOther(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    gridOtherIncome = new TItemGrid(this, GridConfig);
    gridOtherIncome->setObjectName("gridOtherIncome");
    Fields.After("", GridGroup(this, "ANY OTHER INCOME", gridOtherIncome, 10));
}

void TfOIOther::FormCreate() {
    TfTableScreen::FormCreate();
    gridOtherIncome->ApplyRanges();
}

// The TLoading object lives to the end of the function and so spans both loads. The grid is not
// part of the field table, so it has to be loaded by its own call.
void TfOIOther::LoadControls() {
    TLoading loading(*this);
    gridOtherIncome->LoadRows(*Document);
    Fields.Load(*Document);
}

// Counterpart of LoadControls. Both calls are needed, since the losses belong to Fields and the
// income items to the grid; without one of them, the changes made in that part would not be saved
// here.
void TfOIOther::SaveControls() {
    gridOtherIncome->SaveRows(*Document);
    Fields.Save(*Document);
}

// 7900 passes its GridConfig as well, because its income items are not in the field table. The
// calculators of 7800 are not registered here but by AddTrustCalculators.
void AddOtherIncomeScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfOITrusts>(7800, "TfOITrusts", TfOITrusts::Table));
    Screens.push_back(TableScreenInfo<TfOIOther>(7900, "TfOIOther", TfOIOther::Table, &TfOIOther::GridConfig));
}
