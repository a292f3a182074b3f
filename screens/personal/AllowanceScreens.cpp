/*
 * Puts the four allowance screens of the personal return (8500 to 8800) on show and keeps their
 * controls in step with the tax document. A table of rows ties control names to fields of one
 * block of the document, and TfTableScreen, through Fields, builds, loads and saves from it. What
 * the rows cannot say is added in code: dates that depend on the taxpayer's sex, the enabling
 * rules of the children's tax credit, and the children's grid with the childcare count worked out
 * from it. That code finds controls by the names in the rows, so a name changed in a table must be
 * changed there too. AddAllowanceScreens hands the finished screens to the catalogue.
 */
#include "screens/personal/AllowanceScreens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/ScreenLooks.h"

using namespace screen_looks;

namespace {

// ---- 8500

template <auto M>
constexpr TFieldAccess MCA = Field<M>();

// The caption also serves as the group's key: rows belong together because they carry the same
// text, so the constant keeps the rows of a group from drifting apart.
constexpr const char* kMCAAllocation = "ALLOCATION OF ALLOWANCES";
constexpr const char* kMCATransfer = "TRANSFER OF SURPLUS ALLOWANCES";

// Each radio button has a flag of its own in TMarriedAll, not one number for the whole choice, so
// a new choice needs both a row and a field. ApplyRules looks up the two date rows by their
// control names.
const TFieldRow kMCARows[] = {
    {.Control = "edSpouseFullName", .Kind = TControlKind::Edit, .Field = MCA<&TMarriedAll::SpouseName>,
     .Hint = "Enter your spouse's full name here", .Question = "Q16.5, 16.12", .Label = "Spouse's full name"},
    {.Control = "ovcpfDateOfBirthOfPreviousWife", .Kind = TControlKind::Date,
     .Field = MCA<&TMarriedAll::DateOfBirthOfPreviousWife>,
     .Hint = "Enter the date of birth of any previous wife with whom you lived at any time during 2001-02",
     .Question = "Q16.9", .Label = "Date of birth of previous wife"},
    {.Control = "ovcpfDateOfMarriageOfPreviousSpouse", .Kind = TControlKind::Date,
     .Field = MCA<&TMarriedAll::DateOfMarriageToPreviousSpouse>,
     .Hint = "If you are claiming on the basis of your previous wife's age, enter the date of your marriage to your "
             "previous wife",
     .Label = "Date of marriage to previous wife"},
    {.Control = "vrbNone", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::None>,
     .Hint = "Click here if you are not claiming married couple's allowance", .Label = "None", .Group = kMCAAllocation},
    {.Control = "vrbAllToMe", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::AllToYou>,
     .Hint = "Click here if you are claiming all the married couple's allowance", .Label = "All to you",
     .Group = kMCAAllocation},
    {.Control = "vrbAllToSpouse", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::AllToSpouse>,
     .Hint = "Click here if your spouse is claiming all of the transferable amount of the married couple's allowance",
     .Question = "Q16.8, 16.11", .Label = "All to spouse", .Group = kMCAAllocation},
    {.Control = "vrbDivideEqually", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::DivideEqually>,
     .Hint = "Click here if you have elected for the transferable amount of the allowance to be split between you and "
             "your spouse",
     .Question = "Q16.7, 16.10", .Label = "Divided equally", .Group = kMCAAllocation},
    {.Control = "vrbNoSurplusAvailable", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::NoSurplus>,
     .Hint = "Click here if you have no surplus allowance to transfer", .Label = "No surplus available",
     .Group = kMCATransfer},
    {.Control = "vrbSpouseHasSurplus", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::SpouseHasSurplus>,
     .Hint = "Click here if you want to transfer your unused allowance to your spouse (press F1 for Help)",
     .Question = "Q16.27", .Label = "I want my spouse to have my surplus", .Group = kMCATransfer},
    {.Control = "vrbUserHasSurplus", .Kind = TControlKind::Radio, .Field = MCA<&TMarriedAll::UserHasSurplus>,
     .Hint = "Click here if you want to claim your spouse's unused allowance (press F1 for Help)",
     .Question = "Q16.28", .Label = "I want to have my spouse's surplus", .Group = kMCATransfer},
    {.Control = "ovcnSurplusAmount", .Kind = TControlKind::Numeric, .Field = MCA<&TMarriedAll::AmountOfSurplus>,
     .Hint = "Enter surplus married couple's allowance to be transferred from your spouse (press F1 for Help)",
     .Question = "Q16.32", .Label = "Amount of surplus you can have", .Group = kMCATransfer},
};

// ---- 8600

template <auto M>
constexpr TFieldAccess Blind = Field<M>();

constexpr const char* kBlindTransfer = "TRANSFER OF SURPLUS ALLOWANCE";

// This screen has no code beyond its constructor: the rows are all it adds to TfTableScreen. The
// surplus amount therefore follows no rule here that ties it to the three radio buttons above it,
// unlike the same amount on the children's tax credit screen.
const TFieldRow kBlindRows[] = {
    {.Control = "ovcpfDateOfRegistration", .Kind = TControlKind::Date, .Field = Blind<&TBlindAll::DateOfRegistration>,
     .Hint = "Enter date registered as blind, if this is the first year of registration", .Question = "Q16.1",
     .Label = "Date of registration (if first year of claim)"},
    {.Control = "edAuthority", .Kind = TControlKind::Edit, .Field = Blind<&TBlindAll::NameOfAuthority>,
     .Hint = "Enter the name of authority where registered - press F1 for help if you live in Scotland or N. Ireland",
     .Question = "Q16.2", .Label = "Name of authority where registered"},
    {.Control = "vrbNoSurplus", .Kind = TControlKind::Radio, .Field = Blind<&TBlindAll::NoSurplus>,
     .Hint = "Click here if you have no surplus allowance to transfer", .Label = "No surplus available",
     .Group = kBlindTransfer},
    {.Control = "vrbSpouseHasSurplus", .Kind = TControlKind::Radio, .Field = Blind<&TBlindAll::SurpToSpouse>,
     .Hint = "Click here if you want to transfer your unused allowance to your spouse (press F1 for  Help)",
     .Question = "Q16.27", .Label = "I want my spouse to have my surplus", .Group = kBlindTransfer},
    {.Control = "vrbUserHasSurplus", .Kind = TControlKind::Radio, .Field = Blind<&TBlindAll::SurpToUser>,
     .Hint = "Click here if you want to claim your spouse's unused allowance (press F1 for  Help)",
     .Question = "Q16.28", .Label = "I want to have my spouse's surplus", .Group = kBlindTransfer},
    {.Control = "ovcnSurplusAmount", .Kind = TControlKind::Numeric, .Field = Blind<&TBlindAll::SurplusAmount>,
     .Hint = "Enter surplus blind person's allowance to be transferred from your spouse (press F1 for  Help)",
     .Question = "Q16.31", .Label = "Amount of surplus you can have", .Group = kBlindTransfer},
};

// ---- 8700

template <auto M>
constexpr TFieldAccess CTC = Field<M>();

// The captions divide the long table into its four groups. kCircumstances is used once more in
// FormCreate, to find the group that gets the "Were you: " line at its top.
constexpr const char* kYourChild = "YOUR CHILD";
constexpr const char* kCircumstances = "YOUR CIRCUMSTANCES";
constexpr const char* kAllocation = "ALLOCATION OF CREDIT";
constexpr const char* kTransfer = "TRANSFER OF SURPLUS CREDIT";

// One field, HigherIncomeHadBy, stands behind both buttons: 0 goes with the taxpayer and 1 with
// the partner. The two button names are used again in FormCreate and CalculateEnabledControls,
// since the buttons have no rows of their own.
constexpr TOption kHigherIncome[] = {{"rbHigherIncomeYou", "You?", 0}, {"rbHigherIncomePartner", "Your partner?", 1}};

// The control names here are repeated as plain strings in FormCreate, Choices,
// CalculateEnabledControls and the two button lists below. The compiler cannot check them against
// each other, and a lookup through Ticked that finds nothing reads as "not ticked", so a renamed
// row would quietly change the rules.
const TFieldRow kCTCRows[] = {
    {.Control = "ovcpfDateOfBirthOfChildClaimedFor", .Kind = TControlKind::Date,
     .Field = CTC<&TTaxCreditsAll::DateOfBirthOfChildClaimedFor>,
     .Hint = "Enter date of birth of child you are claiming for (usually your youngest - press F1 for Help)",
     .Question = "Q16.14", .Label = "Date of birth of child claimed for", .Group = kYourChild},
    {.Control = "cbOwnChild", .Kind = TControlKind::Check, .Field = CTC<&TTaxCreditsAll::OwnChild>,
     .Hint = "Click here if the child is your own child, stepchild or adopted child", .Question = "Q16.15",
     .Label = "Own child", .Group = kYourChild},
    {.Control = "cbChildLookedAfterAtOwnExpense", .Kind = TControlKind::Check,
     .Field = CTC<&TTaxCreditsAll::ChildLookedAfterAtOwnExpense>,
     .Hint = "Click here if the child is not your own but you looked after him/her at your own expense",
     .Question = "Q16.15", .Label = "Child looked after at your own expense", .Group = kYourChild},
    {.Control = "cbChildLivedWithYouThroughoutTaxYear", .Kind = TControlKind::Check,
     .Field = CTC<&TTaxCreditsAll::ChildLivedWithYouThroughOutTaxYear>,
     .Hint = "Click here if the child lived with you throughout the year ending 5 April 2002", .Question = "Q16.16",
     .Label = "Child lived with you throughout 2001-02", .Group = kYourChild},
    {.Control = "rbSingleOrLoneClaimant", .Kind = TControlKind::Radio,
     .Field = CTC<&TTaxCreditsAll::SingleOrLoneClaimantThroughoutTaxYear>,
     .Hint = "Click here if you were not living with a partner at any point during the 2001-02 tax year",
     .Label = "a single or lone claimant throughout the whole of 2001-02?", .Group = kCircumstances},
    {.Control = "rbLivingWithPartnerThroughoutTaxYear", .Kind = TControlKind::Radio,
     .Field = CTC<&TTaxCreditsAll::LivingWithPartnerThroughoutTaxYear>,
     .Hint = "Click here if you were living with someone as husband wife throughout the 2001-02 tax year",
     .Label = "living with a partner throughout the whole of 2001-02?", .Group = kCircumstances},
    {.Control = "rbLivingWithPartnerForPartOfTaxYear", .Kind = TControlKind::Radio,
     .Field = CTC<&TTaxCreditsAll::LivingWithPartnerForPartOfTaxYear>,
     .Hint = "Click here if you separated from, or started living with, your partner at some point during 2001-02",
     .Label = "living with a partner, but you separated or starting living together during 2001-02?",
     .Group = kCircumstances},
    {.Control = "edPartnersSurname", .Kind = TControlKind::Edit, .Field = CTC<&TTaxCreditsAll::PartnersSurname>,
     .Hint = "Enter your partner's surname", .Question = "Q16.18", .Label = "Partner's surname",
     .Group = kCircumstances},
    {.Control = "edPartnersNINumber", .Kind = TControlKind::Edit, .Field = CTC<&TTaxCreditsAll::PartnersNINumber>,
     .Hint = "Enter your partner's National Insurance number", .Question = "Q16.19",
     .Label = "Partner's National Insurance number", .Group = kCircumstances},
    {.Control = "rgWhoHadHigherIncome", .Kind = TControlKind::RadioSet, .Field = CTC<&TTaxCreditsAll::HigherIncomeHadBy>,
     .Hint = "Tick the appropriate box", .Question = "Q16.20/16.21", .Label = "Who had the higher income in 2001-02:",
     .Group = kCircumstances, .Options = kHigherIncome},
    {.Control = "cbPartnerLiableToHigherRateTax", .Kind = TControlKind::Check,
     .Field = CTC<&TTaxCreditsAll::PartnerIsLiableToHigherRateTax>,
     .Hint = "Tick this box if your partner was liable to higher-rate tax during 2001-02",
     .Label = "Tick this box if your partner is liable to higher rate tax", .Group = kCircumstances},
    {.Control = "rbNone", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::CreditNone>,
     .Hint = "Click if either partner pays higher-rate tax, or you do not want to make an election (see Help)",
     .Label = "No election", .Group = kAllocation},
    {.Control = "rbAllToYou", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::CreditAllToYou>,
     .Hint = "Click if this applies (press F1 for Help)", .Question = "Q16.23",
     .Label = "All to you (and you have the highest income)", .Group = kAllocation},
    {.Control = "rbAllToPartner", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::CreditAllToPartner>,
     .Hint = "Click if this applies (press F1 for Help)", .Question = "Q16.24",
     .Label = "All to lowest-income partner (special cases only)", .Group = kAllocation},
    {.Control = "rbDividedEqually", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::CreditDividedEqually>,
     .Hint = "Click if you want the credit split between you and neither of you are higher-rate taxpayers",
     .Question = "Q16.25", .Label = "Divided equally", .Group = kAllocation},
    {.Control = "ovcnAmountOfCreditYouAreClaiming", .Kind = TControlKind::Numeric,
     .Field = CTC<&TTaxCreditsAll::AmountOfCreditYouAreClaiming>,
     .Hint = "If you are sharing a claim with someone else, press F1 for Help", .Question = "Q16.17",
     .Label = "Your share of claim if child lived with you for only part of year", .Group = kAllocation},
    {.Control = "ovcnYourShareOfClaim", .Kind = TControlKind::Numeric, .Field = CTC<&TTaxCreditsAll::YourShareOfClaim>,
     .Hint = "If you separated from, or starting living with, your partner during 2001-02, press F1 for Help",
     .Question = "Q16.26", .Label = "Your share of claim if you lived with a partner for only part of year",
     .Group = kAllocation},
    {.Control = "rbNoSurplusAvailable", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::NoSurplusAvailable>,
     .Hint = "Click here if you have no surplus credit to transfer", .Label = "No surplus available",
     .Group = kTransfer},
    {.Control = "rbPartnerToHaveSurplus", .Kind = TControlKind::Radio,
     .Field = CTC<&TTaxCreditsAll::PartnerToHaveSurplus>,
     .Hint = "Click here if you want to transfer your unused credit to your partner (press F1 for Help)",
     .Question = "Q16.30", .Label = "I want my partner to have my surplus", .Group = kTransfer},
    {.Control = "rbUserToHaveSurplus", .Kind = TControlKind::Radio, .Field = CTC<&TTaxCreditsAll::UserToHaveSurplus>,
     .Hint = "Click here if you want to claim your partner's unused credit (press F1 for Help)", .Question = "Q16.29",
     .Label = "I want to have my partner's surplus", .Group = kTransfer},
    {.Control = "ovcnAmountOfSurplusYouCanHave", .Kind = TControlKind::Numeric,
     .Field = CTC<&TTaxCreditsAll::AmountOfSurplusYouCanHave>,
     .Hint = "Enter amount of surplus credit to be transferred from your partner (press F1 for Help)",
     .Question = "Q16.33", .Label = "Amount of surplus you can have", .Group = kTransfer},
};

// The buttons of the allocation group, switched on and off together by CalculateEnabledControls. A
// button added here also needs its name in the list in FormCreate if a click on it is to run the
// rules.
const char* const kAllocationButtons[] = {"rbNone", "rbAllToYou", "rbAllToPartner", "rbDividedEqually"};
// Switched together like the allocation buttons. The amount that belongs to this group is not in
// the list because it is also cleared when the group is off, which the buttons are not.
const char* const kTransferButtons[] = {"rbNoSurplusAvailable", "rbPartnerToHaveSurplus", "rbUserToHaveSurplus"};

// ---- 8800

template <auto M>
constexpr TFieldAccess WF = Field<M>();

// The same words as kCircumstances, but for the working family screen: its FormCreate finds its
// own group by this constant, so either caption can change without touching the other screen.
constexpr const char* kWFCircumstances = "YOUR CIRCUMSTANCES";
constexpr const char* kHours = "HOURS WORKED PER WEEK BY";
constexpr const char* kChildren = "YOUR CHILDREN";
constexpr const char* kFinances = "YOUR FINANCES";

// Two things of this screen are not rows. The children are kept in a grid, which the constructor
// places after ovcnNumberOfChildrenEligibleForEDC, and NumberOfChildrenInChildcare is not shown as
// a field because SaveControls works it out from the grid's ticks.
const TFieldRow kWFRows[] = {
    {.Control = "cbSinglePerson", .Kind = TControlKind::Check, .Field = WF<&TTaxCreditWorkingFamily::SinglePerson>,
     .Hint = "Click here if you are not a lone parent and not living with someone as husband and wife",
     .Label = "a single person", .Group = kWFCircumstances},
    {.Control = "cbLoneParent", .Kind = TControlKind::Check, .Field = WF<&TTaxCreditWorkingFamily::LoneParent>,
     .Hint = "Click here if you are a lone parent", .Label = "a lone parent", .Group = kWFCircumstances},
    {.Control = "cbLivingWithAPartner", .Kind = TControlKind::Check,
     .Field = WF<&TTaxCreditWorkingFamily::LivingWithAPartner>,
     .Hint = "Click here if you are living with someone as husband and wife", .Label = "living with a partner",
     .Group = kWFCircumstances},
    {.Control = "cbLivingWithAnIncapacitatedPartner", .Kind = TControlKind::Check,
     .Field = WF<&TTaxCreditWorkingFamily::LivingWithAnIncapacitatedPartner>,
     .Hint = "Click here if you living with someone who is receiving a qualifying disability benefit (see Help)",
     .Label = "living with an incapacitated partner", .Group = kWFCircumstances},
    {.Control = "cbReceivingQualifyingDisabilityBenefits", .Kind = TControlKind::Check,
     .Field = WF<&TTaxCreditWorkingFamily::ReceivingQualifyingDisabilityBenefits>,
     .Hint = "Click here if you are receiving a benefit which qualifies you for Disabled Person's Tax Credit",
     .Label = "receiving qualifying disability benefits", .Group = kWFCircumstances},
    {.Control = "cbEligibleForEnhancedDisabilityCredit", .Kind = TControlKind::Check,
     .Field = WF<&TTaxCreditWorkingFamily::EligibleForEnhancedDisabilityCredit>,
     .Hint = "Click here if you are eligible for an enhanced disability credit (see Help)",
     .Label = "eligible for enhanced disability credit", .Group = kWFCircumstances},
    {.Control = "ovcnHoursWorkedByYou", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::HoursWorkedByYou>,
     .Hint = "Enter average number of hours you work each week (whether employed or self-employed)", .Label = "You",
     .Group = kHours},
    {.Control = "ovcnHoursWorkedByPartner", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::HoursWorkedByPartner>,
     .Hint = "Enter average number of hours worked by your partner each week (whether employed or self-employed)",
     .Label = "Your partner", .Group = kHours},
    {.Control = "ovcnAmountPaidPerWeekForChildcare", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::AmountPaidPerWeekForChildcare>,
     .Hint = "Enter the weekly amount you pay for qualifying childcare (see Help)",
     .Label = "Amount paid per week for childcare", .Group = kChildren},
    {.Control = "ovcnNumberOfChildrenEligibleForDCTC", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::NumberOfChildrenEligibleForDCTC>,
     .Hint = "Enter the number of children for whom this applies (see Help)",
     .Label = "Number of children eligible for disabled child's tax credit", .Group = kChildren},
    {.Control = "ovcnNumberOfChildrenEligibleForEDC", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::NumberOfChildrenEligibleForEDC>,
     .Hint = "Enter the number of children for whom this applies (see Help)",
     .Label = "Number of children eligible for enhanced disability credit", .Group = kChildren},
    {.Control = "ovcnAmountOfCapital", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::AmountOfCapital>,
     .Hint = "Enter the total amount of capital owned by you and your partner (see Help)",
     .Label = "Amount of capital (you and your partner)", .Group = kFinances},
    {.Control = "ovcnNetWeeklyIncome", .Kind = TControlKind::Numeric,
     .Field = WF<&TTaxCreditWorkingFamily::NetWeeklyIncome>,
     .Hint = "Enter the normal after-tax income you and your partner have between you (see Help)",
     .Label = "Net weekly income (you and your partner)", .Group = kFinances},
    {.Control = "ovcpfDateOfClaim", .Kind = TControlKind::Date, .Field = WF<&TTaxCreditWorkingFamily::DateOfClaim>,
     .Hint = "Enter the date (dd/mm/yyyy) when you intend to make a claim", .Label = "Date of claim",
     .Group = kFinances},
};

// Reaches a field of a single child, for the grid's columns, where the accessors above reach a
// field of a whole block.
template <auto M>
constexpr TFieldAccess Child = Field<M>();

// Shared by all four columns, so the same hint goes with whichever cell of a child is being filled
// in.
constexpr const char* kChildCellHint =
    "Enter details requested for all children aged 18 or under who currently live with you and are maintained by "
    "you";

// A child needs a name, and a valid date of birth unless the row still holds
// the date text the child was read with (kept as the return held it).
bool KeepChild(const TGridRowCells& Row, const TBlock* Item) {
    // Cells are taken by position: 0 is the name and 1 the date of birth, as the columns stand in
    // GridConfig. Moving a column there means changing the numbers here. Without a name the row is
    // refused whatever its date.
    if (Row.at(0).Text.empty()) return false;
    // A valid date settles it, so the stored child matters only for text that is not a date.
    if (IsValidDate(Row.at(1).Text)) return true;
    // The cast gives nullptr for a row with no item behind it as well as for an item of another
    // type, so such a row can be kept only with a valid date. For a stored child the text must
    // match exactly: if it was read with "June 1990" and IsValidDate refuses that, the row stays
    // while the cell says "June 1990" and fails once it is altered to "July 1990".
    const auto* child = dynamic_cast<const TTaxCreditChild*>(Item);
    return child && child->ChildDateOfBirth == Row.at(1).Text;
}

// These functions tell a table which block its rows belong to. Each returns the address of a part
// of the document itself, so the caller must not delete it and must not use it after the document
// is gone.
TMarriedAll* MCAOf(TTaxDocument& D) { return &D.Allowances.MarriedCouplesAllowance; }
TBlindAll* BlindOf(TTaxDocument& D) { return &D.Allowances.BlindAllowance; }
TTaxCreditsAll* CreditsOf(TTaxDocument& D) { return &D.Allowances.AllowancesTaxCredits; }
// This block lies inside the one CreditsOf returns: screens 8700 and 8800 edit different parts of
// the same tax credits, and the children's list is a third part beside them.
TTaxCreditWorkingFamily* WorkingFamilyOf(TTaxDocument& D) {
    return &D.Allowances.AllowancesTaxCredits.TaxCreditWorkingFamily;
}

// Works for check boxes and radio buttons alike, since both are QAbstractButtons. A name that is
// not found, or that belongs to another kind of control, counts as unticked and does not fail.
bool Ticked(const TFieldBinder& Fields, const char* Control) {
    auto* b = Fields.Get<QAbstractButton>(Control);
    return b && b->isChecked();
}

}  // namespace

