// The non-residence screens and their question calculators: link names,
// the decision against the claim box it meets, the enabling rules, and the
// installed question pages.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <set>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "model/BM2001Cons.h"
#include "screens/personal/NonResScreens.h"
#include "screens/calculators/QuestionCalcs.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// The fixture gives each test its own fake host and document. The pattern is to write stored
// values into NR, call Open to load a screen from them, act on its controls, then read NR again to
// see what was written at once and what waited for SaveControls.
class TResidenceTest : public ::testing::Test {
protected:
    TFakeHost Host;
    // A reference into the document held by Host, so Host must stay declared above it; members are
    // built in declaration order.
    TNonResidence& NR = Host.Doc.PersonalDetails.NonResidence;
    TScriptedPrompts Prompted;

    void SetUp() override { AppFolder = BM_DATA_DIR "/"; }

    // The stored values a test needs must be in NR before this call, because the screen takes them
    // up as it is created.
    template <class T>
    std::unique_ptr<T> Open() {
        // Cleared before the screen is built, so a later true can only come from building the
        // screen or from what the test did to it.
        Host.Doc.Modified = false;
        return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
    }
    // The calculator shown next follows the links in turn, then closes with Result.
    void Answer(std::vector<QString> Links, int Result) {
        // The script runs when a button opens the calculator, long after Answer has returned, so
        // the links and the result are captured by copy. Queue it before the click: the click runs
        // the dialog to its end.
        Prompted.DialogScripts.push_back([Links, Result](QDialog& D) {
            // A cast to a reference throws if the dialog shown is no question calculator, so a
            // wrong button fails the test here.
            auto& calc = dynamic_cast<TfMCQuestion&>(D);
            // Emitting the viewer's own signal follows a link without needing the page to be laid
            // out or a spot on it to be hit.
            for (const QString& link : Links) emit calc.FrameViewer1->anchorClicked(QUrl(link));
            if (Result == mrOk)
                calc.vbOKClick();
            else
                calc.vbCancelClick();
            return calc.result();
        });
    }
};

TEST(QuestionCalcTest, LinkNames) {
    // The folder goes, whether its separator is a slash or a backslash, and so does ".html" in
    // either case, while the name keeps its own case: "NRResident.html" gives "NRResident". ".htm"
    // is not an ending that is removed, "x.html.html" loses both, and an empty address gives an
    // empty name.
    const std::pair<QString, QString> cases[] = {
        {"nrnonresident", "nrnonresident"},
        {"./nrresident.html", "nrresident"},
        {"nrresident.HTML", "nrresident"},
        {"NRResident.html", "NRResident"},
        {"file:///opt/bm2002/HTML/syukincome.html", "syukincome"},
        {"C:\\Brenmor\\HTML\\norcanclaim.htm", "norcanclaim.htm"},
        {"HTML\\goback", "goback"},
        {"goback.html", "goback"},
        {"x.html.html", "x"},
        {"", ""},
    };
    for (const auto& [address, name] : cases) EXPECT_EQ(TfMCQuestion::LinkName(address), name) << address.toStdString();
}

