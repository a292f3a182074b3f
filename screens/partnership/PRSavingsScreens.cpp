/*
 * Describes the partnership's savings pages as data: three screens of boxes, and the calculator
 * grids that list the payments behind many of those boxes. A root function takes the document to
 * one part of the partnership, and the member paths in the row tables lead from there to the value
 * of a box. The calculators are built once, on first use, and the screens and outside callers then
 * share them by pointer. Calculators and boxes are tied together by text alone: a total's Opener
 * repeats a row's Control, and a screen finds its calculators by class name. A rename on one side
 * therefore still compiles, and has to be carried through by hand.
 */
#include "screens/partnership/PRSavingsScreens.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "model/TaxDoc.h"

namespace {

// Shortens Field<M...>() to F<...> and works it out at compile time. The pack takes one member
// pointer or a chain: F<&TPSavings::PartnershipDividends, &TPDividends::UKShareTotalValue> steps
// from the savings into their dividends and then to the total. The first pointer has to belong to
// the class that the table's root function returns, or to the item class when it is used in a grid
// column.
template <auto... M>
constexpr TFieldAccess F = Field<M...>();

// Root of the 13700 table. It returns the address of a part of the document itself, so nothing is
// copied, the caller owns nothing, and the pointer is good only as long as the document lives. The
// rows of this screen draw on both the dividends and the unit trusts, so the root stays one level
// above them and their paths have two steps.
TPSavings* SavingsOf(TTaxDocument& D) { return &D.Partnership.PartnershipSavings; }
// Root of the 13800 table, one level deeper than SavingsOf. The rows of that screen all lie
// directly in TPInterest, so a single member pointer is enough for each.
TPInterest* InterestOf(TTaxDocument& D) { return &D.Partnership.PartnershipSavings.PartnershipInterest; }
// Root of the 13900 table. The same object also holds the list behind that screen's calculator, so
// the itemised income and its totals are stored side by side.
TPOtherIncome* OtherOf(TTaxDocument& D) { return &D.Partnership.PartnershipSavings.PartnershipSavingsOtherIncome; }

// ---- the calculators

TItemColumn NameColumn(const char* Heading, TFieldAccess Field, int Width, const char* Hint, const char* Help) {
    // The one hint serves as both short and long hint. The texts passed in are string literals,
    // which live as long as the program, so the column may hold on to the pointers.
    return {.Heading = Heading, .Width = Width, .Kind = TColumnKind::Text, .Field = Field, .Hint = Hint,
            .LongHint = Hint, .Write = TCellWrite::OnExit, .Help = Help};
}

// Differs from NameColumn in its kind and in its fixed width of 120, which keeps the amounts of
// the calculators equally wide. Only the name columns take a width, and they are made narrower
// where a grid has more columns: 330 beside one amount, 240 beside three.
TItemColumn AmountColumn(const char* Heading, TFieldAccess Field, const char* Hint, const char* Help) {
    return {.Heading = Heading, .Width = 120, .Kind = TColumnKind::Amount, .Field = Field, .Hint = Hint,
            .LongHint = Hint, .Write = TCellWrite::OnExit, .Help = Help};
}

// Shared by the two bank interest grids, gross and after tax, so that their help reads the same.
constexpr const char* kBankNameHelp = "The name of the bank, building society or other deposit taker";
constexpr const char* kAccountHelp = "The account number, so that the accounts can be told apart";

// New items are made of the individual's item classes, as the partnership
// lists have always held them; the lists read both headers back.
std::vector<TGridCalcInfo> MakeCalculators() {
    // Each block below builds one calculator in its own scope, so that g and hint can be used
    // again. The order of the blocks is the order in which AddPRSavingsCalculators hands them out;
    // the screens look theirs up by name and do not depend on it.
    std::vector<TGridCalcInfo> v;
    {
        // Amount columns take their hint from this constant where the grid has one, so that
        // several amounts in a row of the same grid can show the same instruction.
        constexpr const char* hint = "Enter dividends received by the partnership in the return period";
        // Columns are counted from 0 wherever a number refers to them. Here 0 is the company and 1
        // the dividend, so the total below uses Column 1. Putting a column in front of an amount
        // means raising the numbers in Totals, and in TaxTaken where there is one.
        TItemGridConfig g{
            .Columns = {NameColumn("Company", F<&TDividend::Name>, 330, "Enter the name of the company",
                                   "The name of the company that paid the dividend"),
                        AmountColumn("Dividend", F<&TDividend::Value>, hint,
                                     "The dividend actually paid to the partnership, without the tax credit")},
            .List = GridListOf<TDividend>([](TTaxDocument& D) -> TPDividendList& {
                // The return type has to be written out. Without it the lambda would deduce a
                // plain value and give back a copy of the list instead of the one in the document.
                // The class given to GridListOf is the class whose members the columns point at,
                // and the two must stay the same.
                return D.Partnership.PartnershipSavings.PartnershipDividends.UKShareDividends;
            }),
            .Rows = 150};
        // The named initialisers must follow the order in which the struct declares its members,
        // or the code does not compile. The grid is moved in, so g must not be used after this.
        // Opener repeats the Control of the box for Q7.21 in kDividendRows, and ClassName is the
        // key by which the screen's constructor asks for this entry.
        v.push_back({.ClassName = "TfPRMCUKDividends",
                     .Title = "Dividends and other qualifying distributions from UK companies",
                     .HelpContext = 10051,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1,
                                 .Opener = "ovcnUKShareTotalValue"}},
                     .Button = "vrMCUKDividends",
                     .ButtonHint = "Click here to record and total up the partnership's UK share dividends",
                     .Purpose = "lists the dividends and other qualifying distributions the partnership received "
                                "from UK companies, one line for each company or dividend voucher. Enter the "
                                "dividend actually paid, without the tax credit the voucher shows.",
                     .Screen = 13700});
    }
    {
        // Distributions of unit trusts are kept apart from company dividends: they have their own
        // item class, their own list under PartnershipUnitTrusts and their own box.
        constexpr const char* hint = "Enter dividend distributions received from unit trusts/OEICs";
        TItemGridConfig g{
            .Columns = {NameColumn("Name of unit trust", F<&TUKDividendUnit::Name>, 330,
                                   "Enter the name of the unit trust or OEIC",
                                   "The name of the authorised unit trust or open-ended investment company"),
                        AmountColumn("Dividend", F<&TUKDividendUnit::Dividend>, hint,
                                     "The dividend distribution received, without its tax credit")},
            .List = GridListOf<TUKDividendUnit>([](TTaxDocument& D) -> TPUKDividendUnits& {
                return D.Partnership.PartnershipSavings.PartnershipUnitTrusts.PartnershipDividendUnitsList;
            }),
            .Rows = 149};
        // The label name lblTotalValue comes back in several calculators. It tells the totals
        // apart within one calculator, so a second total in the same grid needs another name, as
        // the scrip dividends show.
        v.push_back({.ClassName = "TfPRMCUKDiviUnits",
                     .Title = "Dividend distributions from UK authorised unit trusts/OEICs",
                     .HelpContext = 10052,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1,
                                 .Opener = "ovcnUKDividendTotalValue"}},
                     .Button = "vrMCUKUnitDivis",
                     .ButtonHint = "Click here to record and total up the partnership's unit trust/OEIC distributions",
                     .Purpose = "lists the dividend distributions the partnership received from UK authorised "
                                "unit trusts and open-ended investment companies, from the vouchers they sent. "
                                "Reinvested (accumulation) distributions count too.",
                     .Screen = 13700});
    }
    {
        constexpr const char* hint = "Enter scrip dividends received from UK companies and the notional tax on them";
        // Uses the same item class as the UK company dividends, but also shows its Tax member,
        // which that grid leaves out. There is no TaxTaken entry, because notional tax is not an
        // amount held back from a payment: the dividend column is not what remains after it.
        TItemGridConfig g{
            .Columns = {NameColumn("Company", F<&TDividend::Name>, 300, "Enter the name of the company",
                                   "The name of the company that issued the shares"),
                        AmountColumn("Dividend", F<&TDividend::Value>, hint,
                                     "The cash equivalent of the shares taken instead of a cash dividend"),
                        AmountColumn("Notional tax", F<&TDividend::Tax>, hint,
                                     "The notional tax shown on the company's statement")},
            .List = GridListOf<TDividend>([](TTaxDocument& D) -> TPDividendList& {
                // Both dividend lists are of the same type, so the compiler would not notice if
                // this returned UKShareDividends. The member named here is all that keeps scrip
                // issues out of the cash dividends.
                return D.Partnership.PartnershipSavings.PartnershipDividends.UKStockDividends;
            }),
            .Rows = 149};
        // Two columns are totalled, each for its own box. Issues of 90 and 180 with notional tax
        // of 10 and 20 give 270 from column 1 for Q7.28 and 30 from column 2 for Q7.29.
        v.push_back({.ClassName = "TfPRMCScripDividends",
                     .Title = "Partnership scrip dividends from UK companies",
                     .HelpContext = 10053,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1,
                                 .Opener = "ovcnUKStockTotalValue"},
                                {.Caption = "Total notional tax", .LabelName = "lblTotalTax", .Column = 2,
                                 .Opener = "ovcnUKStockTotalTax"}},
                     .Button = "vrMCScripDivis",
                     .ButtonHint = "Click here to record and total up the partnership's scrip dividends",
                     .Purpose = "lists the scrip (stock) dividends of UK companies that the partnership took as "
                                "new shares in place of a cash dividend. Enter the cash equivalent and the notional "
                                "tax from the company's statement for each issue.",
                     .Screen = 13700});
    }
    {
        constexpr const char* hint = "Enter interest received from unit trusts/OEICs after tax, and the tax deducted";
        // TaxTaken tells the grid which columns belong together: for a payment of 80 after 20 tax,
        // column 1 holds 80 and column 2 holds 20. Gross is left out because this grid has no
        // column for the amount before tax. The income text is the same as the one the dividends
        // screen gives for its two total boxes, so both speak of the income in the same words.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of unit trust", F<&TInterestDividendUnit::Name>, 300,
                                   "Enter the name of the unit trust or OEIC",
                                   "The name of the unit trust or open-ended investment company that paid the "
                                   "interest"),
                        AmountColumn("Amount after tax", F<&TInterestDividendUnit::AmountAfterTax>, hint,
                                     "The interest distribution actually paid, after tax"),
                        AmountColumn("Tax deducted", F<&TInterestDividendUnit::TaxDeducted>, hint,
                                     "The tax taken off, as the voucher shows it")},
            .List = GridListOf<TInterestDividendUnit>([](TTaxDocument& D) -> TPInterestDividendUnits& {
                return D.Partnership.PartnershipSavings.PartnershipUnitTrusts.PartnershipInterestDividendUnitsList;
            }),
            .Rows = 149,
            .TaxTaken = {.Net = 1, .Tax = 2, .Income = "unit trust interest"}};
        // The two openers are the pair of boxes that TfPRSIDividends also passes to WatchTaxTaken.
        // A new name for either box has to be changed here, in the row table and in that
        // constructor.
        v.push_back({.ClassName = "TfPRMCInterestUnits",
                     .Title = "Interest income from UK authorised unit trusts/OEICs ",
                     .HelpContext = 10054,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalAmountAfterTax", .Column = 1,
                                 .Opener = "ovcnInterestIncomeTotalValue"},
                                {.Caption = "Total tax deducted", .LabelName = "lblTotalTaxDeducted", .Column = 2,
                                 .Opener = "ovcnInterestIncomeTotalTax"}},
                     .Button = "vrMCInterestIncome",
                     .ButtonHint = "Click here to record and total up the partnership's interest from unit trusts",
                     .Purpose = "lists the interest distributions the partnership received from UK authorised unit "
                                "trusts and open-ended investment companies (such as bond or cash funds), with the "
                                "tax taken off each.",
                     .Screen = 13700});
    }
    {
        // The account number takes column 1 here, which moves the amount to column 2. That is why
        // the total below reads Column 2, where the other gross interest grids read Column 1.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of bank/building society", F<&TInterestGross::Name>, 250,
                                   "Enter the name of the bank or building society", kBankNameHelp),
                        NameColumn("Account number", F<&TInterestGross::Account>, 130, "Enter the account number",
                                   kAccountHelp),
                        AmountColumn("Amount received", F<&TInterestGross::GrossAmountPaid>,
                                     "Enter interest credited to the partnership's accounts without tax taken off",
                                     "The interest credited in the return period without tax taken off")},
            .List = GridListOf<TInterestGross>([](TTaxDocument& D) -> TPInterestGrossList& {
                // TInterestGross items fill three separate lists: bank interest, National Savings
                // and other savings. The kind of income is not shown in any column, so the list an
                // item stands in decides which box it counts towards.
                return D.Partnership.PartnershipSavings.PartnershipInterest.BankAndBuildingSocietyGrossList;
            }),
            .Rows = 49};
        v.push_back({.ClassName = "TfPRMCBuildingSocietyGrossInterest",
                     .Title = "Partnership Bank/Building Society interest paid gross",
                     .HelpContext = 10055,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 2,
                                 .Opener = "ovcnBankAndBuildingSocietyGrossTotal"}},
                     .Button = "vrMCBankAndBuildingSocietyGross",
                     .ButtonHint = "Click here to record and total up bank and building society interest paid gross",
                     .Purpose = "lists the interest from UK banks, building societies and deposit takers that the "
                                "partnership received without tax taken off, one line for each account.",
                     .Screen = 13800});
    }
    {
        // The same item class as for gross bank interest, but without its Account member: the name
        // column stands for the account or bond, and the amount is column 1.
        TItemGridConfig g{
            .Columns = {NameColumn("Account name", F<&TInterestGross::Name>, 300,
                                   "Enter the name of the National Savings account or bond",
                                   "The National Savings account or bond, for example an Investment Account"),
                        AmountColumn("Amount", F<&TInterestGross::GrossAmountPaid>,
                                     "Enter National Savings interest received without tax taken off",
                                     "The interest received in the return period without tax taken off")},
            .List = GridListOf<TInterestGross>([](TTaxDocument& D) -> TPInterestGrossList& {
                return D.Partnership.PartnershipSavings.PartnershipInterest.NationalSavingsGrossList;
            }),
            .Rows = 49};
        v.push_back({.ClassName = "TfPRMCNationalSavings",
                     .Title = "Partnership income from National Savings paid gross",
                     .HelpContext = 10056,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1,
                                 .Opener = "ovcnNationalSavingsGrossTotal"}},
                     .Button = "vrMCNationalSavingsGross",
                     .ButtonHint = "Click here to record and total up National Savings interest paid gross",
                     .Purpose = "lists the National Savings interest the partnership received without tax taken "
                                "off (for example from an Investment Account or Capital Bonds), one line for each "
                                "account or bond.",
                     .Screen = 13800});
    }
    {
        // The grid asks for the amount after tax alone. With no column for the tax there is no
        // pair to describe, so it has no TaxTaken entry, although the interest has been taxed. The
        // screen likewise has a single box for this income.
        TItemGridConfig g{
            .Columns = {NameColumn("Name of bank/building society", F<&TInterestNet::Name>, 250,
                                   "Enter the name of the bank or building society", kBankNameHelp),
                        NameColumn("Account number", F<&TInterestNet::Account>, 130, "Enter the account number",
                                   kAccountHelp),
                        AmountColumn("Amount received", F<&TInterestNet::InterestAfterTax>,
                                     "Enter interest credited to the partnership's accounts after tax",
                                     "The interest actually credited in the return period, after the tax taken "
                                     "off, as the statement or certificate of interest shows it")},
            .List = GridListOf([](TTaxDocument& D) -> PSavings::TPInterestNetList& {
                // No item class is given to GridListOf here, unlike the gross lists, so it is left
                // to work with the list type alone. The columns still point at members of
                // TInterestNet, and the items of the list have to provide them.
                return D.Partnership.PartnershipSavings.PartnershipInterest.PartnershipInterestNetList;
            }),
            .Rows = 49};
        v.push_back({.ClassName = "TfPRMCInterestPaidNet",
                     .Title = "Partnership interest paid after tax",
                     .HelpContext = 10057,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 2,
                                 .Opener = "ovcnInterestPaidNetTotal"}},
                     .Button = "vrMCInterestNet",
                     .ButtonHint = "Click here to record and total up interest paid after tax",
                     .Purpose = "lists the interest from UK banks, building societies and deposit takers that was "
                                "paid to the partnership after tax was taken off, one line for each account. Enter "
                                "the amount actually received.",
                     .Screen = 13800});
    }
    {
        // Repeats the shape of the National Savings grid with another list and another box. A
        // change to how gross income is entered probably concerns these two and the bank grid
        // together.
        TItemGridConfig g{
            .Columns = {NameColumn("Account name", F<&TInterestGross::Name>, 300,
                                   "Enter the name of the source or account",
                                   "Where the savings income came from"),
                        AmountColumn("Amount", F<&TInterestGross::GrossAmountPaid>,
                                     "Enter other savings income received without tax taken off",
                                     "The income received in the return period without tax taken off")},
            .List = GridListOf<TInterestGross>([](TTaxDocument& D) -> TPInterestGrossList& {
                return D.Partnership.PartnershipSavings.PartnershipInterest.OtherSavingsGrossList;
            }),
            .Rows = 49};
        v.push_back({.ClassName = "TfPRMCOtherSavingsGross",
                     .Title = "Partnership other savings income paid gross",
                     .HelpContext = 10058,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1,
                                 .Opener = "ovcnOtherSavingsGrossTotal"}},
                     .Button = "vrMCOtherSavingsGross",
                     .ButtonHint = "Click here to record and total up other savings income paid gross",
                     .Purpose = "lists the partnership's other UK savings income received without tax taken off, "
                                "such as interest on gilts paid gross or on loans to private individuals, one line "
                                "for each source.",
                     .Screen = 13800});
    }
    {
        constexpr const char* hint = "Enter other investment income received after tax, the tax and the amount before tax";
        // Three amounts describe one payment: 80 after tax and 20 tax deducted belong to 100
        // before tax. TaxTaken names them as columns 1, 2 and 3, and the three totals below use
        // the same numbers, so reordering the columns means changing both.
        TItemGridConfig g{
            .Columns = {NameColumn("Source", F<&TOtherSaving::Name>, 240, "Enter the source of the income",
                                   "Where the income came from"),
                        AmountColumn("Amount after tax", F<&TOtherSaving::Net>, hint,
                                     "The amount actually received, after the tax taken off"),
                        AmountColumn("Tax deducted", F<&TOtherSaving::Tax>, hint, "The tax taken off"),
                        AmountColumn("Amount before tax", F<&TOtherSaving::Gross>, hint,
                                     "The amount before tax: the amount after tax and the tax deducted together")},
            .List = GridListOf([](TTaxDocument& D) -> TOtherSavings& {
                return D.Partnership.PartnershipSavings.PartnershipInterest.OtherSavingsList;
            }),
            .Rows = 149,
            .TaxTaken = {.Net = 1, .Tax = 2, .Gross = 3, .Income = "investment income"}};
        // This is the investment income calculator of the interest screen, whatever its class name
        // suggests: the similarly named TfPRMCOtherInvestmentIncomePaidNet is the one for other
        // income on 13900. Go by Title and Screen to tell them apart. The opener for the tax has a
        // small t in the middle of its name, and is spelled the same way in the row table and in
        // WatchTaxTaken.
        v.push_back({.ClassName = "TfPRMCOtherInterestNet",
                     .Title = "Other investment income paid net",
                     .HelpContext = 10059,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Total after tax", .LabelName = "lblAmountAfterTax", .Column = 1,
                                 .Opener = "ovcnOtherInvestmentIncomeNet"},
                                {.Caption = "Total tax deducted", .LabelName = "lblTaxDeducted", .Column = 2,
                                 .Opener = "ovcnOtherInvestmentIncometaxDeducted"},
                                {.Caption = "Total before tax", .LabelName = "lblAmountBeforeTax", .Column = 3,
                                 .Opener = "ovcnOtherInvestmentIncomeGross"}},
                     .Button = "vrMCOtherInvestmentIncomeNet",
                     .ButtonHint = "Click here to record and total up other investment income with tax deducted",
                     .Purpose = "lists the partnership's other UK investment income received with tax taken off, "
                                "such as interest on government stocks, corporate bonds or discounted securities, "
                                "with the amount after tax, the tax and the amount before tax of each.",
                     .Screen = 13800});
    }
    {
        constexpr const char* hint = "Enter other income received after tax, the tax and the amount before tax";
        // Same four columns and numbering as the investment income grid, but the items are of
        // another class with longer member names, so neither the columns nor the list can be
        // exchanged between the two.
        TItemGridConfig g{
            .Columns = {NameColumn("Account name", F<&TPOtherIncomeItem::Name>, 240,
                                   "Enter the source of the income", "Where the income came from"),
                        AmountColumn("Amount after tax", F<&TPOtherIncomeItem::NetAmount>, hint,
                                     "The amount actually received, after the tax taken off"),
                        AmountColumn("Tax deducted", F<&TPOtherIncomeItem::TaxDeducted>, hint, "The tax taken off"),
                        AmountColumn("Amount before tax", F<&TPOtherIncomeItem::GrossAmount>, hint,
                                     "The amount before tax: the amount after tax and the tax deducted together")},
            .List = GridListOf([](TTaxDocument& D) -> TPOtherIncomeItemList& {
                // The list lies in the object that OtherOf returns, next to the three totals that
                // the openers below lead to.
                return D.Partnership.PartnershipSavings.PartnershipSavingsOtherIncome.PartnershipOtherIncomeList;
            }),
            .Rows = 49,
            .TaxTaken = {.Net = 1, .Tax = 2, .Gross = 3, .Income = "other income"}};
        v.push_back({.ClassName = "TfPRMCOtherInvestmentIncomePaidNet",
                     .Title = "Partnership other income paid net",
                     .HelpContext = 10059,
                     .Grid = std::move(g),
                     .Totals = {{.Caption = "Total after tax", .LabelName = "lblAmountAfterTax", .Column = 1,
                                 .Opener = "ovcnOtherIncomeNetTotal"},
                                {.Caption = "Total tax deducted", .LabelName = "lblTaxDeducted", .Column = 2,
                                 .Opener = "ovcnOtherIncomeTaxDeductedTotal"},
                                {.Caption = "Total before tax", .LabelName = "lblAmountBeforeTax", .Column = 3,
                                 .Opener = "ovcnOtherIncomeGrossTotal"}},
                     .Button = "vrMCPartOther",
                     .ButtonHint = "Click here to record and total up other income received with tax deducted",
                     .Purpose = "lists the partnership's other income received with UK tax taken off that belongs "
                                "on no other page, with the amount after tax, the tax and the amount before tax "
                                "of each source.",
                     .Screen = 13900});
    }
    return v;
}

