/*
 * Builds two screens, one for tax already paid and one for a refund, from tables of rows tied to
 * the document's OtherInformation record. On the first, a tick box governs one dependent amount,
 * and the same rule runs from the stored value and from a click. The second works through State:
 * LoadRefundControls fills it, a click goes through RefundClick to change it, and ShowState then
 * sets the buttons and opens or greys the boxes. Its click handlers touch no dependent control
 * themselves, so the look of those boxes is decided in ShowState.
 */
#include "screens/personal/OtherInfoScreens.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "model/TaxDoc.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/ScreenLooks.h"

using namespace screen_looks;

namespace {

// ---- 9400

template <auto... M>
constexpr TFieldAccess Info = Field<M...>();
// A path of two steps, from TOtherInformation to its TaxAlreadyPaid member and then to M inside
// that. Matters does the same through OtherTaxMatters, while Info is used with a single step. All
// three start from TOtherInformation and can therefore share one table.
template <auto M>
constexpr TFieldAccess Paid = Field<&TOtherInformation::TaxAlreadyPaid, M>();
template <auto M>
constexpr TFieldAccess Matters = Field<&TOtherInformation::OtherTaxMatters, M>();

// Serves as the rows' group name and as the key with which FormCreate finds the group box, so both
// uses must keep the same text.
constexpr const char* kThisYear = "2001-02 TAX YEAR";
constexpr const char* kNextYear = "2002-03 TAX YEAR";

// The box cbNeedToMakeStudentLoanRepayments governs ovcnAmountOfStudentLoanRepayment. The code
// finds both by name, so renaming one here means changing FormCreate, the click handler or
// StudentLoanRule as well.
const TFieldRow kPaidRows[] = {
    {.Control = "ovcnTaxDueEarlier", .Kind = TControlKind::Numeric, .Field = Matters<&TTaxOtherMatters::UnpaidEarlier>,
     .Hint = "Enter any unpaid tax from previous years NOT accounted for in a PAYE code", .Question = "Q18.4",
     .Label = "Enter any tax still outstanding from 2000-01 and earlier years"},
    {.Control = "ovcnTaxOverPaid", .Kind = TControlKind::Numeric, .Field = Matters<&TTaxOtherMatters::OverpaidEarlier>,
     .Hint = "Enter any overpaid tax from previous years NOT accounted for elsewhere", .Question = "Q18.5",
     .Label = "Enter any tax overpaid in 2000-01 and earlier years"},
    {.Control = "ovcnFirstPOA", .Kind = TControlKind::Numeric, .Field = Paid<&TTaxAlreadyPaid::FirstPOA>,
     .Hint = "Enter payment on account made against your 31 January 2002 instalment", .Label = "31 January 2002",
     .Group = kThisYear},
    {.Control = "ovcnSecondPOA", .Kind = TControlKind::Numeric, .Field = Paid<&TTaxAlreadyPaid::SecondPOA>,
     .Hint = "Enter payment on account made against your 31 July 2002 instalment", .Label = "31 July 2002",
     .Group = kThisYear},
    {.Control = "ovcnTaxRefunded", .Kind = TControlKind::Numeric, .Field = Paid<&TTaxAlreadyPaid::TaxRefunded>,
     .Hint = "Enter amount of tax already refunded relating to your 2001-02 liability - press F1 for Help",
     .Question = "Q20.1", .Label = "Enter amount of any 2001-02 tax already refunded", .Group = kThisYear},
    {.Control = "ovcnUnpaidTaxIncInCode", .Kind = TControlKind::Numeric,
     .Field = Matters<&TTaxOtherMatters::UnpaidTaxEarlierCode>,
     .Hint = "Enter any unpaid tax for earlier years shown on your 2001-02 P2 Coding Notice", .Question = "Q18.1",
     .Label = "Enter any unpaid tax for earlier years included in your tax code for 2001-02", .Group = kThisYear},
    {.Control = "ovcnTaxDueIncInCode", .Kind = TControlKind::Numeric, .Field = Matters<&TTaxOtherMatters::TaxDue>,
     .Hint = "Enter any 2001-02 underpayment to be collected through your 2002-03 PAYE code (press F1 for Help)",
     .Question = "Q18.2", .Label = "Enter any tax due for 2001-02 already included in your tax code for 2002-03",
     .Group = kThisYear},
    {.Control = "cbNeedToMakeStudentLoanRepayments", .Kind = TControlKind::Check,
     .Field = Info<&TOtherInformation::NeedToMakeStudentLoanRepayments>,
     .Hint = "Click here if you are liable to make repayments on an income-contingent student loan for 2001-02",
     .Question = "Q17", .Label = "Click here if you need to make student loan repayments for 2001-02",
     .Group = kThisYear},
    {.Control = "ovcnAmountOfStudentLoanRepayment", .Kind = TControlKind::Numeric,
     .Field = Info<&TOtherInformation::AmountOfStudentLoanRepayment>,
     .Hint = "Enter amount of any student loan repayment due, or leave blank if you want Brenmor to calculate",
     .Question = "Q18.2A", .Label = "Enter amount of student loan repayment due", .Group = kThisYear},
    {.Control = "vcbProvisional", .Kind = TControlKind::Check, .Field = Matters<&TTaxOtherMatters::ProvisionalFigures>,
     .Hint = "Click if this applies", .Question = "Q23.2",
     .Label = "Click here if any figures you have given are provisional", .Group = kThisYear},
    {.Control = "cbClaimingReliefForTradingOrCapitalLosses", .Kind = TControlKind::Check,
     .Field = Info<&TOtherInformation::ClaimingReliefForTradingOrCapitalLosses>,
     .Hint = "Click if you are claiming relief now for 2002-03 trading, or certain capital, losses",
     .Question = "Q23.3", .Label = "Click here if you are claiming relief for 2002-03 trading or capital losses",
     .Group = kThisYear},
    {.Control = "vcbClaimOtherReliefs", .Kind = TControlKind::Check, .Field = Matters<&TTaxOtherMatters::ThreeReliefs>,
     .Hint = "Click here if claiming to have post-cessation or other business receipts taxed as income of an earlier "
             "year",
     .Question = "Q23.4", .Label = "Click here if claiming to have business receipts taxed as income of earlier years",
     .Group = kThisYear},
    {.Control = "ovcnExtraRelief", .Kind = TControlKind::Numeric, .Field = Matters<&TTaxOtherMatters::ExtraRelief>,
     .Hint = "Enter amount of any tax relief not claimed elsewhere (press F1 for Help)",
     .Label = "Enter any extra relief to be deducted", .Group = kThisYear},
    {.Control = "vcbClaimToReducePOA", .Kind = TControlKind::Check, .Field = Info<&TOtherInformation::ClaimReducePOA>,
     .Hint = "Click here if you want to reduce payments of account due in January and July 2003", .Question = "Q18.7",
     .Label = "Click here if you are claiming to reduce your 2002-03 payments on account", .Group = kNextYear},
    {.Control = "ovcnReducedPOA", .Kind = TControlKind::Numeric, .Field = Info<&TOtherInformation::ReducedPOA>,
     .Hint = "Enter the amount of each reduced payment of account - press F1 for Help", .Question = "Q18.6",
     .Label = "Enter the reduced payments on account you want to make", .Group = kNextYear},
    {.Control = "ovcnTaxClaimingNow", .Kind = TControlKind::Numeric,
     .Field = Matters<&TTaxOtherMatters::TaxClaimingNow>,
     .Hint = "Enter the amount of any 2002-03 tax relief you are claiming now", .Question = "Q18.8",
     .Label = "Enter any 2002-03 tax you are reclaiming now", .Group = kNextYear},
};

// ---- 9500

template <auto M>
constexpr TFieldAccess Refund = Field<M>();

constexpr const char* kDestination = "Do you want the repayment sent to:";
constexpr const char* kBank = "BANK OR BUILDING SOCIETY ACCOUNT";
constexpr const char* kNominee = "NOMINEE";

// The four radio buttons are stored in four separate fields although they answer one question; on
// screen the choice is the single State.Destination. The control names are repeated in the arrays
// below and in TfTaxRefund::FormCreate and have to match.
const TFieldRow kRefundRows[] = {
    {.Control = "vcbClaimRepayment", .Kind = TControlKind::Check, .Field = Refund<&TTaxRefund::ClaimRepayment>,
     .Hint = "Click here if you want any tax refund sent to you (rather than offset against tax)", .Question = "Q19",
     .Label = "Click here if you want a repayment sent if you have paid too much tax"},
    {.Control = "vrbSendToYou", .Kind = TControlKind::Radio, .Field = Refund<&TTaxRefund::SentToYou>,
     .Hint = "Click here if you want a cheque sent to you at the address on the front of your tax return",
     .Question = "Q19.8A", .Label = "you, by cheque - if so, leave the rest of this screen blank",
     .Group = kDestination},
    {.Control = "vrbSendToBank", .Kind = TControlKind::Radio, .Field = Refund<&TTaxRefund::SentToOther>,
     .Hint = "Click here if you want the refund paid directly into your bank or building society account",
     .Question = "Q19.1", .Label = "your bank or building society account", .Group = kDestination},
    {.Control = "rbSendToNominee", .Kind = TControlKind::Radio, .Field = Refund<&TTaxRefund::SentToNominee>,
     .Hint = "Click here if you want to nominate someone (e.g. your agent) to receive the refund on your behalf",
     .Question = "Q19.8B", .Label = "a nominee, by cheque", .Group = kDestination},
    {.Control = "rbSentToNomineeAccount", .Kind = TControlKind::Radio, .Field = Refund<&TTaxRefund::SentToNomineeAccount>,
     .Hint = "Click here if you want the refund paid directly into your nominee's bank or building society account",
     .Question = "Q19.2", .Label = "your nominee's bank or building society account", .Group = kDestination},
    {.Control = "edNameOfBank", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::BankBuildingSoc>,
     .Hint = "Enter name of bank or building society receiving the refund, if applicable", .Question = "Q19.3",
     .Label = "Name of bank or building society", .Group = kBank},
    {.Control = "edSortCode", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::SortCode>,
     .Hint = "Enter the bank sort code number if applicable", .Question = "Q19.4", .Label = "Branch sort code",
     .Group = kBank},
    {.Control = "edAccountNo", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::AccountNumber>,
     .Hint = "Enter the account number you wish the refund credited to", .Question = "Q19.5",
     .Label = "Account Number", .Group = kBank},
    {.Control = "edAccountName", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::AccountName>,
     .Hint = "Enter the name of the account you wish the refund credited to", .Question = "Q19.6",
     .Label = "Name of account holder", .Group = kBank},
    {.Control = "edBuildSocRef", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::BuildingSocRef>,
     .Hint = "Enter the building society reference, if applicable", .Question = "Q19.7",
     .Label = "Building society ref.", .Group = kBank},
    {.Control = "cbNomineeIsAgent", .Kind = TControlKind::Check, .Field = Refund<&TTaxRefund::NomineeIsAgent>,
     .Hint = "Click here if your nominee is an agent such as your tax adviser. Details will come from the 'Agent "
             "details' screen",
     .Label = "Click here if your nominee is your agent", .Group = kNominee},
    {.Control = "edNomineeName", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::NomineeName>,
     .Hint = "Enter the name of your nominee if applicable", .Question = "Q19.10", .Label = "Nominee name",
     .Group = kNominee},
    {.Control = "moNomineeAddress", .Kind = TControlKind::Memo, .Field = Refund<&TTaxRefund::NomineeAddress>,
     .Hint = "Enter your nominee's address, if applicable", .Question = "Q19.11", .Label = "Nominee's address",
     .Group = kNominee},
    {.Control = "edNomineePostcode", .Kind = TControlKind::Edit, .Field = Refund<&TTaxRefund::NomineePostcode>,
     .Hint = "Enter your nominee's postcode, if applicable", .Question = "Q19.11", .Label = "Nominee's postcode",
     .Group = kNominee},
};

// The order is part of the meaning: ShowState compares the index with State.Destination, and
// FormCreate casts the index of its own radios list to TRefundDestination. Both lists must follow
// the enum's values; index 2 is rbSendToNominee in each.
const char* const kDestinationButtons[] = {"vrbSendToYou", "vrbSendToBank", "rbSendToNominee", "rbSentToNomineeAccount"};
const char* const kBankBoxes[] = {"edNameOfBank", "edSortCode", "edAccountNo", "edAccountName", "edBuildSocRef"};
// cbNomineeIsAgent stands in the same group on screen but is left out here, because it follows
// State.AgentEnabled while these three follow State.NomineeDetails.
const char* const kNomineeBoxes[] = {"edNomineeName", "moNomineeAddress", "edNomineePostcode"};

TOtherInformation* OtherInformationOf(TTaxDocument& D) { return &D.OtherInformation; }
TTaxRefund* RefundOf(TTaxDocument& D) { return &D.OtherInformation.TaxRefund; }

// Sets a button from code, including switching off a radio button, and does nothing when B is null
// or already as wanted. Qt refuses to uncheck the checked button of an auto-exclusive group, so
// exclusivity is lifted for that change and put back afterwards. When switching on it stays in
// force, and Qt itself unchecks the sibling.
void SetButton(QAbstractButton* B, bool On) {
    if (!B || B->isChecked() == On) return;
    const bool exclusive = B->autoExclusive();
    if (!On) B->setAutoExclusive(false);
    B->setChecked(On);
    B->setAutoExclusive(exclusive);
}

}  // namespace

