/*
 * Lays out seven data entry screens for partnership income as tables of rows, each row tying a
 * named control to one member of TIndPartner together with its label, box and hint. Every table is
 * paired with CurrentPartnership, so the screens all work on the record that is current in the
 * document's one partnership list. Each screen's constructor hands its own static Table to
 * TfPartnershipScreen, which passes it on to TfRecordScreen with the selector and wording the
 * screens share. The details screen alone is made editable and given the add and delete buttons.
 * Two screens also register a check of tax taken against income, and AddPartnershipScreens puts
 * all seven in the catalogue.
 */
#include "screens/personal/PartnershipScreens.h"

#include <algorithm>

#include "controls/Hints.h"
#include "model/TaxDoc.h"

namespace {

// Returns a reference into the document, not a copy, so whatever is changed through the result is
// changed in the return itself. PartnershipRecords takes the address of this result, which would
// dangle if the list were returned by value. The path to the list is written only here.
TIndPartnershipList& PartnershipsOf(TTaxDocument& D) { return D.Income.PartnershipIncomeList; }

// Turns a pointer to member into its field access at compile time, so P<&TIndPartner::DateLeft>
// stops compiling if the member is renamed or removed. The result has one type whatever member is
// named, so the compiler does not see when a money helper is given a date member: match the helper
// to the member by hand.
template <auto M>
constexpr TFieldAccess P = Field<M>();

// The adjustments that may be a minus figure.
constexpr const char* kNegative = "-9999999.99";

// Builds the row for a money box. Label, Box and Hint are all plain strings and come in a
// different order from the members they fill, so two swapped arguments would still compile and
// show the wrong text. Lo is last: a row that needs a lower limit but has no heading must pass ""
// for Group to reach it, as ovcnAdjustmentDiffers does. Without it Lo stays null.
constexpr TFieldRow Amount(const char* Control, TFieldAccess F, const char* Label, const char* Box, const char* Hint,
                           const char* Group = "", const char* Lo = nullptr) {
    // Designated initialisers must follow the order in which TFieldRow declares its members, so
    // keep this order when adding one. Members not named here, such as Cut255, keep their
    // defaults.
    return {.Control = Control, .Kind = TControlKind::Numeric, .Field = F, .Hint = Hint, .Question = Box,
            .Label = Label, .Group = Group, .Lo = Lo};
}

// Builds the row for a date box in the same way as Amount, but takes no lower limit, so a date row
// made here leaves Lo at its default.
constexpr TFieldRow Date(const char* Control, TFieldAccess F, const char* Label, const char* Box, const char* Hint,
               const char* Group = "") {
    // Box goes to Question, as in Amount; an empty string there, as for ovcpfDateAppointed, leaves
    // the row with no box reference.
    return {.Control = Control, .Kind = TControlKind::Date, .Field = F, .Hint = Hint, .Question = Box,
            .Label = Label, .Group = Group};
}

// The two text rows and the tick box are written out in full because the helpers make only Numeric
// and Date rows and cannot set Cut255. The partnership's name has no row here: it belongs to the
// selector, which reaches TIndPartner::Name through PartnershipRecords.
const TFieldRow kDetailsRows[] = {
    {.Control = "edReferenceNo", .Kind = TControlKind::Edit, .Field = P<&TIndPartner::ReferenceNumber>,
     .Hint = "Enter the partnership's tax reference", .Question = "Q4.1", .Label = "Reference number", .Cut255 = true},
    {.Control = "edTradeProfession", .Kind = TControlKind::Edit, .Field = P<&TIndPartner::TradeOrProfession>,
     .Hint = "Describe the partnership's trade or profession", .Question = "Q4.2", .Label = "Trade/profession",
     .Cut255 = true},
    Date("ovcpfDateAppointed", P<&TIndPartner::DateAppointed>, "Date appointed if during 2001-02", "",
         "Enter the date you joined the partnership, if during 2001-02"),
    Date("ovcpfDateLeft", P<&TIndPartner::DateLeft>, "Date left if during 2001-02", "Q4.4",
         "Enter the date you left the partnership, if during 2001-02"),
    Date("ovcpfBasisPeriodStart", P<&TIndPartner::BasisPeriodStart>, "Basis period start", "Q4.5",
         "Enter the first day of your basis period for 2001-02"),
    Date("ovcpfBasisPeriodEnd", P<&TIndPartner::BasisPeriodEnd>, "Basis period end", "Q4.6",
         "Enter the last day of your basis period for 2001-02"),
    Amount("ovcnAmountsNeeded", P<&TIndPartner::AmountsNeeded>,
           "Amounts not in partnership accounts needed to calculate your taxable profit", "Q4.21",
           "Enter your own expenses and allowances not in the partnership accounts"),
    {.Control = "vcbDefermentApplies", .Kind = TControlKind::Check, .Field = P<&TIndPartner::DefermentApplies>,
     .Hint = "Click here if exempt from Class 4 NICs or a deferment applies", .Question = "Q4.23",
     .Label = "Click here if exempt from Class 4 NICs or a deferment applies"},
};

// Given as the Group of the last three profit rows. Sharing one constant keeps the heading's text
// identical in each of them.
constexpr const char* kClass4 = "ADJUSTMENTS TO PROFITS FOR CLASS 4 NIC PURPOSES";

// Only the basis period and farmers' averaging adjustments pass kNegative, and their hints tell
// the user that a reduction is a minus figure; keep hint and limit in step. The other rows leave
// Lo null. ShareOfProfit is entered here but is also read by the tax check on the losses screen,
// so a change to its meaning affects both.
const TFieldRow kProfitRows[] = {
    Amount("ovcnShareOfProfits", P<&TIndPartner::ShareOfProfit>, "Your share of profits for tax purposes", "Q4.7",
           "Enter your share of the partnership's taxable profit, from the partnership statement"),
    Amount("ovcnAdjustmentDiffers", P<&TIndPartner::Adjustment>,
           "Adjustment if your basis period differs from partnership's accounting period", "Q4.8",
           "Enter the adjustment to your basis period; a reduction is a minus figure", "", kNegative),
    Amount("ovcnFarmersAveraging", P<&TIndPartner::FarmersAveraging>, "Adjustment for farmer's averaging", "Q4.12",
           "Enter the adjustment for farmers' averaging; a reduction is a minus figure", "", kNegative),
    Amount("ovcnLiteraryAndArtisticAveraging", P<&TIndPartner::LiteraryAndArtisticAveraging>,
           "Adjustment for literary and artistic averaging", "Q4.12",
           "Enter the adjustment for averaging of literary or artistic profits"),
    Amount("ovcnAdjustmentOnTransitionFromCashAccounting", P<&TIndPartner::AdjustmentOnTransitionFromCashAccounting>,
           "Adjustment on transition from cash accounting", "Q4.12A",
           "Enter your share of the adjustment on changing from cash accounting"),
    Amount("ovcnForeignTaxDeduction", P<&TIndPartner::ForeignTaxDeduction>, "Foreign tax deductions", "Q4.12",
           "Enter foreign tax you claim as a deduction from your share of profits"),
    Amount("ovcnOverlapReliefBF", P<&TIndPartner::OverlapReliefBF>, "Overlap profit brought forward", "Q4.9",
           "Enter your overlap profit brought forward from earlier years"),
    Amount("ovcnOverlapReliefUsed", P<&TIndPartner::OverlapReliefUsed>, "Overlap relief used this year", "Q4.10",
           "Enter the overlap relief you use this year"),
    Amount("ovcnCYLossesFromOtherBusinesses", P<&TIndPartner::CYLossesFromOtherBusinesses>,
           "2001-02 losses from other businesses", "Q4.24",
           "Enter 2001-02 losses from other businesses to set against this profit for Class 4 NICs", kClass4),
    Amount("ovcnCYOtherAdjustments", P<&TIndPartner::CYOtherAdjustments>, "Other 2001-02 adjustments", "Q4.24",
           "Enter other 2001-02 adjustments to this profit for Class 4 NICs", kClass4),
    Amount("ovcnAdjustmentsBroughtForward", P<&TIndPartner::AdjustmentsBroughtForward>,
           "Losses and adjustments brought forward", "Q4.24",
           "Enter losses and adjustments brought forward for Class 4 NICs", kClass4),
};

// No row passes a heading or a lower limit, so Group is "" and Lo is null throughout. The first
// three control names are repeated as strings in the constructor of TfPILossesDeductions; rename
// them in both places, since the compiler cannot notice a mismatch.
const TFieldRow kLossRows[] = {
    Amount("ovcnAllowableLoss", P<&TIndPartner::AllowableLoss>, "Allowable loss for 2001-02", "Q4.7",
           "Enter your share of the partnership's loss for 2001-02"),
    Amount("ovcnShareOfSC60", P<&TIndPartner::ShareOfSC60>, "Share of C1S25 subcontractor's deductions", "Q4.75",
           "Enter your share of deductions made by contractors on account of tax"),
    Amount("ovcnOtherTaxDeducted", P<&TIndPartner::OtherTaxDeducted>,
           "Share of any other tax deducted from trading income", "Q4.75A",
           "Enter your share of any other tax taken off the trading income"),
    Amount("ovcnLossOffset", P<&TIndPartner::LossOffset>, "Loss offset against other income for 2001-02", "Q4.15",
           "Enter the part of the loss to set against your other income of 2001-02"),
    Amount("ovcnLossCarryBack", P<&TIndPartner::LossToCarryBack>, "Loss to carry back", "Q4.16",
           "Enter the part of the loss to carry back to earlier years"),
    Amount("ovcnLossesBF", P<&TIndPartner::LossesBF>, "Losses brought forward", "Q4.18",
           "Enter unused losses of this partnership brought forward from earlier years"),
    Amount("ovcnLossesCF", P<&TIndPartner::LossesCF>, "Losses to carry forward", "Q4.17",
           "Enter the part of the loss to carry forward to later years"),
};

// These four headings divide the taxed income screen. Rows with the same heading stand next to
// each other in the table.
constexpr const char* kDividends = "DIVIDEND INCOME";
constexpr const char* kSavings = "SAVINGS INCOME";
constexpr const char* kOtherTaxed = "OTHER TAXED INCOME";
constexpr const char* kTaxPaid = "TAX ALREADY PAID";
// A label, not a heading: it is used three times in kTaxedRows and three times in kForeignRows.
// Only the Group and the control name tell those rows apart, so each needs the right heading.
constexpr const char* kNoTCR = "Foreign tax for which tax credit relief not claimed";

// Each kind of income has its share followed by the foreign tax on it, and the tax already paid
// comes last for all of them. The constructor of TfPITaxedIncome refers by name to ovcnSIShare,
// ovcnOTIShare and ovcnTAPShareOtherTaxDeducted, so those strings must stay the same there and
// here.
const TFieldRow kTaxedRows[] = {
    Amount("ovcnDividendShare", P<&TIndPartner::DividendShare>, "Share of dividend income", "Q4.68A",
           "Enter your share of the partnership's dividends", kDividends),
    Amount("ovcnDividendForeignTaxNoTCR", P<&TIndPartner::DividendForeignTaxNoTCR>, kNoTCR, "Q4.69A",
           "Enter foreign tax on the dividends for which you do not claim credit relief", kDividends),
    Amount("ovcnSIShare", P<&TIndPartner::SIShare>, "Share of taxed interest", "",
           "Enter your share of the partnership's interest taxed at source", kSavings),
    Amount("ovcnSIForeignTaxNoTCR", P<&TIndPartner::SIForeignTaxNoTCR>, kNoTCR, "Q4.69",
           "Enter foreign tax on the interest for which you do not claim credit relief", kSavings),
    Amount("ovcnOTIShare", P<&TIndPartner::OTIShare>, "Share of income", "Q4.71",
           "Enter your share of the partnership's other taxed income", kOtherTaxed),
    Amount("ovcnOTITaxNoTCR", P<&TIndPartner::OTITaxNoTCR>, kNoTCR, "Q4.72",
           "Enter foreign tax on that income for which you do not claim credit relief", kOtherTaxed),
    Amount("ovcnTAPShareTaxCredits", P<&TIndPartner::TAPShareTaxCredits>, "Share of tax credits", "Q4.76",
           "Enter your share of the tax credits on the partnership's dividends", kTaxPaid),
    Amount("ovcnTAPShareNotionalIncomeTax", P<&TIndPartner::TAPShareNotionalIncomeTax>,
           "Share of notional income tax", "Q4.78", "Enter your share of notional tax", kTaxPaid),
    Amount("ovcnTAPShareOtherTaxDeducted", P<&TIndPartner::TAPShareOtherTaxDeducted>, "Share of other tax deducted",
           "Q4.74", "Enter your share of tax deducted from the partnership's taxed income", kTaxPaid),
};

// Reaches the tables only through the macro below, which places the two dates under this heading
// on three screens.
constexpr const char* kUntaxedPeriod = "INCOME TAX BASIS PERIOD";

// Expands to two rows with a comma between them but none at the end, so each table writes the
// comma after the macro's name. The property, foreign and other income tables all use it, and all
// three bind to the same two members of TIndPartner: a start date entered on one of these screens
// is the start date of the others for the same partnership. To give one screen its own period, it
// would need its own members and rows.
#define BM_UNTAXED_PERIOD                                                                                    \
    Date("ovcpfUntaxedBasisPeriodStart", P<&TIndPartner::UntaxedBasisPeriodStart>, "Start", "Q4.26",          \
         "Enter the first day of the basis period of the partnership's untaxed income", kUntaxedPeriod),      \
        Date("OvcpfUntaxedBasisPeriodEnd", P<&TIndPartner::UntaxedBasisPeriodEnd>, "End", "Q4.27",            \
             "Enter the last day of the basis period of the partnership's untaxed income", kUntaxedPeriod)

// Heading for ordinary property income; the furnished holiday lettings losses have their own
// heading and their own members.
constexpr const char* kUKProperty = "INCOME FROM UK LAND AND PROPERTY";
constexpr const char* kHolidayLosses = "LOSSES ON FURNISHED HOLIDAY LETTINGS";

// Several losses here have near-identical names but separate members.
// UKLandAndPropertyLossToSetAgainstOtherIncome belongs to the first heading and
// LossSetAgainstOtherIncome to the holiday lettings, though both rows carry the same label.
// LandAndPropertyLossToCarryBack is likewise distinct from LossToCarryBack on the losses screen.
// Only the adjustment row accepts a minus figure through kNegative.
const TFieldRow kPropertyRows[] = {
    BM_UNTAXED_PERIOD,
    Amount("ovcnAllocatedProfit", P<&TIndPartner::AllocatedProfit>, "Allocated profit", "Q4.55",
           "Enter your share of the partnership's profit from UK land and property", kUKProperty),
    Amount("ovcnAllocatedLoss", P<&TIndPartner::AllocatedLoss>, "Allocated loss", "Q4.55",
           "Enter your share of the partnership's loss from UK land and property", kUKProperty),
    Amount("ovcnLandAndPropertyAdjustment", P<&TIndPartner::LandAndPropertyAdjustment>, "Adjustment", "Q4.56",
           "Enter the adjustment to your basis period; a reduction is a minus figure", kUKProperty, kNegative),
    Amount("ovcnLossBroughtForward", P<&TIndPartner::LossBroughtForward>, "Loss brought forward", "Q4.57A",
           "Enter property losses brought forward from earlier years", kUKProperty),
    Amount("ovcnLossToCarryForward", P<&TIndPartner::LossToCarryForward>, "Loss to carry forward", "Q4.58",
           "Enter property losses to carry forward to later years", kUKProperty),
    Amount("ovcnUKLandAndPropertyLossToSetAgainstOtherIncome",
           P<&TIndPartner::UKLandAndPropertyLossToSetAgainstOtherIncome>,
           "Loss to set against other income for 2001-02", "Q4.57B",
           "Enter the part of the property loss to set against other income of 2001-02", kUKProperty),
    Amount("ovcnLandAndPropertyAllowableLoss", P<&TIndPartner::LandAndPropertyAllowableLoss>, "Allowable loss",
           "Q4.60", "Enter your share of the allowable loss on furnished holiday lettings", kHolidayLosses),
    Amount("ovcnLossSetAgainstOtherProperty", P<&TIndPartner::LossSetAgainstOtherProperty>,
           "Loss to set against other property income", "Q4.63",
           "Enter the part of the loss to set against other property income", kHolidayLosses),
    Amount("ovcnLossSetAgainstOtherIncome", P<&TIndPartner::LossSetAgainstOtherIncome>,
           "Loss to set against other income for 2001-02", "Q4.61",
           "Enter the part of the loss to set against other income of 2001-02", kHolidayLosses),
    Amount("ovcnLandAndPropertyLossToCarryBack", P<&TIndPartner::LandAndPropertyLossToCarryBack>,
           "Loss to carry back", "Q4.62", "Enter the part of the loss to carry back to earlier years", kHolidayLosses),
};

// These three headings matter to the reader of the screen, because labels such as "Allocated
// income" and "Adjustment" occur under more than one of them.
constexpr const char* kForeignSavings = "INCOME FROM FOREIGN SAVINGS";
constexpr const char* kOffshore = "INCOME FROM OFFSHORE FUNDS";
constexpr const char* kOtherForeign = "OTHER UNTAXED FOREIGN INCOME";

// Profit and loss of the other untaxed income are held in separate members, each with its own
// adjustment, and not as one signed figure. The four adjustment rows pass kNegative; the allocated
// amounts, the foreign tax and the losses brought or carried forward do not.
const TFieldRow kForeignRows[] = {
    BM_UNTAXED_PERIOD,
    Amount("ovcnPIFIAllocatedIncome", P<&TIndPartner::PIFIAllocatedIncome>, "Allocated income", "Q4.31",
           "Enter your share of the partnership's foreign savings income", kForeignSavings),
    Amount("ovcnPIFIAdjustment", P<&TIndPartner::PIFIAdjustment>, "Adjustment", "Q4.32",
           "Enter the adjustment to your basis period; a reduction is a minus figure", kForeignSavings, kNegative),
    Amount("ovcnPIFINoTCR", P<&TIndPartner::PIFINoTCR>, kNoTCR, "Q4.33",
           "Enter foreign tax on this income for which you do not claim credit relief", kForeignSavings),
    Amount("ovcnPIFIOFAllocatedIncome", P<&TIndPartner::PIFIOFAllocatedIncome>, "Allocated income", "Q4.51",
           "Enter your share of the partnership's income from offshore funds", kOffshore),
    Amount("ovcnPIFIOFAdjustment", P<&TIndPartner::PIFIOFAdjustment>, "Adjustment", "Q4.52",
           "Enter the adjustment to your basis period; a reduction is a minus figure", kOffshore, kNegative),
    Amount("ovcnPIFIOFNoTCR", P<&TIndPartner::PIFIOFNoTCR>, kNoTCR, "Q4.53",
           "Enter foreign tax on this income for which you do not claim credit relief", kOffshore),
    Amount("ovcnPIOUFIAllocatedProfit", P<&TIndPartner::PIOUFIAllocatedProfit>, "Allocated profit", "Q4.44",
           "Enter your share of the partnership's other untaxed foreign profit", kOtherForeign),
    Amount("ovcnPIOUFIAdjustmentToProfit", P<&TIndPartner::PIOUFIAdjustmentToProfit>, "Adjustment to profit", "Q4.46",
           "Enter the adjustment to the profit for your basis period; a reduction is a minus figure", kOtherForeign,
           kNegative),
    Amount("ovcnPIOUFIAllocatedLoss", P<&TIndPartner::PIOUFIAllocatedLoss>, "Allocated loss", "Q4.43",
           "Enter your share of the partnership's other untaxed foreign loss", kOtherForeign),
    Amount("ovcnPIOUFIAdjustmentToLoss", P<&TIndPartner::PIOUFIAdjustmentToLoss>, "Adjustment to loss", "Q4.45",
           "Enter the adjustment to the loss for your basis period; a reduction is a minus figure", kOtherForeign,
           kNegative),
    Amount("ovcnPIOUFINoTCR", P<&TIndPartner::PIOUFINoTCR>, kNoTCR, "Q4.48",
           "Enter foreign tax on this income for which you do not claim credit relief", kOtherForeign),
    Amount("ovcnPIOUFILossBroughtForward", P<&TIndPartner::PIOUFILossBroughtForward>, "Loss brought forward", "Q4.47",
           "Enter foreign losses brought forward from earlier years", kOtherForeign),
    Amount("ovcnPIOUFILossCarriedForward", P<&TIndPartner::PIOUFILossCarriedForward>, "Loss carried forward", "Q4.49",
           "Enter foreign losses to carry forward to later years", kOtherForeign),
};

// Heading for the savings rows, whose single adjustment contrasts with the separate income and
// loss adjustments under the next heading.
constexpr const char* kUKSavings = "UNTAXED INCOME FROM UK SAVINGS";
constexpr const char* kOtherUK = "OTHER UNTAXED UK INCOME";

// The two overlap rows stand before the headed rows and pass no Group. As on the foreign screen,
// income and loss have separate members and separate adjustments, and the three adjustment rows
// are the ones given kNegative.
const TFieldRow kOtherRows[] = {
    BM_UNTAXED_PERIOD,
    Amount("ovcnPIUTOtherOverlapProfitBroughtForward", P<&TIndPartner::PIUTOtherOverlapProfitBroughtForward>,
           "Overlap profit brought forward", "Q4.64", "Enter overlap profit of the untaxed income brought forward"),
    Amount("ovcnPIUTOtherOverlapReliefUsedThisYear", P<&TIndPartner::PIUTOtherOverlapReliefUsedThisYear>,
           "Overlap relief used this year", "Q4.65", "Enter the overlap relief you use this year"),
    Amount("ovcnPIUTUKSavingsAllocatedIncome", P<&TIndPartner::PIUTUKSavingsAllocatedIncome>, "Allocated income",
           "Q4.28", "Enter your share of the partnership's untaxed UK savings income", kUKSavings),
    Amount("ovcnPIUTUKSavingsAdjustment", P<&TIndPartner::PIUTUKSavingsAdjustment>, "Adjustment", "Q4.29",
           "Enter the adjustment to your basis period; a reduction is a minus figure", kUKSavings, kNegative),
    Amount("ovcnPIUTOtherUKAllocatedIncome", P<&TIndPartner::PIUTOtherUKAllocatedIncome>, "Allocated income", "Q4.37",
           "Enter your share of the partnership's other untaxed UK income", kOtherUK),
    Amount("ovcnPIUTOtherUKAdjustmentToIncome", P<&TIndPartner::PIUTOtherUKAdjustmentToIncome>,
           "Adjustment to income", "Q4.39",
           "Enter the adjustment to the income for your basis period; a reduction is a minus figure", kOtherUK,
           kNegative),
    Amount("ovcnPIUTOtherUKAllocatedLoss", P<&TIndPartner::PIUTOtherUKAllocatedLoss>, "Allocated loss", "Q4.36",
           "Enter your share of the partnership's other untaxed UK loss", kOtherUK),
    Amount("ovcnPIUTOtherUKAdjustmentToLoss", P<&TIndPartner::PIUTOtherUKAdjustmentToLoss>, "Adjustment to loss",
           "Q4.38", "Enter the adjustment to the loss for your basis period; a reduction is a minus figure", kOtherUK,
           kNegative),
    Amount("ovcnPIUTOtherUKLossBroughtForward", P<&TIndPartner::PIUTOtherUKLossBroughtForward>, "Loss brought forward",
           "Q4.40", "Enter losses of this income brought forward from earlier years", kOtherUK),
    Amount("ovcnPIUTOtherUKLossCarriedForward", P<&TIndPartner::PIUTOtherUKLossCarriedForward>, "Loss carried forward",
           "Q4.41", "Enter losses of this income to carry forward to later years", kOtherUK),
};
#undef BM_UNTAXED_PERIOD

}  // namespace

