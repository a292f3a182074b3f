// The enabling rules of the allowances, tax credit, reconciliation and
// repayment screens, as tables over the choices, and the screens that apply
// them: what loading shows without marking the return modified, what a
// click changes, what saving stores, and the children grid's kept rows.
// With BM_SCREEN_SHOTS set to a folder, the screens are also pictured there
// in the states the tests leave them.
#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "controls/EntryFields.h"
#include "controls/ThemeValues.h"
#include "screens/personal/AllowanceScreens.h"
#include "screens/personal/OtherInfoScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// ---- The rules alone

TEST(ChoiceRulesTest, ChildrensTaxCreditControlsFollowTheCircumstances) {
    // Circumstance: 'L' single throughout, 'T' partner throughout, 'P' partner
    // for part of the year, '-' none chosen (a new return).
    struct TCase {
        // Sets at most one of the three circumstance flags below; with '-' all three stay false,
        // which the rule treats as its own case.
        char Circumstance;
        // H is passed as PartnerHigherRate and C as ChildThroughout.
        bool H, C;
        // The expected result, in the order in which the loop hands the values to
        // TChildCreditControls.
        bool Partner, HigherRate, Allocation, ShareChild, SharePartner, Transfer;
    };
    // Reading rows in pairs shows what one choice does. For 'T', setting H opens HigherRate and
    // closes Allocation, while setting C closes ShareChild. For 'P' the two rows, with both off
    // and both on, expect the same result. For 'L', H changes nothing.
    const TCase cases[] = {
        {'-', false, false, true, false, true, true, true, true},
        {'-', true, false, true, true, false, true, true, true},
        {'-', false, true, true, false, true, false, true, true},
        {'L', false, false, false, false, false, true, false, false},
        {'L', true, false, false, false, false, true, false, false},   // the higher-rate box is unticked
        {'L', false, true, false, false, false, false, false, false},
        {'T', false, false, true, false, true, true, false, true},
        {'T', true, false, true, true, false, true, false, true},
        {'T', false, true, true, false, true, false, false, true},
        {'T', true, true, true, true, false, false, false, true},
        {'P', false, false, false, false, false, false, true, true},
        {'P', true, true, false, false, false, false, true, true},
    };
    for (const TCase& c : cases) {
        TChildCreditChoices in;
        in.Single = c.Circumstance == 'L';
        in.PartnerThroughout = c.Circumstance == 'T';
        in.PartnerPartYear = c.Circumstance == 'P';
        in.PartnerHigherRate = c.H;
        in.ChildThroughout = c.C;
        // The braces fill the struct by position. All six values are bools, so two of them in the
        // wrong order would still compile and compare the wrong controls.
        const TChildCreditControls want{c.Partner, c.HigherRate, c.Allocation, c.ShareChild, c.SharePartner, c.Transfer};
        // The row's inputs go into the message because the loop carries on after a failed row, and
        // the row could not be told from the line alone.
        EXPECT_EQ(CalculateEnabledControls(in), want) << c.Circumstance << " H" << c.H << " C" << c.C;
    }
}

// 0 opens the dates and 1 closes them, the same sense as the Female flag in the married couple's
// test further down.
TEST(ChoiceRulesTest, PreviousWifeDatesAndStudentLoan) {
    EXPECT_TRUE(PreviousWifeDatesEnabled(0));
    EXPECT_FALSE(PreviousWifeDatesEnabled(1));
    EXPECT_TRUE(StudentLoanAmountEnabled(true));
    EXPECT_FALSE(StudentLoanAmountEnabled(false));
}

using D = TRefundDestination;
using K = TRefundClick;

// Claim, destination, agent, then the enabled blocks: destinations, bank,
// nominee details, agent box.
TRefundControls R(bool Claim, D Dest, bool Agent, bool Dests, bool Bank, bool Nominee, bool AgentOn) {
    // Filled by position, and five of the values are neighbouring or near bools, so the order
    // named above has to stay in step with TRefundControls.
    return {Claim, Dest, Agent, Dests, Bank, Nominee, AgentOn};
}