TEST(QuestionCalcTest, TheClaimBoxAfterOK) {
    // Before is the box when the calculator opens, Decided says whether a deciding page was met,
    // Answer is what that page gave, and After is the expected box.
    struct TCase {
        bool Before, Decided;
        int Answer;
        bool After;
    };
    // With Decided true the box takes the Answer whatever it was before. With Decided false the
    // Answer of 0 means nothing and the box stays, so {true, false, 0} must still give true.
    const TCase cases[] = {
        {false, true, 1, true},  {true, true, 1, true},   {false, true, 0, false},
        {true, true, 0, false},  {false, false, 0, false}, {true, false, 0, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TfMCQuestion::ClaimBoxAfter(c.Before, c.Decided, c.Answer), c.After)
            << c.Before << c.Decided << c.Answer;
}

TEST_F(TResidenceTest, TheNonResidenceCalculatorTicksAndClearsTheClaim) {
    auto screen = Open<TfNonRes_1>();
    auto* claim = screen->Fields.Get<QCheckBox>("vcbClaimingNonResidence");
    auto* days = screen->Fields.Get<TNumericField>("ovcnDaysInUKInTaxYear");
    ASSERT_FALSE(claim->isChecked());
    EXPECT_FALSE(days->isEnabled());

    // The first two pages only ask; nrnonresident decides for the claim, and OK then carries that
    // 1 to the check box.
    Answer({"nrvisits.html", "nrhome.html", "nrnonresident.html"}, mrOk);
    screen->findChild<TKesButton*>("vrMCNonRes")->click();
    EXPECT_TRUE(claim->isChecked());
    EXPECT_TRUE(days->isEnabled());
    // The claim reaches the document straight from the calculator; SaveControls is not called in
    // this test.
    EXPECT_EQ(NR.ClaimingNonRes, 1);
    EXPECT_TRUE(Host.Doc.Modified);

    // A later decision against the claim, through "./" and ".html".
    Answer({"nrnonresident.html", "./nrresident.html"}, mrOk);
    // The last deciding page wins: nrnonresident sets the answer to 1, nrresident then sets it to
    // 0, and OK clears the ticked box.
    screen->findChild<TKesButton*>("vrMCNonRes")->click();
    EXPECT_FALSE(claim->isChecked());
    EXPECT_EQ(NR.ClaimingNonRes, 0);
}

TEST_F(TResidenceTest, OkWithoutADecisionAndCancelLeaveTheClaimAsItWas) {
    NR.ClaimingNonRes = 1;
    NR.ClaimingSplitYear = 1;
    auto screen = Open<TfNonRes_1>();
    // nrvisits decides nothing, so OK meets the case Before true, Decided false, and the claim
    // stays 1.
    Answer({"nrvisits.html"}, mrOk);
    screen->findChild<TKesButton*>("vrMCNonRes")->click();
    EXPECT_EQ(NR.ClaimingNonRes, 1);
    // This page does decide against the claim, but Cancel must keep the decision from reaching the
    // document.
    Answer({"synotentitled.html"}, mrCancel);
    screen->findChild<TKesButton*>("vrMCSplitYear")->click();
    EXPECT_EQ(NR.ClaimingSplitYear, 1);
    // The same page with OK clears the claim, which shows that the Cancel before it, and not the
    // page, kept the 1.
    Answer({"synotentitled.html"}, mrOk);
    screen->findChild<TKesButton*>("vrMCSplitYear")->click();
    EXPECT_EQ(NR.ClaimingSplitYear, 0);
}

TEST_F(TResidenceTest, CancelSetsZeroOnlyInTheCalculatorsMarkedSo) {
    auto nonres = CreateCalculator<TfMCNonResidence>(Host, nullptr);
    auto notord = CreateCalculator<TfMCNotOrdRes>(Host, nullptr);
    // The two calculators have different classes, so both are cast to their common base to be
    // driven by one loop.
    for (TfMCQuestion* calc : {static_cast<TfMCQuestion*>(nonres.get()), static_cast<TfMCQuestion*>(notord.get())}) {
        bool handled = false;
        // The link handler is called directly with the first page that sets the answer to one, so
        // no dialog has to run. The ".html" is added because SetsOne holds bare names.
        calc->FrameViewer1HotSpotTargetClick(QUrl(QString(calc->Info.SetsOne.front()) + ".html"), handled);
        EXPECT_FALSE(handled);
        EXPECT_EQ(calc->ClaimAnswer, 1);
        calc->vbCancelClick();
    }
    // Both held 1 before Cancel. Only the non-residence calculator is marked to drop to 0; the
    // other keeps its answer, so code reading ClaimAnswer after a Cancel must not expect the same
    // value from each.
    EXPECT_EQ(nonres->ClaimAnswer, 0);
    EXPECT_EQ(notord->ClaimAnswer, 1);
}

TEST_F(TResidenceTest, F1OpensTheCalculatorsHelpTopic) {
    auto calc = CreateCalculator<TfMCNonDom>(Host, nullptr);
    QTest::keyClick(calc.get(), Qt::Key_F1);
    // Comparing the whole list also proves that the topic was asked for once and no other with it.
    EXPECT_EQ(Host.HelpShown, std::vector<int>{hcMCNonDom});
}

TEST_F(TResidenceTest, GoBackReturnsAPageAndStaysOnTheFirst) {
    auto calc = CreateCalculator<TfMCSplitYear>(Host, nullptr);
    const QUrl start = calc->FrameViewer1->source();
    EXPECT_TRUE(start.toString().endsWith("splityearstart.html"));
    // There is no earlier page yet, so "goback" must leave the start page in place instead of
    // looking for a page of that name.
    emit calc->FrameViewer1->anchorClicked(QUrl("goback"));
    EXPECT_EQ(calc->FrameViewer1->source(), start);
    emit calc->FrameViewer1->anchorClicked(QUrl("syleft.html"));
    EXPECT_TRUE(calc->FrameViewer1->source().toString().endsWith("syleft.html"));
    emit calc->FrameViewer1->anchorClicked(QUrl("goback"));
    EXPECT_EQ(calc->FrameViewer1->source(), start);
    // Neither moving to a question page nor going back counts as a decision, so OK here would
    // leave the claim alone.
    EXPECT_FALSE(calc->Decided);
}

TEST_F(TResidenceTest, UntickingNonResidenceClearsItsFieldsAndSavesThem) {
    NR.ClaimingNonRes = 1;
    NR.DaysInUKInTaxYear = 80;
    NR.CountryResidence = "France";
    NR.ReliefUnderDTA = 12.5;
    NR.ClaimingUKAllowances = 1;
    auto screen = Open<TfNonRes_1>();
    EXPECT_EQ(screen->Fields.Get<QLineEdit>("edCountryofResidence")->text(), "France");
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("vcbClaimingNonResidence"), Qt::LeftButton);
    // The claim is written by the click itself, but the fields that hang on it are only emptied on
    // the screen until SaveControls stores them.
    EXPECT_EQ(NR.ClaimingNonRes, 0);
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_FALSE(screen->Fields.Control("ovcnDaysInUKInTaxYear")->isEnabled());
    EXPECT_FALSE(screen->Fields.Group("CLAIM FOR PERSONAL ALLOWANCES")->isEnabled());
    EXPECT_EQ(screen->Fields.Get<TNumericField>("ovcnDaysInUKInTaxYear")->Value(), 0);
    EXPECT_EQ(screen->Fields.Get<QLineEdit>("edCountryofResidence")->text(), "");
    EXPECT_EQ(NR.DaysInUKInTaxYear, 80);   // until the screen is saved
    screen->SaveControls();
    EXPECT_EQ(NR.DaysInUKInTaxYear, 0);
    EXPECT_EQ(NR.CountryResidence, "");
    EXPECT_EQ(NR.ReliefUnderDTA, 0);
    EXPECT_EQ(NR.ClaimingUKAllowances, 0);
    // Ticking it again shows the fields open (and empty, as saved).
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("vcbClaimingNonResidence"), Qt::LeftButton);
    EXPECT_TRUE(screen->Fields.Control("edCountryofResidence")->isEnabled());
}