// Finds a calculator by its class name and never returns null. The reference points into the
// shared list, which is not changed after it is built, so a screen may keep its address. The
// argument must not be null, since a string_view is made from it for the comparison.
const TGridCalcInfo& Calc(const char* ClassName) {
    // The string_view makes this a comparison of characters. Two plain char pointers would be
    // compared by address, and equal literals in different places need not share one. The first
    // match wins, so class names have to be unique in the list.
    for (const TGridCalcInfo& c : PRSavingsCalculators())
        if (std::string_view(c.ClassName) == ClassName) return c;
    // A misspelled name shows itself here when the screen is opened, not when the code is built.
    // The constructors call Calc while preparing the arguments of their base class, so the
    // exception leaves before any part of the screen has been constructed.
    throw std::logic_error(std::string("no calculator ") + ClassName);
}

// ---- 13700

const TFieldRow kDividendRows[] = {
    {.Control = "ovcnUKShareTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipDividends, &TPDividends::UKShareTotalValue>,
     .Hint = "Enter total dividends received by the partnership from UK companies", .Question = "Q7.21",
     .Label = "Dividends & other qualifying distributions from UK companies"},
    {.Control = "ovcnUKDividendTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipUnitTrusts, &TPUnitTrusts::UKDividendTotalValue>,
     .Hint = "Enter total dividend distributions received from unit trusts/OEICs", .Question = "Q7.24",
     .Label = "Dividend distributions from UK authorised unit trusts/OEICs"},
    {.Control = "ovcnUKStockTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipDividends, &TPDividends::UKStockTotalValue>,
     .Hint = "Enter total scrip dividends received from UK companies", .Question = "Q7.28",
     .Label = "Scrip / stock dividends from UK companies: dividends and notional tax"},
    {.Control = "ovcnUKStockTotalTax", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipDividends, &TPDividends::UKStockTotalTax>,
     .Hint = "Enter total notional tax on the scrip dividends", .Question = "Q7.29", .Beside = true},
    {.Control = "ovcnInterestIncomeTotalValue", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipUnitTrusts, &TPUnitTrusts::InterestIncomeTotalValue>,
     .Hint = "Enter total interest received from unit trusts/OEICs after tax", .Question = "Q7.10",
     .Label = "Interest income from UK authorised unit trusts/OEICs: amount after tax and tax deducted"},
    {.Control = "ovcnInterestIncomeTotalTax", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipUnitTrusts, &TPUnitTrusts::InterestIncomeTotalTax>,
     .Hint = "Enter total tax deducted from unit trust/OEIC interest", .Question = "Q7.11", .Beside = true},
    {.Control = "ovcnNQDistAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipDividends, &TPDividends::NQDistAmount>,
     .Hint = "Enter total non-qualifying distributions received", .Question = "Q7.33",
     .Label = "Non-qualifying distributions - amount of distribution"},
    {.Control = "ovcnLWOAmount", .Kind = TControlKind::Numeric,
     .Field = F<&TPSavings::PartnershipDividends, &TPDividends::LWOAmount>,
     .Hint = "Enter total amount of loans released or written off", .Question = "Q7.31",
     .Label = "Loans written off - amount of loans written off"},
};

