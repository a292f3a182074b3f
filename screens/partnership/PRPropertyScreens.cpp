/*
 * Describes four partnership income screens as data: UK furnished holiday lettings, other UK
 * property, foreign income without UK tax, and foreign property. Rows tie controls to document
 * fields, and each table adds the function that finds the record to edit. The two UK screens work
 * on one shared record, the foreign income screen on the foreign section with two grids above its
 * single fields' table, and the last on the current entry of a property list. The constructors
 * pass these descriptions to the framework bases and add only buttons and one tax check; the
 * closing function registers the screens.
 */
#include "screens/partnership/PRPropertyScreens.h"

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Takes the member pointer as a template argument, so each row's field is checked by the compiler,
// unlike its control name, which is only a string.
template <auto... M>
constexpr TFieldAccess F = Field<M...>();

// Serves both the furnished holiday and the other property tables. Their income and expense fields
// are separate, but both bind the same ReturnPeriodBegins and ReturnPeriodEnds, so a date stored
// from one screen is the date the other one reads.
TPartnershipProperty* PropertyOf(TTaxDocument& D) { return &D.Partnership.PartnershipProperty; }
TPForeign* ForeignOf(TTaxDocument& D) { return &D.Partnership.Foreign; }
// Asks the list for its current entry on each call. A pointer kept from an earlier call could
// belong to a property that is no longer the chosen one, so callers should come back here for it.
TPForeignProperty* CurrentProperty(TTaxDocument& D) {
    return D.Partnership.Foreign.PartnershipForeignPropertyList.Current();
}

// The two period labels read as one sentence, "Return period begins ... and ends ...", and all
// four tables use them. A change of wording here therefore shows on every screen of this group.
constexpr const char* kBegins = "Return period begins ";
constexpr const char* kEnds = "and ends ";
constexpr const char* kBeginsHint = "Enter the date the partnership's return period for this income begins";
constexpr const char* kEndsHint = "Enter the date the partnership's return period for this income ends";
constexpr const char* kAdjustments = "TAX ADJUSTMENTS";
// The bytes C2 A3 are the pound sign in UTF-8. The literal is broken after them because a hex
// escape takes in every hex digit that follows: written in one piece, \xA3 and 15,000 would be
// read as the single escape \xA315, which does not fit in a char. Keep the break wherever a digit
// or a letter from A to F comes next.
constexpr const char* kSpent =
    "Enter the partnership's total expenses of this kind (leave blank if its annual income is under \xC2\xA3"
    "15,000)";
// Counterpart of the hint above: the single total is for income under the limit, the separate
// expense boxes for income at or over it. Both hints state the figure, as do the group headings
// and the labels of the total boxes, so a new limit has to be changed in all of them.
constexpr const char* kTotalExpensesHint =
    "If the partnership's rental income is under \xC2\xA3" "15,000 a year, enter its total allowable expenses here";
constexpr const char* kPrivateUseHint = "Enter the part of the expenses above that is for private use";
constexpr const char* kBalancingHint = "Enter the total balancing charges on the sale or ending of use of assets";
constexpr const char* kCapitalHint = "Enter the total capital allowances the partnership claims";

// ---- 13100

using PP = TPartnershipProperty;
// Heading shared by the six separate expense rows, Q1.4 to Q1.9. The single total, Q1.10, stays
// outside the group because it is the alternative to them.
constexpr const char* kFHExpenses = "EXPENSES IF ANNUAL INCOME IS \xC2\xA3" "15,000 p.a. OR MORE";

