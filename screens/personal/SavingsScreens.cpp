/*
 * Ties the savings screens to the savings part of the tax document: National Savings, dividends
 * and unit trusts, life insurance gains, and interest with other investment income. Single boxes
 * come from row tables, as on the other table screens. The lists behind the totals are edited in
 * seven calculators, built once on first use and then found by class name when a screen is
 * constructed. TfCalculatorScreen adds a button for each calculator it is given, while
 * TfGridScreen sets its grids straight on the screen and loads and saves them along with the
 * boxes. Controls, columns and grids are matched by name or by position, so their order and
 * spelling count.
 */
#include "screens/personal/SavingsScreens.h"

#include <QGroupBox>

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"

namespace {

// Used both for table rows, where a path starts at the table's root object, and for grid columns,
// where it starts at one item of the list. The first member pointer shows which is meant.
template <auto... M>
constexpr TFieldAccess F = Field<M...>();

// The narrowest root that covers the National Savings rows, which lets each of their paths be a
// single step.
TSavingsBonds* BondsOf(TTaxDocument& D) { return &D.Income.Savings.NationalSavings; }
// Shared by the dividend and the interest tables. Their rows lie in different members of TSavings
// (Dividends, UnitTrusts, Interest, OtherSavingsList), so each path takes two steps.
TSavings* SavingsOf(TTaxDocument& D) { return &D.Income.Savings; }
// Serves only the deficiency relief box. The three life insurance grids find their lists from the
// document itself and don't use this root.
TLifeInsurance* LifeOf(TTaxDocument& D) { return &D.Income.Savings.LifeInsurance; }

// ---- 6000

const TFieldRow kNatSavingsRows[] = {
    {.Control = "ovcnOrdAccount", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::OrdinaryAccount>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Ordinary Accounts", .Label = "Ordinary account"},
    {.Control = "ovcnCapBonds", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::CapitalBonds>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Capital Bonds", .Question = "Q10.8",
     .Label = "Capital bonds"},
    {.Control = "ovcnIncBonds", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::IncomeBonds>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Income Bonds", .Question = "Q10.8",
     .Label = "Income bonds"},
    {.Control = "ovcnInvAccount", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::InvestmentAccount>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Investment Accounts", .Question = "Q10.8",
     .Label = "Investment account"},
    {.Control = "ovcnDepBonds", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::DepositBond>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Deposit Bonds", .Question = "Q10.8",
     .Label = "Deposit bonds"},
    {.Control = "ovcnPenBonds", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::PensionersBond>,
     .Hint = "Enter amount of interest earned in 2001-02 from NS Pensioners Bonds", .Question = "Q10.8",
     .Label = "Pensioners bonds"},
    {.Control = "ovcnFOAmountAfterTax", .Kind = TControlKind::Numeric, .Field = F<&TSavingsBonds::FirstNetAmount>,
     .Hint = "Enter after-tax amount of interest received in 2001-02 from First Option bonds", .Question = "Q10.9",
     .Label = "First Option bonds"},
    {.Control = "ovcnFixedRateSavingsBond", .Kind = TControlKind::Numeric,
     .Field = F<&TSavingsBonds::FixedRateSavingsBond>,
     .Hint = "Enter after-tax amount of interest received in 2001-02 from NS Fixed Rate Savings bonds",
     .Question = "Q10.9", .Label = "Fixed Rate Savings bonds"},
};

// ---- 6100

const TFieldRow kDiviUnitsRows[] = {
    {.Control = "ovcnUKShareTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Dividends, &TDividends::UKShareTotalValue>,
     .Hint = "Enter total dividends received in 2001-02", .Question = "Q10.15",
     .Label = "Dividends & other qualifying distributions from UK companies"},
    {.Control = "ovcnUKStockTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Dividends, &TDividends::UKStockTotalValue>,
     .Hint = "Enter total scrip dividends received in 2001-02", .Question = "Q10.21",
     .Label = "Scrip / stock dividends from UK companies: dividends and notional tax"},
    {.Control = "ovcnUKStockTotalTax", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Dividends, &TDividends::UKStockTotalTax>,
     .Hint = "Enter total notional tax credits on scrip dividends received in 2001-02", .Question = "Q10.22",
     .Beside = true},
    {.Control = "ovcnNQDistAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Dividends, &TDividends::NQDistAmount>,
     .Hint = "Enter total of distributions received in 2001-02 (press F1 for Help)", .Question = "Q10.26",
     .Label = "Non-qualifying distributions - amount of distribution"},
    {.Control = "ovcnLWOAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Dividends, &TDividends::LWOAmount>,
     .Hint = "Enter total amount of loans released or written off in 2001-02", .Question = "Q10.24",
     .Label = "Loans written off - amount of loans written off"},
    {.Control = "ovcnUKDividendTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::UnitTrusts, &TUnitTrusts::UKDividendTotalValue>,
     .Hint = "Enter total distributions received in 2001-02", .Question = "Q10.18",
     .Label = "Dividend distributions from UK authorised unit trusts/OEICs"},
    {.Control = "ovcnInterestIncomeTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::UnitTrusts, &TUnitTrusts::InterestIncomeTotalValue>,
     .Hint = "Enter total after-tax amount of interest received from unit trusts/OEICs in 2001-02",
     .Question = "Q10.5",
     .Label = "Interest income from UK authorised unit trusts/OEICs: amount after tax and tax deducted"},
    {.Control = "ovcnInterestIncomeTotalTax", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::UnitTrusts, &TUnitTrusts::InterestIncomeTotalTax>,
     .Hint = "Enter total amount of tax deducted from unit trust interest in 2001-02", .Question = "Q10.6",
     .Beside = true},
};

// ---- 6300

constexpr const char* kInterestGroup = "INTEREST FROM UK BANKS, BUILDING SOCIETIES AND DEPOSIT TAKERS";
// Heads the three boxes that one calculator, TfMCSIOther, fills together.
constexpr const char* kOtherGroup = "OTHER INVESTMENT INCOME";

// Interest paid after tax and interest paid gross are kept apart: each has its own box, its own
// list and its own calculator. The three other-income boxes are fields of OtherSavingsList, the
// same object that holds the single items.
const TFieldRow kInterestRows[] = {
    {.Control = "ovcnInterestPaidNetTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Interest, &TInterest::InterestNetTotal>,
     .Hint = "Enter total interest credited to your account in 2001-02, if paid out after tax", .Question = "Q10.2",
     .Label = "Interest where tax has been deducted (amount actually received)", .Group = kInterestGroup},
    {.Control = "ovcnInterestPaidGrossTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::Interest, &TInterest::InterestGrossTotal>,
     .Hint = "Enter total interest credited to your account in 2001-02, if paid out before tax", .Question = "Q10.1",
     .Label = "Interest where no tax has been deducted", .Group = kInterestGroup},
    {.Control = "ovcnOtherNetAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::OtherSavingsList, &TOtherSavings::OtherNetAmount>,
     .Hint = "Enter total amount of income actually received after deduction of tax", .Question = "Q10.12",
     .Label = "Amount after tax", .Group = kOtherGroup},
    {.Control = "ovcnOtherTaxDeducted", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::OtherSavingsList, &TOtherSavings::OtherTaxDeducted>,
     .Hint = "Enter total amount of tax deducted from interest paid out after tax", .Question = "Q10.13",
     .Label = "Tax deducted", .Group = kOtherGroup},
    {.Control = "ovcnOtherGrossAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TSavings::OtherSavingsList, &TOtherSavings::OtherGrossAmount>,
     .Hint = "Enter total before-tax amount of income", .Question = "Q10.14", .Label = "Amount before tax",
     .Group = kOtherGroup},
};

// ---- 6200

const TFieldRow kLifeRows[] = {
    {.Control = "ovcnDeficiencyRelief", .Kind = TControlKind::Numeric, .Field = F<&TLifeInsurance::DeficiencyRelief>,
     .Hint = "Enter amount of any corresponding deficiency relief for which you qualify - press F1 for Help",
     .Question = "Q12.9", .Label = "Amount of deficiency relief"},
};

// The three policy hints are shared by all three life insurance grids, so a new wording shows in
// each of them.
constexpr const char* kPolicyHint = "Enter name/reference for this policy";
// Used for gains with and without notional tax and for ISA gains; what differs between the grids
// is the question number of the column.
constexpr const char* kGainHint = "Enter amount of taxable gain actually received";
// Only full years count: a policy held for 7 years and 11 months is entered as 7. The columns that
// use this hint are of the small integer kind.
constexpr const char* kYearsHint = "Enter complete number of years you held this policy";

// This grid stands on the screen itself and not behind a button, so it has no totals and no
// opener. It has no tax column either: the tax on these gains is notional and isn't asked for,
// which leaves nothing to name in a TaxTaken entry.
const TItemGridConfig kLifeGains{
    .Columns = {
        {.Heading = "Policy", .Width = 240, .Kind = TColumnKind::Text, .Field = F<&TLifeInsuranceGain::Policy>,
         .Hint = kPolicyHint, .Write = TCellWrite::None},
        {.Heading = "Amount of gain received", .Width = 150, .Kind = TColumnKind::Amount,
         .Field = F<&TLifeInsuranceGain::Gain>, .Hint = kGainHint, .Question = "Q12.5"},
        {.Heading = "Number of years", .Width = 110, .Kind = TColumnKind::SmallInteger,
         .Field = F<&TLifeInsuranceGain::Duration>, .Hint = kYearsHint, .Question = "Q12.3"},
    },
    .List = GridListOf([](TTaxDocument& D) -> TLifeInsuranceGains& {
        // The explicit reference type makes the grid work on the document's own list. A lambda
        // without it would return a copy.
        return D.Income.Savings.LifeInsurance.LifeInsuranceGains;
    }),
};

// Has the same headings and widths as the grid above but can't share its columns: the paths are
// member pointers of TLifeInsuranceGainNoTax, a separate row type with a list of its own.
const TItemGridConfig kLifeGainsNoTax{
    .Columns = {
        {.Heading = "Policy", .Width = 240, .Kind = TColumnKind::Text, .Field = F<&TLifeInsuranceGainNoTax::Policy>,
         .Hint = kPolicyHint},
        {.Heading = "Amount of gain received", .Width = 150, .Kind = TColumnKind::Amount,
         .Field = F<&TLifeInsuranceGainNoTax::Gain>, .Hint = kGainHint, .Question = "Q12.2"},
        {.Heading = "Number of years", .Width = 110, .Kind = TColumnKind::SmallInteger,
         .Field = F<&TLifeInsuranceGainNoTax::Duration>, .Hint = kYearsHint, .Question = "Q12.1"},
    },
    .List = GridListOf([](TTaxDocument& D) -> TLifeInsuranceGainsNoTax& {
        // A different list type from that of the gains with notional tax, so its rows can't be
        // loaded into the other grid by mistake: the paths would not compile against them.
        return D.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax;
    }),
};

// The one life insurance grid with real tax to enter. TaxTaken names its columns by position,
// counted from 0: the tax is column 2 and the gain before tax column 1. No Net is given because
// there is no column for the amount after tax. Putting in or moving a column means changing these
// numbers too.
const TItemGridConfig kLifeISAs{
    .Columns = {
        {.Heading = "Policy", .Width = 240, .Kind = TColumnKind::Text, .Field = F<&TLifeInsuranceISA::ISAPolicy>,
         .Hint = kPolicyHint},
        {.Heading = "Amount of gain received", .Width = 150, .Kind = TColumnKind::Amount,
         .Field = F<&TLifeInsuranceISA::ISAGainAmount>, .Hint = kGainHint, .Question = "Q12.8"},
        {.Heading = "Tax deducted", .Width = 110, .Kind = TColumnKind::Amount,
         .Field = F<&TLifeInsuranceISA::ISAGainTaxDeducted>,
         .Hint = "Enter amount of any tax you are treated as having paid on this policy", .Question = "Q12.7"},
        {.Heading = "Number of years", .Width = 110, .Kind = TColumnKind::SmallInteger,
         .Field = F<&TLifeInsuranceISA::ISAGainNumYears>, .Hint = kYearsHint, .Question = "Q12.6"},
    },
    .List = GridListOf([](TTaxDocument& D) -> TLifeInsuranceISAs& {
        // Returned by reference for the same reason as in the other grids: the rows edited are
        // those of the document.
        return D.Income.Savings.LifeInsurance.LifeInsuranceISAs;
    }),
    .TaxTaken = {.Tax = 2, .Gross = 1, .Income = "gain"},
};

// ---- the calculators

TItemColumn NameColumn(const char* Heading, TFieldAccess Field, int Width, const char* Help,
                       const char* Hint = "") {
    // One text serves as both the short and the long hint. The parameter called Field hides the
    // Field template inside this function, so callers make the path with F and pass it in. Hint
    // may be left out, and only the Source column of other income gives one.
    return {.Heading = Heading, .Width = Width, .Kind = TColumnKind::Text, .Field = Field, .Hint = Hint,
            .LongHint = Hint, .Write = TCellWrite::OnExit, .Help = Help};
}

// Unlike NameColumn it fixes the width, at 120 for every amount, so the name columns make up the
// rest: 330 beside one amount column gives 450 in all, and 300 beside two gives 540.
TItemColumn AmountColumn(const char* Heading, TFieldAccess Field, const char* Hint, const char* Help) {
    // OnExit is the write mode of every column made by the two helpers, so a row's text and
    // amounts are written back in the same way.
    return {.Heading = Heading, .Width = 120, .Kind = TColumnKind::Amount, .Field = Field, .Hint = Hint,
            .LongHint = Hint, .Write = TCellWrite::OnExit, .Help = Help};
}

// Each block builds one calculator and appends it. No address of an element may be taken in here:
// a later push_back can move the elements to new storage. Pointers are handed out only from the
// finished vector in SavingsCalculators.
std::vector<TGridCalcInfo> MakeSavingsCalculators() {
    // The order of the blocks is the order in which AddSavingsCalculators lists them. The screens
    // don't depend on it, since they look up by class name.
    std::vector<TGridCalcInfo> v;
    {
        // Only the pointer is local to the block. The text is a string literal and lasts as long
        // as the program, so the columns can keep using it after the block ends.
        constexpr const char* hint = "Enter dividends received in 2001-02";
        // The grid is built under a name of its own and then moved into the calculator, which
        // keeps the two initialisers readable and avoids copying the columns.
        TItemGridConfig g{
            .Columns = {NameColumn("Company", F<&TDividend::Name>, 330, "The name of the company that paid the dividend"),
                        AmountColumn("Dividend", F<&TDividend::Value>, hint,
                                     "The dividend you received, without the tax credit shown on the voucher")},
            .List = GridListOf([](TTaxDocument& D) -> TDividendList& {
                // UKShareDividends holds cash dividends. The scrip calculator uses a list of the
                // same type, so the compiler would not notice if the two were swapped.
                return D.Income.Savings.Dividends.UKShareDividends;
            }),
            .Rows = 150};
        // Column 1 is the dividend, counted from 0. The amount is what was paid, without the tax
        // credit: for a dividend of 90 the credit of one ninth is 10, and the entry is 90 and not
        // 100.
        v.push_back({.ClassName = "TfMCUKDividends",
                     .Title = "Dividends and other qualifying distributions from UK companies",
                     .HelpContext = 10003,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 1,
                                 .Opener = "ovcnUKShareTotalValue"}},
                     .Button = "vrMCUKDividends",
                     .ButtonHint = "Click here to record and total up your UK share dividends",
                     .Purpose = "lists the dividends you received in 2001-02 from UK companies, one line for each "
                                "dividend voucher or each company. Enter the amount of the dividend actually paid "
                                "to you; the tax credit of one ninth is worked out from it."});
    }
    {
        // Goes to the amount column alone; the name column is made without a hint.
        constexpr const char* hint = "Enter dividend distributions received from unit trusts/OEICs in 2001-02";
        // Unit trust distributions have their own row type, with the amount in Dividend where
        // TDividend has Value, so the columns of the company dividends can't be reused.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of unit trust", F<&TUKDividendUnit::Name>, 330,
                                   "The name of the authorised unit trust or open-ended investment company"),
                        AmountColumn("Dividend", F<&TUKDividendUnit::Dividend>, hint,
                                     "The dividend distribution you received, without its tax credit")},
            .List = GridListOf([](TTaxDocument& D) -> TUKDividendUnits& {
                // This list lies under UnitTrusts and not under Dividends, although both kinds of
                // dividend are shown on the same screen.
                return D.Income.Savings.UnitTrusts.UKDividendUnitsList;
            }),
            .Rows = 149};
        // The button name and the class name follow no common pattern (vrMCUKUnitDivis and
        // TfMCUKDiviUnits), so neither can be worked out from the other: screens find the
        // calculator by the second.
        v.push_back({.ClassName = "TfMCUKDiviUnits",
                     .Title = "Dividend distributions from UK authorised unit trusts/OEICs",
                     .HelpContext = 10004,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 1,
                                 .Opener = "ovcnUKDividendTotalValue"}},
                     .Button = "vrMCUKUnitDivis",
                     .ButtonHint = "Click here to record and total up your unit trust/OEIC distributions",
                     .Purpose = "lists the dividend distributions you received in 2001-02 from UK authorised unit "
                                "trusts and open-ended investment companies, from the vouchers they sent you. "
                                "Reinvested (accumulation) distributions count too."});
    }
    {
        // Both amount columns get this hint, which is why it speaks of the dividend and the
        // notional tax together.
        constexpr const char* hint =
            "Enter amount of scrip dividends received from UK companies in 2001-02, and notional tax relating to the "
            "dividend";
        // Uses TDividend again, this time with its Tax member. There is no TaxTaken entry: the
        // notional tax is not an amount held back from the dividend.
        TItemGridConfig g{
            .Columns = {NameColumn("Company", F<&TDividend::Name>, 300, "The name of the company that issued the shares"),
                        AmountColumn("Dividend", F<&TDividend::Value>, hint,
                                     "The cash equivalent of the shares you took instead of a cash dividend"),
                        AmountColumn("Notional tax", F<&TDividend::Tax>, hint,
                                     "The notional tax shown on the statement that came with the shares")},
            .List = GridListOf([](TTaxDocument& D) -> TDividendList& {
                // Must be UKStockDividends. UKShareDividends has the same type and would compile
                // too, but would mix scrip issues with cash dividends.
                return D.Income.Savings.Dividends.UKStockDividends;
            }),
            .Rows = 149};
        // Two totals from two columns: issues of 100 with tax 11 and 50 with tax 5 give 150 and
        // 16. The tax total stands last on purpose of layout: TfCalculatorScreen puts the button
        // at the opener of the last total, here the tax box at the right of its row.
        v.push_back({.ClassName = "TfMCUKScripDividends",
                     .Title = "Scrip dividends from UK companies",
                     .HelpContext = 10034,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 1,
                                 .Opener = "ovcnUKStockTotalValue"},
                                {.Caption = "Total notional tax", .LabelName = "lblTotalTax", .Column = 2,
                                 .Opener = "ovcnUKStockTotalTax"}},
                     .Button = "vrMCScripDivis",
                     .ButtonHint = "Click here to record and total up your scrip dividends",
                     .Purpose = "lists the scrip (stock) dividends you took from UK companies in 2001-02: new "
                                "shares in place of a cash dividend. Enter the cash equivalent and the notional tax "
                                "from the company's statement for each issue."});
    }
    {
        // Shared by the net and the tax column, whose figures come from the same voucher.
        constexpr const char* hint =
            "Enter after-tax amount of interest income received from unit trusts/OEICs in 2001-02, and amount of tax "
            "deducted";
        // TaxTaken pairs column 1, the amount after tax, with column 2, the tax. The amount before
        // tax has no column and so no entry; it follows from the other two, as a net 80 with tax
        // of 20 stands for 100.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of unit trust", F<&TInterestDividendUnit::Name>, 300,
                                   "The name of the unit trust or open-ended investment company that paid the interest"),
                        AmountColumn("Amount after tax", F<&TInterestDividendUnit::AmountAfterTax>, hint,
                                     "The interest distribution actually paid to you, after tax"),
                        AmountColumn("Tax deducted", F<&TInterestDividendUnit::TaxDeducted>, hint,
                                     "The tax taken off, as the voucher shows it")},
            .List = GridListOf([](TTaxDocument& D) -> TInterestDividendUnits& {
                // Interest distributions are kept apart from the dividend distributions of the
                // same trusts, as the two go to different boxes of the return.
                return D.Income.Savings.UnitTrusts.InterestDividendUnitsList;
            }),
            .Rows = 149,
            .TaxTaken = {.Net = 1, .Tax = 2, .Income = "unit trust interest"}};
        // The openers must stay in the order of the columns they total: column 1 goes to the value
        // box and column 2 to the tax box. Exchanged, the form would show the tax as the income.
        v.push_back({.ClassName = "TfMCInterestUnits",
                     .Title = "Interest dividends from UK authorised unit trusts/OEICs ",
                     .HelpContext = 10029,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 1,
                                 .Opener = "ovcnInterestIncomeTotalValue"},
                                {.Caption = "Total tax deducted", .LabelName = "lblTotalTax", .Column = 2,
                                 .Opener = "ovcnInterestIncomeTotalTax"}},
                     .Button = "vrMCInterestIncome",
                     .ButtonHint = "Click here to record and total up your interest from UK unit trusts",
                     .Purpose = "lists the interest distributions you received in 2001-02 from UK authorised unit "
                                "trusts and open-ended investment companies (such as bond or cash funds), with the "
                                "tax taken off each."});
    }
    {
        // Two text columns come first here, the bank and the account number, so the amount is
        // column 2 and not 1 as in the dividend lists.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of bank/building society", F<&TInterestGross::Name>, 250,
                                   "The name of the bank, building society or other deposit taker"),
                        NameColumn("Account number", F<&TInterestGross::Account>, 130,
                                   "The account number, so that you can tell your accounts apart"),
                        AmountColumn("Amount received", F<&TInterestGross::GrossAmountPaid>,
                                     "Enter interest credited to your accounts in 2001-02, if paid out before tax",
                                     "The interest credited in 2001-02 without tax taken off (for example on an "
                                     "account for which you signed form R85, or an offshore account)")},
            .List = GridListOf([](TTaxDocument& D) -> TInterestGrossList& {
                // Accounts that pay without tax taken off. They have their own list, so an account
                // that changed during the year can have a line in each of the two.
                return D.Income.Savings.Interest.InterestGrossList;
            }),
            .Rows = 49};
        // The total is taken from column 2. Column 1 is the account number, which is text and must
        // not be added up.
        v.push_back({.ClassName = "TfMCIntGross",
                     .Title = "Interest paid gross",
                     .HelpContext = 10008,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 2,
                                 .Opener = "ovcnInterestPaidGrossTotal"}},
                     .Button = "vrMCIntGross",
                     .ButtonHint = "Click here to record and total up your interest paid gross",
                     .Purpose = "lists the interest from UK banks, building societies and deposit takers that was "
                                "paid to you in 2001-02 without tax taken off, one line for each account."});
    }
    {
        // Laid out like the gross interest grid, but over TInterestNet. There is no tax column, so
        // no TaxTaken entry: only the amount received is recorded.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of bank/building society", F<&TInterestNet::Name>, 250,
                                   "The name of the bank, building society or other deposit taker"),
                        NameColumn("Account number", F<&TInterestNet::Account>, 130,
                                   "The account number, so that you can tell your accounts apart"),
                        AmountColumn("Amount received", F<&TInterestNet::InterestAfterTax>,
                                     "Enter amount of after-tax interest credited to your accounts in 2001-02",
                                     "The interest actually credited in 2001-02, after the tax taken off, as the "
                                     "statement or certificate of interest shows it")},
            .List = GridListOf([](TTaxDocument& D) -> TInterestNetList& {
                // The list for interest after tax, whose total goes to a box of its own.
                return D.Income.Savings.Interest.InterestNetList;
            }),
            .Rows = 49};
        // The amounts are added up as received. For interest of 100 with tax at 20% taken off, the
        // entry and its share of the total are 80.
        v.push_back({.ClassName = "TfMCIntNet",
                     .Title = "Interest received after tax",
                     .HelpContext = 10009,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalDividend", .Column = 2,
                                 .Opener = "ovcnInterestPaidNetTotal"}},
                     .Button = "vrMCIntNet",
                     .ButtonHint = "Click here to record and total up your interest paid after-tax",
                     .Purpose = "lists the interest from UK banks, building societies and deposit takers that was "
                                "paid to you in 2001-02 after tax at 20% was taken off, one line for each account. "
                                "Enter the amount you actually received."});
    }
    {
        // The only hint here that goes to the name column as well, so all four columns of this
        // grid show it.
        constexpr const char* hint = "Enter details of any other investment income received in 2001-02";
        // The one calculator with net, tax and gross columns all present, so TaxTaken names all
        // three by position. An entry of 80 after tax with 20 deducted belongs with 100 before
        // tax.
        TItemGridConfig g{
            .Columns = {NameColumn("Source", F<&TOtherSaving::Name>, 240, "Where the income came from", hint),
                        AmountColumn("Amount after tax", F<&TOtherSaving::Net>, hint,
                                     "The amount actually received, after any tax taken off"),
                        AmountColumn("Tax deducted", F<&TOtherSaving::Tax>, hint, "The tax taken off"),
                        AmountColumn("Amount before tax", F<&TOtherSaving::Gross>, hint,
                                     "The amount before tax: the amount after tax and the tax deducted together")},
            .List = GridListOf([](TTaxDocument& D) -> TOtherSavings& { return D.Income.Savings.OtherSavingsList; }),
            .Rows = 149,
            .TaxTaken = {.Net = 1, .Tax = 2, .Gross = 3, .Income = "other income"}};
        // Three totals for the three boxes of the other-income group. The gross one comes last,
        // which puts the button at ovcnOtherGrossAmount, the lowest box of the group.
        v.push_back({.ClassName = "TfMCSIOther",
                     .Title = "Other investment income",
                     .HelpContext = 10010,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Total after tax", .LabelName = "lblTotalNet", .Column = 1,
                                 .Opener = "ovcnOtherNetAmount"},
                                {.Caption = "Total tax deducted", .LabelName = "lblTotalTax", .Column = 2,
                                 .Opener = "ovcnOtherTaxDeducted"},
                                {.Caption = "Total before tax", .LabelName = "lblTotalGross", .Column = 3,
                                 .Opener = "ovcnOtherGrossAmount"}},
                     .Button = "vrMCOtherSI",
                     .ButtonHint = "Click here to record and total up any other investment income",
                     .Purpose = "lists any other UK savings and investment income not entered elsewhere, such as "
                                "interest on government stocks (gilts), corporate bonds, loans to private "
                                "individuals or discounted securities, with any tax taken off."});
    }
    // The vector is complete here. Returning it by name moves it or builds it in place, and no
    // pointer to an element has been given out that this could upset.
    return v;
}

}  // namespace

