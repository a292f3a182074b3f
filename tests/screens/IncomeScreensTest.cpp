// The rules of the pensions, property, other income and reliefs screens
// beyond their field tables: the boxes and cells that take a minus figure,
// the grids saved with their screens, the notes of two screens, and what
// the screens of incomes taken with their tax say of a tax without or above
// its income.
#include <QTest>

#include <cstdlib>

#include "controls/EntryFields.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/GridCalculator.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/TaxedEntries.h"
#include "rtl/IniFiles.h"
#include "screens/partnership/PRPropertyScreens.h"
#include "screens/partnership/PRSavingsScreens.h"
#include "screens/partnership/PRTradeScreens.h"
#include "screens/personal/EmploymentScreens.h"
#include "screens/personal/ForeignScreens.h"
#include "screens/personal/LloydsScreens.h"
#include "screens/personal/MinisterScreens.h"
#include "screens/personal/OtherIncomeScreens.h"
#include "screens/personal/PartnershipScreens.h"
#include "screens/personal/PensionScreens.h"
#include "screens/personal/PropertyScreens.h"
#include "screens/personal/SavingsScreens.h"
#include "screens/personal/SelfEmploymentScreens.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// Opens entry screens and calculators on a fake host's document, puts figures into their grids and
// boxes, and checks what is accepted, saved and told. Screens load from the document when they are
// created and write grids and boxes back in SaveControls, so document figures are set before
// opening and read after saving. The tax tests follow one figure two ways: into the note shown on
// the screen, and through the saved document into the engine's taxed entries. For the boxes both
// must agree. The smaller helpers find a cell's editor and check a grid row's note.
class TIncomeScreensTest : public ::testing::Test {
protected:
    TFakeHost Host;
    template <class T>
    std::unique_ptr<T> Open() {
        // The flag is cleared before the screen is built, so a load that marks the document shows
        // up as Modified. The host is shared by the whole test, which means that opening a second
        // screen also wipes the mark left by the first.
        Host.Doc.Modified = false;
        // With no parent given, the returned pointer is the screen's owner. It is a local of the
        // test body, so the screen goes before the fixture's Host and the document it refers to.
        return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
    }
};

// The editor a grid opens for a cell.
TNumericField* CellEditor(TItemGrid& Grid, int Col) {
    Grid.setCurrentCell(0, Col);
    const QModelIndex index = Grid.model()->index(0, Col);
    // Making the cell current may already have opened its editor, so edit is called just when the
    // cell has no widget yet.
    if (!Grid.indexWidget(index)) Grid.edit(index);
    // The cast gives null when no editor opened or when it is not a numeric one. Callers have to
    // test for that before using the field.
    return qobject_cast<TNumericField*>(Grid.indexWidget(index));
}

// Types Cells (column, text) into a grid's row and checks what its note
// tells: the row named, when its tax is told, under the grid.
void TypeRowAndExpectTold(TItemGrid& Grid, const QLabel& Note, int Row,
                          const std::vector<std::pair<int, const char*>>& Cells, bool Told) {
    // The text is set on the items themselves, with no editor opened and no cell left, so the note
    // has to follow from the change of the item alone. The checks come after the last cell; what
    // is told halfway through a row is not looked at.
    for (const auto& [col, text] : Cells) Grid.item(Row, col)->setText(text);
    EXPECT_EQ(!Grid.TaxNote().isEmpty(), Told) << Grid.TaxNote().toStdString();
    // For a row that is not told the note is an empty string, which any label text contains, so
    // this line has force only when something is told. It asks for containment because the label
    // may hold other words too.
    EXPECT_TRUE(Note.text().contains(Grid.TaxNote()));
    if (Told) {
        // Row counts from 0 and the note from 1: a call with Row 1 expects the note to begin with
        // "Row 2: ".
        EXPECT_TRUE(Grid.TaxNote().startsWith(QString("Row %1: ").arg(Row + 1))) << Grid.TaxNote().toStdString();
        // isHidden is asked rather than isVisible because the screen is never shown here: a label
        // inside an unshown window counts as not visible even when nothing has hidden it.
        EXPECT_FALSE(Note.isHidden());
    }
}