// The rows are not in question order: Q1.10, the single total, stands before Q1.4 to Q1.9. Several
// control names, such as ovcnExpTotal and ovcnAdjPrivateUse, appear again in the table of screen
// 13200 but are bound there to other fields, here FHTotal and there OPTotal. When copying a row
// between the two tables, change the field's prefix too, since both belong to the same struct and
// the compiler would accept the wrong one.
const TFieldRow kFurnHolRows[] = {
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = F<&PP::ReturnPeriodBegins>,
     .Hint = kBeginsHint, .Question = "Q1.1", .Label = kBegins},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&PP::ReturnPeriodEnds>,
     .Hint = kEndsHint, .Question = "Q1.2", .Label = kEnds},
    {.Control = "ovcnTotIncFurnHol", .Kind = TControlKind::Numeric, .Field = F<&PP::FHIncome>,
     .Hint = "Enter the partnership's total income from furnished holiday lettings in the UK", .Question = "Q1.3",
     .Label = "Total income from furnished holiday lettings"},
    {.Control = "ovcnExpTotal", .Kind = TControlKind::Numeric, .Field = F<&PP::FHTotal>, .Hint = kTotalExpensesHint,
     .Question = "Q1.10", .Label = "Expenses if rental income is below \xC2\xA3" "15,000 p.a."},
    {.Control = "ovcnExpRentRates", .Kind = TControlKind::Numeric, .Field = F<&PP::FHRentRates>, .Hint = kSpent,
     .Question = "Q1.4", .Label = "Rent, rates, insurance, ground rents etc", .Group = kFHExpenses},
    {.Control = "ovcnExpRepairs", .Kind = TControlKind::Numeric, .Field = F<&PP::FHRepairs>, .Hint = kSpent,
     .Question = "Q1.5", .Label = "Repairs, maintenance and renewals", .Group = kFHExpenses},
    {.Control = "ovcnExpFinance", .Kind = TControlKind::Numeric, .Field = F<&PP::FHFinanceCharges>, .Hint = kSpent,
     .Question = "Q1.6", .Label = "Finance charges, including interest", .Group = kFHExpenses},
    {.Control = "ovcnExpLegal", .Kind = TControlKind::Numeric, .Field = F<&PP::FHLegalCosts>, .Hint = kSpent,
     .Question = "Q1.7", .Label = "Legal and professional costs", .Group = kFHExpenses},
    {.Control = "ovcnExpCostOfServices", .Kind = TControlKind::Numeric, .Field = F<&PP::FHServicesCosts>,
     .Hint = kSpent, .Question = "Q1.8", .Label = "Cost of services provided (inc. wages)", .Group = kFHExpenses},
    {.Control = "ovcnExpOtherExpenses", .Kind = TControlKind::Numeric, .Field = F<&PP::FHOtherExpenses>,
     .Hint = kSpent, .Question = "Q1.9", .Label = "Other expenses", .Group = kFHExpenses},
    {.Control = "ovcnAdjPrivateUse", .Kind = TControlKind::Numeric, .Field = F<&PP::FHPrivateUse>,
     .Hint = kPrivateUseHint, .Question = "Q1.12", .Label = "Private use", .Group = kAdjustments},
    {.Control = "ovcnAdjBalCharges", .Kind = TControlKind::Numeric, .Field = F<&PP::FHBalancingCharges>,
     .Hint = kBalancingHint, .Question = "Q1.13", .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnAdjCapAllows", .Kind = TControlKind::Numeric, .Field = F<&PP::FHCapitalAllowances>,
     .Hint = kCapitalHint, .Question = "Q1.15", .Label = "Capital allowances", .Group = kAdjustments},
};

// ---- 13200

constexpr const char* kOPExpenses = "EXPENSES IF YOUR RENTAL INCOME IS \xC2\xA3" "15,000 p.a. OR MORE";