TEST(ChoiceRulesTest, RepaymentClicksInTurn) {
    struct TCase {
        const char* What;
        TRefundControls From;
        // Replayed from first to last, each on the state the one before left, so the order is part
        // of the case.
        std::vector<K> Clicks;
        TRefundControls Want;
    };
    // The same state that loading a new return gives in the first row of the next test.
    const TRefundControls unclaimed = R(false, D::You, false, false, false, false, false);
    // A click does not work out every block afresh from the choices. In the last row, unticking
    // the agent leaves Bank open although the destination is You, whereas clicking ToYou closes
    // it. Likewise ToNomineeAccount opens the bank but leaves the nominee details closed while the
    // agent is ticked.
    const TCase cases[] = {
        {"ticking the claim opens the destinations only", unclaimed, {K::ClaimTicked},
         R(true, D::You, false, true, false, false, false)},
        {"then the bank account opens the bank boxes only", unclaimed, {K::ClaimTicked, K::ToBank},
         R(true, D::Bank, false, true, true, false, false)},
        {"a nominee by cheque with the agent unticked opens the nominee's boxes and the agent box", unclaimed,
         {K::ClaimTicked, K::ToNominee}, R(true, D::Nominee, false, true, false, true, true)},
        {"ticking the agent then closes the nominee's name, address and postcode", unclaimed,
         {K::ClaimTicked, K::ToNominee, K::AgentTicked}, R(true, D::Nominee, true, true, false, false, true)},
        {"the nominee's account with the agent ticked: bank open, nominee details closed", unclaimed,
         {K::ClaimTicked, K::ToNominee, K::AgentTicked, K::ToNomineeAccount},
         R(true, D::NomineeAccount, true, true, true, false, true)},
        {"choosing the bank unticks the agent, whose rule runs before the nominee closes", unclaimed,
         {K::ClaimTicked, K::ToNominee, K::AgentTicked, K::ToBank}, R(true, D::Bank, false, true, true, false, false)},
        {"a cheque to you closes bank and nominee", unclaimed, {K::ClaimTicked, K::ToNomineeAccount, K::ToYou},
         R(true, D::You, false, true, false, false, false)},
        {"unticking the claim closes everything and keeps the choice", unclaimed,
         {K::ClaimTicked, K::ToNomineeAccount, K::ClaimUnticked},
         R(false, D::NomineeAccount, false, false, false, false, false)},
        {"from the design state, unticking the agent changes only the agent", TRefundControls{}, {K::AgentUnticked},
         R(true, D::You, false, true, true, true, true)},
    };
    for (const TCase& c : cases) {
        // A copy, because RefundClick changes the state it is given.
        TRefundControls s = c.From;
        for (K k : c.Clicks) RefundClick(s, k);
        EXPECT_EQ(s, c.Want) << c.What;
    }
}

TEST(ChoiceRulesTest, RepaymentScreenAfterLoading) {
    struct TCase {
        const char* What;
        // The stored flags of the return, which are separate numbers: nothing in the record stops
        // two destinations, or none, from being set.
        int Claim, You, Bank, Nominee, NomineeAccount, Agent;
        TRefundControls Want;
    };
    // Loading is not the same rule as clicking. A claim with a cheque to you loads with bank,
    // nominee and agent box open, while ticking the claim on a new return opens the destinations
    // only. The last row also opens the bank boxes with no claim. Sharing one rule between loading
    // and clicking would break these rows.
    const TCase cases[] = {
        {"a new return: nothing open", 0, 1, 0, 0, 0, 0, R(false, D::You, false, false, false, false, false)},
        {"a claim by cheque, agent 0: everything open", 1, 1, 0, 0, 0, 0, R(true, D::You, false, true, true, true, true)},
        {"the nominee's account, agent 0: bank and nominee open", 1, 0, 0, 0, 1, 0,
         R(true, D::NomineeAccount, false, true, true, true, true)},
        {"a nominee by cheque who is the agent", 1, 0, 0, 1, 0, 1,
         R(true, D::Nominee, true, true, false, false, true)},
        {"a bank account", 1, 0, 1, 0, 0, 0, R(true, D::Bank, false, true, true, false, false)},
        {"no destination stored", 1, 0, 0, 0, 0, 0, R(true, D::None, false, true, true, true, true)},
        {"two destinations: the later one stays", 1, 1, 1, 0, 0, 0, R(true, D::Bank, false, true, true, false, false)},
        {"no claim, but a bank account stored", 0, 0, 1, 0, 0, 0, R(false, D::Bank, false, false, true, false, false)},
    };
    for (const TCase& c : cases) {
        // A fresh record for each row, so that no flag carries over from the row before.
        TTaxRefund r;
        r.ClaimRepayment = c.Claim;
        r.SentToYou = c.You;
        // The flag for a bank account is called SentToOther in the record; it loads as D::Bank.
        r.SentToOther = c.Bank;
        r.SentToNominee = c.Nominee;
        r.SentToNomineeAccount = c.NomineeAccount;
        r.NomineeIsAgent = c.Agent;
        EXPECT_EQ(LoadRefundControls(r), c.Want) << c.What;
    }
}