// The single owner of the calculators. The catalogue and the screens both hold addresses of its
// elements, so it must stay one vector that doesn't change.
const std::vector<TGridCalcInfo>& SavingsCalculators() {
    // A local static is built on the first call, once even if threads meet here, so it can be used
    // during start-up whatever the order in which source files are initialised. Being const it
    // can't grow, which keeps the addresses of its elements valid.
    static const std::vector<TGridCalcInfo> all = MakeSavingsCalculators();
    // Returned by reference: the address of an element in a copy would be dead as soon as the copy
    // was gone.
    return all;
}

// The receiver gets pointers into the static vector. It may keep them but doesn't own them.
void AddSavingsCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    // The loop variable has to be a reference. With a plain copy, &c would be the address of a
    // local that ends with each turn of the loop.
    for (const TGridCalcInfo& c : SavingsCalculators()) Calcs.push_back(&c);
}

namespace {
// Finds a calculator by class name for the screen constructors, which keep its address. The result
// is a reference into the static vector, so that is allowed.
const TGridCalcInfo& Calc(const char* ClassName) {
    // Goes through the calculators in order and stops at the first match. The string_view makes
    // the comparison one of characters; two const char pointers compared directly would be
    // compared as addresses.
    for (const TGridCalcInfo& c : SavingsCalculators())
        if (std::string_view(c.ClassName) == ClassName) return c;
    // A misspelt name ends up here when the screen is constructed, not at compile time, so open
    // each screen after a calculator is renamed.
    throw std::logic_error(std::string("no calculator ") + ClassName);
}
}  // namespace