// Finds the record afresh on each call, so nothing here holds on to an old one when another
// partnership is chosen. The result can be null, and PartnershipRecords tests for that; any new
// caller must do the same before using it.
TIndPartner* CurrentPartnership(TTaxDocument& Doc) { return PartnershipsOf(Doc).Current(); }

// Each table joins a set of rows to the function that finds their record. The function itself is
// passed, not its result, so the record is looked up when the table is used and not when the
// program starts.
const TFieldTable TfPIPartnershipDetails::Table(CurrentPartnership, kDetailsRows);
const TFieldTable TfPIProfits::Table(CurrentPartnership, kProfitRows);
const TFieldTable TfPILossesDeductions::Table(CurrentPartnership, kLossRows);
const TFieldTable TfPITaxedIncome::Table(CurrentPartnership, kTaxedRows);
const TFieldTable TfPIUTILandAndProperty::Table(CurrentPartnership, kPropertyRows);
const TFieldTable TfPIUTIForeignIncome::Table(CurrentPartnership, kForeignRows);
const TFieldTable TfPIUTIOther::Table(CurrentPartnership, kOtherRows);

// Describes the partnership list to the record screen: where the list is, which member holds a
// record's name, and where the current record keeps its additional information. The lambdas copy
// the Doc pointer, not the document, so the document must outlive the returned list.
TRecordList PartnershipRecords(TTaxDocument* Doc) {
    return RecordListOf([Doc] { return &PartnershipsOf(*Doc); }, &TIndPartner::Name, 0, [Doc]() -> TStringList* {
        // Without a current partnership there are no notes to point to, so the lambda returns null
        // instead of forming an address from a null record. Otherwise the pointer leads into the
        // record itself and is good only while that record exists.
        TIndPartner* p = CurrentPartnership(*Doc);
        return p ? &p->AdditionalInfo : nullptr;
    });
}

