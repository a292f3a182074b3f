/*
 * Pins the reading, writing, text export and XML of the ministers of religion block and its four
 * parts. One filled block feeds the golden files, while the other export tests start from a new
 * block, so a line they check depends on few fields. Export lines are mostly found by how they
 * begin rather than by position. The export uses two amount forms, two-decimal rows and a
 * fixed-width exponent form, and the latter has a table of cases of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModelHarness.h"
#include "model/Ministers.h"

using namespace harness;

namespace {

// The export line that begins with `start`; empty when there is none.
std::string LineStarting(const std::string& text, const std::string& start) {
    // A line shorter than the prefix simply compares unequal. The first match wins, so callers add
    // blanks after a label to rule out longer labels that begin alike.
    for (const auto& l : SplitLines(text))
        if (l.compare(0, start.size(), start) == 0) return l;
    return "";
}

// Fills the parts in place through references into the caller's block. Paired amounts and taxes
// get different values, so two swapped columns would show in the golden files.
void FillMinisters(TMinistersOfReligion& m) {
    TMORIncome& i = m.MORIncome;
    i.NatureOfAppointment = "Vicar";
    i.NameOfChurch = "St Mary's";
    i.PaidAtRateOfXPerYear = 1;
    i.SalaryStipendAmount = 16000;
    i.SalaryStipendTaxPaid = 2500.5;
    i.Fees = 1234.5;
    i.Offerings = 300;
    i.GiftsAndGrantsAmount = 200;
    i.GiftsAndGrantsTaxPaid = 40;
    i.ExpensesPaidForYou = 150;
    i.ExcludedItems = 20;
    i.AccommVouchersCards = 75.25;
    i.RoundSumExpensesAmount = 600;
    i.RoundSumExpensesTaxPaid = 60;
    i.MileageAllowance = 450;
    i.OtherIncomeThisPostAmount = 1000;
    i.OtherIncomeThisPostTaxPaid = 100;
    i.StudentLoanDeductions = 321;
    i.ChaplaincyIncomeAmount = 2000;
    i.ChaplaincyIncomeTaxPaid = 400;
    i.OtherIncomeAmount = 500;
    i.OtherIncomeTaxPaid = 50;
    i.ClergyPensionAmount = 3000;
    i.ClergyPensionTaxPaid = 300;
    i.ForeignEarningsTaxableAmount = 12345678.91;
    i.ForeignEarningsNotClaimingTCR = -5;
    i.AdditionalInformation = {"Parish of Lower Barton.", "Two churches."};
    TMORBenefits& b = m.MORBenefits;
    // The benefits export in exponent form, so these values cover positive and negative exponents,
    // a minus sign and zero.
    b.CarBenefit = 150;
    b.CarFuelBenefit = 1234.5;
    b.VicarageServices = 0.1;
    b.Loans = -42;
    b.OtherBenefits = 0;
    // A new car list already holds one empty car, so this fills that one rather than adding
    // another.
    TCompanyCar* car = b.CompanyCarList[0];
    car->CarRegistration = "V1 CAR";
    car->CarListPrice = 12000;
    car->CarFuel = 1;
    car->CarFuelPetrol = 1;
    car->CarEngine1400 = 1;
    b.CompanyCarList.AddNew()->CarListPrice = 5;   // no registration: not exported
    TMORExpenses& e = m.MORExpenses;
    // The values run from 1 to 16 in step with the fields, so a figure in the wrong row or column
    // can be traced back to its field.
    e.RentTaxRelief = 1;
    e.RentAmount = 2;
    e.MaintenanceTaxRelief = 3;
    e.MaintenanceAmount = 4;
    e.TravellingCapAllTaxRelief = 5;
    e.TravellingCapAllAmount = 6;
    e.BooksRelief = 7;
    e.BooksAmount = 8;
    e.StationeryRelief = 9;
    e.StationeryAmount = 10;
    e.RobesRelief = 11;
    e.RobesAmount = 12;
    e.SecretarialRelief = 13;
    e.SecretarialAmount = 14;
    e.OtherExpensesRelief = 15;
    e.OtherExpensesAmount = 16;
    e.ServiceBenefitCap = 1717.5;
    TMORLumpSums& l = m.MORLumpSums;
    l.TermsOfEmployment = 21;
    l.NonApprovedRetirementScheme = 22;
    l.RetirementDeath = 23;
    l.OtherIncRedundancy = 24;
    l.PaymentsOnDisability = 25;
    l.FullForeignExemption = 26;
    l.PartialForeignExemption = 27;
    l.TaxDeducted = 28;
    l.ExemptionPortion = 30000;
}

}  // namespace

TEST(Ministers, RoundTripOfEveryField) {
    // The whole block goes first, then each part alone, so a failure within one part also shows up
    // under that part's own type.
    ExpectRoundTrip<TMinistersOfReligion>();
    ExpectRoundTrip<TMORIncome>();
    ExpectRoundTrip<TMORBenefits>();
    ExpectRoundTrip<TMORExpenses>();
    ExpectRoundTrip<TMORLumpSums>();
    // No line is gated: a version-7 file carries the whole block, the
    // lump sums' exemption portion included.
    ExpectRoundTrip<TMinistersOfReligion>(TReadContext(7.0));
    ExpectRoundTrip<TMORLumpSums>(TReadContext(5.0));
}

TEST(Ministers, GoldenExportAndXml) {
    TMinistersOfReligion m;
    FillMinisters(m);
    ExpectGolden(ExportBlock(m), "model/ministers.export.txt");
    ExpectGolden(XmlOf(m), "model/ministers.xml");
}

// The text is a sign place (blank or minus), one digit, a point, 14 decimals, E, the exponent's
// sign and four exponent digits: 1+1+1+14+1+1+4 = 23 characters. So 12345678.91 gives "
// 1.23456789100000E+0007", and zero gets an exponent of +0000.
TEST(Ministers, GeneralRealText) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {150, " 1.50000000000000E+0002"},
        {0, " 0.00000000000000E+0000"},
        {-150, "-1.50000000000000E+0002"},
        {1234.5, " 1.23450000000000E+0003"},
        {0.1, " 1.00000000000000E-0001"},
        {-0.005, "-5.00000000000000E-0003"},
        {12345678.91, " 1.23456789100000E+0007"},
        {1e-300, " 1.00000000000000E-0300"},
        // Fifteen significant digits; a half rounds away from zero, also
        // when it carries into the next power of ten.
        {0.1234567890123456, " 1.23456789012346E-0001"},
        {1234567890123445.0, " 1.23456789012345E+0015"},
        {9.999999999999998, " 1.00000000000000E+0001"},
        {-99999999999999.98, "-1.00000000000000E+0014"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GeneralRealText(c.value), c.text) << c.value;
        EXPECT_EQ(GeneralRealText(c.value).size(), 23u) << c.value;
    }
}

TEST(Ministers, NewBlockExport) {
    TMinistersOfReligion m;
    std::string text = ExportBlock(m);
    auto lines = SplitLines(text);
    EXPECT_EQ(lines[0], "MINISTER OF RELIGION DETAILS");
    // The rule is as long as the title, 28 characters.
    EXPECT_EQ(lines[1], std::string(28, '='));
    // The literal is split after \xA3 because a hex escape takes in every hex digit that follows,
    // and the 8 would become part of it. A new block has the pay-rate flag unset, which selects
    // this wording.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Not paid at rate of \xA3" "8,500+ per year"), 1);
    EXPECT_EQ(LineStarting(text, "Car benefit  "), "Car benefit                         :  0.00000000000000E+0000");
    // The one car in a new list has no registration and is not exported, so the heading for cars
    // is left out too.
    EXPECT_EQ(text.find("CAR DETAILS"), std::string::npos);
    EXPECT_EQ(text.find("Additional information"), std::string::npos);
    // The income block ends with an empty line, the others without one.
    auto benefits = std::find(lines.begin(), lines.end(), "BENEFITS");
    EXPECT_EQ(*(benefits - 1), "");
    EXPECT_EQ(*(benefits - 2), "");
    auto expenses = std::find(lines.begin(), lines.end(), "EXPENSES");
    // The line just above the heading is the previous part's last row, which shows that no blank
    // line separates them.
    EXPECT_EQ(*(expenses - 1), "Other benefits                      :  0.00000000000000E+0000");
    auto lumps = std::find(lines.begin(), lines.end(), "LUMP SUMS");
    EXPECT_EQ(*(lumps - 1), "Service benefit cap                                                       0.00");
    EXPECT_EQ(lines.back(), "Portion of \xA3" "30,000 exemption      : 0.00");
}

TEST(Ministers, ExportRows) {
    TMinistersOfReligion m;
    m.MORIncome.Fees = 1234.5;
    m.MORIncome.StudentLoanDeductions = 77;
    m.MORIncome.ForeignEarningsNotClaimingTCR = 9.5;
    m.MORIncome.SalaryStipendAmount = 100;
    m.MORIncome.SalaryStipendTaxPaid = 20;
    m.MORExpenses.SecretarialRelief = 13;
    m.MORExpenses.SecretarialAmount = 14;
    m.MORBenefits.Loans = -150;
    std::string text = ExportBlock(m);
    // A one-amount row: the label in 50, a blank, the amount left in 12.
    std::string fees = LineStarting(text, "Fees ");
    // Label and padding make 4 + 46 = 50 characters; a blank and the 12-wide amount bring the row
    // to 63, trailing blanks included.
    EXPECT_EQ(fees, "Fees" + std::string(46, ' ') + " 1234.50     ");
    EXPECT_EQ(fees.size(), 63u);
    EXPECT_EQ(LineStarting(text, "Student loan"), "Student loan deductions" + std::string(27, ' ') + " 77.00       ");
    // A 51-character label pushes its amount one column right.
    EXPECT_EQ(LineStarting(text, "Foreign tax for"),
              "Foreign tax for which tax credit relief not claimed 9.50        ");
    // With two amounts, the first is still padded to 12 and the tax follows, ending the row
    // without trailing blanks.
    EXPECT_EQ(LineStarting(text, "Salary or stipend"),
              "Salary or stipend" + std::string(33, ' ') + " 100.00      " + "        20.00");
    // In the expenses the relief comes before the amount, so 13 stands ahead of 14.
    EXPECT_EQ(LineStarting(text, "Secretarial"),
              "Secretarial" + std::string(39, ' ') + " 13.00       " + "        14.00");
    // The minus takes the place that a blank holds for positive values, so the digits stay in the
    // same columns.
    EXPECT_EQ(LineStarting(text, "Interest-free"), "Interest-free and low-interest loans: -1.50000000000000E+0002");
    // A row starting with blanks has no label: the first one is the column headings, set after 50
    // blanks to clear the label column.
    EXPECT_EQ(LineStarting(text, "  "), std::string(50, ' ') + "          Amount          UK Tax");
}