TEST_F(TResidenceTest, SplitYearDatesShowOnlyForTheClaim) {
    NR.ClaimingSplitYear = 0;
    // A date stored while the claim is off: the screen hides it but must not lose it.
    NR.DateOfArrival = "01/09/2001";
    auto screen = Open<TfNonRes_1>();
    auto* arrival = screen->Fields.Get<TDateField>("ovcpfArrivalDate");
    EXPECT_FALSE(arrival->isEnabled());
    // An empty date shows the mask alone: two spaces, a slash, two spaces, a slash, four spaces.
    EXPECT_EQ(arrival->DateText(), "  /  /    ");
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("vcbSplitYearTreatment"), Qt::LeftButton);
    EXPECT_EQ(NR.ClaimingSplitYear, 1);
    EXPECT_TRUE(arrival->isEnabled());
    // Ticking brings the stored date back, unlike the non-residence fields, which stay empty when
    // their claim is ticked again after a save.
    EXPECT_EQ(arrival->DateText(), "01/09/2001");
}

TEST_F(TResidenceTest, UntickingNotOrdinarilyResidentWritesTheAnswersAtOnce) {
    NR.ClaimingNotOrd = 1;
    NR.NotOrdLastYear = 1;
    // For these answers 1 is Yes, 0 is No and 2 is not applicable, so 0 must show the No button
    // and cannot serve as "unanswered".
    NR.IntendToStay = 0;
    NR.IntendToLiveOutside = 1;
    auto screen = Open<TfNonRes_2>();
    EXPECT_TRUE(screen->Fields.Get<QRadioButton>("vrbStayNo")->isChecked());
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("vcbClaimingNotOrd"), Qt::LeftButton);
    // The reverse of the non-residence claim: here the answers change at once and the claim is the
    // part that waits.
    EXPECT_EQ(NR.ClaimingNotOrd, 1);   // the claim itself waits for the save
    EXPECT_EQ(NR.NotOrdLastYear, 0);
    EXPECT_EQ(NR.IntendToStay, 2);
    EXPECT_EQ(NR.IntendToLiveOutside, 2);
    EXPECT_TRUE(screen->Fields.Get<QRadioButton>("vrbStayNA")->isChecked());
    EXPECT_FALSE(screen->Fields.Control("vgbStay")->isEnabled());
    screen->SaveControls();
    EXPECT_EQ(NR.ClaimingNotOrd, 0);
}

TEST_F(TResidenceTest, AStoredAnswerWithNoButtonShowsNoneAndIsKept) {
    NR.ClaimingNotOrd = 1;
    // No button stands for 3, so the group opens with none checked, and a save with none checked
    // must leave the stored value.
    NR.IntendToStay = 3;
    auto screen = Open<TfNonRes_2>();
    for (const char* name : {"vrbStayYes", "vrbStayNo", "vrbStayNA"})
        EXPECT_FALSE(screen->Fields.Get<QRadioButton>(name)->isChecked()) << name;
    screen->SaveControls();
    EXPECT_EQ(NR.IntendToStay, 3);
    QTest::mouseClick(screen->Fields.Get<QRadioButton>("vrbStayYes"), Qt::LeftButton);
    EXPECT_TRUE(Host.Doc.Modified);
    screen->SaveControls();
    EXPECT_EQ(NR.IntendToStay, 1);
}