const TFieldTable TfTaxAlreadyPaid::Table(OtherInformationOf, kPaidRows);
const TFieldTable TfTaxRefund::Table(RefundOf, kRefundRows);

// ---- 9400

TfTaxAlreadyPaid::TfTaxAlreadyPaid(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {
    vrAddInfo = NewButton("vrAddInfo", 3,
                          "Click to type in additional information to go on your tax return|Q23.5  Click to type in "
                          "additional information to go on your tax return");
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfTaxAlreadyPaid::vbAddInfoClick);
}

// Fields.Build is called ahead of the base class so that the group box for kThisYear is there when
// the text is put at its top.
void TfTaxAlreadyPaid::FormCreate() {
    Fields.Build();
    PutAtTop(Fields.Group(kThisYear), NewText("If you have made payments on account for 2001-02 enter amounts paid:"));
    TfTableScreen::FormCreate();
    // Qt emits clicked for a user's action and not when code calls setChecked, so setting the box
    // from code does not run this handler. ApplyRules applies the rule from the stored value
    // instead.
    connect(Fields.Get<QCheckBox>("cbNeedToMakeStudentLoanRepayments"), &QAbstractButton::clicked, this,
            &TfTaxAlreadyPaid::cbNeedToMakeStudentLoanRepaymentsClick);
}