// ---- 13800

constexpr const char* kTaxedGroup = "INTEREST FROM WHICH UK TAX HAS BEEN DEDUCTED";
// Rows that belong under one heading use the same constant and stand next to each other in the
// table. A new row should be put among those of its group, not at the end.
constexpr const char* kUntaxedGroup = "INTEREST WHERE NO TAX HAS BEEN DEDUCTED";

// The taxed boxes come first, then the return period and the boxes paid gross. The FIRST Option
// box and the two dates are no calculator's opener, so they are filled in directly. The first two
// rows have no question number, which is therefore optional and cannot serve as a key; Control is
// present in every row.
const TFieldRow kInterestRows[] = {
    {.Control = "ovcnInterestPaidNetTotal", .Kind = TControlKind::Numeric, .Field = F<&TPInterest::InterestNetTotal>,
     .Hint = "Enter total interest received after tax from banks and building societies",
     .Label = "Interest where tax has been deducted (amount actually received)", .Group = kTaxedGroup},
    {.Control = "ovcnNatSavFirstOption", .Kind = TControlKind::Numeric, .Field = F<&TPInterest::NatSavFirstOption>,
     .Hint = "Enter interest received after tax from FIRST Option and Fixed Rate Savings Bonds",
     .Label = "National Savings FIRST Option and Fixed Rate Savings Bonds", .Group = kTaxedGroup},
    {.Control = "ovcnOtherInvestmentIncomeNet", .Kind = TControlKind::Numeric,
     .Field = F<&TPInterest::OIAmountAfterTaxTotal>, .Hint = "Enter total other investment income received after tax",
     .Question = "Q7.16", .Label = "Other investment income with tax deducted: amount after tax",
     .Group = kTaxedGroup},
    {.Control = "ovcnOtherInvestmentIncometaxDeducted", .Kind = TControlKind::Numeric,
     .Field = F<&TPInterest::OITaxDeductedTotal>, .Hint = "Enter total tax deducted from other investment income",
     .Question = "Q7.17", .Label = "Other investment income: tax deducted", .Group = kTaxedGroup},
    {.Control = "ovcnOtherInvestmentIncomeGross", .Kind = TControlKind::Numeric, .Field = F<&TPInterest::OIGrossTotal>,
     .Hint = "Enter total other investment income before tax", .Question = "Q7.18",
     .Label = "Other investment income: amount before tax", .Group = kTaxedGroup},
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = F<&TPInterest::ReturnPeriodBegins>,
     .Hint = "Enter the date the return period begins", .Question = "Q7.1", .Label = "Return period begins ",
     .Group = kUntaxedGroup},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&TPInterest::ReturnPeriodEnds>,
     .Hint = "Enter the date the return period ends", .Question = "Q7.2", .Label = "and ends ",
     .Group = kUntaxedGroup},
    {.Control = "ovcnBankAndBuildingSocietyGrossTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TPInterest::BankAndBuildingSocietyGrossTotal>,
     .Hint = "Enter total bank and building society interest received without tax taken off", .Question = "Q7.3",
     .Label = "Bank and building society interest paid gross", .Group = kUntaxedGroup},
    {.Control = "ovcnNationalSavingsGrossTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TPInterest::NationalSavingsGrossTotal>,
     .Hint = "Enter total National Savings interest received without tax taken off", .Question = "Q7.4",
     .Label = "National Savings interest paid gross", .Group = kUntaxedGroup},
    {.Control = "ovcnOtherSavingsGrossTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TPInterest::OtherSavingsGrossTotal>,
     .Hint = "Enter total other savings income received without tax taken off", .Question = "Q7.5",
     .Label = "Other savings income paid gross", .Group = kUntaxedGroup},
};

