// The rules of the personal, employment and ministers screens that are more
// than their field tables: the user name, the cut UTR, upper case, the
// director rule, excluded items, the negative ranges, and the one current
// job that all five employment screens show.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "controls/EntryFields.h"
#include "rtl/SysUtils.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/ThemeValues.h"
#include "screens/personal/EmploymentScreens.h"
#include "screens/framework/ItemSelector.h"
#include "screens/personal/MinisterScreens.h"
#include "screens/personal/PersonalScreens.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// Checks what the entry screens do between their controls and the return. Opening a screen loads
// the controls from Host.Doc, and SaveControls writes them back, but some edits reach the return
// or its Modified flag before any save, and the tests look at both moments. The employment screens
// share one state, the job list's CurrentIndex, so a job chosen on one screen is the job that the
// next one opens on. Clicks and key strokes are simulated where a rule depends on the user's own
// edit, since values set from code need not count as a change.
class TScreenRulesTest : public ::testing::Test {
protected:
    TFakeHost Host;
    // These references reach into Host.Doc. Members are built in the order they are declared, so
    // Host has to stay above them.
    TPersonalDetails& PD = Host.Doc.PersonalDetails;
    TJobList& Jobs = Host.Doc.Income.Employment.JobList;
    TMORIncome& Minister = Host.Doc.Income.Employment.MinistersOfReligion.MORIncome;

    // Clears Modified before the screen is created, so filling the return does not count as a
    // change but a change made by loading would show. A second call in the same test clears the
    // flag again, so an earlier screen's flag must be checked before the next one is opened.
    template <class T>
    std::unique_ptr<T> Open() {
        Host.Doc.Modified = false;
        return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
    }
    // The list starts with one job, which is the current one. The amounts 11, 22 and 33 all
    // differ, so a value on a screen tells which job and which field it came from.
    void TwoJobs() {
        Jobs.Current()->JobEmployer = "Acme Ltd";
        Jobs.Current()->Expenses.TRPhoneExpenses = 11;
        TJob* second = Jobs.AddNew();
        second->JobEmployer = "Bolt plc";
        second->Expenses.TRPhoneExpenses = 22;
        second->LumpSum.RetirementDeath = 33;
    }
};

TEST_F(TScreenRulesTest, TheUserNameIsFirstNamesAndSurname) {
    // The joining space is kept even when a name is missing: two empty names give a single space,
    // and Ann without a surname gives Ann with a space after it.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"Ann Mary", "Smith", "Ann Mary Smith"}, {"", "", " "}, {"Ann", "", "Ann "}};
    for (const auto& [first, last, user] : cases) {
        PD.FirstNames = first;
        PD.SurName = last;
        auto screen = Open<TfPersonalDetails>();
        screen->SaveControls();
        EXPECT_EQ(PD.UserName, user);
    }
}

TEST_F(TScreenRulesTest, NeitherSexTickedStaysSo) {
    PD.Male = 0;
    PD.Female = 0;
    auto screen = Open<TfPersonalDetails>();
    EXPECT_FALSE(screen->Fields.Get<QRadioButton>("vrbMale")->isChecked());
    EXPECT_FALSE(screen->Fields.Get<QRadioButton>("vrbFemale")->isChecked());
    // Saving with neither button ticked must write 0 for both and not settle on one of them.
    screen->SaveControls();
    EXPECT_EQ(PD.Male, 0);
    EXPECT_EQ(PD.Female, 0);
    QTest::mouseClick(screen->Fields.Get<QRadioButton>("vrbFemale"), Qt::LeftButton);
    EXPECT_TRUE(Host.Doc.Modified);
    screen->SaveControls();
    EXPECT_EQ(PD.Male, 0);
    EXPECT_EQ(PD.Female, 1);
}

TEST_F(TScreenRulesTest, TheUTRIsCutTo255AndTheNINumberKeptInUpperCase) {
    auto screen = Open<TfTaxDetails>();
    screen->Fields.Get<QLineEdit>("edUTR")->setText(QString(300, '7'));
    auto* ni = screen->Fields.Get<QLineEdit>("edNINumber");
    // Typed key by key, so the upper case is seen in the box itself before any save.
    QTest::keyClicks(ni, "ab123456c");
    EXPECT_EQ(ni->text(), "AB123456C");
    EXPECT_TRUE(Host.Doc.Modified);
    screen->SaveControls();
    EXPECT_EQ(PD.UTR, std::string(255, '7'));
    EXPECT_EQ(PD.NINumber, "AB123456C");
}

