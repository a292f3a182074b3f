/*
 * Describes the five foreign income screens: four made of editable grids and one, for property,
 * made of rows for a single current record. Small template functions build the columns that the
 * grids share, and each grid joins its columns to a function that reaches its list in the
 * document. The screens' static tables and grid lists point to these constants, and the
 * constructors pass them to the framework and add the buttons. The four grid screens edit one
 * common additional information text, while the property screen has a text of its own.
 * AddForeignScreens enters the five in the catalogue, with their grids where they have any.
 */
#include "screens/personal/ForeignScreens.h"

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Names one member or a path of members, fixed at compile time. The path must start at the type
// that the grid or table supplies: the item for a grid column, TForeign for the boxes of screen
// 6700.
template <auto... M>
constexpr TFieldAccess F = Field<M...>();

// The foreign section is a plain member of the document, so this is never null, and the grid
// screens need no current record.
TForeign* ForeignOf(TTaxDocument& D) { return &D.Income.Foreign; }

// Most foreign items share the country item's fields, declared in their
// base class: the grid binds them there.
template <class Item, class Fn>
TGridList CountryListOf(Fn Reach) {
    // Starts from the ordinary list for Reach and replaces only the two members that say which
    // type the columns are bound to.
    TGridList l = GridListOf(Reach);
    // In C++ a pointer to an inherited member has the type of the class that declares it. A column
    // made from TForeignCountryItem must therefore meet a list whose root is that class too, not
    // the derived item.
    l.Root = &field_table_detail::RootTag<TForeignCountryItem>;
    // Goes down to the real item first and then up to the shared base. The second cast matters
    // because the result becomes an untyped pointer: it must hold the address of the
    // TForeignCountryItem part, which need not be the address of the whole item.
    l.RootOf = [](TBlock* I) -> void* { return static_cast<TForeignCountryItem*>(static_cast<Item*>(I)); };
    return l;
}

// The standard hints of the shared columns. Country and BeforeTax let a grid put its own wording
// in place of theirs; the other column functions take no hint, so a change here shows in each grid
// that uses them. The property rows of screen 6600 have their own copies of some of these texts
// and do not follow.
constexpr const char* kCountryHint = "Enter the country in which the income arises";
constexpr const char* kUnremittableHint = "Click here if you have been prevented from transferring income to the UK";
constexpr const char* kBeforeTaxHint = "Enter amount of income before any tax deduction";
constexpr const char* kForeignTaxHint = "Enter amount of foreign tax already paid on this income";
constexpr const char* kChargeableHint = "Enter taxable amount if necessary - press F1 for Help";
constexpr const char* kClaimHint =
    "If you don't want to claim tax credit relief (press F1 for Help) click here to remove the tick";
constexpr const char* kDeductionsHint = "Enter amount of any 'reliefs' claimed elsewhere relating to this income";

// A cell whose hint shows alike as tooltip and status text.
TItemColumn Col(const char* Heading, int Width, TColumnKind Kind, TFieldAccess Field, const char* Hint,
                const char* Help = nullptr) {
    // Help stays null when a column has no longer explanation. Columns that need a question number
    // or limits cannot be made here, so the life insurance grid writes out its own.
    return {.Heading = Heading, .Width = Width, .Kind = Kind, .Field = Field, .Hint = Hint, .LongHint = Hint,
            .Help = Help};
}