TEST_F(TResidenceTest, UntickingNonDomiciledKeepsTheStoredRelevantChange) {
    NR.ClaimingNonDom = 1;
    NR.GivenFullFacts = 1;
    NR.BeenRelevantChange = 1;
    auto screen = Open<TfNonRes_3>();
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("vcbClaimingNonDom"), Qt::LeftButton);
    // The claim is written by the click, while GivenFullFacts is still to be cleared by the save.
    EXPECT_EQ(NR.ClaimingNonDom, 0);
    EXPECT_FALSE(screen->Fields.Get<QRadioButton>("vrbChangeYes")->isChecked());
    screen->SaveControls();
    // The Yes button was cleared on the screen, yet the save leaves the stored 1: an empty group
    // writes nothing.
    EXPECT_EQ(NR.BeenRelevantChange, 1);
    EXPECT_EQ(NR.GivenFullFacts, 0);
}

TEST_F(TResidenceTest, TheLabelBelowTheDualResidenceBoxTogglesIt) {
    NR.ClaimingResidentOutsideUK = 1;
    NR.ResidentCountry = "Spain";
    NR.AmountOfRelief = 20;
    auto screen = Open<TfNonRes_4>();
    QTest::mouseClick(screen->KesLabel1, Qt::LeftButton);
    EXPECT_EQ(NR.ClaimingResidentOutsideUK, 0);
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(screen->Fields.Get<QLineEdit>("edCountry")->text(), "");
    EXPECT_FALSE(screen->Fields.Control("ovcnAmountOfRelief")->isEnabled());
    QTest::mouseClick(screen->KesLabel1, Qt::LeftButton);
    EXPECT_EQ(NR.ClaimingResidentOutsideUK, 1);
    EXPECT_TRUE(screen->Fields.Control("ovcnAmountOfRelief")->isEnabled());
    screen->SaveControls();
    // The claim is ticked again by now, but the first click had emptied the fields, so the save
    // stores them empty.
    EXPECT_EQ(NR.ResidentCountry, "");
    EXPECT_EQ(NR.AmountOfRelief, 0);
}

// The question pages a calculator can reach from its start page: every link
// but "goback" names an installed page, every page offers "goback", each
// deciding page is reached, and a question page is at most three deep.
TEST(QuestionPagesTest, EveryLinkNamesAnInstalledPage) {
    const QString folder = BM_DATA_DIR "/HTML/";
    const QRegularExpression href("href=\"([^\"]*)\"");
    for (const TQuestionCalcInfo* info : QuestionCalculators()) {
        // Names already read. Pages may link back to each other, and this set is what ends the
        // walk.
        std::set<QString> reached;
        // Used as a stack of pages still to read, each with the number of links followed to it.
        // The start page counts as depth 0.
        std::vector<std::pair<QString, int>> todo{{QString(info->StartPage).remove(".html"), 0}};
        while (!todo.empty()) {
            // This copies the entry; a reference would dangle after the pop.
            auto [page, depth] = todo.back();
            todo.pop_back();
            if (!reached.insert(page).second) continue;
            QFile f(folder + page + ".html");
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << page.toStdString();
            const QString text = QString::fromUtf8(f.readAll());
            EXPECT_TRUE(text.contains("href=\"goback\"")) << page.toStdString();
            for (auto it = href.globalMatch(text); it.hasNext();) {
                // LinkName is the calculator's own rule, so "./a.html" and "a" count as one page
                // here just as they do when clicked.
                const QString name = TfMCQuestion::LinkName(it.next().captured(1));
                if (name == "goback") continue;
                EXPECT_TRUE(QFile::exists(folder + name + ".html")) << page.toStdString() << " -> " << name.toStdString();
                todo.push_back({name, depth + 1});
            }
            const bool answer = std::count(info->SetsOne.begin(), info->SetsOne.end(), page) +
                                std::count(info->SetsZero.begin(), info->SetsZero.end(), page);
            // A deciding page may lie one link beyond the deepest question: start page 0,
            // questions at 1, 2 and 3, answer at 4. The depth is that of the path by which the
            // walk first took the page.
            EXPECT_LE(depth, answer ? 4 : 3) << page.toStdString();
        }
        // A deciding page that no path reaches would be an outcome the user can never get.
        for (const auto* names : {&info->SetsOne, &info->SetsZero})
            for (const QString& name : *names) EXPECT_TRUE(reached.count(name)) << name.toStdString();
    }
}

}  // namespace