// Supplies what the partnership screens have in common: the record source, the selector's control
// name and label, the words for a record and its name, and the question asked before deleting.
// Only the table and Editable differ from screen to screen. PartnershipRecords is handed over
// uncalled, and the initialisers are matched by position, so their order must follow the settings
// type.
TfPartnershipScreen::TfPartnershipScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                                         bool Editable)
    : TfRecordScreen(Host, Panel, Table,
                     {PartnershipRecords, "cbPartnershipName", "Partnership name", Editable, "partnership", "name",
                      "This will delete all information for this partnership - are you sure you want to delete "
                      "it?"}) {}

// The one screen that passes true for Editable; the other six pass false, so partnerships are
// named, added and deleted here and merely chosen elsewhere.
TfPIPartnershipDetails::TfPIPartnershipDetails(IDocumentHost& Host, QWidget* Panel)
    : TfPartnershipScreen(Host, Panel, Table, true) {
    // The bar separates two hint texts in one string; for the selector both halves are the same.
    // This runs after the base constructors, so it can use what they have set up.
    SetHint(Selector, "Enter or choose the name of the partnership|Enter or choose the name of the partnership");
    // Control names come first, then one hint for each in the same order. The first two hints
    // differ on either side of the bar, and the third puts the box number only in its second half.
    // Adjacent literals are joined by the compiler, so the last two lines form one string.
    AddRecordButtons("vrAdd", "vrDelete", "vrAddInfo", "Add a partnership|Add another partnership",
                     "Delete this partnership|Delete this partnership and all its details",
                     "Click to type in additional information to go on your tax return|Q4.79  Click to type in "
                     "additional information to go on your tax return");
}