// C is the class whose members the column is bound to, and it must be the root type of the list
// the column is used with. The same holds for the column functions that follow.
template <class C>
TItemColumn Country(const char* Hint = kCountryHint) {
    return Col("Country", 140, TColumnKind::Text, F<&C::Country>, Hint);
}
template <class C>
TItemColumn Unremittable() {
    return Col("Unremittable income?", 80, TColumnKind::Tick, F<&C::Unremittable>, kUnremittableHint,
               "Tick if you were prevented from bringing this income to the UK (for example by the other country's "
               "laws or a shortage of foreign currency)");
}
template <class C>
TItemColumn BeforeTax(const char* Hint = kBeforeTaxHint) {
    // The hint can be replaced because dividends and pensions describe the amount differently; the
    // heading and width stay the same in each grid.
    return Col("Amount before tax", 105, TColumnKind::Amount, F<&C::AmountBeforeTax>, Hint);
}
template <class C>
TItemColumn ForeignTax() {
    return Col("Foreign tax", 95, TColumnKind::Amount, F<&C::ForeignTax>, kForeignTaxHint);
}
template <class C>
TItemColumn Chargeable() {
    return Col("Amount chargeable", 105, TColumnKind::Amount, F<&C::ChargeableAmount>, kChargeableHint,
               "The amount taxable in the UK, if it is not the amount before tax (for example after a deduction "
               "allowed by a double taxation agreement) - press F1 for Help");
}
template <class C>
TItemColumn Claim() {
    // Made with Col and then changed, because Col has no parameter for the value of a blank row.
    TItemColumn c = Col("Claim tax credit relief?", 80, TColumnKind::Tick, F<&C::ClaimingRelief>, kClaimHint,
                        "Ticked as soon as a new row is filled in: foreign tax on the income is set against the UK tax on it. "
                        "Clear the tick if you do not want to claim the relief for this item");
    // A new row starts with the relief claimed, as the help text tells the user. Without this the
    // taxpayer would have to tick each item to get the relief.
    c.Blank = "1";
    return c;
}
template <class C>
TItemColumn Deductions() {
    return Col("Relevant deductions", 105, TColumnKind::Amount, F<&C::RelevantDeductions>, kDeductionsHint);
}

// The seven columns of savings, dividends and benefits.
template <class Item, class Fn>
TItemGridConfig CountryGrid(Fn Reach, const char* CountryHint = kCountryHint) {
    using C = TForeignCountryItem;
    // Item serves only to reach the list; the columns are bound to the shared base C.
    // CountryListOf brings the two together, so the plain GridListOf would not fit these columns.
    return {.Columns = {Country<C>(CountryHint), Unremittable<C>(), BeforeTax<C>(), ForeignTax<C>(), Chargeable<C>(),
                        Claim<C>(), Deductions<C>()},
            .List = CountryListOf<Item>(Reach)};
}

// The six columns of the remittance basis and overseas trust grids.
template <class C>
std::vector<TItemColumn> RemittanceColumns(const char* BeforeTaxHint = kBeforeTaxHint) {
    // The same columns as CountryGrid but without the unremittable tick. Here C is chosen by the
    // caller: the remittance dividends bind their own type, while the trust grids bind
    // TForeignCountryItem and so need CountryListOf.
    return {Country<C>(), BeforeTax<C>(BeforeTaxHint), ForeignTax<C>(), Chargeable<C>(), Claim<C>(), Deductions<C>()};
}

// ---- 6500

const TItemGridConfig kSavings = CountryGrid<TForeignSaving>(
    [](TTaxDocument& D) -> TForeignSavingsList& { return D.Income.Foreign.ForeignSavingsList; });
// Differs from the savings grid only in the list it reaches, so a change to CountryGrid alters
// both, and the benefits grid of screen 6800 as well.
const TItemGridConfig kDividends = CountryGrid<TForeignDividend>(
    [](TTaxDocument& D) -> TForeignDividendList& { return D.Income.Foreign.ForeignDividendList; });
// Its columns are bound to TForeignRemittanceDividend itself, so the list comes from GridListOf
// with no change of root.
const TItemGridConfig kRemittance{
    .Columns = RemittanceColumns<TForeignRemittanceDividend>("Enter amount of dividends before any tax deduction"),
    .List = GridListOf([](TTaxDocument& D) -> TForeignRemittanceDividendList& {
        return D.Income.Foreign.ForeignRemittanceDividendList;
    })};

// ---- 6700

const TItemGridConfig kTrustIncome{
    .Columns = RemittanceColumns<TForeignCountryItem>(),
    .List = CountryListOf<TForeignTrustIncome>(
        [](TTaxDocument& D) -> TForeignTrustIncomeList& { return D.Income.Foreign.ForeignTrustIncomeList; })};
// Has the same columns as the trust dividends above but a separate list, so rows entered in one
// grid do not appear in the other.
const TItemGridConfig kTrustOtherIncome{
    .Columns = RemittanceColumns<TForeignCountryItem>(),
    .List = CountryListOf<TForeignTrustOtherIncome>([](TTaxDocument& D) -> TForeignTrustOtherIncomeList& {
        return D.Income.Foreign.ForeignTrustOtherIncomeList;
    })};

// ---- 6800

