/*
 * Shows the document's single property record on three screens: general ticks, furnished holiday
 * lettings and other property income. All three tables start from the same object but name
 * different members, so each screen loads and saves its own share. Both income screens offer
 * expenses in two ways, as one total or as a breakdown, and share much of their hint text through
 * the constants. Beyond its table, the furnished screen has a button for the return's additional
 * information, and the other property screen has a watch on the tax taken.
 */
#include "screens/personal/PropertyScreens.h"

#include "controls/Kesctrls.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// Starts at TProperty, the type PropertyOf returns, so it serves the rows of all three tables.
template <auto M>
constexpr TFieldAccess P = Field<M>();

// Gives the address of the record inside the document, never null; the screens edit it in place
// and do not own it.
TProperty* PropertyOf(TTaxDocument& D) { return &D.Income.Property; }

// Three separate ticks, each with its own member. The advice to ignore the other boxes is hint
// text alone: ticking the first does not change the other two through this table.
const TFieldRow kBackgroundRows[] = {
    {.Control = "cbTotalRentalIncomeWithinRAR", .Kind = TControlKind::Check, .Field = P<&TProperty::QualifyRAR>,
     .Hint = "Click only if ALL your property income is within Rent a Room. If so, ignore other boxes",
     .Label = "Click here if total rental income is within Rent a Room scheme",
     .LongHint = "Click only if ALL your property income is within Rent a Room. "},
    {.Control = "cbPropertyIncomeStopped", .Kind = TControlKind::Check, .Field = P<&TProperty::PropertyIncomeStopped>,
     .Hint = "Click if this applies", .Question = "Q5.48",
     .Label = "Click here if all your property income stopped in 2001-02 and you don't expect to receive any in "
              "2002-03"},
    {.Control = "cbPropertiesLetJointly", .Kind = TControlKind::Check, .Field = P<&TProperty::PropertiesLetJointly>,
     .Hint = "Click here if you own or let the property jointly with one or more other people", .Question = "Q5.47",
     .Label = "Click here if any properties are let jointly"},
};

// Used by five expense rows in each of the two income tables, so a new wording appears on both
// screens.
constexpr const char* kSpent = "Enter total amount spent on these expenses here";
constexpr const char* kOtherExpenses =
    "Total up all expenses not already entered for this type of property income and enter here";
// This and the next two hints serve the matching adjustment row in both tables; keep the wording
// free of anything true of one kind of letting alone.
constexpr const char* kPrivateUse = "If any expenses above include an amount for non-business use enter this amount here";
constexpr const char* kBalancing = "Enter any balancing charges applicable to this source of income for 2001-02";
constexpr const char* kCapital = "Enter total capital allowances claimed against this source of income for 2001-02";
// The group headings here are shared by both income tables. The expenses headings are not, as
// their wording differs.
constexpr const char* kAdjustments = "TAX ADJUSTMENTS";
constexpr const char* kLosses = "LOSSES";
// The two bytes are the pound sign in UTF-8. The literal is split after them on purpose: a hex
// escape takes in every hex digit that follows, so written in one piece \xA3 would swallow the 1
// and the 5 of 15,000 and no longer fit a char. Keep the split wherever the sign stands before a
// figure.
constexpr const char* kFHExpenses = "EXPENSES IF INCOME IS \xC2\xA3" "15,000 p.a. OR MORE";