// As in the table above, the single total (Q1.29) comes before the separate expenses (Q1.23 to
// Q1.28), and Q1.20 follows Q1.21A. The constructor of TfPRPropOther refers to ovcnTaxDeducted,
// ovcnOpIncome, ovcnChargeablePremiums and ovcnReversePremiums by name, so renaming one of these
// means changing it there as well. The wear and tear row takes an amount typed by the user;
// nothing in the table works out the 10%.
const TFieldRow kOtherRows[] = {
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = F<&PP::ReturnPeriodBegins>,
     .Hint = kBeginsHint, .Question = "Q1.1", .Label = kBegins},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&PP::ReturnPeriodEnds>,
     .Hint = kEndsHint, .Question = "Q1.2", .Label = kEnds},
    {.Control = "ovcnOpIncome", .Kind = TControlKind::Numeric, .Field = F<&PP::OPIncome>,
     .Hint = "Enter the partnership's rents and other income from UK land and property", .Question = "Q1.19",
     .Label = "Rents and other property income"},
    {.Control = "ovcnChargeablePremiums", .Kind = TControlKind::Numeric, .Field = F<&PP::OPChargeablePremiums>,
     .Hint = "Enter the taxable part of premiums received for the grant of a lease", .Question = "Q1.21",
     .Label = "Chargeable premiums"},
    {.Control = "ovcnReversePremiums", .Kind = TControlKind::Numeric, .Field = F<&PP::OPReversePremiums>,
     .Hint = "Enter any reverse premiums received as an inducement to take a lease", .Question = "Q1.21A",
     .Label = "Reverse premiums"},
    {.Control = "ovcnTaxDeducted", .Kind = TControlKind::Numeric, .Field = F<&PP::OPTaxDeducted>,
     .Hint = "Enter any tax taken off the rents before the partnership received them", .Question = "Q1.20",
     .Label = "Tax deducted"},
    {.Control = "ovcnExpTotal", .Kind = TControlKind::Numeric, .Field = F<&PP::OPTotal>, .Hint = kTotalExpensesHint,
     .Question = "Q1.29", .Label = "Expenses if rental income is below \xC2\xA3" "15,000 p.a."},
    {.Control = "ovcnExpRentRates", .Kind = TControlKind::Numeric, .Field = F<&PP::OPRentRates>, .Hint = kSpent,
     .Question = "Q1.23", .Label = "Rents, rates, insurance, ground rents", .Group = kOPExpenses},
    {.Control = "ovcnExpRepairs", .Kind = TControlKind::Numeric, .Field = F<&PP::OPRepairs>, .Hint = kSpent,
     .Question = "Q1.24", .Label = "Repairs, maintenance, renewals", .Group = kOPExpenses},
    {.Control = "ovcnExpFinance", .Kind = TControlKind::Numeric, .Field = F<&PP::OPFinanceCharges>, .Hint = kSpent,
     .Question = "Q1.25", .Label = "Finance charges including interest", .Group = kOPExpenses},
    {.Control = "ovcnExpLegal", .Kind = TControlKind::Numeric, .Field = F<&PP::OPLegalCosts>, .Hint = kSpent,
     .Question = "Q1.26", .Label = "Legal and professional costs", .Group = kOPExpenses},
    {.Control = "ovcnExpServices", .Kind = TControlKind::Numeric, .Field = F<&PP::OPServicesCosts>, .Hint = kSpent,
     .Question = "Q1.27", .Label = "Costs of services provided", .Group = kOPExpenses},
    {.Control = "ovcnExpOther", .Kind = TControlKind::Numeric, .Field = F<&PP::OPOtherExpenses>, .Hint = kSpent,
     .Question = "Q1.28", .Label = "Other expenses", .Group = kOPExpenses},
    {.Control = "ovcnAdjPrivateUse", .Kind = TControlKind::Numeric, .Field = F<&PP::OPPrivateUse>,
     .Hint = kPrivateUseHint, .Question = "Q1.31", .Label = "Private use", .Group = kAdjustments},
    {.Control = "ovcnAdjBalCharges", .Kind = TControlKind::Numeric, .Field = F<&PP::OPBalancingCharges>,
     .Hint = kBalancingHint, .Question = "Q1.32", .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnAdjCapAllows", .Kind = TControlKind::Numeric, .Field = F<&PP::OPCapitalAllowances>,
     .Hint = kCapitalHint, .Question = "Q1.34", .Label = "Capital allowances", .Group = kAdjustments},
    {.Control = "cbAllowancesCoverFlatsOverShops", .Kind = TControlKind::Check,
     .Field = F<&PP::OPAllowancesCoverFlatsOverShops>,
     .Hint = "Tick if the capital allowances above include allowances for flats over shops", .Question = "Q1.34A",
     .Label = "Click here if capital allowances cover flats over shops", .Group = kAdjustments},
    {.Control = "ovcnAdjWearAndTear", .Kind = TControlKind::Numeric, .Field = F<&PP::OPWearAndTear>,
     .Hint = "Enter the 10% wear and tear allowance claimed for furnished lettings", .Question = "Q1.35",
     .Label = "10% wear and tear", .Group = kAdjustments},
};