TItemGridConfig PensionGrid() {
    using C = TForeignCountryItem;
    // The seven country columns with the UK tax put in after the amount before tax. The order
    // matters to TaxTaken below, which names columns by position counted from 0: country 0,
    // unremittable 1, before tax 2, UK tax 3. A column added before these would shift both
    // numbers.
    return {.Columns = {Country<C>("Enter the country in which the pension/annuity arises"), Unremittable<C>(),
                        BeforeTax<C>("Enter amount of income before UK or foreign tax"),
                        Col("UK tax", 95, TColumnKind::Amount, F<&C::UKTax>,
                            "Enter amount of any UK tax deducted before you received the income"),
                        ForeignTax<C>(), Chargeable<C>(), Claim<C>(), Deductions<C>()},
            .List = CountryListOf<TForeignOtherIncomePension>([](TTaxDocument& D) -> TForeignOtherIncomePensionList& {
                return D.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList;
            }),
            .TaxTaken = {.Tax = 3, .Gross = 2, .Income = "pension before tax"}};
}
const TItemGridConfig kPensions = PensionGrid();
// The benefits lie inside ForeignOtherIncome, but their items still derive from
// TForeignCountryItem, so the common grid fits and only the country's hint is changed.
const TItemGridConfig kBenefits = CountryGrid<TForeignOtherIncomeSSBenefit>(
    [](TTaxDocument& D) -> TForeignOtherIncomeSSBenefitList& {
        return D.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList;
    },
    "Enter the country in which the benefit arises");
// Written out in full because the policies have no country columns and need question numbers. The
// number of years is a whole number with limits of 0 and 127, so 20 fits and 128 does not.
const TItemGridConfig kLifeInsurance{
    .Columns = {{.Heading = "Policy", .Width = 220, .Kind = TColumnKind::Text,
                 .Field = F<&TForeignOtherIncomeLifeIns::Policy>, .Hint = "Enter name/reference for this policy",
                 .LongHint = "Enter name/reference for this policy"},
                {.Heading = "Amount of gain", .Width = 120, .Kind = TColumnKind::Amount,
                 .Field = F<&TForeignOtherIncomeLifeIns::AmountOfGain>,
                 .Hint = "Enter amount of taxable gain actually received", .Question = "Q6.8"},
                {.Heading = "Tax treated as paid", .Width = 120, .Kind = TColumnKind::Amount,
                 .Field = F<&TForeignOtherIncomeLifeIns::NotionalTax>, .Hint = "Enter any notional tax on the policy",
                 .Question = "Q6.7"},
                {.Heading = "No. of years", .Width = 90, .Kind = TColumnKind::SmallInteger,
                 .Field = F<&TForeignOtherIncomeLifeIns::NumberOfYears>,
                 .Hint = "Enter complete number of years you held this policy", .Question = "Q6.6", .Lo = "0",
                 .Hi = "127"}},
    .List = GridListOf([](TTaxDocument& D) -> TForeignOtherIncomeLifeInsList& {
        return D.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList;
    })};

// ---- 6900

const TItemGridConfig kTaxCredits{
    .Columns = {Country<TForeignTaxCredit>(), ForeignTax<TForeignTaxCredit>(), Chargeable<TForeignTaxCredit>(),
                Claim<TForeignTaxCredit>(), Deductions<TForeignTaxCredit>()},
    .List = GridListOf([](TTaxDocument& D) -> TForeignTaxCreditList& { return D.Income.Foreign.ForeignTaxCreditList; })};