// ---- The screens

bool Grey(QLabel* L) { return L && L->palette().color(QPalette::WindowText) == QColor(0x80, 0x80, 0x80); }

// Tests built on this fixture set fields of the return through the references, open a screen,
// click or type, and then call SaveControls before looking at the return again. Googletest makes a
// new fixture for each test, so each starts from a new return, and values such as NoSurplus 1 come
// from there.
class TAllowanceScreensTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in the order of declaration and the
    // references below bind to parts of Host.Doc.
    TFakeHost Host;
    TAllowances& A = Host.Doc.Allowances;
    TTaxCreditsAll& Credits = Host.Doc.Allowances.AllowancesTaxCredits;
    TOtherInformation& Info = Host.Doc.OtherInformation;

    // Opens a screen on the return as it stands now, so fields have to be set before the call. The
    // caller owns the screen, which is destroyed at the end of its scope.
    template <class T>
    std::unique_ptr<T> Open() {
        // Cleared first so that the check below sees only what loading does, and so that a later
        // Modified can be put down to the test's own click or typing.
        Host.Doc.Modified = false;
        auto screen = std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns one.
        EXPECT_FALSE(Host.Doc.Modified) << "showing the screen marked the return modified";
        return screen;
    }
    // Lets the states be looked at by eye; no test depends on the picture.
    void Picture(QWidget& Screen, const char* Name) {
        const QString shots = qEnvironmentVariable("BM_SCREEN_SHOTS");
        // Unset and empty are treated alike, so an ordinary run writes no files.
        if (shots.isEmpty()) return;
        // Each side is raised to the minimum separately: a hint of 600 by 500 becomes 760 by 500.
        Screen.resize(Screen.sizeHint().expandedTo(QSize(760, 200)));
        // The folder has to exist already, since save() creates the file but no folder.
        Screen.grab().save(shots + "/" + Name);
    }
    // A failed ASSERT here leaves only this helper, and the calling test goes on with its next
    // line.
    static void Click(const TFieldBinder& F, const char* Name) {
        // Asking for the common base class lets the same helper serve check boxes and radio
        // buttons.
        auto* b = F.Get<QAbstractButton>(Name);
        ASSERT_NE(b, nullptr) << Name;
        // A disabled button ignores the mouse, so without this check the failure would only appear
        // later, as a state that did not change.
        ASSERT_TRUE(b->isEnabled()) << Name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(TAllowanceScreensTest, MarriedCouplesAllowanceForAManAndForAWoman) {
    TMarriedAll& m = A.MarriedCouplesAllowance;
    m.SpouseName = "Joan Smith";
    m.DateOfBirthOfPreviousWife = "02/03/1930";
    m.DateOfMarriageToPreviousSpouse = "04/05/1950";
    m.None = 0;
    // The only flag of its group left set. The second tuple after saving shows that a choice in
    // the surplus group leaves this group as it was.
    m.AllToSpouse = 1;
    Host.Doc.PersonalDetails.Female = 0;
    {
        auto screen = Open<TfAllowancesMCA>();
        EXPECT_TRUE(screen->Fields.Control("ovcpfDateOfBirthOfPreviousWife")->isEnabled());
        // The control and the field it shows are named differently: the control says
        // "OfPreviousSpouse", the field "ToPreviousSpouse".
        EXPECT_EQ(screen->Fields.Get<TDateField>("ovcpfDateOfMarriageOfPreviousSpouse")->DateText(), "04/05/1950");
        Picture(*screen, "8500-man.png");
        // Choosing marks the return modified at once.
        Click(screen->Fields, "vrbNoSurplusAvailable");
        EXPECT_TRUE(Host.Doc.Modified);
        screen->SaveControls();
        // Each button has its own flag, so saving has to clear the others as well as set the
        // chosen one.
        EXPECT_EQ(std::tuple(m.NoSurplus, m.SpouseHasSurplus, m.UserHasSurplus), std::tuple(1, 0, 0));
        EXPECT_EQ(std::tuple(m.None, m.AllToYou, m.AllToSpouse, m.DivideEqually), std::tuple(0, 0, 1, 0));
    }
    // Male and Female are separate fields, so both are changed to keep them consistent.
    Host.Doc.PersonalDetails.Male = 0;
    Host.Doc.PersonalDetails.Female = 1;
    auto screen = Open<TfAllowancesMCA>();
    for (const char* date : {"ovcpfDateOfBirthOfPreviousWife", "ovcpfDateOfMarriageOfPreviousSpouse"}) {
        EXPECT_FALSE(screen->Fields.Control(date)->isEnabled()) << date;
        EXPECT_TRUE(Grey(screen->Fields.Label(date))) << date;
    }
    EXPECT_EQ(m.DateOfBirthOfPreviousWife, "02/03/1930") << "loading changes no model field";
    Picture(*screen, "8500-woman.png");
    screen->SaveControls();
    // Saving the woman's screen blanks the dates in the return, so what was entered for the man is
    // gone. The repayment screen does the opposite and keeps the text of closed boxes.
    EXPECT_EQ(m.DateOfBirthOfPreviousWife, BlankDate());
    EXPECT_EQ(m.DateOfMarriageToPreviousSpouse, BlankDate());
}

TEST_F(TAllowanceScreensTest, NoChosenButtonOfAGroupStaysSo) {
    // Neither screen shows a button of a group whose flags are all 0, and
    // saving keeps them 0; where several are 1, the later one is chosen.
    TMarriedAll& m = A.MarriedCouplesAllowance;
    // Cleared so that all four flags of the allocation group are 0.
    m.None = 0;
    m.UserHasSurplus = 1;   // with NoSurplus 1 from a new return
    {
        auto screen = Open<TfAllowancesMCA>();
        for (const char* b : {"vrbNone", "vrbAllToMe", "vrbAllToSpouse", "vrbDivideEqually"})
            EXPECT_FALSE(screen->Fields.Get<QAbstractButton>(b)->isChecked()) << b;
        screen->SaveControls();
        EXPECT_EQ(std::tuple(m.None, m.AllToYou, m.AllToSpouse, m.DivideEqually), std::tuple(0, 0, 0, 0));
        // NoSurplus and UserHasSurplus were both 1 on loading; the later one was chosen, and
        // saving cleared the other.
        EXPECT_EQ(std::tuple(m.NoSurplus, m.UserHasSurplus), std::tuple(0, 1));
    }
    // No field of Credits has been touched, so this is the screen of a new return, where neither
    // group has a choice.
    auto screen = Open<TfAllowancesChildrensTaxCredit>();
    screen->SaveControls();
    EXPECT_EQ(std::tuple(Credits.CreditNone, Credits.CreditAllToYou, Credits.CreditAllToPartner,
                         Credits.CreditDividedEqually),
              std::tuple(0, 0, 0, 0));
    EXPECT_EQ(std::tuple(Credits.SingleOrLoneClaimantThroughoutTaxYear, Credits.LivingWithPartnerThroughoutTaxYear,
                         Credits.LivingWithPartnerForPartOfTaxYear),
              std::tuple(0, 0, 0));
}

TEST_F(TAllowanceScreensTest, BlindPersonsSurplusIsStored) {
    auto screen = Open<TfAllowancesBlind>();
    auto* amount = screen->Fields.Get<TNumericField>("ovcnSurplusAmount");
    amount->setFocus();
    // Typing then replaces the number shown instead of being inserted into it.
    amount->selectAll();
    QTest::keyClicks(amount, "1234.56");
    // Typing alone marks the return, before anything is saved.
    EXPECT_TRUE(Host.Doc.Modified);
    Picture(*screen, "8600.png");
    // The test does not leave the field first, so saving has to take an entry that is still being
    // edited.
    screen->SaveControls();
    EXPECT_DOUBLE_EQ(A.BlindAllowance.SurplusAmount, 1234.56);
}

TEST_F(TAllowanceScreensTest, ChildrensTaxCreditRuleOnLoadingAndOnClicks) {
    // The circumstance contradicts the partner's details set below. That is deliberate: each of
    // them is something the rule for a single claimant has to close or empty.
    Credits.SingleOrLoneClaimantThroughoutTaxYear = 1;
    Credits.PartnersSurname = "Jones";
    Credits.PartnersNINumber = "CD654321A";
    Credits.PartnerIsLiableToHigherRateTax = 1;
    Credits.YourShareOfClaim = 120;
    Credits.AmountOfSurplusYouCanHave = 80;
    Credits.CreditAllToYou = 1;
    auto screen = Open<TfAllowancesChildrensTaxCredit>();
    const TFieldBinder& f = screen->Fields;
    // The rule empties the controls, not the return, and leaves it unmodified.
    EXPECT_TRUE(f.Get<QLineEdit>("edPartnersSurname")->text().isEmpty());
    EXPECT_FALSE(f.Control("edPartnersSurname")->isEnabled());
    EXPECT_FALSE(f.Get<QAbstractButton>("cbPartnerLiableToHigherRateTax")->isChecked());
    EXPECT_FALSE(f.Control("rgWhoHadHigherIncome")->isEnabled());
    EXPECT_TRUE(Grey(f.Label("rgWhoHadHigherIncome")));
    EXPECT_FALSE(f.Control("rbAllToYou")->isEnabled());
    EXPECT_TRUE(f.Get<QAbstractButton>("rbAllToYou")->isChecked()) << "the chosen allocation stays chosen";
    EXPECT_FALSE(f.Control("ovcnYourShareOfClaim")->isEnabled());
    EXPECT_FALSE(f.Control("ovcnAmountOfSurplusYouCanHave")->isEnabled());
    // Only the control was emptied. The return keeps the name until SaveControls writes the
    // controls back.
    EXPECT_EQ(Credits.PartnersSurname, "Jones");
    EXPECT_FALSE(Host.Doc.Modified);
    Picture(*screen, "8700-single.png");

    // A partner throughout the year opens the partner, the allocation and the transfer.
    Click(f, "rbLivingWithPartnerThroughoutTaxYear");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_TRUE(f.Control("edPartnersSurname")->isEnabled());
    EXPECT_TRUE(f.Control("rbAllToYou")->isEnabled());
    EXPECT_TRUE(f.Control("ovcnAmountOfSurplusYouCanHave")->isEnabled());
    // The rule table opens this share only for part of the year or with no circumstance chosen, so
    // it stays closed for a partner throughout.
    EXPECT_FALSE(f.Control("ovcnYourShareOfClaim")->isEnabled());
    // The partner's higher-rate box closes the allocation at once, and opens it again.
    Click(f, "cbPartnerLiableToHigherRateTax");
    // Loading had unticked the box, so this click ticked it. That gives the 'T' row with H set,
    // whose Allocation is false; the second click returns to the row without H.
    EXPECT_FALSE(f.Control("rbDividedEqually")->isEnabled());
    Picture(*screen, "8700-partner-higher-rate.png");
    Click(f, "cbPartnerLiableToHigherRateTax");
    EXPECT_TRUE(f.Control("rbDividedEqually")->isEnabled());

    screen->SaveControls();
    EXPECT_EQ(Credits.PartnersSurname, "") << "emptied while the claimant was single";
    EXPECT_EQ(Credits.YourShareOfClaim, 0);
    // Opening the field again did not bring back the 80. Loading had emptied the control, and
    // saving stores what the control holds.
    EXPECT_EQ(Credits.AmountOfSurplusYouCanHave, 0);
    EXPECT_EQ(std::tuple(Credits.SingleOrLoneClaimantThroughoutTaxYear, Credits.LivingWithPartnerThroughoutTaxYear),
              std::tuple(0, 1));
}

// The counterpart of the test above: the transfer is open for a partner throughout, so the stored
// 250 must survive loading and saving.
TEST_F(TAllowanceScreensTest, ASurplusWithAPartnerThroughoutIsKept) {
    Credits.LivingWithPartnerThroughoutTaxYear = 1;
    Credits.UserToHaveSurplus = 1;
    Credits.AmountOfSurplusYouCanHave = 250;
    auto screen = Open<TfAllowancesChildrensTaxCredit>();
    EXPECT_DOUBLE_EQ(screen->Fields.Get<TNumericField>("ovcnAmountOfSurplusYouCanHave")->Value(), 250);
    screen->SaveControls();
    EXPECT_DOUBLE_EQ(Credits.AmountOfSurplusYouCanHave, 250);
    EXPECT_EQ(Credits.UserToHaveSurplus, 1);
}

// ---- Other tax credits: the children grid

class TChildrenGridTest : public TAllowanceScreensTest {
protected:
    // Bound to the list inside the fixture's return, so it shows what SaveControls stored without
    // being fetched again.
    TTaxCreditChildren& Children = Credits.TaxCreditChildren;

    // Adds to the return, not to the grid, so it has to be called before the screen is opened.
    void AddChild(const char* Name, const char* Born, int PaidCare = 0, int Days = 0) {
        // A list holding a single unnamed child counts as empty, and that child is filled in. The
        // first call thus uses item 0; at the second, item 0 has a name and a new child is added.
        // Otherwise the grid would begin with a blank row.
        TTaxCreditChild* c = Children.Count() == 1 && Children.Items(0)->ChildName.empty() ? Children.Items(0)
                                                                                          : Children.AddNew();
        c->ChildName = Name;
        c->ChildDateOfBirth = Born;
        c->PaidChildCare = PaidCare;
        c->NumDaysWithYou = Days;
    }
    // Reads the children from the return and not from the grid, as "name|date", so that one
    // comparison covers number, order and content.
    std::vector<std::string> Saved() const {
        std::vector<std::string> v;
        for (int i = 0; i < Children.Count(); ++i)
            v.push_back(Children.Items(i)->ChildName + "|" + Children.Items(i)->ChildDateOfBirth);
        return v;
    }
};

TEST_F(TChildrenGridTest, RowsNeedANameAndADate) {
    AddChild("Tom Smith", "01/02/1995", 1, 200);
    AddChild("Lucy Smith", "31/02/1998");   // not a date: kept as the return held it
    AddChild("Sam Smith", "", 1);           // none at all: kept too
    auto screen = Open<TfAllowancesOtherTaxCredits>();
    TItemGrid& grid = *screen->gridTaxCreditChildren;
    // The cell is empty but the return still holds "31/02/1998", so saving cannot simply take the
    // date from the cell.
    EXPECT_EQ(grid.CellText(1, 1), "") << "an invalid date shows an empty cell";
    // New rows: a name without a date, a date without a name, and a whole one.
    grid.item(3, 0)->setText("No Date");
    grid.item(4, 1)->setText("05/06/2000");
    grid.item(5, 0)->setText("Amy Smith");
    grid.item(5, 1)->setText("07/08/2001");
    Picture(*screen, "8800-children.png");
    screen->SaveControls();
    // The two half-filled new rows are dropped, whereas Lucy and Sam, who were in the return
    // already, stay without a usable date.
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Tom Smith|01/02/1995", "Lucy Smith|31/02/1998", "Sam Smith|",
                                                 "Amy Smith|07/08/2001"}));
    EXPECT_EQ(Children.Items(0)->NumDaysWithYou, 200) << "carried although no column shows it";
    // Worked out on saving from the childcare marks: Tom and Sam have one, Lucy and Amy do not.
    EXPECT_EQ(Credits.TaxCreditWorkingFamily.NumberOfChildrenInChildcare, 2);

    // Clearing a name drops the child, whatever its date.
    grid.item(1, 0)->setText("");
    screen->SaveControls();
    // Four were saved before; without Lucy there are three, and Sam moves up to index 1.
    EXPECT_EQ(Children.Count(), 3);
    EXPECT_EQ(Children.Items(1)->ChildName, "Sam Smith");
}