TEST_F(TScreenRulesTest, TheCloseCompanyBoxIsOpenOnlyForADirector) {
    // A return can hold a close company tick without the director tick. Loading only locks the box
    // and leaves the tick alone; it is the user's unticking of director that clears it.
    Jobs.Current()->JobDirector = 0;
    Jobs.Current()->JobCloseCompany = 1;
    auto screen = Open<TfEmployerDetails>();
    auto* director = screen->Fields.Get<QCheckBox>("vcbEmpDirector");
    auto* close = screen->Fields.Get<QCheckBox>("vcbEmpCloseCompany");
    EXPECT_FALSE(close->isEnabled());
    EXPECT_TRUE(close->isChecked());   // loading keeps the tick
    QTest::mouseClick(director, Qt::LeftButton);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_TRUE(close->isChecked());
    // Cleared between the two clicks, so the flag checked below can only come from the second one.
    Host.Doc.Modified = false;
    QTest::mouseClick(director, Qt::LeftButton);
    EXPECT_FALSE(close->isEnabled());
    EXPECT_FALSE(close->isChecked());
    EXPECT_TRUE(Host.Doc.Modified);
    screen->SaveControls();
    EXPECT_EQ(Jobs.Current()->JobDirector, 0);
    EXPECT_EQ(Jobs.Current()->JobCloseCompany, 0);
}

TEST_F(TScreenRulesTest, ExcludedItemsCountOnlyAtTheHigherRateOfPay) {
    Minister.PaidAtRateOfXPerYear = 1;
    Minister.ExcludedItems = 75;
    auto screen = Open<TfMORIncome>();
    auto* excluded = screen->Fields.Get<TNumericField>("ovcnExcludedItems");
    EXPECT_TRUE(excluded->isEnabled());
    EXPECT_EQ(excluded->Value(), 75);
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("cbPaidAtRateOfXPerYear"), Qt::LeftButton);
    EXPECT_EQ(Minister.PaidAtRateOfXPerYear, 0);
    EXPECT_EQ(Minister.ExcludedItems, 0);   // at once, not at the save
    EXPECT_FALSE(excluded->isEnabled());
    EXPECT_TRUE(Host.Doc.Modified);
    // Ticking the box again opens the field, but the 75 is gone, because the first click had
    // already set the return's amount to 0.
    QTest::mouseClick(screen->Fields.Get<QCheckBox>("cbPaidAtRateOfXPerYear"), Qt::LeftButton);
    EXPECT_TRUE(excluded->isEnabled());
    EXPECT_EQ(excluded->Value(), 0);
}