// Each table pairs a block function with the rows whose fields lie in that block; the two must be
// of the same type of block. The tables stand below the row arrays because objects at file level
// in one source file are set up in the order they are written.
const TFieldTable TfAllowancesMCA::Table(MCAOf, kMCARows);
const TFieldTable TfAllowancesBlind::Table(BlindOf, kBlindRows);
const TFieldTable TfAllowancesChildrensTaxCredit::Table(CreditsOf, kCTCRows);
const TFieldTable TfAllowancesOtherTaxCredits::Table(WorkingFamilyOf, kWFRows);

// Describes the children's grid, both to the grid itself and to the screen catalogue. Three things
// here must agree with code elsewhere: the column order with the cell numbers in KeepChild, the
// Needs text with what KeepChild demands, and the years in the date help with the Epoch set in
// FormCreate. With 1920 to 2019 as the span, 95 means 1995, 01 means 2001 and 25 means 1925.
const TItemGridConfig TfAllowancesOtherTaxCredits::GridConfig{
    .Columns = {{.Heading = "Child name", .Width = 220, .Kind = TColumnKind::Text,
                 .Field = Child<&TTaxCreditChild::ChildName>, .Hint = kChildCellHint,
                 .Help = "The child's full name"},
                {.Heading = "Date of birth", .Width = 89, .Kind = TColumnKind::Date,
                 .Field = Child<&TTaxCreditChild::ChildDateOfBirth>, .Hint = kChildCellHint,
                 .Help = "The child's date of birth; a two-digit year is read as 1920 to 2019"},
                {.Heading = "In full time education?", .Width = 89, .Kind = TColumnKind::Tick,
                 .Field = Child<&TTaxCreditChild::InFullTimeEducation>, .Hint = kChildCellHint,
                 .Help = "Ticked for a child of 16 or over still in full-time education up to A level or its "
                         "equivalent"},
                {.Heading = "Paid child care?", .Width = 150, .Kind = TColumnKind::Tick,
                 .Field = Child<&TTaxCreditChild::PaidChildCare>, .Hint = kChildCellHint,
                 .Help = "Ticked for a child for whom you pay registered or approved child care"}},
    .List = GridListOf([](TTaxDocument& D) -> TTaxCreditChildren& {
        // Gives the document's own list by reference, the same list SaveControls counts after the
        // grid has written its rows.
        return D.Allowances.AllowancesTaxCredits.TaxCreditChildren;
    }),
    .Rows = 49,
    .KeepItem = KeepChild,
    .Needs = "both a child name and a date of birth",
};

