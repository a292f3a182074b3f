// Every place a date or an amount is typed besides the screens' boxes: the
// cells of every item grid, the calculators' fields and cells, and the
// screens' buttons that take no focus. What a cell or field cannot hold is
// refused with the boxes' message before anything acts on the figures
// (leaving the cell, the grid's own commit, Print, a calculator button),
// Cancel writes nothing typed, and a row typed in that the return cannot
// hold is named rather than dropped unseen.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <functional>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"
#include "screens/Catalogue.h"
#include "screens/calculators/CarCalculators.h"
#include "screens/calculators/GainCalculator.h"
#include "screens/framework/GridCalculator.h"
#include "screens/personal/CGTScreens.h"
#include "screens/personal/NonResScreens.h"
#include "screens/personal/SavingsScreens.h"
#include "tests/PictureMessage.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"
#include "tests/screens/GridTyping.h"
#include "tests/WaitUntil.h"

namespace {

// Every item grid's configuration, named by its screen or calculator.
std::vector<std::pair<std::string, const TItemGridConfig*>> EveryGrid() {
    std::vector<std::pair<std::string, const TItemGridConfig*>> grids;
    for (const TTableScreenInfo& s : TableScreens()) {
        if (s.Grid) grids.emplace_back(s.ClassName, s.Grid);
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids) grids.emplace_back(std::string(s.ClassName) + " " + g.Name, g.Grid);
    }
    for (const TGridCalcInfo* c : GridCalculators()) grids.emplace_back(c->ClassName, &c->Grid);
    grids.emplace_back("TfMCCGTGainLoss", &TfMCCGTGainLoss::GridConfig);
    return grids;
}

// What a user types into a cell of each kind that the cell can hold.
QString Sample(TColumnKind Kind) {
    switch (Kind) {
    case TColumnKind::Text: return "Item";
    case TColumnKind::Date: return "01062001";
    case TColumnKind::SmallInteger: return "3";
    default: return "25";
    }
}

class TTypedFiguresTest : public TInstalled {
protected:
    void Show(QWidget& W) {
        W.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W, testwait::kDeadlineMs));
        QApplication::setActiveWindow(&W);
    }
    QStringList Messages() const {
        QStringList m;
        for (const auto& a : Prompted.Asked)
            if (a.Kind == "message") m << a.Text;
        return m;
    }
    int Dialogs() const {
        int n = 0;
        for (const auto& a : Prompted.Asked) n += a.Kind == "dialog";
        return n;
    }
};