using CG = TForeignTaxCreditCG;
// Columns are counted from 0, so the Row.at(2) in Keep is the gain under foreign rules. A row with
// a UK gain of 500 and a foreign gain of 0 is not kept, and Needs gives the words for what such a
// row lacks. Moving a column before the third means changing that index. The two periods are text
// columns, not amounts.
const TItemGridConfig kTaxCreditsCG{
    .Columns = {Col("Amount of gain under UK rules", 130, TColumnKind::Amount, F<&CG::AmountOfGainUK>,
                    "Enter the gain calculated using UK rules"),
                Col("Period over which UK gain accrued", 150, TColumnKind::Text, F<&CG::PeriodUKAccrued>,
                    "Enter number of days over which, under UK rules, the gain is regarded as accruing"),
                Col("Amount of gain under foreign rules", 130, TColumnKind::Amount, F<&CG::AmountOfGainForeign>,
                    "Enter the gain calculated using foreign rules"),
                Col("Period over which foreign gain accrued", 150, TColumnKind::Text, F<&CG::PeriodForeignAccrued>,
                    "Enter number of days over which, under foreign rules, the gain is regarded as accruing"),
                ForeignTax<CG>(), Claim<CG>(),
                Col("Amount of tax credit relief", 120, TColumnKind::Amount, F<&CG::AmountTaxCreditRelief>,
                    "Enter amount of tax credit relief claimed - press F1 for Help")},
    .List = GridListOf([](TTaxDocument& D) -> TForeignTaxCreditCGList& { return D.Income.Foreign.ForeignTaxCreditCGList; }),
    // A gain is listed by its amount under the foreign rules.
    .Keep = [](const TGridRowCells& Row) { return Row.at(2).Number != 0; },
    .Needs = "an amount under \"Amount of gain under foreign rules\""};

// ---- 6700's own boxes

const TFieldRow kTrustRows[] = {
    {.Control = "ovcnOffshoreIncome", .Kind = TControlKind::Numeric,
     .Field = F<&TForeign::ForeignOtherIncome, &TForeignOtherIncome::OffshoreFunds>,
     .Hint = "Enter the total amount of any other overseas income or gains taxable as your income - press F1 for Help",
     .Question = "Q6.5",
     .Label = "Disposals of offshore funds, income/benefits relating to non-resident trusts or companies abroad"},
    {.Control = "vcbOmittedIncome", .Kind = TControlKind::Check,
     .Field = F<&TForeign::ForeignOtherIncome, &TForeignOtherIncome::OmittedIncome>,
     .Hint = "Click if income is omitted above because you are not in breach of anti-avoidance rules",
     .Question = "Q6.5A",
     .Label = "Click here if you have omitted income/benefits relating to offshore funds, non-resident trusts or "
              "companies abroad"},
};

// ---- 6600

TForeignProperty* CurrentProperty(TTaxDocument& D) { return D.Income.Foreign.ForeignPropertyList.Current(); }

// The headings of the two groups in the property table. The rows of a group stand next to each
// other and use the same constant.
constexpr const char* kExpenses = "EXPENSES";
constexpr const char* kAdjustments = "TAX ADJUSTMENTS";
// The pound sign is written as its two UTF-8 bytes. The string is broken after them because a
// hexadecimal escape takes in each hex digit that follows: joined up, the 15 of 15,000 would be
// read as part of the escape.
constexpr const char* kExpenseHint =
    "Enter total expenses in this category (leave blank if total annual property income is under \xC2\xA3" "15,000)";

// Takes a single member, since the values on the property screen lie directly in TForeignProperty.
template <auto M>
constexpr TFieldAccess P = Field<M>();