// The sign alone does not decide: the pension tax cell takes -50.00 but refuses -10000000.00, and
// the property tax box takes -20.00 but refuses 10000000.00. The neighbouring amounts refuse the
// same small minus figures, so a range given to the wrong column or box fails here.
TEST_F(TIncomeScreensTest, MinusFiguresOnlyWhereTaxCanBeRefunded) {
    auto pensions = Open<TfPensions>();
    auto property = Open<TfOtherProperty>();
    struct TCase {
        const char* What;
        // The field is fetched by a function when its case runs, not when the table is built. A
        // grid's editor lives only while its cell is being edited, so pointers gathered in advance
        // could be stale once the next case moves to another cell.
        std::function<TNumericField*()> Field;
        const char* Typed;
        bool Accepted;
    };
    const TCase cases[] = {
        {"pension tax deducted", [&] { return CellEditor(*pensions->gridOtherPensions, 2); }, "-50.00", true},
        {"pension gross amount", [&] { return CellEditor(*pensions->gridOtherPensions, 1); }, "-50.00", false},
        {"pension overseas deduction", [&] { return CellEditor(*pensions->gridOtherPensions, 3); }, "-50.00", false},
        {"pension tax deducted, too low", [&] { return CellEditor(*pensions->gridOtherPensions, 2); }, "-10000000.00",
         false},
        {"other property tax deducted", [&] { return property->Fields.Get<TNumericField>("ovcnTaxDeducted"); },
         "-20.00", true},
        {"other property expenses", [&] { return property->Fields.Get<TNumericField>("ovcnExpRentRates"); }, "-20.00",
         false},
        {"other property tax deducted, too high",
         [&] { return property->Fields.Get<TNumericField>("ovcnTaxDeducted"); }, "10000000.00", false},
    };
    for (const TCase& c : cases) {
        TNumericField* field = c.Field();
        // A missing field ends the test here, because the next line would use a null pointer. The
        // text names the case, as the loop has no trace of its own.
        ASSERT_NE(field, nullptr) << c.What;
        EXPECT_EQ(field->Accepts(c.Typed), c.Accepted) << c.What << " " << c.Typed;
    }
}

TEST_F(TIncomeScreensTest, TheGridsAreSavedWithTheirScreens) {
    TOtherIncomeItemList& items = Host.Doc.Income.OtherIncome.OtherIncomeItemList;
    // Nothing is added explicitly: writing through Items(0) is enough for the list to have its
    // first entry, and the count of 1 checked further down, before any save, is this one.
    items.Items(0)->Name = "Royalties";
    items.Items(0)->GrossAmount = 1000;
    TCurrentPensionList& pensions = Host.Doc.Income.Pension.CurrentPensionList;
    pensions.Items(0)->NameOfPayer = "Scheme";
    // No column of the pensions grid shows this field. It is set to something other than zero so
    // that a save which rebuilt the record from its cells alone would be caught.
    pensions.Items(0)->Foreign = 1;
    {
        auto other = Open<TfOIOther>();
        EXPECT_EQ(other->gridOtherIncome->CellText(0, 0), "Royalties");
        EXPECT_FALSE(Host.Doc.Modified);
        // Changing a cell marks the document at once, although the list itself stays as it was
        // until SaveControls. Both halves matter: the user must be warned of unsaved work before
        // the entry exists in the list.
        other->gridOtherIncome->item(1, 0)->setText("Commission");
        EXPECT_TRUE(Host.Doc.Modified);
        // An amount in column 3 with nothing in column 0 does not make an entry. Rows 0 and 1 have
        // names and row 2 has none, so the save leaves two entries out of three rows in use.
        other->gridOtherIncome->item(2, 3)->setText("35.00");   // no source: dropped
        EXPECT_EQ(items.Count(), 1);                             // the list waits for the save
        other->SaveControls();
        ASSERT_EQ(items.Count(), 2);
        EXPECT_EQ(items.Items(1)->Name, "Commission");
    }
    {
        // Opening resets Modified, which the first screen left true. Saving straight after loading
        // must then leave it false, so that merely visiting the screen does not count as a change.
        auto screen = Open<TfPensions>();
        screen->SaveControls();
        EXPECT_FALSE(Host.Doc.Modified);
        ASSERT_EQ(pensions.Count(), 1);
        EXPECT_EQ(pensions.Items(0)->Foreign, 1);   // a visit keeps what no column shows
    }
}