// A date that does not exist or whose year is unfinished, or an amount left
// unfinished, never reaches a cell of any grid, whichever way the cell's
// editing ends: the cell keeps what it held and says why with the boxes'
// message; left by Tab or a click, it is edited again to be mended.
TEST_F(TTypedFiguresTest, EveryGridsDateAndAmountCellsRefuseWhatTheyCannotHold) {
    struct TEnd {
        const char* What;
        std::function<void(TItemGrid&, QLineEdit*)> Run;
    };
    const std::vector<TEnd> ends = {
        {"Tab", [](TItemGrid&, QLineEdit* E) { QTest::keyClick(E, Qt::Key_Tab); }},
        {"Enter", [](TItemGrid&, QLineEdit* E) { QTest::keyClick(E, Qt::Key_Return); }},
        {"a click on the next row",
         [](TItemGrid& G, QLineEdit*) {
             const QModelIndex next = G.model()->index(G.currentRow() + 1, G.currentColumn());
             QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, G.visualRect(next).center());
         }},
        // The grid's own commit, which its save and its report use.
        {"the grid's commit", [](TItemGrid& G, QLineEdit*) { G.EndEditing(); }},
    };
    // What a cell of each kind cannot hold, and how its refusal starts.
    struct TTyping {
        const char* Typed;
        const char* Refusal;
    };
    const std::vector<TTyping> impossibleDates = {
        {"30022001", "30/02/2001 is not a date"},
        // A year of three or one digits, still being typed.
        {"0102199", "01/02/199 is not a date"},
        {"01021", "01/02/1 is not a date"},
    };
    const std::vector<TTyping> unfinishedAmounts = {{".", "Enter an amount from"}};
    int cells = 0;
    for (const auto& [name, config] : EveryGrid()) {
        QWidget window;
        auto* grid = new TItemGrid(&window, *config);
        grid->ApplyRanges();   // as its screen or calculator does
        window.resize(grid->sizeHint() + QSize(20, 20));
        Show(window);
        grid->LoadRows(Host.Doc);
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            const TColumnKind kind = config->Columns[static_cast<size_t>(c)].Kind;
            if (kind != TColumnKind::Date && kind != TColumnKind::Amount) continue;
            ++cells;
            const bool date = kind == TColumnKind::Date;
            // What the cell holds before: typed and left.
            QLineEdit* editor = OpenCell(*grid, 0, c);
            ASSERT_NE(editor, nullptr) << name;
            QTest::keyClicks(editor, Sample(kind));
            QTest::keyClick(editor, Qt::Key_Tab);
            const QString held = grid->CellText(0, c);
            const TGridCell kept = grid->Cell(0, c);
            ASSERT_FALSE(held.isEmpty()) << name << " " << c;
            // A figure past the cell's range, or with a third decimal, is
            // refused whole, never cut to one the cell takes.
            const char* hi = config->Columns[static_cast<size_t>(c)].Hi;
            const std::string past = !hi                              ? "10000000000"
                                     : std::string(hi) == "9999999.99" ? "12345678.91"
                                                                       : std::string(hi) + "1";
            std::vector<TTyping> amounts = unfinishedAmounts;
            amounts.push_back({past.c_str(), "Enter an amount from"});
            amounts.push_back({"1.234", "1.234 has more than two decimals"});
            for (const TTyping& typing : date ? impossibleDates : amounts)
            for (const TEnd& end : ends) {
                SCOPED_TRACE(name + ", " + config->Columns[static_cast<size_t>(c)].Heading + ", " + typing.Typed + ", " +
                             end.What);
                editor = OpenCell(*grid, 0, c);
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, typing.Typed);
                if (!date) {
                    EXPECT_EQ(editor->text(), typing.Typed) << "taken as typed";
                }
                Prompted.Asked.clear();
                Prompted.MessageAnswers = {mrOk};
                end.Run(*grid, editor);
                QCoreApplication::processEvents();
                ASSERT_EQ(Messages().size(), 1);
                EXPECT_TRUE(Messages()[0].startsWith(typing.Refusal)) << Messages()[0].toStdString();
                EXPECT_EQ(grid->CellText(0, c), held) << "the cell keeps what it held";
                EXPECT_EQ(grid->Cell(0, c).Text, kept.Text);
                EXPECT_EQ(grid->Cell(0, c).Number, kept.Number);
                if (std::string(end.What) != "the grid's commit") {
                    EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, c)) << "back on the cell to mend it";
                    auto* mending = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
                    ASSERT_NE(mending, nullptr);
                    EXPECT_EQ(mending->text(), held) << "showing what the cell holds";
                }
                QTest::keyClick(grid, Qt::Key_Escape);
                grid->EndEditing();
            }
        }
        EXPECT_EQ(Prompted.Unexpected, 0) << name;
    }
    EXPECT_GT(cells, 60) << "every grid's date and amount cells";
}

