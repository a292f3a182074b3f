// The share scheme choices, the car calculators and the gain calculator, on
// small returns: loading never clears a stored amount, a click clears the
// other groups; cars and assets are chosen, added and deleted through the
// record selector and their figures stay with their own record; the
// breakdown fills its template once, escaping the user's texts.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"
#include "screens/personal/CGTScreens.h"
#include "screens/personal/EmploymentScreens.h"
#include "screens/calculators/CarCalculators.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "screens/calculators/GainCalculator.h"
#include "screens/personal/ShareSchemeScreens.h"
#include "controls/ThemeValues.h"
#include "tests/PictureMessage.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"
#include "tests/WaitUntil.h"

namespace {

// ---- share schemes

using TShareTest = TInstalled;

// Returned by reference, so what a test writes is what a screen opened on the same document loads,
// and what the screen saves can be read back through it.
TShareSchemes& Schemes(TTaxDocument& D) { return D.Income.Employment.Shareschemes; }

// Takes ownership of the raw pointer CreateScreen returns, so the screen is destroyed when the
// test's variable goes out of scope. The host has to outlive it, as the screen works on the host's
// document.
template <class T>
std::unique_ptr<T> Open(TFakeHost& Host) {
    return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
}

// The records are filled so that amounts stand in more than one group at once, which a user's
// clicks would not leave behind. A screen can show just one choice, and the test is that opening,
// saving and leaving it does not wipe the groups that are not shown.
TEST_F(TShareTest, OpeningAndLeavingAChoiceScreenKeepsAmountsInEveryGroup) {
    TShareSchemes& s = Schemes(Host.Doc);
    TApprTaxableEvent& asr = *s.ApprovedTaxableEventList.Current();
    asr.EventName = "Sharesave 1998";
    asr.AmtRecvCancel = 50;
    asr.DateExercised = "01/06/2001";
    asr.NumberBought = 100;
    TDiscTaxableEvent& ad = *s.DiscretionaryTaxableEventList.Current();
    ad.AmtRecvCancel = 0.01;   // loads as a cancellation
    ad.TaxableAmount = 75;
    TEnterpriseManagementIncentiveEvent& emi = *s.EnterpriseManagementIncentiveEventList.Current();
    emi.AmountReceivedForCancellationRelease = 10;
    emi.MarketValueAtDateExercised = 3;
    TUnapprTaxableEvent& unap = *s.UnapprovedTaxableEventList.Current();
    unap.OptTaxableAmount = 20;     // grant
    unap.AmtRecvCancel = 30;        // cancellation
    unap.ExDateExercised = "02/02/2002";   // exercise, but no shares: shows as a cancellation
    // Reset after the filling, so that the check at the end can only see a change made by the
    // screens.
    Host.Doc.Modified = false;

    // Goes through the steps of leaving a screen: the fields are saved and the record's name is
    // committed. The choice is checked before either. Each screen below lives in its own block, so
    // it is gone before the next one opens on the same document.
    auto leave = [&](TfShareSchemeScreen& screen, int ShownChoice) {
        EXPECT_EQ(screen.Choice(), ShownChoice) << screen.metaObject()->className();
        screen.SaveControls();
        screen.CommitRecordName();
    };
    { auto screen = Open<TfEmpShareASR>(Host); leave(*screen, 0); }
    { auto screen = Open<TfEmpShareAD>(Host); leave(*screen, 0); }
    { auto screen = Open<TfEmpShareEMI>(Host); leave(*screen, 0); }
    { auto screen = Open<TfEmpShareUNAP>(Host); leave(*screen, 1); }
    // The cancellation amount and the exercise details of the same record both survive, although
    // clicking either choice would clear the other.
    EXPECT_EQ(asr.AmtRecvCancel, 50);
    EXPECT_EQ(asr.DateExercised, "01/06/2001");
    EXPECT_EQ(asr.NumberBought, 100);
    EXPECT_EQ(ad.TaxableAmount, 75);
    EXPECT_EQ(emi.MarketValueAtDateExercised, 3);
    EXPECT_EQ(unap.OptTaxableAmount, 20);
    EXPECT_EQ(unap.ExDateExercised, "02/02/2002");
    EXPECT_EQ(asr.EventName, "Sharesave 1998");
    // Writing back the same values must not count as a change.
    EXPECT_FALSE(Host.Doc.Modified);
}

// The counterpart of the test above: here the choice is made by a click, and that does clear. Each
// row is one radio button, with the controls that must end empty and disabled and those that must
// keep their contents and stay enabled.
TEST_F(TShareTest, ClickingAChoiceClearsTheOtherGroups) {
    struct TCase {
        const char* Screen;
        const char* Radio;
        std::vector<const char*> Cleared;
        std::vector<const char*> Kept;
    };
    // A field used by several choices is listed as kept under them: ovcnIncomeTaxAlreadyPaid
    // outlives both the grant and the cancel click, and ovcpfDateGranted a cancellation. The lists
    // are samples of the screen's controls, not complete.
    const TCase cases[] = {
        {"ASR", "vrbExercise", {"ovcnAmtRecvCancel", "ovcnTaxableAmountCancel"},
         {"ovcpfDateExercised", "ovcnSharesBought", "ovcnTaxableAmount", "ovcnAmountPaidForOption", "ovcnExElsewhere"}},
        {"ASR", "vrbCancellation", {"ovcpfDateExercised", "ovcnSharesBought", "ovcnPricePerShare", "ovcnMarketValue",
                                    "ovcnTaxableAmount"},
         {"ovcnAmtRecvCancel", "ovcnTaxableAmountCancel", "ovcpfDateGranted"}},
        {"EMI", "vrbCancellation", {"ovcpfDateOfDisqualifyingEvent", "ovcnMarketValueAtDateGranted"},
         {"ovcnAmtRecvCancel"}},
        {"UNAP", "vrbGrant", {"ovcnAmtRecvCancel", "ovcpfExDateExercised", "ovcnExNumberBought"},
         {"ovcnOptNumberGranted", "ovcnOptTaxableAmount", "ovcnIncomeTaxAlreadyPaid"}},
        {"UNAP", "vrbCancel", {"ovcnOptNumberGranted", "ovcnExTaxableAmount"},
         {"ovcnAmtRecvCancel", "ovcnIncomeTaxAlreadyPaid"}},
        {"UNAP", "vrbExercise", {"ovcnOptTaxableAmount", "ovcnTaxableAmountCancel"},
         {"ovcnExNumberBought", "ovcpfExDateExercised", "ovcnExElsewhere"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Screen) + " " + c.Radio);
        // A new host for each row, so the values filled in or cleared for one radio button do not
        // carry over to the next.
        TFakeHost host;
        TShareSchemes& s = Schemes(host.Doc);
        std::unique_ptr<TfShareSchemeScreen> screen;
        // The screen is chosen by its name in the row. A name that matches none of the three
        // leaves the pointer null, so a row for another screen needs its own line here.
        if (std::string(c.Screen) == "ASR") screen.reset(CreateScreen<TfEmpShareASR>(host, nullptr));
        if (std::string(c.Screen) == "EMI") screen.reset(CreateScreen<TfEmpShareEMI>(host, nullptr));
        if (std::string(c.Screen) == "UNAP") screen.reset(CreateScreen<TfEmpShareUNAP>(host, nullptr));
        // Every field of the screen holds something.
        for (const TFieldRow& row : screen->Fields.Table.Rows) {
            // Each numeric field gets 7 and each date field 03/03/2001, whatever group it is in. A
            // zero or a blank date after the click can then only come from clearing.
            if (row.Kind == TControlKind::Numeric) screen->Fields.Get<TNumericField>(row.Control)->SetValue(7);
            if (row.Kind == TControlKind::Date) screen->Fields.Get<TDateField>(row.Control)->SetDateText("03/03/2001");
        }
        // Filling the fields may itself count as a change, so the flag is reset just before the
        // click that is being tested.
        host.Doc.Modified = false;
        // A real mouse click is sent, because it is the click that clears the other groups;
        // opening a screen with a choice already shown does not.
        QTest::mouseClick(screen->findChild<QRadioButton*>(c.Radio), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_TRUE(host.Doc.Modified) << "a click is a change";
        // The values are read from the document below, so what the controls now hold has to be
        // written there first.
        screen->SaveControls();
        // Reads a field from the document by its control's name and gives it as text, so that
        // amounts and dates go through one comparison. std::to_string writes six decimals, hence 7
        // is "7.000000" and a cleared amount "0.000000". A field that is neither an amount nor a
        // string makes std::get throw.
        auto value = [&](const char* Name) -> std::string {
            const TFieldRow* row = screen->Fields.Table.Find(Name);
            TValueRef v = *screen->Fields.Table.FieldIn(host.Doc, *row);
            if (auto* d = std::get_if<double*>(&v)) return std::to_string(**d);
            return *std::get<std::string*>(v);
        };
        for (const char* f : c.Cleared) {
            const std::string v = value(f);
            EXPECT_TRUE(v == "0.000000" || v == BlankDate()) << f << " = " << v;
            EXPECT_FALSE(screen->Fields.Control(f)->isEnabled()) << f;
        }
        for (const char* f : c.Kept) {
            const std::string v = value(f);
            EXPECT_TRUE(v == "7.000000" || v == "03/03/2001") << f << " = " << v;
            EXPECT_TRUE(screen->Fields.Control(f)->isEnabled()) << f;
        }
        (void)s;
    }
}

// The note is typed on one scheme's screen but checked on the share schemes record as a whole, not
// on an event, which is what makes it common to the schemes.
TEST_F(TShareTest, TheAdditionalInformationIsOneNoteForAllSix) {
    auto screen = Open<TfEmpShareAESP>(Host);
    // The script stands in for the user while the dialog is open, so it has to be queued before
    // AddInfo is called. If the dialog had no memo nothing would be typed, and the last check
    // would fail.
    Prompted.DialogScripts.push_back([](QDialog& D) {
        auto* memo = D.findChild<QPlainTextEdit*>();
        if (memo) memo->setPlainText("Shares held in trust");
        return static_cast<int>(mrOk);
    });
    screen->Records->AddInfo();
    EXPECT_EQ(Schemes(Host.Doc).AdditionalInformation, TStringList{"Shares held in trust"});
}

// ---- car calculators

class TCarTest : public TInstalled {
protected:
    // The list belongs to the current job, the one the calculator is opened for with
    // CompanyCarsInfo.
    TCompanyCarList& Cars() { return Host.Doc.Income.Employment.JobList.Current()->FringeBenefits.CompanyCarList; }
    // Held by the fixture so that a test can close a calculator and open another on the same
    // document to see what was really stored.
    std::unique_ptr<TfMCCars> Calc;
    // The new calculator is made before the assignment destroys the old one, so a test that
    // reopens it resets Calc first when the two must not exist together.
    void OpenCalc() { Calc = CreateCalculator<TfMCCars>(Host, nullptr, CompanyCarsInfo()); }
    // Queues the answer to one confirmation. The flag at Blank is written when the dialog appears,
    // not at this call, so the variable must still be alive then. The cast requires that the next
    // dialog shown is the confirmation for adding an item.
    void AnswerConfirm(int Result, bool* Blank = nullptr) {
        Prompted.DialogScripts.push_back([Result, Blank](QDialog& D) {
            if (Blank) *Blank = static_cast<TdlgConfirmAddItem&>(D).BlankKeyWarning;
            return Result;
        });
    }
};

// Follows one calculator through adding with a blank registration, adding with a proper one,
// cancelling, and deleting every car, with the count of cars checked at each stage.
TEST_F(TCarTest, TheSelectorAddsWarnsAndNeverLeavesTheListEmpty) {
    Cars().Current()->CarRegistration = "";
    OpenCalc();
    EXPECT_FALSE(Host.Doc.Modified);
    bool blank = false;
    AnswerConfirm(mrOk, &blank);
    // The confirmation is answered with OK, yet no car is added: the dialog carries the warning
    // about the blank registration, and accepting it is no consent to add.
    Calc->vbAddCarClick();
    EXPECT_TRUE(blank);
    EXPECT_EQ(Cars().Count(), 1) << "a blank registration is only warned about";

    // Registration and price are typed but not saved separately. Adding has to store them in the
    // car shown, at index 0, before it moves to the new car at index 1.
    Calc->cbJobCarRegistration->setEditText("AB51 CDE");
    Calc->ovcnCarPrice->SetValue(20000);
    AnswerConfirm(mrOk, &blank);
    Calc->vbAddCarClick();
    EXPECT_FALSE(blank);
    ASSERT_EQ(Cars().Count(), 2);
    EXPECT_EQ(Cars().Items(0)->CarRegistration, "AB51 CDE");
    EXPECT_EQ(Cars().Items(0)->CarListPrice, 20000);
    EXPECT_EQ(Cars().CurrentIndex, 1);
    // Typed into the new car and then abandoned. Cancel ends the calculator with mrCancel but does
    // not undo the addition made earlier.
    Calc->cbJobCarRegistration->setEditText("XY02 ZZZ");
    Calc->vbCancelClick();
    EXPECT_EQ(Calc->result(), mrCancel);
    Calc.reset();
    ASSERT_EQ(Cars().Count(), 2) << "Cancel keeps the car added";

    OpenCalc();
    // There are two cars and two deletions. The first leaves one car; the second removes that one
    // too, and a blank car takes its place, so the count is 1 and not 0. Each deletion asks a
    // question, answered here with yes.
    for (int i = 0; i < 2; ++i) {
        Prompted.MessageAnswers.push_back(mrYes);
        Calc->vbDeleteCarClick();
    }
    ASSERT_EQ(Cars().Count(), 1);
    EXPECT_EQ(Cars().Current()->CarRegistration, "");
    // The box shows the blank car's price, not the 20,000 of the car just deleted.
    EXPECT_EQ(Calc->ovcnCarPrice->Value(), 0);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// The total takes in both cars, though the calculator shows one at a time: 5,000 for A1 and 3,500
// for B2 make 8,500. The fuel figure of 2,460 that A1 starts with falls to 0 once its fuel box is
// unticked.
TEST_F(TCarTest, OKTotalsEveryCarAndTheFuelTypeFollowsTheFuelBox) {
    TCompanyCar& first = *Cars().Current();
    first.CarRegistration = "A1";
    first.CarListPrice = 20000;
    first.CarBusinessMileage = 10000;      // 25%: 5,000
    first.CarFuel = first.CarFuelDiesel = first.CarEngine1400 = 1;   // 2,460
    TCompanyCar& second = *Cars().AddNew();
    second.CarRegistration = "B2";
    second.CarListPrice = 10000;
    second.CarBusinessMileage = 1000;      // 35%: 3,500
    OpenCalc();
    QTest::mouseClick(Calc->vcbJobCarFuelPrivateUse, Qt::LeftButton, {}, QPoint(6, 6));   // fuel off for car A1
    // Without fuel there is no fuel type, so the button is both disabled and unchecked. Leaving it
    // checked would put the diesel mark back into the car on saving.
    EXPECT_FALSE(Calc->vrbJobCarDiesel->isEnabled());
    EXPECT_FALSE(Calc->vrbJobCarDiesel->isChecked());
    EXPECT_TRUE(Host.Doc.Modified);
    Calc->vbOKClick();
    EXPECT_EQ(Calc->result(), mrOk);
    EXPECT_DOUBLE_EQ(Calc->CarBenefitTotal, 8500);
    EXPECT_DOUBLE_EQ(Calc->FuelBenefitTotal, 0);
    // OK has written the cleared fuel type to the stored car as well, not just left it out of the
    // total.
    EXPECT_EQ(first.CarFuelDiesel, 0);
}

// The cars' benefits are added exactly and rounded once: 3,500.035 and
// 3,500.14 make 7,000.175, a true half penny, which adding the two as
// binary numbers leaves a hair below.
TEST_F(TCarTest, OKAddsTheCarsExactlyAndRoundsTheTotalOnce) {
    // Neither car has business mileage, so both are charged at 35% of the price.
    TCompanyCar& first = *Cars().Current();
    first.CarRegistration = "A1";
    first.CarListPrice = 10000.10;   // 35%: 3,500.035
    TCompanyCar& second = *Cars().AddNew();
    second.CarRegistration = "B2";
    second.CarListPrice = 10000.40;   // 35%: 3,500.14
    OpenCalc();
    Calc->vbOKClick();
    EXPECT_EQ(Calc->result(), mrOk);
    // Compared exactly, as the penny is the point: a sum that fell a hair under 7,000.175 would
    // round to 7,000.17.
    EXPECT_EQ(Calc->CarBenefitTotal, 7000.18);
}

// OK and Add take the calculator's fields; a date or an amount typed that
// a field cannot hold stops them, says why and never reaches the car.
TEST_F(TCarTest, OKAndAddStopAtAFieldThatRefusesWhatItShows) {
    // The car is kept by reference so that its stored date and price can be read after each
    // calculator has gone.
    TCompanyCar& car = *Cars().Current();
    car.CarRegistration = "A1";
    car.CarListPrice = 20000;
    car.CarFirst = "06/04/2001";
    struct TCase {
        const char* What;
        // A function and not a pointer, since each pass opens a new calculator with new fields.
        std::function<QLineEdit*(TfMCCars&)> Field;
        // The digits of the first case are shown as 30/02/2001, a day February does not have; the
        // second is a decimal point with no digits, which is no amount.
        const char* Typed;
        const char* Refusal;
    };
    const TCase cases[] = {
        {"date", [](TfMCCars& C) { return C.ovcdDateFirstAvailable; }, "30022001", "30/02/2001 is not a date"},
        {"amount", [](TfMCCars& C) { return C.ovcnCarPrice; }, ".", "Enter an amount from"},
    };
    // Both commands are run against both fields, so there are four passes, each with its own
    // calculator.
    const std::vector<std::pair<const char*, std::function<void(TfMCCars&)>>> commands = {
        {"OK", [](TfMCCars& C) { C.vbOKClick(); }},
        {"Add", [](TfMCCars& C) { C.vbAddCarClick(); }},
    };
    for (const TCase& c : cases)
        for (const auto& [command, run] : commands) {
            SCOPED_TRACE(std::string(c.What) + ", " + command);
            OpenCalc();
            // The window is shown and made active so that the field can really hold the focus
            // while the command runs.
            Calc->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Calc.get(), testwait::kDeadlineMs));
            QApplication::setActiveWindow(Calc.get());
            QLineEdit* field = c.Field(*Calc);
            field->setFocus();
            // Selecting the contents makes the typing replace the stored date or price and not add
            // to it.
            field->selectAll();
            QTest::keyClicks(field, c.Typed);
            // The record of prompts grows from pass to pass, so it is emptied here; the check
            // below then counts the messages of this pass alone.
            Prompted.Asked.clear();
            Prompted.MessageAnswers = {mrOk};
            // The command is called directly while the focus is still in the field. The user has
            // not left the field first, so the command itself must take the text and find that it
            // is refused.
            run(*Calc);
            QCoreApplication::processEvents();
            // A result of 0 is that of a dialog neither accepted nor rejected.
            EXPECT_EQ(Calc->result(), 0) << "the calculator stays open";
            EXPECT_EQ(Cars().Count(), 1) << "no car added";
            ASSERT_EQ(Prompted.Asked.size(), 1u);
            EXPECT_TRUE(Prompted.Asked[0].Text.startsWith(c.Refusal)) << Prompted.Asked[0].Text.toStdString();
            // The calculator is cancelled and destroyed before the car is read, which shows that
            // closing does not write the refused text either.
            Calc->vbCancelClick();
            Calc.reset();
            EXPECT_EQ(car.CarFirst, "06/04/2001");
            EXPECT_EQ(car.CarListPrice, 20000);
        }
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// The texts are chosen to cause trouble. The employer has an ampersand and angle brackets, which
// have to be escaped, and the registration begins with "#Employer", a placeholder's own name,
// which must come out as typed and not be replaced by the employer.
TEST_F(TCarTest, TheBreakdownFillsEveryPlaceholderOnceAndEscapesTheUsersTexts) {
    Host.Doc.Income.Employment.JobList.Current()->JobEmployer = "Smith & Sons <Ltd>";
    TCompanyCar& car = *Cars().Current();
    car.CarRegistration = "#Employer<b>";
    // The price is above the 80,000 the breakdown charges on. At 20,000 miles the rate is 15%,
    // which gives 12,000, and the car's age takes off 25%, leaving the 9,000 looked for below.
    car.CarListPrice = 100000;
    car.CarBusinessMileage = 20000;
    car.CarAge = 1;
    car.CarFuel = car.CarFuelPetrol = car.CarEngine2001 = 1;
    OpenCalc();
    const TStringList lines = Calc->BreakdownLines();
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_NE(all.find("#Employer&lt;b&gt;"), std::string::npos) << "a value is not searched again";
    EXPECT_NE(all.find("Smith &amp; Sons &lt;Ltd&gt;"), std::string::npos);
    // The pound sign is the single byte A3 here, not the two bytes of UTF-8 used for the labels
    // elsewhere. The literal is split after it because a hex escape takes in all the hex digits
    // that follow, and would swallow the 8.
    EXPECT_NE(all.find("\xA3" "80,000.00"), std::string::npos);
    EXPECT_NE(all.find("15%"), std::string::npos);
    EXPECT_NE(all.find("25%"), std::string::npos);
    EXPECT_NE(all.find("\xA3" "9,000.00"), std::string::npos);   // 12,000 less a quarter
    EXPECT_NE(all.find("Over 2000cc"), std::string::npos);
    EXPECT_NE(all.find("100%"), std::string::npos);
    // Nothing of the seventeen is left.
    for (const char* name : {"#RegNo", "#Available", "#Mileage", "#Secondary", "#Engine", "#FuelType", "#CarPrice",
                             "#TaxCharge", "#TaxValue", "#AgeDiscount", "#PrivateUse", "#FuelTaxValue", "#CarTaxValue"})
        EXPECT_EQ(all.find(name), std::string::npos) << name;
    // Shows the matching rules in one line. Names match whatever their case, so "#taxvalue1" gives
    // A; a name is replaced even when more characters follow, so "#TaxValue12" gives A2; and of
    // "##RegNo" the first sign stays, while the inserted "#TaxValue1" is not looked at again.
    EXPECT_EQ(FillTemplate("#taxvalue1 #TaxValue12 ##RegNo", {{"TaxValue1", "A"}, {"RegNo", "#TaxValue1"}}),
              "A A2 ##TaxValue1");
}

// The calculator is opened twice from the same screen. Cancel has to leave the benefit at 1, a
// figure the calculator would not give here, and OK has to replace it with 25% of 20,000, which is
// 5,000.
TEST_F(TCarTest, TheMinistersScreenTakesTheTotalsOnOKOnly) {
    TMORBenefits& ben = Host.Doc.Income.Employment.MinistersOfReligion.MORBenefits;
    ben.CompanyCarList.Current()->CarListPrice = 20000;
    ben.CompanyCarList.Current()->CarBusinessMileage = 10000;
    ben.CarBenefit = 1;
    auto screen = Open<TfMORBenefits>(Host);
    // The button runs the dialog inside the click, so the script must be queued beforehand. One
    // script is used up by each opening.
    Prompted.DialogScripts.push_back([](QDialog& D) {
        static_cast<TfMCCars&>(D).vbCancelClick();
        return static_cast<int>(mrCancel);
    });
    screen->vrMCCarBenefit->click();
    EXPECT_EQ(screen->Fields.Get<TNumericField>("ovcnCarBenefit")->Value(), 1);
    Prompted.DialogScripts.push_back([](QDialog& D) {
        auto& calc = static_cast<TfMCCars&>(D);
        // The same calculator serves jobs and ministers; its caption shows that it was opened for
        // the minister's cars.
        EXPECT_EQ(calc.KesPanel2->Caption(), "Ministers of Religion Car and Car Fuel Benefit");
        calc.vbOKClick();
        return static_cast<int>(mrOk);
    });
    screen->vrMCCarBenefit->click();
    EXPECT_EQ(screen->Fields.Get<TNumericField>("ovcnCarBenefit")->Value(), 5000);
    EXPECT_TRUE(Host.Doc.Modified);
}

// ---- capital gains

class TGainTest : public TInstalled {
protected:
    TCGTAssetList& Assets() { return Host.Doc.CapitalGains.CGTAssetList; }
    // Sets up two assets that can be told apart. The first has proceeds of 20,000, a cost of 8,000
    // and one dated expense of 1,000; the second has 5,000 and the same cost, so it makes a loss
    // of 3,000.
    void TwoAssets() {
        TCGTAsset& a = *Assets().Current();
        a.Description = "Shares in Acme";
        a.DisposalProceeds = 20000;
        a.InitialValue = 8000;
        a.DateOfAcquisition = "01/01/1980";
        a.DateOfDisposal = "01/06/2001";
        a.CGTAllowableExpenseList.Current()->DateIncurred = "01/06/1999";
        a.CGTAllowableExpenseList.Current()->Amount = 1000;
        TCGTAsset& b = *Assets().AddNew();
        b.Description = "Field";
        b.DisposalProceeds = 5000;
        b.InitialValue = 8000;
        b.CGTAllowableExpenseList.AddNew();
        // The tests start from the first asset, so it is made current again after the second has
        // been added.
        Assets().CurrentIndex = 0;
        Host.Doc.Modified = false;
    }
};

// Changes the first asset, switches to the second and presses OK. The change must stay with the
// first, and the result that goes into the screen must be that of the second.
TEST_F(TGainTest, SwitchingAssetsKeepsEachAssetsFiguresAndTheScreenTakesTheResultOfTheAssetShown) {
    TwoAssets();
    auto screen = Open<TfCGTDisposals>(Host);
    Prompted.DialogScripts.push_back([](QDialog& D) {
        auto& calc = static_cast<TfMCCGTGainLoss&>(D);
        EXPECT_EQ(calc.lblTotalValue->text(), "\xC2\xA3" "1,000.00");
        calc.ovcnInitialValue->SetValue(9000);
        // Takes the typed cost as leaving the field would. This comes before the switch, so that
        // the 9,000 is stored in the first asset and does not appear in the second.
        calc.FieldExit();
        // Index 1 is "Field", whose own cost of 8,000 has to replace the 9,000 in the box.
        calc.cbDescriptionChange(1);
        EXPECT_EQ(calc.ovcnInitialValue->Value(), 8000);
        calc.vbOKClick();
        return static_cast<int>(mrOk);
    });
    screen->vrMCCGTGainLoss->click();
    EXPECT_EQ(Assets().Items(0)->InitialValue, 9000);
    EXPECT_EQ(Assets().Items(0)->CGTAllowableExpenseList.Items(0)->Amount, 1000);
    EXPECT_EQ(Assets().Items(1)->InitialValue, 8000);
    EXPECT_EQ(Assets().CurrentIndex, 1);
    // The screen shows the asset now current, with its loss, and saving it
    // writes nothing of the first asset over the second.
    EXPECT_EQ(screen->Selector->currentText(), "Field");
    // The loss is 5,000 less 8,000, the figure of the asset shown when OK was pressed.
    EXPECT_EQ(screen->Fields.Get<TNumericField>("ovcnChargeableGainLoss")->Value(), -3000);
    screen->SaveControls();
    EXPECT_EQ(Assets().Items(1)->GainLoss, -3000);
    EXPECT_EQ(Assets().Items(1)->DisposalProceeds, 5000);
    EXPECT_EQ(Assets().Items(0)->DisposalProceeds, 20000);
    // The first asset was not the one shown at OK, so its gain has not been filled in, although
    // its cost was changed.
    EXPECT_EQ(Assets().Items(0)->GainLoss, 0);
}

TEST_F(TGainTest, ResultWithIndexationAndARowWithoutADateCountedAndNamed) {
    TwoAssets();
    auto calc = CreateCalculator<TfMCCGTGainLoss>(Host, nullptr);
    // A second row with an amount and no date.
    TCGTAsset& a = *Assets().Items(0);
    a.CGTAllowableExpenseList.AddNew()->Amount = 500;
    // The row was added directly to the document after the calculator had opened, so the
    // calculator has to be told to show the asset again before its totals include it.
    calc->ShowAsset();
    EXPECT_EQ(calc->lblTotalValue->text(), "\xC2\xA3" "1,500.00") << "the amount is in the totals";
    EXPECT_FALSE(calc->lblUndated->isHidden());
    // Rows are counted from 1 in the label, so the second item, at index 1, is "Row 2".
    EXPECT_TRUE(calc->lblUndated->text().startsWith("Row 2 has no date incurred")) << calc->lblUndated->text().toStdString();
    calc->vbOKClick();
    EXPECT_EQ(a.CGTAllowableExpenseList.Count(), 2) << "the row is kept";
    // 20,000 - 8,000 - 1,500 = 10,500; cost and the undated expense indexed
    // from March 1982 (79.44) to April 1998 (162.6): 1.047; the 1999
    // expense is indexed to April 1998 from before its own date: nothing.
    EXPECT_NEAR(calc->Result, 10500 - 8500 * 1.047, 1e-6);
}

// A cost and expenses each within the largest amount may make a loss past
// it: OK says so and puts nothing into the screen until it fits.
TEST_F(TGainTest, ALossPastTheLargestAmountStaysInTheCalculator) {
    // With no proceeds the loss is 60,000,000 plus 40,000,000, which is 100,000,000: one penny
    // past the 99,999,999.99 that is accepted below.
    TCGTAsset& a = *Assets().Current();
    a.Description = "Land";
    a.InitialValue = 60000000;
    a.CGTAllowableExpenseList.Current()->Amount = 40000000;
    Host.Doc.Modified = false;
    auto calc = CreateCalculator<TfMCCGTGainLoss>(Host, nullptr);
    Prompted.MessageAnswers = {mrOk};
    calc->vbOKClick();
    EXPECT_NE(calc->result(), mrOk);
    ASSERT_FALSE(Prompted.Asked.empty());
    // The amount is given in brackets because it is negative.
    EXPECT_TRUE(Prompted.Asked.back().Text.contains("(100,000,000.00)")) << Prompted.Asked.back().Text.toStdString();
    // One penny off the cost brings the loss to 99,999,999.99, the edge that still fits. The
    // second OK must then go through with no further message.
    calc->ovcnInitialValue->SetValue(59999999.99);
    calc->FieldExit();
    calc->vbOKClick();
    EXPECT_EQ(calc->result(), mrOk);
    EXPECT_EQ(calc->Result, -99999999.99);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// Enters a new expense in the reverse order, amount before date, and checks that the half-finished
// row is counted at once and pointed out until its date is there.
TEST_F(TGainTest, AnAmountTypedBeforeItsDateIsCountedAndTheRowNamedUntilTheDateIsTyped) {
    TwoAssets();
    auto calc = CreateCalculator<TfMCCGTGainLoss>(Host, nullptr);
    calc->show();
    TItemGrid& grid = *calc->grid;
    // The helper takes the row and then the column, both from 0: row 1 is the second row, column 1
    // the amount and column 0 the date.
    Type(grid, 1, 1, "500");
    EXPECT_EQ(calc->lblTotalValue->text(), "\xC2\xA3" "1,500.00");
    EXPECT_TRUE(calc->lblUndated->text().startsWith("Row 2")) << calc->lblUndated->text().toStdString();
    // A picture is saved only when the variable names a folder; an ordinary run skips this.
    if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty()) calc->grab().save(dir + "/gain-undated-row.png");
    Type(grid, 1, 0, "01061990");
    TCGTAsset& a = *Assets().Items(0);
    // Typing the two cells separately has made one new expense, not two.
    ASSERT_EQ(a.CGTAllowableExpenseList.Count(), 2);
    EXPECT_EQ(a.CGTAllowableExpenseList.Items(1)->DateIncurred, "01/06/1990");
    EXPECT_EQ(a.CGTAllowableExpenseList.Items(1)->Amount, 500);
    EXPECT_TRUE(calc->lblUndated->isHidden()) << "every row has its date";
}

// The asset has one expense already, so 59 more make 60. The added amounts run from 1 to 59, and
// the last, at index 59, is 59; if the grid kept a fixed number of rows, saving would lose those
// at the end.
TEST_F(TGainTest, AnAssetWithMoreExpensesThanRowsIsShownAndSavedWhole) {
    TwoAssets();
    TCGTAsset& a = *Assets().Items(0);
    for (int i = 0; i < 59; ++i) {
        TCGTAllowableExpense& e = *a.CGTAllowableExpenseList.AddNew();
        e.DateIncurred = "01/01/1990";
        e.Amount = i + 1;
    }
    auto calc = CreateCalculator<TfMCCGTGainLoss>(Host, nullptr);
    EXPECT_GE(calc->grid->Rows(), 60);
    // Writes the grid's rows back to the asset, so a count of 60 afterwards shows that the rows
    // survived both the loading and the saving.
    calc->SaveExpenses();
    ASSERT_EQ(a.CGTAllowableExpenseList.Count(), 60);
    EXPECT_EQ(a.CGTAllowableExpenseList.Items(59)->Amount, 59);
}

TEST_F(TGainTest, AnRPIValueThatIsNotANumberKeepsTheCalculatorShut) {
    // Gives the RPI value for March 1990 as "12x". It is in place before the button is clicked, as
    // the click is what brings up the complaint.
    AppIniFile = std::make_unique<rtl::TIniFile>(rtl::TIniFile::FromText("[RPI - 1990]\nMar=12x\n"));
    auto screen = Open<TfCGTDisposals>(Host);
    screen->vrMCCGTGainLoss->click();
    // There is exactly one prompt, the message, and no script was queued for a calculator. It
    // names the section and the month, so the user can find the entry.
    ASSERT_EQ(Prompted.Asked.size(), 1u);
    EXPECT_TRUE(Prompted.Asked[0].Text.contains("RPI - 1990")) << Prompted.Asked[0].Text.toStdString();
    EXPECT_TRUE(Prompted.Asked[0].Text.contains("Mar"));
}

// Of 57 rows, the second has a loss used but none brought forward. Saving drops that one and keeps
// the other 56 in order, so the last, 1,054, moves to index 55. The number of rows also shows that
// a long list is not cut short.
TEST_F(TGainTest, TheLossesScreenKeepsOnlyCloggedLossesBroughtForward) {
    TCGTCloggedLosses& clogged = Host.Doc.CapitalGains.CapitalLosses.CGTCloggedLossesList;
    clogged.Current()->BroughtForward = 100;
    clogged.Current()->UsedThisYear = 40;
    clogged.AddNew()->UsedThisYear = 5;   // nothing brought forward
    for (int i = 0; i < 55; ++i) clogged.AddNew()->BroughtForward = 1000 + i;
    auto screen = Open<TfCGTLosses>(Host);
    // Opening the screen must not count as a change, even with a row in the list that saving will
    // drop.
    EXPECT_FALSE(Host.Doc.Modified);
    screen->SaveControls();
    ASSERT_EQ(clogged.Count(), 56);
    EXPECT_EQ(clogged.Items(0)->UsedThisYear, 40);
    EXPECT_EQ(clogged.Items(55)->BroughtForward, 1054);
}

// ---- a calculator's figure and its box

// The car and gain calculators put their figures into a box of the screen
// that opened them: on OK each figure is held to that box's own range, as
// a figure typed into the box is. One past it is refused whole, the range
// named, the calculator left open and the box and the return as they were;
// one at the edge of the range goes in.
TEST_F(TInstalled, TheCarAndGainCalculatorsHoldTheirFiguresToTheirBoxsOwnRange) {
    struct TCase {
        const char* What;
        std::function<void(TTaxDocument&)> Fill;   // the box holding 123.45, the calculator's figures past it
        std::function<std::unique_ptr<TfTableScreen>(TFakeHost&)> Open;
        const char* Box;
        const char* NarrowedTo;   // a range given to the box here, "" for the screen's own
        const char* Refusal;
        std::function<void(QDialog&)> MakeFit;   // the figure brought to the edge of the range
        double Fitted;
        std::function<double(TTaxDocument&)> Stored;   // where the return keeps the box's figure
    };
    // An acquisition in 1999 has no indexation, so the gain is simply proceeds less cost and the
    // figures in the cases can be set to the penny.
    auto gainAsset = [](TTaxDocument& D, double Proceeds, double Cost) {
        TCGTAsset& a = *D.CapitalGains.CGTAssetList.Current();
        a.Description = "Land";
        a.DateOfAcquisition = "01/06/1999";   // no indexation
        a.DisposalProceeds = Proceeds;
        a.InitialValue = Cost;
        a.GainLoss = 123.45;
    };
    // Returns a function for a case's MakeFit. The cost is captured by value because the function
    // is called long after this one has returned.
    auto gainCost = [](double Cost) {
        return [Cost](QDialog& D) {
            auto& calc = static_cast<TfMCCGTGainLoss&>(D);
            calc.ovcnInitialValue->SetValue(Cost);
            calc.FieldExit();
        };
    };
    auto gainStored = [](TTaxDocument& D) { return D.CapitalGains.CGTAssetList.Current()->GainLoss; };
    auto car = [](TCompanyCarList& Cars) {
        TCompanyCar& c = *Cars.Current();
        c.CarRegistration = "A1";
        c.CarListPrice = 20000;
        c.CarBusinessMileage = 10000;   // 25%: 5,000
    };
    // 25% of 19,999.96 is 4,999.99, one penny under the 5,000 the car gives at first.
    auto carPrice = [](QDialog& D) { static_cast<TfMCCars&>(D).ovcnCarPrice->SetValue(19999.96); };   // 4,999.99
    // The gain is 50,000,000, brought to 9,999,999.99 by a cost of 40,000,000.01; the loss is
    // fitted by a cost of 9,999,999.99 against no proceeds. For the cars the box is narrowed to
    // 4,999.99, so that the 5,000 of the sample car lies just past it.
    const TCase cases[] = {
        {"a gain", [&](TTaxDocument& D) { gainAsset(D, 50000000, 0); },
         [](TFakeHost& H) { return Open<TfCGTDisposals>(H); }, "ovcnChargeableGainLoss", "",
         "Chargeable gain or loss: \xC2\xA3" "50,000,000.00 is outside the range its box takes (\xC2\xA3(9,999,999.99) to "
         "\xC2\xA3" "9,999,999.99)",
         gainCost(40000000.01), 9999999.99, gainStored},
        {"a loss", [&](TTaxDocument& D) { gainAsset(D, 0, 50000000); },
         [](TFakeHost& H) { return Open<TfCGTDisposals>(H); }, "ovcnChargeableGainLoss", "",
         "Chargeable gain or loss: \xC2\xA3(50,000,000.00) is outside the range its box takes", gainCost(9999999.99),
         -9999999.99, gainStored},
        {"a job's car",
         [&](TTaxDocument& D) {
             TJob& job = *D.Income.Employment.JobList.Current();
             car(job.FringeBenefits.CompanyCarList);
             job.FringeBenefits.JobCarBenefit = 123.45;
         },
         [](TFakeHost& H) { return Open<TfEmpFringeBenefits>(H); }, "ovcnCarBenefit", "4999.99",
         "Car benefit: \xC2\xA3" "5,000.00 is outside the range its box takes (\xC2\xA3" "0.00 to \xC2\xA3" "4,999.99)",
         carPrice, 4999.99,
         [](TTaxDocument& D) { return D.Income.Employment.JobList.Current()->FringeBenefits.JobCarBenefit; }},
        {"a minister's car",
         [&](TTaxDocument& D) {
             TMORBenefits& ben = D.Income.Employment.MinistersOfReligion.MORBenefits;
             car(ben.CompanyCarList);
             ben.CarBenefit = 123.45;
         },
         [](TFakeHost& H) { return Open<TfMORBenefits>(H); }, "ovcnCarBenefit", "4999.99",
         "Car benefit: \xC2\xA3" "5,000.00 is outside the range its box takes", carPrice, 4999.99,
         [](TTaxDocument& D) { return D.Income.Employment.MinistersOfReligion.MORBenefits.CarBenefit; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFakeHost host;
        // The return is filled before the screen opens, so the box loads the 123.45 that a refusal
        // has to leave in place.
        c.Fill(host.Doc);
        host.Doc.Modified = false;
        std::unique_ptr<TfTableScreen> screen = c.Open(host);
        auto* box = screen->Fields.Get<TNumericField>(c.Box);
        ASSERT_NE(box, nullptr);
        // Narrowing applies to the box on this screen alone. The calculator must take its limit
        // from the box, since the range was changed after the screen was made.
        if (*c.NarrowedTo) box->SetRange({QString(), "0", c.NarrowedTo});
        // The buttons have different names on the three screens but share the beginning "vrMC", so
        // the button is found by that.
        QAbstractButton* button = nullptr;
        for (auto* b : screen->findChildren<TKesButton*>())
            if (b->objectName().startsWith("vrMC")) button = b;
        ASSERT_NE(button, nullptr);
        // The refusing pass comes first on purpose: the same screen is used for both, and the box
        // must still hold 123.45 after it. The second pass then changes the box and the return.
        for (const bool fit : {false, true}) {
            Prompted.Asked.clear();
            // One answer per pass, because each pass meets exactly one refusal: in the fitting
            // pass, too, OK is first pressed with the figure still out of range.
            Prompted.MessageAnswers = {mrOk};
            Prompted.DialogScripts.push_back([&c, fit, this](QDialog& D) {
                auto& calc = static_cast<TfMiniCalcBase&>(D);
                if (!fit && !qEnvironmentVariable("BM_PNG_DIR").isEmpty()) {
                    D.show();
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(&D, testwait::kDeadlineMs));
                    PictureNextMessage(Prompted, &D, QString("calculator-refuses-%1.png").arg(c.What).replace(' ', '-'));
                }
                // Pressed while the figure is past the range, in both passes. The result stays at
                // 0, so the user can correct the entry in the same calculator.
                D.findChild<TKesButton*>("vbOK")->click();
                EXPECT_EQ(calc.result(), 0) << "the calculator stays open";
                if (!fit) {
                    calc.findChild<TKesButton*>("vbCancel")->click();
                    return calc.result();
                }
                // The figure is brought to the edge, and the same OK button now has to accept it.
                c.MakeFit(D);
                D.findChild<TKesButton*>("vbOK")->click();
                return calc.result();
            });
            button->click();
            // An empty queue shows that the click really opened the calculator; without that the
            // checks below might pass with nothing having run.
            EXPECT_TRUE(Prompted.DialogScripts.empty());
            QStringList told;
            // Other kinds of prompt are recorded in the same list, so just the messages are picked
            // out before they are counted.
            for (const auto& a : Prompted.Asked)
                if (a.Kind == "message") told << a.Text;
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told[0].startsWith(QString::fromUtf8(c.Refusal))) << told[0].toStdString();
            EXPECT_EQ(box->Value(), fit ? c.Fitted : 123.45);
            // The box is checked before saving and the return after it, so both a wrong figure in
            // the box and one written past it to the return would show.
            screen->SaveControls();
            EXPECT_EQ(c.Stored(host.Doc), fit ? c.Fitted : 123.45);
        }
    }
    EXPECT_EQ(Prompted.Unexpected, 0);
}

}  // namespace