TEST_F(TIncomeScreensTest, TheNotesOfTheHolidayLettingsAndTrustScreens) {
    TScriptedPrompts prompts;
    struct TCase {
        std::function<TKesButton*()> Button;
        // This points at the list inside the host's document that the button is expected to edit.
        // The two screens keep their notes in different places, one under OtherInformation and one
        // under Income, so each case names its own.
        TStringList* Note;
    };
    auto holiday = Open<TfFurnishedHoliday>();
    auto trusts = Open<TfOITrusts>();
    const TCase cases[] = {
        {[&] { return holiday->vrAddInfo; }, &Host.Doc.OtherInformation.OtherTaxMatters.AddInfo},
        {[&] { return trusts->vrAddInfo; }, &Host.Doc.Income.OtherIncome.EstAddInfo},
    };
    for (const TCase& c : cases) {
        *c.Note = {"old"};
        // The script has to be queued before the click, since the dialog opens and is answered
        // while click is still running. What the script returns is the dialog's result.
        prompts.DialogScripts.push_back([](QDialog& D) {
            // The text is changed before cancelling. Were it left alone, the check for "old" would
            // also pass for a dialog that wrote its text back on every way out.
            static_cast<TfDlgAddInfo&>(D).moAddInfo->setPlainText("a\nb\nc");
            return int(mrCancel);
        });
        c.Button()->click();
        EXPECT_EQ(*c.Note, TStringList{"old"});
        // The second visit types the same text and accepts it. The OK handler is called directly,
        // because returning mrOk from the script only reports a result. Each line of the text
        // becomes one string, so "a\nb\nc" gives three.
        prompts.DialogScripts.push_back([](QDialog& D) {
            static_cast<TfDlgAddInfo&>(D).moAddInfo->setPlainText("a\nb\nc");
            static_cast<TfDlgAddInfo&>(D).vbOKClick();
            return int(mrOk);
        });
        c.Button()->click();
        EXPECT_EQ(*c.Note, (TStringList{"a", "b", "c"}));
    }
}