// A row typed in that its grid does not keep (an amount without the name
// the list needs, a child without a date, a tick alone) is named under the
// grid with what it needs, and stays in the grid while the same list is
// shown again, as after a save; completed, it is kept and the note goes.
TEST_F(TTypedFiguresTest, EveryGridNamesTheRowsItLeavesOutAndKeepsThemToBeCompleted) {
    int grids = 0;
    for (const auto& [name, config] : EveryGrid()) {
        SCOPED_TRACE(name);
        QWidget window;
        auto* grid = new TItemGrid(&window, *config);
        QLabel* note = grid->NoteLabel(&window);
        Show(window);
        grid->LoadRows(Host.Doc);
        EXPECT_TRUE(note->isHidden());
        // The first column, alone or after another, that leaves a row out.
        int typed = -1;
        for (int c = grid->ColumnCount() - 1; c >= 0 && typed < 0; --c) {
            const TColumnKind kind = config->Columns[static_cast<size_t>(c)].Kind;
            if (kind == TColumnKind::Tick) {
                grid->item(2, c)->setCheckState(grid->CellChecked(2, c) ? Qt::Unchecked : Qt::Checked);
            } else {
                QLineEdit* editor = OpenCell(*grid, 2, c);
                ASSERT_NE(editor, nullptr);
                QTest::keyClicks(editor, Sample(kind));
                QTest::keyClick(editor, Qt::Key_Tab);
            }
            if (grid->LeftOut(2)) typed = c;
            else grid->LoadRows(Host.Doc);   // kept, or nothing to keep: try the next column on an empty row
        }
        if (typed < 0) continue;   // every entry makes a row the list keeps
        ++grids;
        EXPECT_TRUE(grid->LeftOutNote().startsWith("Row 3 is left out of the return until it has "))
            << grid->LeftOutNote().toStdString();
        EXPECT_EQ(note->text(), grid->LeftOutNote());
        EXPECT_FALSE(note->isHidden());
        grid->SaveRows(Host.Doc);
        {
            // The list holds nothing of the row, as a grid shown afresh sees it.
            TItemGrid fresh(nullptr, *config);
            fresh.LoadRows(Host.Doc);
            for (int r = 0; r < fresh.Rows(); ++r) EXPECT_FALSE(fresh.Keeps(r) || fresh.LeftOut(r)) << "row " << r + 1;
        }
        grid->LoadRows(Host.Doc);
        bool stays = false;
        for (int r = 0; r < grid->Rows(); ++r) stays = stays || grid->LeftOut(r);
        EXPECT_TRUE(stays) << "the row stays in the grid to be completed";
        EXPECT_FALSE(note->isHidden());
        // Another document's list starts afresh.
        TTaxDocument other;
        grid->LoadRows(other);
        EXPECT_TRUE(note->isHidden());
    }
    EXPECT_GT(grids, 30);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// ---- calculators

TCompanyCarList& CarsOf(TTaxDocument& D) { return D.Income.Employment.JobList.Current()->FringeBenefits.CompanyCarList; }
TCGTAsset& AssetOf(TTaxDocument& D) { return *D.CapitalGains.CGTAssetList.Current(); }

void FillReturn(TTaxDocument& D) {
    TCompanyCar& car = *CarsOf(D).Current();
    car.CarRegistration = "A1";
    car.CarListPrice = 20000;
    car.CarFirst = "06/04/2001";
    TCGTAsset& asset = AssetOf(D);
    asset.Description = "Shares in Acme";
    asset.InitialValue = 8000;
    asset.CGTAllowableExpenseList.Current()->DateIncurred = "01/06/1999";
    asset.CGTAllowableExpenseList.Current()->Amount = 1000;
    D.Outgoings.OtherOutgoings.GiftAidDonationList.Current()->Name = "Oxfam";
    D.Outgoings.OtherOutgoings.GiftAidDonationList.Current()->NetAmount = 40;
    D.Income.Employment.MinistersOfReligion.MORBenefits.VicarageServices = 300;
    asset.DateOfDisposal = "01/06/2001";
    D.PersonalDetails.NonResidence.ClaimingSplitYear = 1;
    D.PersonalDetails.NonResidence.DateOfArrival = "01/05/2001";
    D.Modified = false;
}

// A field with the focus and its text selected, as a click leaves it.
QLineEdit* Focused(QLineEdit* Field) {
    Field->setFocus();
    Field->selectAll();
    return Field;
}

const TGridCalcInfo& GiftAidCalculator() {
    for (const TGridCalcInfo* c : GridCalculators())
        if (std::string(c->ClassName) == "TfMCGiftAid") return *c;
    throw std::logic_error("no gift aid calculator");
}

std::string Money(double V) { return std::to_string(V); }

using TOpenAndType = std::function<std::unique_ptr<TfMiniCalcBase>(TFakeHost&, const char* Typed)>;

// Opens a calculator of class T on the host, shown and active, and types
// into the field or cell Where gives (focused, its text selected).
template <class T, class... A>
TOpenAndType Typing(std::function<QLineEdit*(T&)> Where, A... Args) {
    return [Where, Args...](TFakeHost& H, const char* Typed) -> std::unique_ptr<TfMiniCalcBase> {
        std::unique_ptr<T> calc = CreateCalculator<T>(H, nullptr, Args...);
        calc->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(calc.get(), testwait::kDeadlineMs));
        QApplication::setActiveWindow(calc.get());
        QLineEdit* field = Where(*calc);
        EXPECT_NE(field, nullptr);
        if (field) QTest::keyClicks(field, Typed);
        return calc;
    };
}

// A place of a calculator where a date or an amount is typed.
struct TTypingPlace {
    const char* What;
    TOpenAndType OpenAndType;
    const char* Impossible;   // typed, what the place cannot hold
    const char* Refusal;      // how the message refusing it starts
    const char* Possible;     // typed, what it can hold
    std::function<std::string(TTaxDocument&)> Value;   // what the return holds for it
};