// ---- the screens

TfCalculatorScreen::TfCalculatorScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                                       const std::vector<const TGridCalcInfo*>& Calculators)
    : TfTableScreen(Host, Panel, Table) {
    // Buttons are added in the order of the list given. That list may be a temporary of the
    // caller, as it is read only during construction; the calculators it points to must live as
    // long as the screen.
    for (const TGridCalcInfo* calc : Calculators) {
        // The last total's opener is the anchor, where TfReliefScreen uses the first. With an
        // amount and its tax in one row, as for scrip dividends, the button so comes at
        // ovcnUKStockTotalTax, after both boxes. Each calculator needs at least one total, as
        // back() on an empty list is undefined.
        TKesButton* button =
            AddCalculatorButton(calc->Button, calc->Totals.back().Opener, QString::fromUtf8(calc->ButtonHint), true);
        // Kept so that FormCreate can style the buttons later.
        CalculatorButtons.push_back(button);
        // The pointer calc is captured by value, so each button keeps its own calculator. A
        // capture by reference would refer to a loop variable that is gone by the time of the
        // click.
        connect(button, &QAbstractButton::clicked, this, [this, calc] { RunGridCalculator(*this, *calc); });
    }
}

// The counterpart of TfReliefScreen::FormCreate for several buttons.
void TfCalculatorScreen::FormCreate() {
    // The base class goes first, so the buttons are styled on a form that it has already set up.
    TfTableScreen::FormCreate();
    // With no calculators given the loop does nothing and the screen behaves like a plain table
    // screen.
    for (TKesButton* button : CalculatorButtons) StyleCalculatorButton(button);
}