// Expenses go in one of two places, going by the labels. Income of 12,000 calls for the single
// total in FHTotal; income of 20,000, or of exactly 15,000, calls for the six boxes of the group.
// The limit stands in the text only, and no row sets a range from it. The total and the "Other
// expenses" box both carry Q5.7, yet they fill separate members, FHTotal and FHOtherExpenses, so
// the question number alone does not identify a row.
const TFieldRow kFurnishedRows[] = {
    {.Control = "ovcnTotIncFurnHol", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHIncome>,
     .Hint = "Enter total income from all furnished holiday lettings due in 2001-02", .Question = "Q5.1",
     .Label = "Total income from furnished holiday lettings"},
    {.Control = "ovcnExpTotal", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHTotal>,
     .Hint = "If your furnished holiday letting income is under \xC2\xA3" "15,000, enter total allowable expenses ",
     .Question = "Q5.7", .Label = "Expenses if rental income is below \xC2\xA3" "15,000 p.a."},
    {.Control = "ovcnExpRentRates", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHRentRates>, .Hint = kSpent,
     .Question = "Q5.2", .Label = "Rent, rates, insurance, ground rents etc", .Group = kFHExpenses},
    {.Control = "ovcnExpRepairs", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHRepairs>, .Hint = kSpent,
     .Question = "Q5.3", .Label = "Repairs, maintenance and renewals", .Group = kFHExpenses},
    {.Control = "ovcnExpFinance", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHFinanceCharges>,
     .Hint = kSpent, .Question = "Q5.4", .Label = "Finance charges, including interest", .Group = kFHExpenses},
    {.Control = "ovcnExpLegal", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHLegalCosts>, .Hint = kSpent,
     .Question = "Q5.5", .Label = "Legal and professional costs", .Group = kFHExpenses},
    {.Control = "ovcnExpCostOfServices", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHServicesCosts>,
     .Hint = kSpent, .Question = "Q5.6", .Label = "Cost of services provided (inc. wages)", .Group = kFHExpenses},
    {.Control = "ovcnExpOtherExpenses", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHOtherExpenses>,
     .Hint = kOtherExpenses, .Question = "Q5.7", .Label = "Other expenses", .Group = kFHExpenses},
    {.Control = "ovcnAdjPrivateUse", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHPrivateUse>,
     .Hint = kPrivateUse, .Question = "Q5.10", .Label = "Private use", .Group = kAdjustments},
    {.Control = "ovcnAdjBalCharges", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHBalancingCharges>,
     .Hint = kBalancing, .Question = "Q5.11", .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnAdjCapAllows", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHCapitalAllowances>,
     .Hint = kCapital, .Question = "Q5.13", .Label = "Capital allowances", .Group = kAdjustments},
    {.Control = "ovcnLossOffTotal", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHLossOffsetTotalIncome>,
     .Hint = "Enter amount of losses you wish to set against non-property income for 2001-02", .Question = "Q5.16",
     .Label = "Loss offset against total income for 2001-02", .Group = kLosses},
    {.Control = "ovcnLossCarriedBack", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHLossCarriedBack>,
     .Hint = "Enter amount of loss you wish to carry back to previous years", .Question = "Q5.17",
     .Label = "Loss carried back", .Group = kLosses},
    {.Control = "ovcnLossOffOther", .Kind = TControlKind::Numeric, .Field = P<&TProperty::FHLossOffsetOther>,
     .Hint = "Enter amount of loss you wish to offset against other income from property", .Question = "Q5.18",
     .Label = "Loss offset against other income from property", .Group = kLosses},
};

// Worded differently from the furnished heading, so it has its own constant; the split literal is
// needed here for the same reason.
constexpr const char* kOPExpenses = "EXPENSES IF YOUR RENTAL INCOME IS \xC2\xA3" "15,000 p.a. OR MORE";

// Follows the furnished table's pattern of one total or six boxes, with Q5.29 shared by OPTotal
// and OPOtherExpenses. Many control names are the same as there but bound to other members:
// "ovcnExpRepairs" fills FHRepairs there and OPRepairs here. Two differ, "ovcnExpServices" and
// "ovcnExpOther", so rows can't be copied across unread. The income, premium and tax controls are
// named again in the constructor, and a rename must be made in both places.
const TFieldRow kOtherPropertyRows[] = {
    {.Control = "ovcnOpIncome", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPIncome>,
     .Hint = "Enter here the total amount of income of this type due in 2001-02", .Question = "Q5.20",
     .Label = "Rents and other property income"},
    {.Control = "ovcnChargeablePremiums", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPChargeablePremiums>,
     .Hint = "Enter taxable amount of chargeable premiums received during 2001-02", .Question = "Q5.22",
     .Label = "Chargeable premiums"},
    {.Control = "ovcnReversePremiums", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPReversePremiums>,
     .Hint = "Enter taxable amount of reverse premiums received during 2001-02", .Question = "Q5.22A",
     .Label = "Reverse premiums"},
    // A refund of tax shows as a minus figure.
    {.Control = "ovcnTaxDeducted", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPTaxDeducted>,
     .Hint = "Enter any tax deducted from 2001-02 rental income before you received it", .Question = "Q5.21",
     .Label = "Tax deducted", .Lo = "-9999999.99", .Hi = "9999999.99"},
    {.Control = "ovcnExpTotal", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPTotal>,
     .Hint = "If your property income is under \xC2\xA3" "15,000, enter total allowable expenses ", .Question = "Q5.29",
     .Label = "Expenses if rental income is below \xC2\xA3" "15,000 p.a."},
    {.Control = "ovcnExpRentRates", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPRentRates>, .Hint = kSpent,
     .Question = "Q5.24", .Label = "Rents, rates, insurance, ground rents", .Group = kOPExpenses},
    {.Control = "ovcnExpRepairs", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPRepairs>, .Hint = kSpent,
     .Question = "Q5.25", .Label = "Repairs, maintenance, renewals", .Group = kOPExpenses},
    {.Control = "ovcnExpFinance", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPFinanceCharges>,
     .Hint = kSpent, .Question = "Q5.26", .Label = "Finance charges including interest", .Group = kOPExpenses},
    {.Control = "ovcnExpLegal", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPLegalCosts>, .Hint = kSpent,
     .Question = "Q5.27", .Label = "Legal and professional costs", .Group = kOPExpenses},
    {.Control = "ovcnExpServices", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPServicesCosts>,
     .Hint = kSpent, .Question = "Q5.28", .Label = "Costs of services provided, including wages", .Group = kOPExpenses},
    {.Control = "ovcnExpOther", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPOtherExpenses>,
     .Hint = kOtherExpenses, .Question = "Q5.29", .Label = "Other expenses", .Group = kOPExpenses},
    {.Control = "ovcnAdjPrivateUse", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPPrivateUse>,
     .Hint = kPrivateUse, .Question = "Q5.32", .Label = "Private use", .Group = kAdjustments},
    {.Control = "ovcnAdjBalCharges", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPBalancingCharges>,
     .Hint = kBalancing, .Question = "Q5.33", .Label = "Balancing charges", .Group = kAdjustments},
    {.Control = "ovcnAdjCapAllows", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPCapitalAllowances>,
     .Hint = kCapital, .Question = "Q5.36", .Label = "Capital allowances", .Group = kAdjustments},
    {.Control = "vcbCapitalAllowancesCoverFlatsOverShops", .Kind = TControlKind::Check,
     .Field = P<&TProperty::CapitalAllowancesCoverFlatsOverShops>,
     .Hint = "Tick if the capital allowances above include allowances for flats over shops",
     .Label = "Click here if capital allowances cover flats over shops", .Group = kAdjustments},
    {.Control = "ovcnAdjRARExempt", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPRARExemptAmount>,
     .Hint = "If part of your rental income qualifies for Rent a Room put exempt amount here", .Question = "Q5.35",
     .Label = "Rent a Room exempt amount", .Group = kAdjustments},
    {.Control = "ovcnAdjWearAndTear", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPWearAndTear>,
     .Hint = "Enter total amount you are claiming as wear and tear for 2001-02", .Question = "Q5.37",
     .Label = "10% wear and tear", .Group = kAdjustments},
    {.Control = "ovcnLossBroughtForward", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPLossBroughtForward>,
     .Hint = "Enter any losses from previous years on this type of income to be used in 2001-02", .Question = "Q5.42",
     .Label = "Brought forward from previous year", .Group = kLosses},
    {.Control = "ovcnLossOffset", .Kind = TControlKind::Numeric, .Field = P<&TProperty::OPLossOffsetTotalIncome>,
     .Hint = "Enter loss you wish to set against non-property income (press F1 for Help on restrictions)",
     .Question = "Q5.44", .Label = "Offset against total income", .Group = kLosses},
};

}  // namespace