// ---- 13900

constexpr const char* kOtherTaxedGroup = "OTHER INCOME RECEIVED WITH UK TAX DEDUCTED";
// Separates the second half of the 13900 table, which has a period, a profit and a loss, from the
// taxed half with its three totals. None of the rows in this group has a calculator.
constexpr const char* kOtherUntaxedGroup = "OTHER INCOME RECEIVED WITHOUT UK TAX DEDUCTED";

// Mind the member names, which differ by one letter: OII members hold the taxed totals, OI members
// the untaxed income. The return period is stored apart from the one on the interest screen, so
// entering one does not fill the other. Profit and loss are two boxes without a sign: a loss of
// 200 is entered as 200 in OILoss, not as -200 in OIProfit.
const TFieldRow kOtherRows[] = {
    {.Control = "ovcnOtherIncomeNetTotal", .Kind = TControlKind::Numeric, .Field = F<&TPOtherIncome::OIINetTotal>,
     .Hint = "Enter total other income received after tax", .Question = "Q7.46", .Label = "Amount after tax",
     .Group = kOtherTaxedGroup},
    {.Control = "ovcnOtherIncomeTaxDeductedTotal", .Kind = TControlKind::Numeric,
     .Field = F<&TPOtherIncome::OIITaxTotal>, .Hint = "Enter total tax deducted from the other income",
     .Question = "Q7.47", .Label = "Tax deducted", .Group = kOtherTaxedGroup},
    {.Control = "ovcnOtherIncomeGrossTotal", .Kind = TControlKind::Numeric, .Field = F<&TPOtherIncome::OIIGrossTotal>,
     .Hint = "Enter total other income before tax", .Question = "Q7.48", .Label = "Amount before tax",
     .Group = kOtherTaxedGroup},
    {.Control = "ovcpfOIReturnPeriodBegins", .Kind = TControlKind::Date,
     .Field = F<&TPOtherIncome::OIReturnPeriodBegins>, .Hint = "Enter the date the return period begins",
     .Question = "Q7.42", .Label = "Return period begins ", .Group = kOtherUntaxedGroup},
    {.Control = "ovcpfOIReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&TPOtherIncome::OIReturnPeriodEnds>,
     .Hint = "Enter the date the return period ends", .Question = "Q7.43", .Label = "and ends ",
     .Group = kOtherUntaxedGroup},
    {.Control = "ovcnOIProfit", .Kind = TControlKind::Numeric, .Field = F<&TPOtherIncome::OIProfit>,
     .Hint = "Enter the profit of the return period from other income received without tax taken off",
     .Question = "Q7.44", .Label = "Profit", .Group = kOtherUntaxedGroup},
    {.Control = "ovcnOILoss", .Kind = TControlKind::Numeric, .Field = F<&TPOtherIncome::OILoss>,
     .Hint = "Enter the loss of the return period as a positive amount", .Question = "Q7.45", .Label = "Loss",
     .Group = kOtherUntaxedGroup},
};

}  // namespace