const std::vector<TTypingPlace>& TypingPlaces() {
    static const std::vector<TTypingPlace> places = {
        {"car: date first available",
         Typing<TfMCCars>([](TfMCCars& C) { return Focused(C.ovcdDateFirstAvailable); }, std::cref(CompanyCarsInfo())),
         "30022001", "30/02/2001 is not a date", "01052001", [](TTaxDocument& D) { return CarsOf(D).Current()->CarFirst; }},
        // Its year typed short of four digits, as the year 200 would be read.
        {"car: date first available with its year unfinished",
         Typing<TfMCCars>([](TfMCCars& C) { return Focused(C.ovcdDateFirstAvailable); }, std::cref(CompanyCarsInfo())),
         "0106200", "01/06/200 is not a date", "01052001", [](TTaxDocument& D) { return CarsOf(D).Current()->CarFirst; }},
        {"car: list price", Typing<TfMCCars>([](TfMCCars& C) { return Focused(C.ovcnCarPrice); }, std::cref(CompanyCarsInfo())),
         ".", "Enter an amount from", "15000", [](TTaxDocument& D) { return Money(CarsOf(D).Current()->CarListPrice); }},
        {"car: list price past the range",
         Typing<TfMCCars>([](TfMCCars& C) { return Focused(C.ovcnCarPrice); }, std::cref(CompanyCarsInfo())),
         "10000000000", "Enter an amount from", "9999999999.99",
         [](TTaxDocument& D) { return Money(CarsOf(D).Current()->CarListPrice); }},
        {"gain: initial value",
         Typing<TfMCCGTGainLoss>([](TfMCCGTGainLoss& C) { return Focused(C.ovcnInitialValue); }), ".",
         "Enter an amount from", "5000", [](TTaxDocument& D) { return Money(AssetOf(D).InitialValue); }},
        {"gain: date incurred", Typing<TfMCCGTGainLoss>([](TfMCCGTGainLoss& C) { return OpenCell(*C.grid, 0, 0); }),
         "30021999", "30/02/1999 is not a date", "01061990",
         [](TTaxDocument& D) { return AssetOf(D).CGTAllowableExpenseList.Items(0)->DateIncurred; }},
        {"gift aid: amount",
         Typing<TfGridCalculator>(
             [](TfGridCalculator& C) { return OpenCell(*C.grid, 0, GiftAidCalculator().Totals[0].Column); },
             std::cref(GiftAidCalculator())),
         ".", "Enter an amount from", "75",
         [](TTaxDocument& D) { return Money(D.Outgoings.OtherOutgoings.GiftAidDonationList.Items(0)->NetAmount); }},
        {"gift aid: amount past the range",
         Typing<TfGridCalculator>(
             [](TfGridCalculator& C) { return OpenCell(*C.grid, 0, GiftAidCalculator().Totals[0].Column); },
             std::cref(GiftAidCalculator())),
         "10000000000", "Enter an amount from", "1,234,567,890.12",
         [](TTaxDocument& D) { return Money(D.Outgoings.OtherOutgoings.GiftAidDonationList.Items(0)->NetAmount); }},
    };
    return places;
}