// ---- 8500

TfAllowancesMCA::TfAllowancesMCA(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

// Opens or closes the two previous-wife dates as a pair. The answer depends on the personal
// details and not on any control of this screen, so nothing entered here can change it.
void TfAllowancesMCA::ApplyRules() {
    const bool on = PreviousWifeDatesEnabled(Document->PersonalDetails.Female);
    // The names must match the date rows in kMCARows. Both dates follow the one answer, so they
    // are never open singly.
    for (const char* date : {"ovcpfDateOfBirthOfPreviousWife", "ovcpfDateOfMarriageOfPreviousSpouse"}) {
        // Closing a date also empties it; otherwise a date entered while the rule allowed it would
        // stay in a control the taxpayer can no longer change.
        if (!on) Fields.ClearControl(date);
        ShowControl(Fields, date, on, theme::DefaultFontColor());
    }
}

// ---- 8600

TfAllowancesBlind::TfAllowancesBlind(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

// ---- 8700

TfAllowancesChildrensTaxCredit::TfAllowancesChildrensTaxCredit(IDocumentHost& Host, QWidget* Panel)
    : TfTableScreen(Host, Panel, Table) {
    // The additional information button is not a row of the table, so it is made here and placed
    // behind the last group. The hint is given twice, with a bar between, because the text has two
    // parts and both are to read the same.
    const QString hint = "Click here to type in additional information to go in box 23.5 of the tax return";
    vrAddInfo = NewButton("vrAddInfo", 3, hint + "|" + hint);
    Fields.AtEnd(vrAddInfo);
    // This button opens a dialogue and has no part in the enabling rules, so it is connected here
    // on its own and left out of the list in FormCreate.
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfAllowancesChildrensTaxCredit::vrAddInfoClick);
}

// The order matters. Fields.Build comes first so that the circumstances group is there to take the
// "Were you: " line, and the buttons are connected last, when they can be found by name. Qt sends
// clicked for a user's click but not for setChecked, so ticks set by code do not run the rules;
// code that changes a tick must call CalculateEnabledControls itself.
void TfAllowancesChildrensTaxCredit::FormCreate() {
    Fields.Build();
    PutAtTop(Fields.Group(kCircumstances), NewText("Were you: "));
    TfTableScreen::FormCreate();
    // Choices reads only five of these sixteen: the three living-with-a-partner buttons, the
    // higher-rate tick and the tick for a child at home all year. A click on one of the others
    // runs the rules again on the same five answers.
    const char* const ruled[] = {"cbOwnChild", "cbChildLookedAfterAtOwnExpense", "cbChildLivedWithYouThroughoutTaxYear",
                                 "rbSingleOrLoneClaimant", "rbLivingWithPartnerThroughoutTaxYear",
                                 "rbLivingWithPartnerForPartOfTaxYear", "cbPartnerLiableToHigherRateTax",
                                 "rbHigherIncomeYou", "rbHigherIncomePartner", "rbNone", "rbAllToYou",
                                 "rbAllToPartner", "rbDividedEqually", "rbNoSurplusAvailable",
                                 "rbPartnerToHaveSurplus", "rbUserToHaveSurplus"};
    // A name with no button behind it is skipped without a message, so a button that does not
    // react to clicks may simply be misspelt in the list.
    for (const char* name : ruled)
        if (auto* b = Fields.Get<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, [this] { CalculateEnabledControls(); });
}

// Gathers the answers the rules depend on from the controls and not from the document, so a click
// takes effect at once, before the screen is saved. With only the "single or lone claimant" button
// ticked, Single is true and the other four are false.
TChildCreditChoices TfAllowancesChildrensTaxCredit::Choices() const {
    TChildCreditChoices c;
    c.Single = Ticked(Fields, "rbSingleOrLoneClaimant");
    c.PartnerThroughout = Ticked(Fields, "rbLivingWithPartnerThroughoutTaxYear");
    c.PartnerPartYear = Ticked(Fields, "rbLivingWithPartnerForPartOfTaxYear");
    c.PartnerHigherRate = Ticked(Fields, "cbPartnerLiableToHigherRateTax");
    c.ChildThroughout = Ticked(Fields, "cbChildLivedWithYouThroughoutTaxYear");
    return c;
}

// Turns the current choices into the state of the dependent controls. It can be run any number of
// times, as it works from the ticks on the screen and not from what it did last time. Entries in
// closed text and amount controls are emptied, while radio buttons are only switched, so a choice
// made earlier is still there when its group opens again.
void TfAllowancesChildrensTaxCredit::CalculateEnabledControls() {
    // The leading :: calls the free function that holds the rules; without it the name would mean
    // this method, which takes no argument. The result is taken once, before anything is cleared,
    // and used for every control below.
    const TChildCreditControls s = ::CalculateEnabledControls(Choices());
    const QColor normal = theme::DefaultFontColor();
    // Clears the partner's name, number and higher-rate tick when no partner details apply. The
    // answer on who had the higher income is not cleared with them; it is only switched off below.
    if (!s.PartnerDetails) {
        Fields.ClearControl("edPartnersSurname");
        Fields.ClearControl("edPartnersNINumber");
        Fields.ClearControl("cbPartnerLiableToHigherRateTax");
    }
    // The two higher-income buttons are covered here by the name of their set,
    // rgWhoHadHigherIncome, because that is the row in the table.
    for (const char* name : {"edPartnersSurname", "edPartnersNINumber", "rgWhoHadHigherIncome",
                             "cbPartnerLiableToHigherRateTax"})
        ShowControl(Fields, name, s.PartnerDetails, normal);
    // The set's buttons go by their own names, so their captions are coloured one by one to match:
    // grey when partner details are closed, the normal colour otherwise.
    for (const char* name : {"rbHigherIncomeYou", "rbHigherIncomePartner"})
        SetTextColor(Fields.Control(name), s.PartnerDetails ? normal : GreyColor());
    for (const char* name : kAllocationButtons) ShowControl(Fields, name, s.Allocation, normal);
    // The two shares have separate conditions: this one depends on ShareChildPartYear, for a child
    // at home for part of the year, and the next on SharePartnerPartYear, for a partner there for
    // part of the year. One can be open while the other is closed and emptied.
    if (!s.ShareChildPartYear) Fields.ClearControl("ovcnAmountOfCreditYouAreClaiming");
    ShowControl(Fields, "ovcnAmountOfCreditYouAreClaiming", s.ShareChildPartYear, normal);
    if (!s.SharePartnerPartYear) Fields.ClearControl("ovcnYourShareOfClaim");
    ShowControl(Fields, "ovcnYourShareOfClaim", s.SharePartnerPartYear, normal);
    // The three transfer buttons and the surplus amount share one condition. The amount depends on
    // the group being open, not on which of the three buttons is ticked.
    for (const char* name : kTransferButtons) ShowControl(Fields, name, s.Transfer, normal);
    if (!s.Transfer) Fields.ClearControl("ovcnAmountOfSurplusYouCanHave");
    ShowControl(Fields, "ovcnAmountOfSurplusYouCanHave", s.Transfer, normal);
}

// The text belongs to the document's other tax matters and not to the credits block behind this
// screen's table, so the rows neither load nor save it, and it goes to its own editor directly.
void TfAllowancesChildrensTaxCredit::vrAddInfoClick() {
    EditAdditionalInformation(Host(), Document->OtherInformation.OtherTaxMatters.AddInfo);
}

// ---- 8800

TfAllowancesOtherTaxCredits::TfAllowancesOtherTaxCredits(IDocumentHost& Host, QWidget* Panel)
    : TfTableScreen(Host, Panel, Table) {
    // The grid is made before the fields are built, so that its place among the rows is already
    // known when FormCreate calls Fields.Build. The object name lets it be found by name, as Qt's
    // findChild does.
    gridTaxCreditChildren = new TItemGrid(this, GridConfig);
    gridTaxCreditChildren->setObjectName("gridTaxCreditChildren");
    // The place is given by control name, which must stay the name of a row in kWFRows. It puts
    // the children's grid after the last of the questions about children and ahead of the
    // finances.
    Fields.After("ovcnNumberOfChildrenEligibleForEDC",
                 GridGroup(this, "CHILDREN LIVING WITH YOU", gridTaxCreditChildren, 6));
}

// Follows the same order as the children's tax credit screen: build, put the "Are you:" line into
// its group, then run the common FormCreate. The grid's own settings come after that, as the grid
// is not part of the table.
void TfAllowancesOtherTaxCredits::FormCreate() {
    Fields.Build();
    PutAtTop(Fields.Group(kWFCircumstances), NewText("Are you:"));
    TfTableScreen::FormCreate();
    gridTaxCreditChildren->ApplyRanges();
    // Children's two-digit years of birth are read as 1920 to 2019.
    gridTaxCreditChildren->Epoch = 1920;
}

// Replaces the common load because the grid has to be filled as well as the fields. The loading
// guard is a local object that lasts until the method returns, so both loads run while it is in
// place.
void TfAllowancesOtherTaxCredits::LoadControls() {
    TLoading loading(*this);
    gridTaxCreditChildren->LoadRows(*Document);
    Fields.Load(*Document);
}

// Saves the grid and the fields, then works out the childcare count. The grid must be saved before
// the count is taken, because the count reads the document's list and not the cells; the other way
// round it would miss ticks changed since the last save.
void TfAllowancesOtherTaxCredits::SaveControls() {
    gridTaxCreditChildren->SaveRows(*Document);
    Fields.Save(*Document);
    TTaxCreditsAll& credits = Document->Allowances.AllowancesTaxCredits;
    int inCare = 0;
    // Any value other than 0 counts as a tick and adds one child. With three children of whom two
    // are ticked the result is 2; with an empty list the loop does not run and the result is 0.
    for (int i = 0; i < credits.TaxCreditChildren.Count(); ++i)
        if (credits.TaxCreditChildren.Items(i)->PaidChildCare != 0) ++inCare;
    // Written on each save, even when it is 0, so an earlier count does not outlast the ticks it
    // came from. No row is tied to this field, so this is where the screen sets it.
    credits.TaxCreditWorkingFamily.NumberOfChildrenInChildcare = inCare;
}

// Appends to the catalogue and leaves what is already in it. Each entry joins a screen number, the
// class name as text and the table, and the three must belong to the same class as the template
// argument.
void AddAllowanceScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfAllowancesMCA>(8500, "TfAllowancesMCA", TfAllowancesMCA::Table));
    Screens.push_back(TableScreenInfo<TfAllowancesBlind>(8600, "TfAllowancesBlind", TfAllowancesBlind::Table));
    Screens.push_back(TableScreenInfo<TfAllowancesChildrensTaxCredit>(8700, "TfAllowancesChildrensTaxCredit",
                                                                      TfAllowancesChildrensTaxCredit::Table));
    // The only entry with a grid, so it also passes the address of GridConfig. That is a static
    // member, so the pointer stays good while the program runs.
    Screens.push_back(TableScreenInfo<TfAllowancesOtherTaxCredits>(
        8800, "TfAllowancesOtherTaxCredits", TfAllowancesOtherTaxCredits::Table, &TfAllowancesOtherTaxCredits::GridConfig));
}