// ---- 13400

TItemColumn Col(const char* Heading, int Width, TColumnKind Kind, TFieldAccess Field, const char* Hint,
                const char* Help = nullptr) {
    // One text serves as both the short and the long hint. Help is left null unless the caller
    // gives a longer explanation; of the grid columns below only "Unremittable?" does so.
    return {.Heading = Heading, .Width = Width, .Kind = Kind, .Field = Field, .Hint = Hint, .LongHint = Hint,
            .Help = Help};
}

using NT = TPForeignIncomeNoTax;

// Builds the same four columns for either list, so the interest and dividend grids cannot drift
// apart. Reach is a plain function pointer, which means the lambdas passed below may not capture
// anything; they get the document as an argument instead. The list is thus found from whichever
// document is passed in, and these configurations can exist before a document is opened.
TItemGridConfig NoTaxGrid(TPForeignIncomeNoTaxList& (*Reach)(TTaxDocument&), const char* ForeignTaxHeading) {
    // The columns appear in the order given here, and their widths add up to 160 + 90 + 120 + 110
    // = 480. All of them bind members of one income line, so a new column needs a field there
    // first.
    return {.Columns = {Col("Country", 160, TColumnKind::Text, F<&NT::Country>,
                            "Enter the country in which the income arises"),
                        Col("Unremittable?", 90, TColumnKind::Tick, F<&NT::Unremittable>,
                            "Tick if the partnership was prevented from bringing this income to the UK",
                            "Tick if the partnership could not bring this income into the UK (for example because "
                            "of the other country's laws or a shortage of foreign currency)"),
                        Col("Amount before tax", 120, TColumnKind::Amount, F<&NT::AmountBeforeTax>,
                            "Enter the amount of the income before any foreign tax was taken off"),
                        Col(ForeignTaxHeading, 110, TColumnKind::Amount, F<&NT::ForeignTax>,
                            "Enter the foreign tax paid on this income")},
            .List = GridListOf(Reach)};
}

// The two configurations differ in the list they reach and in the spelling of the last heading,
// "Foreign tax" here and "Foreign Tax" for dividends. The explicit return type matters: without it
// the lambda would return a copy and would not convert to the pointer type NoTaxGrid expects.
const TItemGridConfig kNoTaxInterest = NoTaxGrid(
    [](TTaxDocument& D) -> TPForeignIncomeNoTaxList& { return D.Partnership.Foreign.NoUKTaxInterestList; },
    "Foreign tax");
const TItemGridConfig kNoTaxDividends = NoTaxGrid(
    [](TTaxDocument& D) -> TPForeignIncomeNoTaxList& { return D.Partnership.Foreign.NoUKTaxDividendsList; },
    "Foreign Tax");

using PF = TPForeign;
// Groups the three premium rows, whose labels "Country", "Amount before tax" and "Foreign tax"
// repeat grid headings and would be unclear without it.
constexpr const char* kPremiums = "CHARGEABLE PREMIUMS";

// These are the single values of the foreign section, next to the repeating lines held in the
// grids. The premiums have one country and one pair of amounts for the whole return, not a list.
// The period dates belong to the foreign section itself and are separate from those of the UK
// property record and of each foreign property.
const TFieldRow kNoTaxRows[] = {
    {.Control = "edCPCountry", .Kind = TControlKind::Edit, .Field = F<&PF::ChargeablePremiumsCountry>,
     .Hint = "Enter the country of the land on which chargeable premiums were received", .Label = "Country",
     .Group = kPremiums},
    {.Control = "ovcnCPAmountBeforeTax", .Kind = TControlKind::Numeric,
     .Field = F<&PF::ChargeablePremiumsAmountBeforeTax>,
     .Hint = "Enter the chargeable premiums before any foreign tax was taken off", .Label = "Amount before tax",
     .Group = kPremiums},
    {.Control = "ovcnCPForeignTax", .Kind = TControlKind::Numeric, .Field = F<&PF::ChargeablePremiumsForeignTax>,
     .Hint = "Enter the foreign tax paid on the chargeable premiums", .Label = "Foreign tax", .Group = kPremiums},
    {.Control = "ovcnDisposalOfOffshoreFunds", .Kind = TControlKind::Numeric, .Field = F<&PF::DisposalOfOffshoreFunds>,
     .Hint = "Enter the gains on disposals of holdings in offshore funds", .Question = "Q2.9",
     .Label = "Disposal of offshore funds"},
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = F<&PF::ReturnPeriodBegins>,
     .Hint = kBeginsHint, .Question = "Q2.4", .Label = kBegins},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&PF::ReturnPeriodEnds>,
     .Hint = kEndsHint, .Question = "Q2.5", .Label = kEnds},
};