// Just the value 1 counts as ticked; with any other stored value the rule is run as for an empty
// box.
void TfTaxAlreadyPaid::ApplyRules() { StudentLoanRule(Document->OtherInformation.NeedToMakeStudentLoanRepayments == 1); }

void TfTaxAlreadyPaid::cbNeedToMakeStudentLoanRepaymentsClick() {
    StudentLoanRule(Fields.Get<QCheckBox>("cbNeedToMakeStudentLoanRepayments")->isChecked());
}

// Where the stored value and the click meet. When the amount is not allowed, it is cleared as well
// as shown disabled, so that no earlier figure stays behind in a greyed box. Clearing is one way:
// if 250 was entered and the rule closes the box, opening it again does not bring the 250 back.
void TfTaxAlreadyPaid::StudentLoanRule(bool Ticked) {
    const bool on = StudentLoanAmountEnabled(Ticked);
    if (!on) Fields.ClearControl("ovcnAmountOfStudentLoanRepayment");
    ShowControl(Fields, "ovcnAmountOfStudentLoanRepayment", on, theme::DefaultFontColor());
}

// These notes have no row in kPaidRows; they are handed to the dialog straight from the current
// Document.
void TfTaxAlreadyPaid::vbAddInfoClick() {
    EditAdditionalInformation(Host(), Document->OtherInformation.OtherTaxMatters.AddInfo);
}