TEST_F(TScreenRulesTest, NegativeAmountsOnlyWhereTheFieldOpensThem) {
    auto income = Open<TfEmployerIncomeAndTaxPaid>();
    auto minister = Open<TfMORIncome>();
    struct TCase {
        TfTableScreen* Screen;
        const char* Field;
        const char* Typed;
        bool Accepted;
    };
    // Accepts is asked about a whole text, so nothing is typed into the fields. Opening a field to
    // negatives does not remove its lower limit: -150.00 passes for the tax deducted and
    // -100000000.00 does not. The upper limits differ too: the fees take 9999999999.99, while the
    // stipend's tax already refuses 10000000.00.
    const TCase cases[] = {
        {income.get(), "ovcnTaxAlreadyDeducted", "-150.00", true},
        {income.get(), "ovcnTips", "-150.00", false},
        {income.get(), "ovcnTaxAlreadyDeducted", "-100000000.00", false},
        {minister.get(), "ovcnSalaryStipendTaxPaid", "-500.00", true},
        {minister.get(), "ovcnFees", "-500.00", false},
        {minister.get(), "ovcnSalaryStipendTaxPaid", "10000000.00", false},
        {minister.get(), "ovcnFees", "9999999999.99", true},
        {minister.get(), "ovcnFees", "10000000000.00", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Screen->Fields.Get<TNumericField>(c.Field)->Accepts(c.Typed), c.Accepted)
            << c.Field << " " << c.Typed;
}

TEST_F(TScreenRulesTest, TheJobChosenOnOneScreenIsShownOnTheOthers) {
    TwoJobs();
    auto benefits = Open<TfEmpFringeBenefits>();
    EXPECT_EQ(benefits->Selector->count(), 2);
    EXPECT_EQ(benefits->Selector->currentText(), "Acme Ltd");
    benefits->Fields.Get<TNumericField>("ovcnVans")->SetValue(5);
    // Qt sends activated only for a user's choice, so the test emits it itself. The screen has to
    // save the 5 vans into Acme Ltd before it moves CurrentIndex; the other way round they would
    // land in Bolt plc.
    emit benefits->Selector->activated(1);
    EXPECT_EQ(Jobs.CurrentIndex, 1);
    EXPECT_EQ(Jobs.Items(0)->FringeBenefits.OtherFringeBenefit.Vans, 5);   // saved into the job shown
    EXPECT_FALSE(Host.Doc.Modified);                                        // the switch alone
    // The chosen job outlives the screen because it is kept in the list and not in the selector,
    // so the next screens open on Bolt plc.
    benefits.reset();

    auto expenses = Open<TfEmpExpenses>();
    EXPECT_EQ(expenses->Selector->currentText(), "Bolt plc");
    EXPECT_EQ(expenses->Fields.Get<TNumericField>("ovcnTRPhoneExpenses")->Value(), 22);
    auto lumpSums = Open<TfEmpLumpSums>();
    EXPECT_EQ(lumpSums->Fields.Get<TNumericField>("ovcnRetirementDeath")->Value(), 33);
    EXPECT_FALSE(Host.Doc.Modified);
}

TEST_F(TScreenRulesTest, RenamingAJobOnTheIncomeScreenRenamesItEverywhere) {
    TwoJobs();
    Jobs.CurrentIndex = 1;
    auto income = Open<TfEmployerIncomeAndTaxPaid>();
    QLineEdit* typed = income->Selector->lineEdit();
    // Selects the old name so that the typed text replaces it and is not added to it.
    typed->selectAll();
    QTest::keyClicks(typed, "Bolt Holdings plc");
    EXPECT_TRUE(Host.Doc.Modified);
    EXPECT_EQ(Jobs.Items(1)->JobEmployer, "Bolt plc");   // not before leaving
    // Called directly in place of leaving the name box. Typing alone marks the return as changed
    // but leaves JobEmployer as it was.
    income->CommitRecordName();
    EXPECT_EQ(Jobs.Items(1)->JobEmployer, "Bolt Holdings plc");
    income.reset();
    auto details = Open<TfEmployerDetails>();
    EXPECT_EQ(details->Selector->currentText(), "Bolt Holdings plc");
    EXPECT_EQ(details->Selector->itemText(0), "Acme Ltd");
}

TEST_F(TScreenRulesTest, AddingAndDeletingJobsOnTheEmployerScreen) {
    TScriptedPrompts prompted;
    Jobs.Current()->JobEmployer = "Acme Ltd";
    auto details = Open<TfEmployerDetails>();
    QString asked;
    // The script has to be queued before the click, because the dialog opens and is answered while
    // the click is still being handled. The question's text is copied out, so it can be checked
    // after the dialog has gone.
    prompted.DialogScripts.push_back([&asked](QDialog& D) {
        auto& confirm = static_cast<TdlgConfirmAddItem&>(D);
        asked = confirm.lblConfirmationMessage->text();
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty())
            confirm.grab().save(dir + "/add-employer.png");
        return mrOk;
    });
    details->vrAddEmployer->click();
    EXPECT_TRUE(asked.contains("employer")) << asked.toStdString();
    EXPECT_EQ(Jobs.Count(), 2);
    EXPECT_EQ(Jobs.CurrentIndex, 1);
    // The new job becomes the current one and has no name yet, so the selector shows an empty
    // text.
    EXPECT_EQ(details->Selector->currentText(), "");
    // The answer to the question about deleting, again queued before the click that asks it.
    prompted.MessageAnswers.push_back(mrYes);
    details->vrDeleteEmployer->click();
    EXPECT_EQ(Jobs.Count(), 1);
    EXPECT_EQ(details->Selector->currentText(), "Acme Ltd");
}

}  // namespace

namespace {

TEST_F(TScreenRulesTest, DatesAreStoredWithSlashesWhateverTheDesktopSeparator) {
    rtl::TFormatSettings& settings = rtl::FormatSettings();
    // The settings are shared by the whole program, so the old separator is kept and put back
    // below. The checks in between are EXPECTs, which do not leave the test early and so cannot
    // skip that step.
    const char separator = settings.DateSeparator;
    settings.DateSeparator = ' ';
    Jobs.Current()->JobDateFinished = "29/06/2001";
    {
        // The inner block destroys the screen while the space is still the separator, before the
        // old one returns.
        auto screen = Open<TfEmployerDetails>();
        EXPECT_EQ(screen->Fields.Get<TDateField>("ovcpfEmpDateFinished")->text(), "29 06 2001");
        screen->SaveControls();
    }
    settings.DateSeparator = separator;
    EXPECT_EQ(Jobs.Current()->JobDateFinished, "29/06/2001");
    // A date that was never entered is kept as blanks between slashes, not as an empty string.
    EXPECT_EQ(Jobs.Current()->JobDateStarted, "  /  /    ");
}

}  // namespace