// Keeps the one copy of the calculators. The local static is built by the first call, even if two
// threads arrive together, and does not depend on the order in which files set up their globals.
// Because the vector is const, its elements never move, and the pointers given out below and to
// the screens hold until the program ends.
const std::vector<TGridCalcInfo>& PRSavingsCalculators() {
    static const std::vector<TGridCalcInfo> all = MakeCalculators();
    return all;
}

// Appends to whatever Calcs already holds and clears nothing, so a second call would list the
// calculators twice. The pointers still belong to the shared list and must not be deleted.
void AddPRSavingsCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    // The loop variable has to be a reference. With a copy, &c would be the address of a local
    // that is gone after each turn.
    for (const TGridCalcInfo& c : PRSavingsCalculators()) Calcs.push_back(&c);
}

// Only this table names two headings, since only its rows use Beside. Such a row has no label and
// depends on the one before it: the scrip dividend row's label speaks of both dividends and
// notional tax, and the tax box follows it. Keep these pairs together when rows are moved. The
// boxes for non-qualifying distributions and loans written off have no calculator.
const TFieldTable TfPRSIDividends::Table(SavingsOf, kDividendRows, "Amount", "Tax");
// The tables are set up after the row arrays above, which they are built from. Code that runs
// while another file's globals are being set up may come before them and should not use them.
const TFieldTable TfPRSIInterest::Table(InterestOf, kInterestRows);
const TFieldTable TfPROther::Table(OtherOf, kOtherRows);