// ---- 9500

TfTaxRefund::TfTaxRefund(IDocumentHost& Host, QWidget* Panel) : TfTableScreen(Host, Panel, Table) {}

void TfTaxRefund::FormCreate() {
    TfTableScreen::FormCreate();
    // Handler is auto so that it may take the new checked state, as the two tick boxes do, or no
    // argument, as the radio buttons do; Qt accepts both for clicked.
    auto on = [this](const char* Name, auto Handler) {
        connect(Fields.Get<QAbstractButton>(Name), &QAbstractButton::clicked, this, Handler);
    };
    on("vcbClaimRepayment",
       [this](bool Ticked) { Click(Ticked ? TRefundClick::ClaimTicked : TRefundClick::ClaimUnticked); });
    on("cbNomineeIsAgent",
       [this](bool Ticked) { Click(Ticked ? TRefundClick::AgentTicked : TRefundClick::AgentUnticked); });
    const std::pair<const char*, TRefundClick> radios[] = {{"vrbSendToYou", TRefundClick::ToYou},
                                                           {"vrbSendToBank", TRefundClick::ToBank},
                                                           {"rbSendToNominee", TRefundClick::ToNominee},
                                                           {"rbSentToNomineeAccount", TRefundClick::ToNomineeAccount}};
    for (size_t i = 0; i < 4; ++i) {
        const TRefundClick click = radios[i].second;
        // The position gives the destination: i = 1 is vrbSendToBank, with the click ToBank and
        // the TRefundDestination of value 1. Both values are copied into locals for the handler,
        // because the radios array is gone once FormCreate returns.
        const auto button = static_cast<TRefundDestination>(i);
        // Choosing the button already chosen changes nothing.
        on(radios[i].first, [this, click, button] {
            // Compares with State and not with the button, which Qt has already checked by the
            // time clicked arrives. State still holds the choice made before this click.
            if (State.Destination != button) Click(click);
        });
    }
}