TEST_F(TChildrenGridTest, TwoDigitYearsAndTheChildcareCount) {
    auto screen = Open<TfAllowancesOtherTaxCredits>();
    TItemGrid& grid = *screen->gridTaxCreditChildren;
    // A two-digit year is read within 1920 to 2019 (the screens' own dates use 1910 to 2009).
    grid.setFocus();
    grid.setCurrentCell(0, 1);
    // Making the cell current may already have opened its editor, and a second edit() on an open
    // editor would fail.
    if (!grid.indexWidget(grid.model()->index(0, 1))) grid.edit(grid.model()->index(0, 1));
    // While a cell is being edited, indexWidget returns its editor, which gives the test the date
    // field to type into.
    auto* date = qobject_cast<TDateField*>(grid.indexWidget(grid.model()->index(0, 1)));
    ASSERT_NE(date, nullptr);
    // Puts the cursor at the start without selecting, so the digits fill the date from the day
    // onwards.
    date->home(false);
    // Day 03, month 04, year 19. Within 1920 to 2019 that is 2019; the range of the screens' own
    // dates would make it 1919.
    QTest::keyClicks(date, "030419");
    // Sent by hand, since the test neither presses Enter nor moves the focus; EndEditing then
    // finishes the edit before the cell is read.
    emit date->editingFinished();
    grid.EndEditing();
    EXPECT_EQ(grid.CellText(0, 1), "03/04/2019");
    grid.item(0, 0)->setText("Ben Smith");
    grid.item(1, 0)->setText("Kate Smith");
    grid.item(1, 1)->setText("09/09/1996");
    grid.SetCellChecked(1, 3, true);
    // Sent by hand so that whatever listens for a changed cell also runs for this tick.
    emit grid.itemChanged(grid.item(1, 3));
    screen->SaveControls();
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Ben Smith|03/04/2019", "Kate Smith|09/09/1996"}));
    // Only Kate's row was ticked in column 3.
    EXPECT_EQ(Credits.TaxCreditWorkingFamily.NumberOfChildrenInChildcare, 1);
}