// Two texts separated by a bar; only the second carries the question number. The button on the
// foreign property screen quotes the same Q2.35 but opens different notes.
constexpr const char* kForeignAddInfoHint =
    "Click to type in additional information about the foreign income|Q2.35  Click to type in additional "
    "information about the foreign income";

// ---- 13500

using FP = TPForeignProperty;
// Covers Q2.12 to Q2.17. Unlike the UK tables, this one has no row for a single total.
constexpr const char* kExpenses = "EXPENSES";

// Every field is stored per property, including the period dates, so Q2.4 and Q2.5 can differ from
// one property to the next and from those on screen 13400. The property's name has no row because
// the selector edits it. Country and post code set Cut255, while the address, a memo of several
// lines, does not. Current year losses and foreign tax carry no question number.
const TFieldRow kForeignPropertyRows[] = {
    {.Control = "edForPropCountry", .Kind = TControlKind::Edit, .Field = F<&FP::Country>,
     .Hint = "Enter the country where the property is situated", .Label = "Country", .Cut255 = true},
    {.Control = "moForPropAddress", .Kind = TControlKind::Memo, .Field = F<&FP::Address>,
     .Hint = "Enter the address of the property", .Label = "Address"},
    {.Control = "edPostcode", .Kind = TControlKind::Edit, .Field = F<&FP::PostCode>,
     .Hint = "Enter the post code of the property, if it has one", .Label = "Post code", .Cut255 = true},
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = F<&FP::ReturnPeriodBegins>,
     .Hint = kBeginsHint, .Question = "Q2.4", .Label = kBegins},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = F<&FP::ReturnPeriodEnds>,
     .Hint = kEndsHint, .Question = "Q2.5", .Label = kEnds},
    {.Control = "vcbForPropUnremittable", .Kind = TControlKind::Check, .Field = F<&FP::Unremittable>,
     .Hint = "Tick if the partnership was prevented from bringing the income of this property to the UK",
     .Question = "Q2.11B", .Label = "Unremittable income"},
    {.Control = "ovcnForPropTotalRents", .Kind = TControlKind::Numeric, .Field = F<&FP::TotalRentsEtAlia>,
     .Hint = "Enter the rents and other receipts from this property", .Question = "Q2.11",
     .Label = "Total rents and other receipts"},
    {.Control = "cbIncludesIncomeFromMultipleProperties", .Kind = TControlKind::Check,
     .Field = F<&FP::IncludesIncomeFromMultipleProperties>,
     .Hint = "Tick if the total rents above include income from more than one property", .Question = "Q2.11A",
     .Label = "Includes income from more than one property"},
    {.Control = "ovcnForPropForeignTax", .Kind = TControlKind::Numeric, .Field = F<&FP::ForeignTax>,
     .Hint = "Enter the foreign tax paid on the income of this property", .Label = "Foreign tax"},
    {.Control = "ovcnForPropRentRates", .Kind = TControlKind::Numeric, .Field = F<&FP::RentRates>, .Hint = kSpent,
     .Question = "Q2.12", .Label = "Rent, rates, insurance", .Group = kExpenses},
    {.Control = "ovcnForPropRepairs", .Kind = TControlKind::Numeric, .Field = F<&FP::Repairs>, .Hint = kSpent,
     .Question = "Q2.13", .Label = "Repairs, maintenance, renewals", .Group = kExpenses},
    {.Control = "ovcnForPropFinanceCharges", .Kind = TControlKind::Numeric, .Field = F<&FP::FinanceCharges>,
     .Hint = kSpent, .Question = "Q2.14", .Label = "Finance charges", .Group = kExpenses},
    {.Control = "ovcnForPropLegalCosts", .Kind = TControlKind::Numeric, .Field = F<&FP::LegalCosts>, .Hint = kSpent,
     .Question = "Q2.15", .Label = "Legal/professional costs", .Group = kExpenses},
    {.Control = "ovcnForPropCostServices", .Kind = TControlKind::Numeric, .Field = F<&FP::ServicesCosts>,
     .Hint = kSpent, .Question = "Q2.16", .Label = "Costs of services", .Group = kExpenses},
    {.Control = "ovcnForPropOtherExpenses", .Kind = TControlKind::Numeric, .Field = F<&FP::OtherExpenses>,
     .Hint = kSpent, .Question = "Q2.17", .Label = "Other expenses", .Group = kExpenses},
    {.Control = "ovcnForPropPrivateUse", .Kind = TControlKind::Numeric, .Field = F<&FP::PrivateUse>,
     .Hint = kPrivateUseHint, .Question = "Q2.20", .Label = "Private use proportions", .Group = kAdjustments},
    {.Control = "ovcnForPropBalancingCharges", .Kind = TControlKind::Numeric, .Field = F<&FP::BalancingCharges>,
     .Hint = kBalancingHint, .Question = "Q2.21", .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnForPropCapitalAllowances", .Kind = TControlKind::Numeric, .Field = F<&FP::CapitalAllowances>,
     .Hint = kCapitalHint, .Question = "Q2.23", .Label = "Capital allowances", .Group = kAdjustments},
    {.Control = "ovcnForPropWearTear", .Kind = TControlKind::Numeric, .Field = F<&FP::WearAndTear>,
     .Hint = "Enter the 10% wear and tear allowance claimed for furnished lettings", .Question = "Q2.24",
     .Label = "10% wear and tear", .Group = kAdjustments},
    {.Control = "ovcnCurrentYearLosses", .Kind = TControlKind::Numeric, .Field = F<&FP::CurrentYearLosses>,
     .Hint = "Enter losses of the year on other foreign property set against the profit of this one",
     .Label = "Current year losses", .Group = kAdjustments},
};