// The property's name has no row because it is the selector's key. A check box marked Beside goes
// with the row just before it: claim relief with unremittable income, and the remittance basis
// with chargeable premiums. Keep those pairs together when rows are moved. The names of the rents
// and UK tax rows are repeated in the constructor's tax check.
const TFieldRow kPropertyRows[] = {
    {.Control = "edForPropCountry", .Kind = TControlKind::Edit, .Field = P<&TForeignProperty::Country>,
     .Hint = "Enter the country where the property is situated", .Label = "Country", .Cut255 = true},
    {.Control = "moForPropAddress", .Kind = TControlKind::Memo, .Field = P<&TForeignProperty::Address>,
     .Hint = "Enter the address of the property", .Label = "Address"},
    {.Control = "edPostcode", .Kind = TControlKind::Edit, .Field = P<&TForeignProperty::Postcode>,
     .Hint = "Enter the postcode for this property", .Label = "Postcode"},
    {.Control = "vcbForPropUnremittable", .Kind = TControlKind::Check, .Field = P<&TForeignProperty::Unremittable>,
     .Hint = "Click here if you have been prevented from transferring income to the UK", .Question = "Q6.11B",
     .Label = "Unremittable income"},
    {.Control = "vcbForPropClaimRelief", .Kind = TControlKind::Check, .Field = P<&TForeignProperty::ClaimingRelief>,
     .Hint = "Tick here If you want to claim tax credit relief (see Help)", .Label = "Claiming tax credit relief",
     .Beside = true},
    {.Control = "vcbChargeablePremium", .Kind = TControlKind::Check, .Field = P<&TForeignProperty::ChargeablePremium>,
     .Hint = "Click here if you receive chargeable premiums and enter amount under 'total rents'",
     .Label = "Chargeable premiums"},
    {.Control = "vcbTaxedOnRemittanceBasis", .Kind = TControlKind::Check,
     .Field = P<&TForeignProperty::TaxedOnRemittanceBasis>,
     .Hint = "Click here if the income from this property is taxed on the remittance basis (press F1 for Help)",
     .Label = "Taxed on remittance basis", .Beside = true},
    {.Control = "ovcnForPropTotalRents", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::TotalRentsEtAlia>,
     .Hint = "Rent and other income from this property", .Question = "Q6.11",
     .Label = "Total rents and other receipts"},
    {.Control = "cbIncludesIncomeFromMultipleProperties", .Kind = TControlKind::Check,
     .Field = P<&TForeignProperty::IncludesIncomeFromMultipleProperties>,
     .Hint = "Click here if the 'total rents' above include income from more than one property (press F1 for Help)",
     .Question = "Q6.11A", .Label = "Includes income from more than one property"},
    {.Control = "ovcnForPropUKTax", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::UKTax>,
     .Hint = "Enter amount of any UK tax deducted before you received it", .Label = "UK tax"},
    {.Control = "ovcnForPropForeignTax", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::ForeignTax>,
     .Hint = "Enter amount of foreign tax already paid on this income", .Question = "Q6.32", .Label = "Foreign tax"},
    {.Control = "ovcnForPropChargeableAmount", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::ChargeableAmount>, .Hint = "Enter taxable amount if necessary - press F1 for Help",
     .Label = "Amount chargeable"},
    {.Control = "ovcnForPropRentRates", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::RentRates>,
     .Hint = kExpenseHint, .Question = "Q6.12", .Label = "Rent, rates, insurance", .Group = kExpenses},
    {.Control = "ovcnForPropRepairs", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::Repairs>,
     .Hint = kExpenseHint, .Question = "Q6.13", .Label = "Repairs, maintenance, renewals", .Group = kExpenses},
    {.Control = "ovcnForPropFinanceCharges", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::FinanceCharges>, .Hint = kExpenseHint, .Question = "Q6.14",
     .Label = "Finance charges", .Group = kExpenses},
    {.Control = "ovcnForPropLegalCosts", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::LegalCosts>,
     .Hint = kExpenseHint, .Question = "Q6.15", .Label = "Legal/professional costs", .Group = kExpenses},
    {.Control = "ovcnForPropCostServices", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::ServicesCosts>, .Hint = kExpenseHint, .Question = "Q6.16",
     .Label = "Costs of services", .Group = kExpenses},
    {.Control = "ovcnForPropOtherExpenses", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::OtherExpenses>, .Hint = kExpenseHint, .Question = "Q6.17",
     .Label = "Other expenses", .Group = kExpenses},
    {.Control = "ovcnForPropPrivateUse", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::PrivateUse>,
     .Hint = "If any expenses include sums for your own private use enter this amount here", .Question = "Q6.20",
     .Label = "Private use proportions", .Group = kAdjustments},
    {.Control = "ovcnForPropBalancingCharges", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::BalancingCharges>,
     .Hint = "Enter the total amount of balancing charges for this property", .Question = "Q6.21",
     .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnForPropDeductions", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::RelevantDeductions>,
     .Hint = "Enter amount of any 'reliefs' claimed elsewhere relating to this income", .Label = "Relevant deductions",
     .Group = kAdjustments},
    {.Control = "ovcnForPropCapitalAllowances", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::CapitalAllowances>,
     .Hint = "Enter the total amount of capital allowances for this property", .Question = "Q6.23",
     .Label = "Capital allowances", .Group = kAdjustments},
    {.Control = "ovcnForPropWearTear", .Kind = TControlKind::Numeric, .Field = P<&TForeignProperty::WearAndTear>,
     .Hint = "Enter the total amount you are claiming as wear and tear for 2001-02", .Question = "Q6.24",
     .Label = "10% wear and tear", .Group = kAdjustments},
    {.Control = "ovcnForPropLossesBroughtForward", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::LossesBroughtForward>,
     .Hint = "Enter any unused losses which you made in previous years on overseas properties", .Question = "Q6.29",
     .Label = "Losses brought forward", .Group = kAdjustments},
    {.Control = "ovcnCurrentYearLosses", .Kind = TControlKind::Numeric,
     .Field = P<&TForeignProperty::CurrentYearLosses>,
     .Hint = "Enter any losses made on another foreign property in 2001-02 which you want to set against profits on "
             "this property",
     .Label = "Current year losses", .Group = kAdjustments},
};