// Print reads the calculator's figures but takes no focus from the field
// being typed in: it finishes that field first, and a figure it cannot
// hold stops it, says why, and never reaches the return. Cancel then leaves
// the return as the calculator found it.
TEST_F(TTypedFiguresTest, PrintStopsAtAFieldOrCellThatRefusesAndCancelLeavesTheReturnAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(TKesButton*)>>> presses = {
        {"the mouse", [](TKesButton* B) { QTest::mouseClick(B, Qt::LeftButton); }},
        {"a click from the program", [](TKesButton* B) { B->click(); }},
    };
    for (const TTypingPlace& c : TypingPlaces())
        for (const auto& [how, press] : presses) {
            SCOPED_TRACE(std::string(c.What) + ", Print pressed by " + how);
            TFakeHost host;
            FillReturn(host.Doc);
            const std::string before = c.Value(host.Doc);
            std::unique_ptr<TfMiniCalcBase> calc = c.OpenAndType(host, c.Impossible);
            Prompted.Asked.clear();
            Prompted.MessageAnswers = {mrOk};
            if (std::string(how) == "the mouse")
                PictureNextMessage(Prompted, calc.get(),
                                   QString("calculator-print-refused-%1.png").arg(c.What).replace(": ", "-").replace(' ', '-'));
            press(calc->findChild<TKesButton*>("vbPrint"));
            QCoreApplication::processEvents();
            QApplication::setActiveWindow(calc.get());
            ASSERT_EQ(Messages().size(), 1);
            EXPECT_TRUE(Messages()[0].startsWith(c.Refusal)) << Messages()[0].toStdString();
            EXPECT_EQ(Dialogs(), 0) << "no report shown";
            EXPECT_EQ(c.Value(host.Doc), before) << "the return never took it";
            QTest::mouseClick(calc->findChild<TKesButton*>("vbCancel"), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_EQ(calc->result(), mrCancel);
            calc.reset();
            EXPECT_EQ(c.Value(host.Doc), before) << "Cancel leaves it as it was";
            EXPECT_EQ(Prompted.Unexpected, 0);
        }
}

// Cancel (or Escape) gives up what is being typed and not yet left, even
// what the field or cell could hold: the calculator closes without writing it.
TEST_F(TTypedFiguresTest, CancelWritesNothingBeingTyped) {
    for (const TTypingPlace& c : TypingPlaces())
        for (const bool escape : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (escape ? ", Escape" : ", Cancel"));
            TFakeHost host;
            FillReturn(host.Doc);
            const std::string before = c.Value(host.Doc);
            std::unique_ptr<TfMiniCalcBase> calc = c.OpenAndType(host, c.Possible);
            if (escape)   // the first Escape may give up a cell's editing, the next closes
                for (int i = 0; i < 2 && calc->isVisible(); ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(calc->findChild<TKesButton*>("vbCancel"), Qt::LeftButton);
            QCoreApplication::processEvents();
            EXPECT_NE(calc->result(), mrOk);
            calc.reset();
            EXPECT_EQ(c.Value(host.Doc), before);
        }
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// The gain calculator's "Date incurred" typed as 30/02/1999, then its
// amount and OK, as a user goes on: the date is refused at Tab, the row
// stays undated (and is named so), and the asset never holds the date.
TEST_F(TTypedFiguresTest, TheGainCalculatorNeverKeepsAnImpossibleDateIncurred) {
    TFakeHost host;
    FillReturn(host.Doc);
    auto calc = CreateCalculator<TfMCCGTGainLoss>(host, nullptr);
    Show(*calc);
    TItemGrid& grid = *calc->grid;
    Prompted.MessageAnswers = {mrOk};
    QLineEdit* editor = OpenCell(grid, 1, 0);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "30021999");
    QTest::keyClick(editor, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("30/02/1999 is not a date"));
    editor = OpenCell(grid, 1, 1);
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "500");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(calc->lblUndated->text().startsWith("Row 2 has no date incurred")) << calc->lblUndated->text().toStdString();
    calc->vbOK->click();
    EXPECT_EQ(calc->result(), mrOk);
    const TCGTAllowableExpenseList& expenses = AssetOf(host.Doc).CGTAllowableExpenseList;
    ASSERT_EQ(expenses.Count(), 2);
    EXPECT_EQ(expenses.Items(1)->DateIncurred.find_first_of("0123456789"), std::string::npos) << "no date";
    EXPECT_EQ(expenses.Items(1)->Amount, 500);
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// The screens' buttons take no focus either, nor does the line of text
// beside a calculator button that a click on presses it: one that acts on
// the screen's figures (a calculator button saves the screen first, or
// loads it again after the calculator) stops at the field being typed in
// when it refuses what it shows, and opens nothing.
TEST_F(TTypedFiguresTest, AScreensButtonStopsAtAFieldThatRefusesWhatItShows) {
    struct TCase {
        const char* What;
        std::function<TfTableScreen*(TFakeHost&)> Make;
        const char* Field;
        const char* Typed;
        const char* Button;
        const char* Refusal;
        std::function<std::string(TTaxDocument&)> Value;
    };
    const TCase cases[] = {
        {"ministers' benefits",
         [](TFakeHost& H) -> TfTableScreen* { return CreateScreen<TfMORBenefits>(H, nullptr); }, "ovcnVicarageServices",
         ".", "vrMCCarBenefit", "Enter an amount from",
         [](TTaxDocument& D) { return Money(D.Income.Employment.MinistersOfReligion.MORBenefits.VicarageServices); }},
        {"disposals",
         [](TFakeHost& H) -> TfTableScreen* { return CreateScreen<TfCGTDisposals>(H, nullptr); }, "ovcpfDateOfDisposal",
         "30022002", "vrMCCGTGainLoss", "30/02/2002 is not a date",
         [](TTaxDocument& D) { return AssetOf(D).DateOfDisposal; }},
        {"interest",
         [](TFakeHost& H) -> TfTableScreen* { return CreateScreen<TfSIInterestAndOther>(H, nullptr); },
         "ovcnInterestPaidNetTotal", ".", "vrMCIntGross", "Enter an amount from",
         [](TTaxDocument& D) { return Money(D.Income.Savings.Interest.InterestNetTotal); }},
        {"residence",
         [](TFakeHost& H) -> TfTableScreen* { return CreateScreen<TfNonRes_1>(H, nullptr); }, "ovcpfArrivalDate",
         "30022001", "vrMCNonRes", "30/02/2001 is not a date",
         [](TTaxDocument& D) { return D.PersonalDetails.NonResidence.DateOfArrival; }},
    };
    for (const TCase& c : cases)
        for (const bool onText : {false, true}) {
            SCOPED_TRACE(std::string(c.What) +
                         (onText ? ", a click on the text beside the button" : ", a click on the button"));
            TFakeHost host;
            FillReturn(host.Doc);
            const std::string before = c.Value(host.Doc);
            std::unique_ptr<TfTableScreen> screen(c.Make(host));
            Show(*screen);
            auto* field = screen->findChild<QLineEdit*>(c.Field);
            ASSERT_NE(field, nullptr);
            QTest::keyClicks(Focused(field), c.Typed);
            const QString typed = field->text();
            Prompted.Asked.clear();
            Prompted.Unexpected = 0;
            Prompted.MessageAnswers = {mrOk};
            if (onText) {
                auto* text = screen->findChild<QLabel*>(QString(c.Button) + "Text");
                ASSERT_NE(text, nullptr);
                QString picture = QString("calculator-text-refused-%1.png").arg(c.What);
                PictureNextMessage(Prompted, screen.get(), picture.replace(' ', '-').remove('\''));
                QTest::mouseClick(text, Qt::LeftButton);
            } else {
                QTest::mouseClick(screen->findChild<TKesButton*>(c.Button), Qt::LeftButton);
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(Messages().size(), 1);
            if (!Messages().isEmpty()) {
                EXPECT_TRUE(Messages()[0].startsWith(c.Refusal)) << Messages()[0].toStdString();
            }
            EXPECT_EQ(Dialogs(), 0) << "no calculator opened";
            EXPECT_EQ(field->text(), typed) << "the typing stays to be mended";
            screen->SaveControls();
            EXPECT_EQ(c.Value(host.Doc), before);
            EXPECT_EQ(Prompted.Unexpected, 0);
        }
}

// A check box's caption presses it as the text beside a calculator button
// presses the button: a field that refuses what it shows stops the click
// and keeps the typing to be mended (unticking split-year treatment went
// on, hid the date typed and put the stored one back).
TEST_F(TTypedFiguresTest, ACheckBoxsCaptionStopsAtAFieldThatRefusesWhatItShows) {
    TFakeHost host;
    FillReturn(host.Doc);
    std::unique_ptr<TfTableScreen> screen(CreateScreen<TfNonRes_1>(host, nullptr));
    Show(*screen);
    auto* field = screen->findChild<QLineEdit*>("ovcpfArrivalDate");
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(Focused(field), "30022001");
    Prompted.Asked.clear();
    Prompted.MessageAnswers = {mrOk};
    QLabel* caption = screen->Fields.Label("vcbSplitYearTreatment");
    ASSERT_NE(caption, nullptr);
    PictureNextMessage(Prompted, screen.get(), "caption-refused-residence.png");
    QTest::mouseClick(caption, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].startsWith("30/02/2001 is not a date")) << Messages()[0].toStdString();
    EXPECT_TRUE(screen->Fields.Get<QCheckBox>("vcbSplitYearTreatment")->isChecked()) << "the click stopped";
    EXPECT_EQ(host.Doc.PersonalDetails.NonResidence.ClaimingSplitYear, 1);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "30/02/2001") << "the typing stays to be mended";
    EXPECT_EQ(Prompted.Unexpected, 0);
}

}  // namespace