// The tables stay below their rows and pair each with the root its paths start from; the compiler
// initialises them in this order.
const TFieldTable TfSINatSavings::Table(BondsOf, kNatSavingsRows);
// The only one of these tables given column headings. Two of its rows, the notional tax and the
// tax on unit trust interest, are marked Beside and have no label: each shares the line of the row
// before it, so their order in kDiviUnitsRows matters.
const TFieldTable TfSIDiviUnits::Table(SavingsOf, kDiviUnitsRows, "Amount", "Tax");
// Uses the same root as the dividend screen, but other members below it.
const TFieldTable TfSIInterestAndOther::Table(SavingsOf, kInterestRows);
// Covers a single box; the rest of the life insurance screen is made of the grids listed next.
const TFieldTable TfSILifeInsurance::Table(LifeOf, kLifeRows);
// The order is fixed: the constructor of TfSILifeInsurance takes the grids by index, 0 for gains
// with notional tax, 1 for those without and 2 for ISAs. A new grid belongs at the end unless
// those indexes are changed as well. The entries point to the constants above and hold no copies.
const std::vector<TScreenGrid> TfSILifeInsurance::Grids = {
    {"LIFE INSURANCE GAINS WITH NOTIONAL TAX", &kLifeGains, "gridLifeInsurance"},
    {"LIFE INSURANCE GAINS WITHOUT NOTIONAL TAX", &kLifeGainsNoTax, "gridLifeInsuranceNoTax"},
    {"GAIN ON INSURANCE ISA WHICH HAS BECOME VOID", &kLifeISAs, "gridLifeInsuranceISA"},
};