// Gives the selector the property list, with PropertyName as the key, cut at 255 characters. The
// document is held by pointer and must outlive the result.
TRecordList PropertyRecords(TTaxDocument* Doc) {
    // The additional information is one text for the whole property section, not one for each
    // property as with the jobs. It is therefore there even when no property has been entered, and
    // no test for a current one is needed.
    return RecordListOf([Doc] { return &Doc->Income.Foreign.ForeignPropertyList; }, &TForeignProperty::PropertyName,
                        255, [Doc]() -> TStringList* { return &Doc->Income.Foreign.AddInfoForeignProperty; });
}

// The record list is given as a function, so this constant can be built before any document
// exists. The values stand in the order of the members of TRecordScreenInfo, and the true makes
// the selector able to rename a property.
const TRecordScreenInfo kPropertySelector{
    PropertyRecords, "cbForProperty", "Property", true, "property", "name",
    "This will delete all information for this property - are you sure you want to delete it?"};

// Shared by the grid screens and the property screen. The bar parts two texts that differ only in
// the question number at the start of the second.
constexpr const char* kAddInfoHint =
    "Click to type in additional information to go on your tax return|Q6.39  Click to type in additional "
    "information to go on your tax return";

}  // namespace

// A screen made only of grids has no rows, so its table is given an empty span. It still names the
// foreign section as its block.
const TFieldTable TfFISavings::Table(ForeignOf, std::span<const TFieldRow>{});
// The only grid screen that also has rows, for the offshore income and the omitted income box.
// Their paths start at TForeign, which is what ForeignOf returns.
const TFieldTable TfForeignTrusts::Table(ForeignOf, kTrustRows);
const TFieldTable TfFIOther::Table(ForeignOf, std::span<const TFieldRow>{});
const TFieldTable TfFIElsewhere::Table(ForeignOf, std::span<const TFieldRow>{});
// Takes its block from the property list's current item, so the rows show another property when
// the selection moves. The other four tables keep the one foreign section.
const TFieldTable TfFIProperty::Table(CurrentProperty, kPropertyRows);

// The entries point to the grid configurations and do not copy them. This works because those are
// constants of the file and last as long as the program; a local configuration could not be used
// here.
const std::vector<TScreenGrid> TfFISavings::Grids = {
    {"INTEREST AND OTHER SAVINGS INCOME", &kSavings, "gridForeignSavings"},
    {"DIVIDENDS", &kDividends, "gridForeignDividends"},
    {"DIVIDENDS, INTEREST AND OTHER SAVINGS INCOME TAXABLE ON REMITTANCE BASIS", &kRemittance,
     "gridForeignRemittanceDividends"},
};
const std::vector<TScreenGrid> TfForeignTrusts::Grids = {
    {"DIVIDENDS RECEIVED BY OVERSEAS TRUST/COMPANY", &kTrustIncome, "gridForeignTrustIncome"},
    {"OTHER INCOME RECEIVED BY OVERSEAS TRUST/COMPANY", &kTrustOtherIncome, "gridForeignTrustOtherIncome"},
};
const std::vector<TScreenGrid> TfFIOther::Grids = {
    {"PENSIONS", &kPensions, "gridForeignPensions"},
    {"SOCIAL SECURITY BENEFITS", &kBenefits, "gridForeignBenefits"},
    {"FOREIGN LIFE INSURANCE", &kLifeInsurance, "gridFOLifeInsurance"},
};
// These grids claim relief on income or gains and do not enter new income. That is why the first
// has no column for the amount before tax, and the second compares the gain under the two sets of
// rules.
const std::vector<TScreenGrid> TfFIElsewhere::Grids = {
    {"TAX CREDIT RELIEF FOR OTHER FOREIGN INCOME ALREADY ENTERED ELSEWHERE IN BRENMOR", &kTaxCredits,
     "gridForeignTaxCredits"},
    {"TAX CREDIT RELIEF FOR FOREIGN CAPITAL GAINS", &kTaxCreditsCG, "gridForeignTaxCreditsCG"},
};