// Defines the constructor of a screen that needs nothing beyond its table. Inside the class's
// constructor, Table means that class's own static member, so the same text picks a different
// table for each class. A screen with further set-up, such as a tax check, needs its constructor
// written out, as the losses and taxed income screens have.
#define BM_PARTNERSHIP_SCREEN(Class)                                                                          \
    Class::Class(IDocumentHost& Host, QWidget* Panel) : TfPartnershipScreen(Host, Panel, Table, false) {}
BM_PARTNERSHIP_SCREEN(TfPIProfits)
BM_PARTNERSHIP_SCREEN(TfPIUTILandAndProperty)
BM_PARTNERSHIP_SCREEN(TfPIUTIForeignIncome)
BM_PARTNERSHIP_SCREEN(TfPIUTIOther)
#undef BM_PARTNERSHIP_SCREEN

// Tax taken from the partnership's receipts may be more than the share of
// its profit, or come with a loss; the share of the profit is entered on
// its own screen.
TfPILossesDeductions::TfPILossesDeductions(IDocumentHost& Host, QWidget* Panel)
    : TfPartnershipScreen(Host, Panel, Table, false) {
    // The names must match controls in kLossRows. Only the loss is on this screen, so the share of
    // profit is supplied through Elsewhere; without it, tax taken from a profitable partnership
    // would have no income beside it here. MayExceed is set because tax above the income can be
    // right in this case.
    WatchTaxTaken({.Tax = {"ovcnShareOfSC60", "ovcnOtherTaxDeducted"},
                   .Gross = {"ovcnAllowableLoss"},
                   .Income = "share of the profit or of the loss",
                   .MayExceed = true,
                   .Elsewhere = [](engine::TBrenmor&, void* Block) {
                       // Block arrives untyped, so the cast is right only if it is the TIndPartner
                       // that this screen's table finds. A null Block counts as 0, and a negative
                       // share is raised to 0: a share of 1200 gives 1200, while -250 gives 0 and
                       // so cannot reduce the income compared with the tax.
                       return Block ? std::max(static_cast<TIndPartner*>(Block)->ShareOfProfit, 0.0) : 0.0;
                   }});
}