// No calculators here, so the screen is derived from TfTableScreen directly and each amount is
// typed in.
TfSINatSavings::TfSINatSavings(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

// The braces make a temporary list of addresses into the static vector. Its order is that of the
// rows on the screen, with scrip before unit trusts, and not the order in which the calculators
// were built.
TfSIDiviUnits::TfSIDiviUnits(IDocumentHost& Host, QWidget* Panel)
    : TfCalculatorScreen(Host, Panel, Table,
                         {&Calc("TfMCUKDividends"), &Calc("TfMCUKScripDividends"), &Calc("TfMCUKDiviUnits"),
                          &Calc("TfMCInterestUnits")}) {
    // Set up in the body, when the base class has already been given the table with these
    // controls. It names boxes on the screen, while TaxTaken in the calculator names columns by
    // number, so the same pair of figures is described in both places. The notional tax on scrip
    // dividends is left out, as in its calculator.
    WatchTaxTaken({.Tax = {"ovcnInterestIncomeTotalTax"},
                   .Net = {"ovcnInterestIncomeTotalValue"},
                   .Income = "unit trust interest"});
}

// Net interest comes before gross, following the rows of the table. All three names must be
// spelled as in MakeSavingsCalculators, or Calc throws and the screen can't be built.
TfSIInterestAndOther::TfSIInterestAndOther(IDocumentHost& Host, QWidget* Panel)
    : TfCalculatorScreen(Host, Panel, Table,
                         {&Calc("TfMCIntNet"), &Calc("TfMCIntGross"), &Calc("TfMCSIOther")}) {
    // The screen's counterpart of the three-column entry in TfMCSIOther, with the boxes for 80
    // after tax, 20 tax and 100 before tax in the example there. Unlike the unit trust watch it
    // has a gross box, and names that box in After too.
    WatchTaxTaken({.Tax = {"ovcnOtherTaxDeducted"},
                   .Net = {"ovcnOtherNetAmount"},
                   .Gross = {"ovcnOtherGrossAmount"},
                   .After = "ovcnOtherGrossAmount",
                   .Income = "other income"});
}

// Sets grids on the form beside the boxes of the table. Grids is only read here, but the
// configuration each entry points to is handed to the grid by reference and should last as long as
// the screen.
TfGridScreen::TfGridScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                           const std::vector<TScreenGrid>& Grids)
    : TfTableScreen(Host, Panel, Table) {
    // The position in Grids becomes the position in ItemGrids, which derived classes rely on.
    for (const TScreenGrid& g : Grids) {
        // Dereferenced without a test, so each entry must point to a configuration.
        auto* grid = new TItemGrid(this, *g.Grid);
        // The object name lets the grid be found by name among the screen's children, as Qt does
        // for any object.
        grid->setObjectName(g.Name);
        QGroupBox* box = GridGroup(this, g.Caption, grid, 5);
        // A grid wider than the screen scrolls sideways rather than squeezing its columns.
        grid->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Far less than the columns need: the two gain grids add up to 500 (240, 150 and 110) and
        // the ISA grid to 610 with its second 110. The low minimum lets the grid become narrower
        // than its columns on a small window.
        grid->setMinimumWidth(360);
        Fields.After("", box);
        // A second way to reach the grids for the load, save and set-up loops below.
        ItemGrids.push_back(grid);
    }
}