// The calculators are given in the order in which their boxes appear in the row table. They are
// passed as addresses into the shared list, so opening the screen again makes no new ones.
TfPRSIDividends::TfPRSIDividends(IDocumentHost& Host, QWidget* Panel)
    : TfCalculatorScreen(Host, Panel, Table,
                         {&Calc("TfPRMCUKDividends"), &Calc("TfPRMCUKDiviUnits"), &Calc("TfPRMCScripDividends"),
                          &Calc("TfPRMCInterestUnits")}) {
    // The grid's TaxTaken covers the columns of single payments; this covers the total boxes,
    // which can also be typed into without the calculator. It therefore goes by control names
    // instead of column numbers. There is no Gross, as the screen has no such box, and the
    // notional tax on scrip dividends is not included.
    WatchTaxTaken({.Tax = {"ovcnInterestIncomeTotalTax"},
                   .Net = {"ovcnInterestIncomeTotalValue"},
                   .Income = "unit trust interest"});
}

// Five calculators serve this screen. Their order is that of the boxes, taxed interest first, and
// differs from the order in which they were built, which does no harm because Calc searches by
// name.
TfPRSIInterest::TfPRSIInterest(IDocumentHost& Host, QWidget* Panel)
    : TfCalculatorScreen(Host, Panel, Table,
                         {&Calc("TfPRMCInterestPaidNet"), &Calc("TfPRMCOtherInterestNet"),
                          &Calc("TfPRMCBuildingSocietyGrossInterest"), &Calc("TfPRMCNationalSavings"),
                          &Calc("TfPRMCOtherSavingsGross")}) {
    // All three amounts have a box here, so Gross is given too: totals of 800 after tax and 200
    // tax belong to 1000 before tax. After names the gross box, the last of the three in the row
    // table; look at it again if those rows are reordered. Bank interest after tax is left out
    // because there is no box for its tax.
    WatchTaxTaken({.Tax = {"ovcnOtherInvestmentIncometaxDeducted"},
                   .Net = {"ovcnOtherInvestmentIncomeNet"},
                   .Gross = {"ovcnOtherInvestmentIncomeGross"},
                   .After = "ovcnOtherInvestmentIncomeGross",
                   .Income = "investment income"});
}