// The base class of the four grid screens. It adds the additional information button, so the
// derived classes have only to name their own table and grids.
TfForeignGridScreen::TfForeignGridScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                                         const std::vector<TScreenGrid>& Grids)
    : TfGridScreen(Host, Panel, Table, Grids) {
    vrAddInfo = NewButton("vrAddInfo", 3, kAddInfoHint);
    // Puts the button after the fields that the base constructor has laid out, so this line has to
    // follow the button's creation.
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfForeignGridScreen::vbAddInfoClick);
}

// Opens the text of the foreign section as a whole. The four grid screens edit this same text, so
// what is typed on one is found on the others. The property screen's text, AddInfoForeignProperty,
// is separate.
void TfForeignGridScreen::vbAddInfoClick() { EditAdditionalInformation(Host(), Document->Income.Foreign.AddInfo); }

// Table and Grids are this class's own static members here, not those of the base. The three
// constructors below work in the same way, each with its own pair.
TfFISavings::TfFISavings(IDocumentHost& Host, QWidget* Panel) : TfForeignGridScreen(Host, Panel, Table, Grids) {}
TfForeignTrusts::TfForeignTrusts(IDocumentHost& Host, QWidget* Panel)
    : TfForeignGridScreen(Host, Panel, Table, Grids) {}
TfFIOther::TfFIOther(IDocumentHost& Host, QWidget* Panel) : TfForeignGridScreen(Host, Panel, Table, Grids) {}
TfFIElsewhere::TfFIElsewhere(IDocumentHost& Host, QWidget* Panel) : TfForeignGridScreen(Host, Panel, Table, Grids) {}

// Not a grid screen: it shows one property at a time, chosen in the selector, and so takes its
// buttons from AddRecordButtons instead of inheriting the one above.
TfFIProperty::TfFIProperty(IDocumentHost& Host, QWidget* Panel)
    : TfRecordScreen(Host, Panel, Table, kPropertySelector) {
    AddRecordButtons("vrAddProperty", "vrDeleteProperty", "vrAddInfo",
                     "Click here to enter details of another property (press F1 for Help)|Click here to enter details "
                     "of another property (press F1 for Help)",
                     "Click here to delete ALL details for this property|Click here to delete ALL details for this "
                     "property",
                     kAddInfoHint);
    // Checks the UK tax against the rents alone. The foreign tax is left out of the check, and
    // MayExceed is not set.
    WatchTaxTaken({.Tax = {"ovcnForPropUKTax"}, .Gross = {"ovcnForPropTotalRents"}, .Income = "rents"});
}

// Adds the screens in rising order of number. The property screen passes null for its grids
// because it has none.
void AddForeignScreens(std::vector<TTableScreenInfo>& Screens) {
    // Info is taken by value, so the grids are filled in on a copy before it joins the list. Only
    // the address of the grid list is stored; it stays valid because the lists are static members.
    auto add = [&Screens](TTableScreenInfo Info, const std::vector<TScreenGrid>* Grids) {
        Info.Grids = Grids;
        Screens.push_back(Info);
    };
    add(TableScreenInfo<TfFISavings>(6500, "TfFISavings", TfFISavings::Table), &TfFISavings::Grids);
    add(TableScreenInfo<TfFIProperty>(6600, "TfFIProperty", TfFIProperty::Table), nullptr);
    add(TableScreenInfo<TfForeignTrusts>(6700, "TfForeignTrusts", TfForeignTrusts::Table), &TfForeignTrusts::Grids);
    add(TableScreenInfo<TfFIOther>(6800, "TfFIOther", TfFIOther::Table), &TfFIOther::Grids);
    add(TableScreenInfo<TfFIElsewhere>(6900, "TfFIElsewhere", TfFIElsewhere::Table), &TfFIElsewhere::Grids);
}

// Joins the two groups into one call for the catalogue. The savings screens are added first and so
// come before the foreign ones in the list.
void AddSavingsAndForeignScreens(std::vector<TTableScreenInfo>& Screens) {
    AddSavingsScreens(Screens);
    AddForeignScreens(Screens);
}