// Differs from the plain screens only in its tax check; the table and the non-editable selector
// are passed on in the same way.
TfPITaxedIncome::TfPITaxedIncome(IDocumentHost& Host, QWidget* Panel)
    : TfPartnershipScreen(Host, Panel, Table, false) {
    // Only tax deducted is checked, against the interest and other taxed income. The dividend
    // share and its tax credits are left out of both lists. Unlike the losses screen, this one
    // leaves MayExceed and Elsewhere at their defaults, as both income figures are entered on the
    // screen itself.
    WatchTaxTaken({.Tax = {"ovcnTAPShareOtherTaxDeducted"},
                   .Gross = {"ovcnSIShare", "ovcnOTIShare"},
                   .Income = "share of taxed income"});
}

// Appends to the caller's vector and leaves earlier entries in place, so calling it twice would
// list each screen twice. Adding may move the vector's storage, so pointers or references to its
// entries should not be kept across this call.
void AddPartnershipScreens(std::vector<TTableScreenInfo>& Screens) {
    // The class is named three times: as the template argument, as a string and as the owner of
    // the table. The compiler does not compare them, so a copied entry with one name left
    // unchanged would still build and join a screen to another's name or rows.
    Screens.push_back(
        TableScreenInfo<TfPIPartnershipDetails>(5000, "TfPIPartnershipDetails", TfPIPartnershipDetails::Table));
    Screens.push_back(TableScreenInfo<TfPIProfits>(5200, "TfPIProfits", TfPIProfits::Table));
    Screens.push_back(TableScreenInfo<TfPILossesDeductions>(5300, "TfPILossesDeductions", TfPILossesDeductions::Table));
    Screens.push_back(TableScreenInfo<TfPITaxedIncome>(5400, "TfPITaxedIncome", TfPITaxedIncome::Table));
    // The numbers rise in the order of the entries, from 5000 to 5800, with gaps between some of
    // them; a new screen needs a number of its own as well as its table.
    Screens.push_back(
        TableScreenInfo<TfPIUTILandAndProperty>(5600, "TfPIUTILandAndProperty", TfPIUTILandAndProperty::Table));
    Screens.push_back(
        TableScreenInfo<TfPIUTIForeignIncome>(5700, "TfPIUTIForeignIncome", TfPIUTIForeignIncome::Table));
    Screens.push_back(TableScreenInfo<TfPIUTIOther>(5800, "TfPIUTIOther", TfPIUTIOther::Table));
}