TfPROther::TfPROther(IDocumentHost& Host, QWidget* Panel)
    : TfCalculatorScreen(Host, Panel, Table, {&Calc("TfPRMCOtherInvestmentIncomePaidNet")}) {
    // Same arrangement as for investment income, applied to the totals of other income. The
    // untaxed profit and loss boxes take no part in it.
    WatchTaxTaken({.Tax = {"ovcnOtherIncomeTaxDeductedTotal"},
                   .Net = {"ovcnOtherIncomeNetTotal"},
                   .Gross = {"ovcnOtherIncomeGrossTotal"},
                   .After = "ovcnOtherIncomeGrossTotal",
                   .Income = "other income"});
}

// Adds the three screens to the caller's list without clearing it. The number given here is the
// one the calculators carry in Screen and the key in PRSavingsScreenPurpose, so a new or
// renumbered screen has to be changed in all these places. The class name is written out again as
// text and must follow a rename of the class by hand.
void AddPRSavingsScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfPRSIDividends>(13700, "TfPRSIDividends", TfPRSIDividends::Table));
    Screens.push_back(TableScreenInfo<TfPRSIInterest>(13800, "TfPRSIInterest", TfPRSIInterest::Table));
    Screens.push_back(TableScreenInfo<TfPROther>(13900, "TfPROther", TfPROther::Table));
}