TEST_F(TChildrenGridTest, AnEmptiedListKeepsOneEmptyChildAndHoursAreSixteenBit) {
    AddChild("Tom Smith", "01/02/1995");
    Credits.TaxCreditWorkingFamily.HoursWorkedByYou = 38;
    auto screen = Open<TfAllowancesOtherTaxCredits>();
    // Tom is the only child, so clearing his name leaves nothing to save.
    screen->gridTaxCreditChildren->item(0, 0)->setText("");
    auto* hours = screen->Fields.Get<TNumericField>("ovcnHoursWorkedByYou");
    hours->setFocus();
    hours->selectAll();
    QTest::keyClicks(hours, "40000");
    // Tab leaves the field, so any check made on leaving it has run before saving.
    QTest::keyClick(hours, Qt::Key_Tab);
    screen->SaveControls();
    // ASSERT, because the next line reads item 0 and needs it to exist. One unnamed child is also
    // the form that AddChild recognises as an empty list.
    ASSERT_EQ(Children.Count(), 1);
    EXPECT_EQ(Children.Items(0)->ChildName, "");
    // 32767 is the largest signed 16-bit number. Which value the field keeps instead of 40000 is
    // left open here.
    EXPECT_LE(Credits.TaxCreditWorkingFamily.HoursWorkedByYou, 32767) << "40000 is refused";
    EXPECT_NE(Credits.TaxCreditWorkingFamily.HoursWorkedByYou, 40000);
}