// A tax typed with no income beside it, or above the income beside it, and
// an amount after tax, a tax and an amount before tax that do not add up,
// are told as they are typed, under the grid or after the fields, exactly as
// the review list tells them of the entry the screen shows; a tax entered
// well and a refund of tax are not.
TEST_F(TIncomeScreensTest, ATaxWithoutOrAboveItsIncomeIsToldAsItIsTyped) {
    // Each case on a return of its own, on its screen.
    struct TOpened {
        // Host stands before Screen on purpose: members are destroyed in reverse order, so the
        // screen is gone before the document and window it was created with.
        TFakeHost Host;
        std::unique_ptr<TfTableScreen> Screen;
    };
    // Builds the opener for one screen class. The argument is a null pointer that serves only to
    // carry the type and is never followed; the class is taken from it with remove_pointer_t. That
    // lets screens of different classes sit in one table behind the same function type.
    auto open = [](auto* Screen) {
        return [](TOpened& O) { O.Screen.reset(CreateScreen<std::remove_pointer_t<decltype(Screen)>>(O.Host, nullptr)); };
    };
    struct TGridCase {
        const char* What;
        std::function<void(TOpened&)> Open;
        TItemGrid* (*Grid)(TfTableScreen&);
        // Column numbers belong to the grid of the case. The tax is column 2 for pensions, other
        // income and ISAs but column 3 for foreign pensions, and the gross amount is column 1 for
        // pensions but column 3 for other income.
        std::vector<std::pair<int, const char*>> Row;   // column, text
        bool Told;
        const char* Says = nullptr;   // words of the note, when told
    };
    const auto pensions = open(static_cast<TfPensions*>(nullptr));
    const auto other = open(static_cast<TfOIOther*>(nullptr));
    const auto life = open(static_cast<TfSILifeInsurance*>(nullptr));
    auto pensionGrid = [](TfTableScreen& S) { return static_cast<TfPensions&>(S).gridOtherPensions; };
    auto otherGrid = [](TfTableScreen& S) { return static_cast<TfOIOther&>(S).gridOtherIncome; };
    auto isaGrid = [](TfTableScreen& S) { return static_cast<TfSILifeInsurance&>(S).gridLifeInsuranceISA; };
    const auto foreign = open(static_cast<TfFIOther*>(nullptr));
    auto foreignGrid = [](TfTableScreen& S) { return S.findChild<TItemGrid*>("gridForeignPensions"); };
    // Figures are chosen to the penny: 78.02 after tax and 22.01 tax make 100.03, so that trio is
    // quiet, while 800.00 and 200.00 make 1000.00 against a stated 100.00 and are told. An amount
    // after tax with its tax and no gross is also quiet, since the gross is then their sum and
    // cannot be below the tax. A minus tax is a refund and needs no income beside it.
    const TGridCase grids[] = {
        {"a pension's tax alone", pensions, pensionGrid, {{0, "Scheme"}, {2, "22.01"}}, true},
        {"a pension's gross below its tax", pensions, pensionGrid, {{0, "Scheme"}, {1, "10.00"}, {2, "22.01"}}, true},
        {"a pension's tax within its gross", pensions, pensionGrid, {{0, "Scheme"}, {1, "100.03"}, {2, "22.01"}},
         false},
        {"a pension's refund of tax", pensions, pensionGrid, {{0, "Scheme"}, {2, "-50.00"}}, false},
        {"other income's tax alone", other, otherGrid, {{0, "Fees"}, {2, "22.01"}}, true},
        {"other income's gross below its tax", other, otherGrid, {{0, "Fees"}, {2, "22.01"}, {3, "10.00"}}, true},
        {"other income's net and tax", other, otherGrid, {{0, "Fees"}, {1, "78.02"}, {2, "22.01"}}, false},
        {"other income's three figures adding up", other, otherGrid,
         {{0, "Fees"}, {1, "78.02"}, {2, "22.01"}, {3, "100.03"}}, false},
        {"other income's three figures not adding up", other, otherGrid,
         {{0, "Fees"}, {1, "800.00"}, {2, "200.00"}, {3, "100.00"}}, true,
         "row 1: the amount after tax and the tax do not add up to the amount before tax"},
        {"a void ISA's tax alone", life, isaGrid, {{0, "Policy"}, {2, "5.00"}}, true},
        {"UK tax on a foreign pension of nothing", foreign, foreignGrid, {{0, "France"}, {3, "5.00"}}, true},
        {"UK tax above a foreign pension", foreign, foreignGrid, {{0, "France"}, {2, "10.00"}, {3, "22.01"}}, true},
        {"UK tax on a foreign pension", foreign, foreignGrid, {{0, "France"}, {2, "100.00"}, {3, "5.00"}}, false},
    };
    for (const TGridCase& c : grids) {
        SCOPED_TRACE(c.What);
        TOpened o;
        c.Open(o);
        TItemGrid* grid = c.Grid(*o.Screen);
        QLabel* note = grid->NoteLabel(nullptr);
        // The note must be empty before anything is typed, otherwise text already there could pass
        // for the answer to the row.
        EXPECT_TRUE(grid->TaxNote().isEmpty());
        TypeRowAndExpectTold(*grid, *note, 0, c.Row, c.Told);
        if (c.Says) {
            // Case is ignored because the table writes "row 1" where the note itself begins with
            // "Row 1".
            EXPECT_TRUE(grid->TaxNote().contains(c.Says, Qt::CaseInsensitive)) << grid->TaxNote().toStdString();
        }
        // Saves a picture only when the environment variable names a folder; an ordinary run skips
        // it. The file name is fixed, so a second case with words in Says would overwrite the
        // first one's picture.
        if (const char* dir = std::getenv("BM_PNG_DIR"); dir && c.Says) {
            o.Screen->resize(900, 700);
            o.Screen->grab().save(QString(dir) + "/other-income-not-adding-up.png");
        }
    }

    struct TFieldCase {
        const char* What;
        std::function<void(TOpened&)> Open;
        std::vector<std::pair<const char*, const char*>> Typed;   // control, text
        bool Told;
        // This is compared for equality with the entry's Screen. A misspelt name finds no entry,
        // which fails a case that should be told but lets one that should not be told pass
        // unnoticed.
        const char* Screen;   // as the review list names the entry
        // Figures of the record entered on its other screens.
        std::function<void(TTaxDocument&)> Elsewhere = {};
    };
    const auto benefits = open(static_cast<TfBenefits*>(nullptr));
    const auto savings = open(static_cast<TfSIInterestAndOther*>(nullptr));
    const auto units = open(static_cast<TfSIDiviUnits*>(nullptr));
    const auto lloyds = open(static_cast<TfLloydsInterest*>(nullptr));
    const auto lloydsShares = open(static_cast<TfLloydsSharesAndUnitTrusts*>(nullptr));
    const auto lloydsForeign = open(static_cast<TfLloydsForeign*>(nullptr));
    const auto property = open(static_cast<TfFIProperty*>(nullptr));
    const auto ukProperty = open(static_cast<TfOtherProperty*>(nullptr));
    const auto job = open(static_cast<TfEmployerIncomeAndTaxPaid*>(nullptr));
    const auto lumpSums = open(static_cast<TfEmpLumpSums*>(nullptr));
    const auto minister = open(static_cast<TfMORIncome*>(nullptr));
    const auto ministerLumpSums = open(static_cast<TfMORLumpSums*>(nullptr));
    const auto business = open(static_cast<TfSEOtherIncome*>(nullptr));
    const auto partnerTaxed = open(static_cast<TfPITaxedIncome*>(nullptr));
    const auto partnerLosses = open(static_cast<TfPILossesDeductions*>(nullptr));
    const auto trade = open(static_cast<TfPRCapitalAllowances*>(nullptr));
    const auto prProperty = open(static_cast<TfPRPropOther*>(nullptr));
    const auto prUnits = open(static_cast<TfPRSIDividends*>(nullptr));
    const auto prInterest = open(static_cast<TfPRSIInterest*>(nullptr));
    const auto prOther = open(static_cast<TfPROther*>(nullptr));
    // Boxes are typed in the order listed, so a tax typed first may raise a note that the income
    // typed next must take away, as with 22.01 and then 100.03 of incapacity benefit. Taxes on one
    // record can count together: 15.00 foreign and 7.01 UK tax on dividends with nothing received
    // are told. An income covers only its own tax: a stipend of 100.00 does not excuse 22.01 on
    // chaplaincy income. 80.02 and 20.01 make 100.03, so a gross of 100.00 is told for three
    // pence.
    const TFieldCase fields[] = {
        {"incapacity benefit's tax alone", benefits, {{"ovcnIncapacityTax", "22.01"}}, true, "Benefits"},
        {"incapacity benefit's tax within it", benefits,
         {{"ovcnIncapacityTax", "22.01"}, {"ovcnIncapacityGross", "100.03"}}, false, "Benefits"},
        {"other savings' tax alone", savings, {{"ovcnOtherTaxDeducted", "22.01"}}, true,
         "Interest and other investment income"},
        {"other savings' gross below their tax", savings,
         {{"ovcnOtherTaxDeducted", "20.01"}, {"ovcnOtherGrossAmount", "20.00"}}, true,
         "Interest and other investment income"},
        {"other savings' net and tax", savings, {{"ovcnOtherNetAmount", "80.02"}, {"ovcnOtherTaxDeducted", "20.01"}},
         false, "Interest and other investment income"},
        {"other savings' three figures adding up", savings,
         {{"ovcnOtherNetAmount", "80.02"}, {"ovcnOtherTaxDeducted", "20.01"}, {"ovcnOtherGrossAmount", "100.03"}},
         false, "Interest and other investment income"},
        {"other savings' three figures not adding up", savings,
         {{"ovcnOtherNetAmount", "80.02"}, {"ovcnOtherTaxDeducted", "20.01"}, {"ovcnOtherGrossAmount", "100.00"}},
         true, "Interest and other investment income"},
        {"Lloyd's other investment income's three figures not adding up", lloyds,
         {{"ovcnLloydsAmountAfterTax", "800.00"}, {"ovcnLloydTaxDeducted", "200.00"},
          {"ovcnLloydsAmountBeforeTax", "100.00"}},
         true, "Interest (Lloyd's)"},
        {"unit trust interest's tax alone", units, {{"ovcnInterestIncomeTotalTax", "22.01"}}, true,
         "Shares and unit trusts"},
        {"Lloyd's other investment income's gross below its tax", lloyds,
         {{"ovcnLloydTaxDeducted", "20.01"}, {"ovcnLloydsAmountBeforeTax", "1.00"}}, true, "Interest (Lloyd's)"},
        {"Lloyd's unit trust interest's tax alone", lloydsShares, {{"ovcnLloydsUTInterestDividendsTax", "22.01"}},
         true, "Shares and unit trusts (Lloyd's)"},
        {"Lloyd's unit trust interest with its tax", lloydsShares,
         {{"ovcnLloydsUTInterestDividendsNet", "80.00"}, {"ovcnLloydsUTInterestDividendsTax", "20.00"}}, false,
         "Shares and unit trusts (Lloyd's)"},
        {"UK tax on Lloyd's non-UK interest alone", lloydsForeign, {{"ovcnNonUkInterestUKTaxDeducted", "22.01"}},
         true, "Foreign (Lloyd's)"},
        {"UK tax on Lloyd's non-UK interest received", lloydsForeign,
         {{"ovcnNonUKInterestAmountReceived", "78.02"}, {"ovcnNonUkInterestUKTaxDeducted", "22.01"}}, false,
         "Foreign (Lloyd's)"},
        {"foreign and UK tax on Lloyd's overseas dividends with nothing received", lloydsForeign,
         {{"ovcnOverseasDividendsForeignTaxDeducted", "15.00"}, {"ovcnOverseasDividendsUKTaxDeducted", "7.01"}},
         true, "Foreign (Lloyd's)"},
        {"foreign tax on Lloyd's other foreign income alone", lloydsForeign,
         {{"ovcnOtherForeignIncomeForeignTaxDeducted", "22.01"}}, true, "Foreign (Lloyd's)"},
        {"foreign and UK tax on Lloyd's other foreign income received", lloydsForeign,
         {{"ovcnOtherForeignIncomeAmountReceived", "70.00"},
          {"ovcnOtherForeignIncomeForeignTaxDeducted", "15.00"},
          {"OvcnOtherForeignIncomeUkTaxDeducted", "15.00"}},
         false, "Foreign (Lloyd's)"},
        {"UK tax on a property abroad without rents", property, {{"ovcnForPropUKTax", "5.00"}}, true,
         "Foreign property"},
        {"UK tax above a property abroad's rents", property,
         {{"ovcnForPropTotalRents", "10.00"}, {"ovcnForPropUKTax", "22.01"}}, true, "Foreign property"},
        {"UK tax on a property abroad's rents", property,
         {{"ovcnForPropTotalRents", "100.00"}, {"ovcnForPropUKTax", "5.00"}}, false, "Foreign property"},
        {"UK property's tax above its rents", ukProperty, {{"ovcnOpIncome", "100.00"}, {"ovcnTaxDeducted", "500.00"}},
         true, "Other property income"},
        {"UK property's tax on its rents", ukProperty, {{"ovcnOpIncome", "100.00"}, {"ovcnTaxDeducted", "22.01"}},
         false, "Other property income"},
        {"a job's tax alone", job, {{"ovcnTaxAlreadyDeducted", "22.01"}}, true, "Income and tax paid"},
        // Tax under PAYE may be more than the pay.
        {"a job's tax above its pay", job, {{"ovcnTaxableIncome", "10.00"}, {"ovcnTaxAlreadyDeducted", "22.01"}},
         false, "Income and tax paid"},
        {"a job's tax on its benefits alone", job, {{"ovcnTaxAlreadyDeducted", "22.01"}}, false,
         "Income and tax paid",
         [](TTaxDocument& d) { d.Income.Employment.JobList[0]->FringeBenefits.JobCarBenefit = 3000; }},
        {"a lump sum's tax alone", lumpSums, {{"ovcnLumpSumsTaxDeducted", "22.01"}}, true, "Lump sums"},
        {"a lump sum's tax beside the job's pay alone", lumpSums, {{"ovcnLumpSumsTaxDeducted", "22.01"}}, true,
         "Lump sums", [](TTaxDocument& d) { d.Income.Employment.JobList[0]->JobGrossIncome = 20000; }},
        {"a lump sum's tax", lumpSums, {{"ovcnTermsOfEmployment", "1000.00"}, {"ovcnLumpSumsTaxDeducted", "220.00"}},
         false, "Lump sums"},
        {"a minister's tax alone", minister, {{"ovcnChaplaincyIncomeTaxPaid", "22.01"}}, true, "Income (ministers)"},
        {"a minister's tax beside another income", minister,
         {{"ovcnSalaryStipendAmount", "100.00"}, {"ovcnChaplaincyIncomeTaxPaid", "22.01"}}, true,
         "Income (ministers)"},
        {"a minister's tax above a stipend", minister,
         {{"ovcnSalaryStipendAmount", "10.00"}, {"ovcnSalaryStipendTaxPaid", "22.01"}}, false, "Income (ministers)"},
        {"a minister's lump sum's tax alone", ministerLumpSums, {{"ovcnTaxDeducted", "22.01"}}, true,
         "Lump sums (ministers)"},
        {"deductions by contractors above the turnover", business, {{"ovcnSubcontractors", "22.01"}}, true,
         "Other income/deductions",
         [](TTaxDocument& d) { d.Income.SelfEmployment.BusinessList[0]->BusinessIncome.Turnover = 10; }},
        {"deductions by contractors on the turnover", business, {{"ovcnSubcontractors", "22.01"}}, false,
         "Other income/deductions",
         [](TTaxDocument& d) { d.Income.SelfEmployment.BusinessList[0]->BusinessIncome.Turnover = 1000; }},
        {"a partnership's taxed savings above their share", partnerTaxed,
         {{"ovcnSIShare", "10.00"}, {"ovcnTAPShareOtherTaxDeducted", "22.01"}}, true, "Taxed income"},
        {"a partnership's taxed savings with no share", partnerTaxed, {{"ovcnTAPShareOtherTaxDeducted", "22.01"}},
         true, "Taxed income"},
        {"a partnership's other tax alone", partnerLosses, {{"ovcnOtherTaxDeducted", "200.01"}}, true,
         "Losses/deductions"},
        {"a partnership's other tax beside a share of its profit", partnerLosses,
         {{"ovcnOtherTaxDeducted", "200.01"}}, false, "Losses/deductions",
         [](TTaxDocument& d) { d.Income.PartnershipIncomeList[0]->ShareOfProfit = 100; }},
        {"a trade's deductions by contractors alone", trade, {{"ovcnContractors", "22.01"}}, true,
         "Allowances/deductions"},
        {"a trade's deductions by contractors on its turnover", trade, {{"ovcnContractors", "22.01"}}, false,
         "Allowances/deductions", [](TTaxDocument& d) { d.Partnership.TradeList[0]->Turnover = 1000; }},
        {"the partnership's property tax alone", prProperty, {{"ovcnTaxDeducted", "100.00"}}, true,
         "Partnership other property income"},
        {"the partnership's unit trust interest's tax alone", prUnits, {{"ovcnInterestIncomeTotalTax", "22.01"}},
         true, "Partnership shares and unit trusts"},
        {"the partnership's investment income's tax alone", prInterest,
         {{"ovcnOtherInvestmentIncometaxDeducted", "22.01"}}, true, "Partnership interest"},
        {"the partnership's investment income's three figures not adding up", prInterest,
         {{"ovcnOtherInvestmentIncomeNet", "78.02"}, {"ovcnOtherInvestmentIncometaxDeducted", "22.01"},
          {"ovcnOtherInvestmentIncomeGross", "100.00"}},
         true, "Partnership interest"},
        {"the partnership's other income's gross below its tax", prOther,
         {{"ovcnOtherIncomeTaxDeductedTotal", "100.00"}, {"ovcnOtherIncomeGrossTotal", "50.00"}}, true,
         "Partnership other income"},
        {"the partnership's other income's net and tax", prOther,
         {{"ovcnOtherIncomeNetTotal", "400.00"}, {"ovcnOtherIncomeTaxDeductedTotal", "100.00"}}, false,
         "Partnership other income"},
        {"the partnership's other income's three figures not adding up", prOther,
         {{"ovcnOtherIncomeNetTotal", "400.00"}, {"ovcnOtherIncomeTaxDeductedTotal", "100.00"},
          {"ovcnOtherIncomeGrossTotal", "50.00"}},
         true, "Partnership other income"},
    };
    // The rates are read once and shared by the engines of all cases, so this object has to
    // outlive the loop.
    const rtl::TIniFile rates(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    for (const TFieldCase& c : fields) {
        SCOPED_TRACE(c.What);
        TOpened o;
        // Figures from other screens go into the document before the screen is created, so that it
        // loads with them in place. A turnover of 1000 is what keeps 22.01 of contractors'
        // deductions quiet.
        if (c.Elsewhere) c.Elsewhere(o.Host.Doc);
        c.Open(o);
        auto* field = o.Screen->Fields.Get<TNumericField>(c.Typed.back().first);
        ASSERT_NE(field, nullptr);
        // A screen may have several of these notes, one beside each income it checks. The first
        // one found stands for them here: it must exist and start hidden.
        QLabel* note = nullptr;
        for (auto* l : o.Screen->findChildren<QLabel*>())
            if (l->objectName().startsWith("lblTaxBeyond_")) note = note ? note : l;
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isHidden());
        for (const auto& [control, text] : c.Typed) {
            auto* typed = o.Screen->Fields.Get<TNumericField>(control);
            ASSERT_NE(typed, nullptr) << control;
            // Selecting everything makes the keys replace the figure the box already holds instead
            // of adding to it. No Tab follows, so the note has to react to the typing and not to
            // leaving the box.
            typed->selectAll();
            QTest::keyClicks(typed, text);
        }
        // Labels are gathered again after typing and any one showing counts, since the note that
        // appears need not be the first one checked above.
        bool shown = false, notAddingUpShown = false;
        for (auto* l : o.Screen->findChildren<QLabel*>())
            if (l->objectName().startsWith("lblTaxBeyond_") && !l->isHidden()) {
                shown = true;
                EXPECT_FALSE(l->text().isEmpty());
                notAddingUpShown = notAddingUpShown || l->text().contains("do not add up");
            }
        EXPECT_EQ(shown, c.Told);
        // The review list tells the entry of the screen, or nothing, alike.
        o.Screen->SaveControls();
        // The engine reads the document, not the boxes, which is why SaveControls comes first.
        // Each case gets its own engine, bound to its own document and then reset, so no figures
        // carry over from the case before.
        engine::TBrenmor e(rates);
        e.Bind(&o.Host.Doc, nullptr);
        e.Reset();
        std::vector<engine::TTaxedEntry> entries = engine::TaxedEntries(e, o.Host.Doc);
        // Personal and partnership entries are put in one list so that the same search by screen
        // name serves both kinds of case.
        for (const engine::TTaxedEntry& x : engine::PartnershipTaxedEntries(e, o.Host.Doc)) entries.push_back(x);
        bool told = false, notAddingUp = false;
        for (const engine::TTaxedEntry& x : entries) {
            if (x.Screen != c.Screen) continue;
            told = told || x.Told() != engine::TTaxTold::Nothing;
            notAddingUp = notAddingUp || x.Told() == engine::TTaxTold::NotAddingUp;
        }
        EXPECT_EQ(told, c.Told);
        // The kind of note is compared with the engine's answer and not with the table, so a case
        // need not say which kind it expects. Both are false when nothing is told or when the tax
        // is simply too large.
        EXPECT_EQ(notAddingUpShown, notAddingUp) << "the screen tells what the list tells";
    }
}