// The three tables share a root, and no member appears in more than one of them. Keep it so: a
// member placed in two tables would be written by whichever screen saved last.
const TFieldTable TfPropertyBackgroundInfo::Table(PropertyOf, kBackgroundRows);
const TFieldTable TfFurnishedHoliday::Table(PropertyOf, kFurnishedRows);
const TFieldTable TfOtherProperty::Table(PropertyOf, kOtherPropertyRows);

TfPropertyBackgroundInfo::TfPropertyBackgroundInfo(IDocumentHost& Host, QWidget* Panel)
    : TfTableScreen(Host, Panel, Table) {}

TfFurnishedHoliday::TfFurnishedHoliday(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // The text has a part on either side of the bar; the second repeats the first with the
    // question number in front.
    vrAddInfo = NewButton("vrAddInfo", 3, "Click to type in additional information to go on your tax return|Q23.5  "
                                          "Click to type in additional information to go on your tax return");
    // AtEnd puts the button after the table's rows, so it needs no row name to hold on to, unlike
    // a control placed with After.
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfFurnishedHoliday::vbAddInfoClick);
}

void TfFurnishedHoliday::vbAddInfoClick() {
    // Opens the one additional information text of the whole return, the same member the tax
    // return details screen opens. It is not kept with the property record, so what is written for
    // the lettings stands beside anything entered from there.
    EditAdditionalInformation(Host(), Document->OtherInformation.OtherTaxMatters.AddInfo);
}

TfOtherProperty::TfOtherProperty(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    // One tax figure answers for three kinds of income, so all three gross boxes are listed
    // against the single tax box. Naming rents alone would leave out tax taken from premiums. Each
    // name must match a Control in kOtherPropertyRows, and the Income text should describe all the
    // boxes listed.
    WatchTaxTaken({.Tax = {"ovcnTaxDeducted"},
                   .Gross = {"ovcnOpIncome", "ovcnChargeablePremiums", "ovcnReversePremiums"},
                   .Income = "rents and premiums"});
}

// Takes the screens in the order of their numbers, 7400 to 7600, and appends them to the caller's
// list. None passes a grid configuration, as these screens consist of fields only, apart from the
// button.
void AddPropertyScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfPropertyBackgroundInfo>(7400, "TfPropertyBackgroundInfo",
                                                                TfPropertyBackgroundInfo::Table));
    Screens.push_back(TableScreenInfo<TfFurnishedHoliday>(7500, "TfFurnishedHoliday", TfFurnishedHoliday::Table));
    Screens.push_back(TableScreenInfo<TfOtherProperty>(7600, "TfOtherProperty", TfOtherProperty::Table));
}