// Ranges are applied to the grids after the base class has created the form, and once for each
// grid.
void TfGridScreen::FormCreate() {
    TfTableScreen::FormCreate();
    for (TItemGrid* grid : ItemGrids) grid->ApplyRanges();
}

// Brings the whole screen up to date from the document, grids and boxes alike. Document must be
// set before the call, as it is dereferenced without a test.
void TfGridScreen::LoadControls() {
    // A guard that lasts until the function returns, so it covers ApplyRules too. It needs its
    // name: an unnamed temporary would be destroyed at the end of this line.
    TLoading loading(*this);
    // Each grid finds its own list from the document through the lambda in its configuration, so
    // no root function is involved.
    for (TItemGrid* grid : ItemGrids) grid->LoadRows(*Document);
    Fields.Load(*Document);
    // Comes last, when the grids and the boxes both hold the document's values; earlier, the rules
    // would work on the contents from before the load.
    ApplyRules();
}

// The reverse of LoadControls, in the same order of grids and then boxes. A grid left out here
// would show its rows but lose the changes made to them.
void TfGridScreen::SaveControls() {
    for (TItemGrid* grid : ItemGrids) grid->SaveRows(*Document);
    Fields.Save(*Document);
}

// Grids is a static member and so can be passed to the base class before this object exists.
TfSILifeInsurance::TfSILifeInsurance(IDocumentHost& Host, QWidget* Panel)
    : TfGridScreen(Host, Panel, Table, Grids) {
    // The base constructor has filled ItemGrids by now. These three lines give names to its
    // entries and must follow the order of Grids; the index isn't checked, so the list needs at
    // least three entries.
    gridLifeInsurance = ItemGrids[0];
    gridLifeInsuranceNoTax = ItemGrids[1];
    gridLifeInsuranceISA = ItemGrids[2];
}

// The number, the class name and the table of each screen are entered together, with the same
// static table that its constructor uses.
void AddSavingsScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfSINatSavings>(6000, "TfSINatSavings", TfSINatSavings::Table));
    Screens.push_back(TableScreenInfo<TfSIDiviUnits>(6100, "TfSIDiviUnits", TfSIDiviUnits::Table));
    // Held in a local first because this entry needs one more field than TableScreenInfo is given
    // here.
    TTableScreenInfo life = TableScreenInfo<TfSILifeInsurance>(6200, "TfSILifeInsurance", TfSILifeInsurance::Table);
    // Set before the push_back, which stores a copy: a change to the local afterwards would not
    // reach the list. The pointer is to the static Grids, so it stays valid in the copy.
    life.Grids = &TfSILifeInsurance::Grids;
    Screens.push_back(life);
    // Screen 6300 comes last, in the order of the numbers, although its rows and table are defined
    // before those of 6200.
    Screens.push_back(
        TableScreenInfo<TfSIInterestAndOther>(6300, "TfSIInterestAndOther", TfSIInterestAndOther::Table));
}