// Doc is captured as a pointer and followed only when a lambda runs, so the document must still
// exist then. The notes are ForeignPropertyAddInfo, one text for all the properties together, and
// are not the AddInfo that screen 13400 edits.
TRecordList ForeignPropertyRecords(TTaxDocument* Doc) {
    return RecordListOf([Doc] { return &Doc->Partnership.Foreign.PartnershipForeignPropertyList; },
                        &TPForeignProperty::PropertyName, 255,
                        [Doc]() -> TStringList* { return &Doc->Partnership.Foreign.ForeignPropertyAddInfo; });
}

// Passes the function itself, so that a record list can be made for a given document. The
// initialisers are positional: two neighbouring strings swapped by mistake would still compile.
const TRecordScreenInfo kForeignPropertySelector{
    ForeignPropertyRecords, "cbForProperty", "Property", true, "property", "name",
    "This will delete all information for this property - are you sure you want to delete it?"};

}  // namespace

// This table and the next share one record finder and differ only in their rows. All four tables
// must stay below their row arrays, because statics in a source file are initialised from top to
// bottom.
const TFieldTable TfPRPropFurnHol::Table(PropertyOf, kFurnHolRows);
const TFieldTable TfPRPropOther::Table(PropertyOf, kOtherRows);
const TFieldTable TfPRForeignNoUKTax::Table(ForeignOf, kNoTaxRows);
const TFieldTable TfPRForeignProperty::Table(CurrentProperty, kForeignPropertyRows);