// ---- Tax reconciliation and repayment

TEST_F(TAllowanceScreensTest, StudentLoanAmountFollowsItsBox) {
    Info.NeedToMakeStudentLoanRepayments = 1;
    Info.AmountOfStudentLoanRepayment = 340;
    auto screen = Open<TfTaxAlreadyPaid>();
    auto* amount = screen->Fields.Get<TNumericField>("ovcnAmountOfStudentLoanRepayment");
    EXPECT_TRUE(amount->isEnabled());
    EXPECT_DOUBLE_EQ(amount->Value(), 340);
    Picture(*screen, "9400-loan.png");
    // The box was loaded ticked, so this click unticks it.
    Click(screen->Fields, "cbNeedToMakeStudentLoanRepayments");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_FALSE(amount->isEnabled());
    EXPECT_TRUE(Grey(screen->Fields.Label("ovcnAmountOfStudentLoanRepayment")));
    Picture(*screen, "9400-no-loan.png");
    screen->SaveControls();
    EXPECT_EQ(Info.AmountOfStudentLoanRepayment, 0);
    Click(screen->Fields, "cbNeedToMakeStudentLoanRepayments");
    EXPECT_TRUE(amount->isEnabled());
    // Ticking the box again opens the field at 0; the earlier 340 does not return.
    EXPECT_DOUBLE_EQ(amount->Value(), 0);

    // A stored amount without the box is not shown and is saved as 0.
    Info.NeedToMakeStudentLoanRepayments = 0;
    // The first screen is still open but is not saved again, so it cannot overwrite these two
    // fields.
    Info.AmountOfStudentLoanRepayment = 55;
    auto again = Open<TfTaxAlreadyPaid>();
    again->SaveControls();
    EXPECT_EQ(Info.AmountOfStudentLoanRepayment, 0);
}