// The order matters. Fields.Load fills the controls from the document, State is then taken from
// the same record, and ShowState lays State over the buttons last. Run earlier, its settings could
// be overwritten by Fields.Load. The TLoading object spans all of these steps.
void TfTaxRefund::LoadControls() {
    TLoading loading(*this);
    Fields.Load(*Document);
    State = LoadRefundControls(Document->OtherInformation.TaxRefund);
    ShowState();
}

// State has to be updated first, because ShowState draws from it. The screen is brought up to date
// as a whole after each click, so nothing has to record which controls a click affected.
void TfTaxRefund::Click(TRefundClick C) {
    RefundClick(State, C);
    ShowState();
}

// Brings the buttons and the look of the dependent boxes in line with State, without altering
// State or the text in the boxes. It does not lead back to Click, because the handlers listen to
// clicked, which setChecked does not emit.
void TfTaxRefund::ShowState() {
    const QColor normal = theme::DefaultFontColor();
    SetButton(Fields.Get<QAbstractButton>("vcbClaimRepayment"), State.Claim);
    SetButton(Fields.Get<QAbstractButton>("cbNomineeIsAgent"), State.Agent);
    // Destination is one value, so at most one of the four comparisons is true, and a value
    // outside 0 to 3 switches all four off. If State has gone from 1 to 2 while the screen still
    // shows 1, vrbSendToBank is switched off in one round and rbSendToNominee on in the next.
    for (int i = 0; i < 4; ++i)
        SetButton(Fields.Get<QAbstractButton>(kDestinationButtons[i]), static_cast<int>(State.Destination) == i);

    for (const char* name : kDestinationButtons) ShowControl(Fields, name, State.Destinations, normal);
    // The caption belongs to the group box and not to the four buttons, so it is coloured
    // separately.
    if (QGroupBox* group = Fields.Group(kDestination)) SetTextColor(group, State.Destinations ? normal : GreyColor());
    for (const char* name : kBankBoxes) ShowControl(Fields, name, State.Bank, normal);
    for (const char* name : kNomineeBoxes) ShowControl(Fields, name, State.NomineeDetails, normal);
    // The agent box has its own flag, so it can be open or closed independently of the nominee's
    // details. The colours set after this call have the last word: the text colour is the normal
    // one in both states, and only the background depends on the flag.
    ShowControl(Fields, "cbNomineeIsAgent", State.AgentEnabled, normal);
    // A disabled agent box is drawn on white.
    if (QWidget* agent = Fields.Control("cbNomineeIsAgent"))
        theme::SetColors(agent, State.AgentEnabled ? theme::BackgroundColor() : QColor(Qt::white), normal);
}

// Neither screen has an item grid, so the field table is passed without a grid configuration.
void AddOtherInfoScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfTaxAlreadyPaid>(9400, "TfTaxAlreadyPaid", TfTaxAlreadyPaid::Table));
    Screens.push_back(TableScreenInfo<TfTaxRefund>(9500, "TfTaxRefund", TfTaxRefund::Table));
}