// Holds pointers to the two configurations above, which are static and so live as long as the
// program does. A configuration made inside a function could not be used here. The third value
// names the grid, and the name must differ for each.
const std::vector<TScreenGrid> TfPRForeignNoUKTax::Grids = {
    {"INTEREST AND OTHER SAVINGS INCOME", &kNoTaxInterest, "gridForeignIncomeNoTaxInterest"},
    {"DIVIDENDS", &kNoTaxDividends, "gridForeignIncomeNoTaxDividends"},
};

TfPRPropFurnHol::TfPRPropFurnHol(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}
TfPRPropOther::TfPRPropOther(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // Names the one tax box and the three income boxes it belongs with; all three are listed
    // because tax may have been taken from any of these receipts. The names must match the Control
    // strings in kOtherRows exactly, as the compiler cannot check them.
    WatchTaxTaken({.Tax = {"ovcnTaxDeducted"},
                   .Gross = {"ovcnOpIncome", "ovcnChargeablePremiums", "ovcnReversePremiums"},
                   .Income = "rents and premiums"});
}

TfPRForeignNoUKTax::TfPRForeignNoUKTax(IDocumentHost& Host, QWidget* Panel)
    : TfGridScreen(Host, Panel, Table, Grids) {
    // This screen is not a record screen and has no AddRecordButtons call to make its button, so
    // it creates the button itself. The next two lines use the pointer and have to follow.
    vrAddInfo = NewButton("vrAddInfo", 3, kForeignAddInfoHint);
    Fields.AtEnd(vrAddInfo);
    // The clicked signal carries a checked flag; Qt allows a slot with fewer parameters, so the
    // flag is simply dropped. With this as the receiver, the connection ends when the screen is
    // destroyed.
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfPRForeignNoUKTax::vrAddInfoClick);
}

// Works on the notes of the foreign section as a whole, whichever grid line is selected. Document
// is dereferenced without a test, so a document must be open when the button is clicked.
void TfPRForeignNoUKTax::vrAddInfoClick() { EditAdditionalInformation(Host(), Document->Partnership.Foreign.AddInfo); }

TfPRForeignProperty::TfPRForeignProperty(IDocumentHost& Host, QWidget* Panel)
    : TfRecordScreen(Host, Panel, Table, kForeignPropertySelector) {
    // The three names are given in the order add, delete, additional information, and the three
    // hints follow in the same order. The notes opened from here are those supplied by
    // ForeignPropertyRecords, so this class needs no click handler for them.
    AddRecordButtons("vrAddProperty", "vrDeleteProperty", "vrAddInfo",
                     "Click here to enter details of another property (press F1 for Help)|Click here to enter details "
                     "of another property (press F1 for Help)",
                     "Click here to delete ALL details for this property|Click here to delete ALL details for this "
                     "property",
                     "Click to type in additional information about the foreign properties|Q2.35  Click to type in "
                     "additional information about the foreign properties");
}

void AddPartnershipPropertyScreens(std::vector<TTableScreenInfo>& Screens) {
    // Info is taken by value so that Grids can be set on a private copy before it is appended.
    // TableScreenInfo is given no grids, which is why they are added here; nullptr stands for a
    // screen without any.
    auto add = [&Screens](TTableScreenInfo Info, const std::vector<TScreenGrid>* Grids) {
        Info.Grids = Grids;
        Screens.push_back(Info);
    };
    add(TableScreenInfo<TfPRPropFurnHol>(13100, "TfPRPropFurnHol", TfPRPropFurnHol::Table), nullptr);
    add(TableScreenInfo<TfPRPropOther>(13200, "TfPRPropOther", TfPRPropOther::Table), nullptr);
    // The only one of the four with grids. The address passed is that of the static member the
    // constructor also uses, so it stays valid after this function returns and the entry and the
    // screen describe the same two grids.
    add(TableScreenInfo<TfPRForeignNoUKTax>(13400, "TfPRForeignNoUKTax", TfPRForeignNoUKTax::Table),
        &TfPRForeignNoUKTax::Grids);
    add(TableScreenInfo<TfPRForeignProperty>(13500, "TfPRForeignProperty", TfPRForeignProperty::Table), nullptr);
}