// A calculator whose rows are an income with its tax tells each row as a
// screen's grid does, as the row is typed: the review list and the screen
// see only the calculator's totals, where a row's tax is hidden by the
// others' income.
TEST_F(TIncomeScreensTest, ACalculatorRowsTaxWithoutOrAboveItsIncomeIsToldAsItIsTyped) {
    // Looks a calculator up by class name. The pointer returned leads into the list passed in, so
    // it is good only as long as that list stays alive.
    auto named = [](const std::vector<TGridCalcInfo>& Calcs, const char* Name) {
        for (const TGridCalcInfo& c : Calcs)
            if (std::string(c.ClassName) == Name) return &c;
        // ADD_FAILURE records the failure without leaving the function, so the first calculator is
        // returned to keep the pointer usable while the test runs on. The list must not be empty.
        ADD_FAILURE() << "no calculator " << Name;
        return &Calcs.front();
    };
    const TGridCalcInfo* savings = named(SavingsCalculators(), "TfMCSIOther");
    const TGridCalcInfo* units = named(SavingsCalculators(), "TfMCInterestUnits");
    const TGridCalcInfo* prInterest = named(PRSavingsCalculators(), "TfPRMCOtherInterestNet");
    const TGridCalcInfo* prOther = named(PRSavingsCalculators(), "TfPRMCOtherInvestmentIncomePaidNet");
    const TGridCalcInfo* prUnits = named(PRSavingsCalculators(), "TfPRMCInterestUnits");
    struct TCase {
        const char* What;
        const TGridCalcInfo* Calc;
        std::vector<std::pair<int, const char*>> Row;   // column, text, after a first row well entered
        bool Told;
    };
    // In these grids column 1 is the amount after tax, 2 the tax and 3, where used, the amount
    // before tax. 78.02 and 22.01 against 100.03 is quiet; against 100.00 it is told.
    const TCase cases[] = {
        {"other savings' tax alone", savings, {{0, "Bond"}, {2, "22.01"}}, true},
        {"other savings' gross below its tax", savings, {{0, "Bond"}, {2, "22.01"}, {3, "10.00"}}, true},
        {"other savings' net and tax", savings, {{0, "Bond"}, {1, "78.02"}, {2, "22.01"}}, false},
        {"unit trust interest's tax alone", units, {{0, "Fund"}, {2, "22.01"}}, true},
        {"unit trust interest with its tax", units, {{0, "Fund"}, {1, "78.02"}, {2, "22.01"}}, false},
        {"Lloyd's investment income's gross below its tax", &MCLloydsOtherInvestments,
         {{0, "Bond"}, {2, "22.01"}, {3, "10.00"}}, true},
        {"Lloyd's unit trust interest's tax alone", &MCLloydsUTInterest, {{0, "Fund"}, {2, "22.01"}}, true},
        {"the partnership's investment income's tax alone", prInterest, {{0, "Bond"}, {2, "22.01"}}, true},
        {"the partnership's other income's gross below its tax", prOther, {{0, "Loan"}, {2, "22.01"}, {3, "10.00"}},
         true},
        {"the partnership's other income all three", prOther, {{0, "Loan"}, {1, "78.02"}, {2, "22.01"}, {3, "100.03"}},
         false},
        {"the partnership's other income all three, not adding up", prOther,
         {{0, "Loan"}, {1, "78.02"}, {2, "22.01"}, {3, "100.00"}}, true},
        {"the partnership's unit trust interest's tax alone", prUnits, {{0, "Fund"}, {2, "22.01"}}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TFakeHost host;
        TfGridCalculator calc(host, nullptr, *c.Calc);
        // The calculator is built directly instead of through a screen's button, so its FormCreate
        // is called here before the grid is used.
        calc.FormCreate();
        TItemGrid* grid = calc.grid;
        QLabel* note = grid->NoteLabel(nullptr);
        // The first row's income is far above the second's tax: the totals hide it.
        grid->item(0, 0)->setText("Account");
        // By totals alone 22.01 of tax against 1000.00 of income looks ordinary, so the second row
        // can be told only if each row is judged by itself.
        grid->item(0, 1)->setText("1000.00");
        EXPECT_TRUE(grid->TaxNote().isEmpty()) << grid->TaxNote().toStdString();
        // The row under test is index 1, so its note must begin with "Row 2: "; naming the
        // well-entered first row would fail.
        TypeRowAndExpectTold(*grid, *note, 1, c.Row, c.Told);
    }
}

}  // namespace