// Returns the help text of one of these screens, or null for any other number, so the caller has
// to test the result before using it as a string. The texts are literals and need no freeing.
const char* PRSavingsScreenPurpose(int Id) {
    // Built on the first call and kept. The text for 13800 quotes the usual return period of one
    // particular tax year, so it has to be brought up to date together with the year the program
    // covers.
    static const std::map<int, const char*> purposes = {
        {13700,
         "The partnership's income from shares and unit trusts for the partnership savings pages: dividends from UK "
         "companies, distributions from UK authorised unit trusts and open-ended investment companies (OEICs), scrip "
         "dividends with their notional tax, interest from unit trusts with the tax taken off, non-qualifying "
         "distributions and loans written off. Enter the amounts actually received; the tax credits are not entered "
         "here. Each calculator button lists the payments one by one and, when you press OK, puts their totals into "
         "the boxes; you can also type a total straight into a box."},
        {13800,
         "The partnership's interest. The first part is interest from which UK tax was taken off: bank and building "
         "society interest (the amount actually received), National Savings FIRST Option and Fixed Rate Savings "
         "Bonds, and other investment income with the amount after tax, the tax and the amount before tax. The second "
         "part is interest received without tax taken off, with the return period it covers (normally 6 April 2001 "
         "to 5 April 2002). The calculator buttons list the accounts or sources and put their totals into the "
         "boxes."},
        {13900,
         "The partnership's other income that belongs on no other page. Income received with UK tax taken off goes "
         "in the first part (the calculator button lists the sources and totals them). Income received without UK "
         "tax taken off goes in the second part with its return period: give a profit or a loss, each as a positive "
         "amount in its own box."},
    };
    // The map is const, so operator[] is not available; it would also add an empty entry for an
    // unknown number. With find, 13800 gives its text and 13500, which has no entry, gives null.
    auto it = purposes.find(Id);
    return it == purposes.end() ? nullptr : it->second;
}