TEST_F(TAllowanceScreensTest, RepaymentScreenLoadsClicksAndKeepsDisabledText) {
    TTaxRefund& r = Info.TaxRefund;
    {
        auto screen = Open<TfTaxRefund>();   // a new return
        const TFieldBinder& f = screen->Fields;
        EXPECT_FALSE(f.Get<QAbstractButton>("vcbClaimRepayment")->isChecked());
        // At least one control from each block: destinations, bank, nominee details and agent box.
        for (const char* name : {"vrbSendToBank", "edNameOfBank", "edNomineeName", "moNomineeAddress", "cbNomineeIsAgent"})
            EXPECT_FALSE(f.Control(name)->isEnabled()) << name;
        EXPECT_TRUE(Grey(f.Label("edSortCode")));
        Picture(*screen, "9500-new.png");
    }
    r.ClaimRepayment = 1;
    // A new return has this flag set, so it is cleared to leave one destination.
    r.SentToYou = 0;
    r.SentToNomineeAccount = 1;
    r.BankBuildingSoc = "Exeshire Building Society";
    r.NomineeName = "Brampton & Co";
    auto screen = Open<TfTaxRefund>();
    const TFieldBinder& f = screen->Fields;
    EXPECT_TRUE(f.Control("edNameOfBank")->isEnabled());
    // The agent flag is still 0, so the nominee details are open along with the bank boxes.
    EXPECT_TRUE(f.Control("edNomineeName")->isEnabled());
    EXPECT_FALSE(Host.Doc.Modified);
    Picture(*screen, "9500-nominee-account.png");

    // Paid by cheque: the bank and nominee boxes close but keep their text.
    Click(f, "vrbSendToYou");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_FALSE(f.Control("edNameOfBank")->isEnabled());
    EXPECT_FALSE(f.Control("edNomineeName")->isEnabled());
    EXPECT_EQ(f.Get<QLineEdit>("edNameOfBank")->text(), "Exeshire Building Society");
    Picture(*screen, "9500-cheque.png");
    screen->SaveControls();
    // Text in closed boxes is saved as it stands, unlike the children's tax credit screen, where
    // closing a field empties it.
    EXPECT_EQ(r.BankBuildingSoc, "Exeshire Building Society");
    EXPECT_EQ(r.NomineeName, "Brampton & Co");
    EXPECT_EQ(std::tuple(r.SentToYou, r.SentToOther, r.SentToNominee, r.SentToNomineeAccount), std::tuple(1, 0, 0, 0));

    // A nominee by cheque opens the nominee; the agent box closes the details.
    Click(f, "rbSendToNominee");
    EXPECT_TRUE(f.Control("moNomineeAddress")->isEnabled());
    Click(f, "cbNomineeIsAgent");
    EXPECT_FALSE(f.Control("moNomineeAddress")->isEnabled());
    // The agent box stays open while it closes the details; otherwise the tick could not be taken
    // back.
    EXPECT_TRUE(f.Control("cbNomineeIsAgent")->isEnabled());
    // The same result as the click table gives for a nominee by cheque with the agent ticked, here
    // reached through real clicks.
    EXPECT_EQ(screen->State, R(true, D::Nominee, true, true, false, false, true));
    screen->SaveControls();
    EXPECT_EQ(std::tuple(r.SentToNominee, r.NomineeIsAgent), std::tuple(1, 1));
}

}  // namespace
