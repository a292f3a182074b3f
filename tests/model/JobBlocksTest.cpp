/*
 * Checks the blocks kept for a job: expenses, lump sums, work abroad, and fringe benefits with
 * their cars. Round trips and version gates use the harness's generated values, whereas the golden
 * files use the Fill functions below, whose hand-picked values bring in entries without a date or
 * registration, negative amounts and odd dates. The remaining cases fix single rules: what a new
 * block looks like, which amounts a read drops, which car lines are exported and how each kind of
 * date is expanded. ReadInto does the reading for nearly all of them and also checks that no line
 * is left over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ModelHarness.h"
#include "model/Expenses.h"
#include "model/FringeBenefits.h"

using namespace harness;

namespace {

// Leftover lines mean that reader and writer disagree on the number of lines, even where the
// values compared afterwards happen to match. The check does not stop the test, so code after the
// call still runs.
template <class T>
void ReadInto(T& b, const std::string& text, double version = 8.0) {
    TTextReader r(text);
    b.ReadText(r, version);
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
}

// As ExpectRoundTrip, with the fields that a read drops set to 0 beforehand.
template <class T>
void ExpectRoundTripAfter(const std::function<void(T&)>& prepare) {
    T filled;
    int seed = 1;
    FillBlock(filled, seed);
    // Must come between fill and write: the text and the expected dump then both hold the zeros
    // that the read will produce.
    prepare(filled);
    std::string text = WriteBlock(filled);
    T back;
    ReadInto(back, text);
    EXPECT_EQ(DumpText(DumpBlock(back)), DumpText(DumpBlock(filled)));
    EXPECT_EQ(WriteBlock(back), text);
}

void FillExpenses(TExpenses& e) {
    e.TravelAndSubsistence = 1.01;
    e.FixedDeductions = 2.02;
    e.ProfessionalFees = 3.03;
    e.OtherExpenses = 4.04;
    e.HomeToWorkIncluded = 1;
    e.BalancingCharges = 5.05;
    e.TotalExpensesReceived = 6.06;
    // A new list already holds one entry, so the first is filled in place and AddNew makes the
    // second. That second one gets no date and keeps its blank start value.
    e.SubExpenseList[0]->SubExpID = 1;
    e.SubExpenseList[0]->SubExpDescription = "Train to Leeds";
    e.SubExpenseList[0]->SubExpDate = "03/09/2001";
    e.SubExpenseList[0]->SubExpAmount = 85.4;
    TSubExpense* s = e.SubExpenseList.AddNew();
    s->SubExpID = 2;
    s->SubExpDescription = "Hotel";
    s->SubExpAmount = 120;
    e.TRUseOfOwnCarForWork = 1234.5;
    // This negative amount, the eight-digit one and the half penny below bring sign, column width
    // and rounding into the golden export.
    e.TAUseOfOwnCarForWork = -10;
    e.TROtherTravelExpenses = 12345678.91;
    e.TAOtherTravelExpenses = 0.005;
    e.TRHotelExpenses = 300;
    e.TAHotelExpenses = 250.75;
    e.TRPhoneExpenses = 40;
    e.TAPhoneExpenses = 0;
    e.TROtherExpenses = 99.99;
    e.TAOtherExpenses = 1;
    e.TRProfessionalFees = 150;
    e.TAProfessionalFees = 2;
    // The last two fields have no partner: fixed deductions exist only as a TR amount and expense
    // allowances only as a TA amount, so each fills one column of its export line.
    e.TRFixedDeductions = 60;
    e.TAExpenseAllowances = 3;
}

void FillLumpSums(TLumpSums& l) {
    l.TermsOfEmployment = 20000;
    l.NonApprovedRetirementScheme = 5000.5;
    l.RetirementDeath = 1000;
    l.OtherIncRedundancy = 15000;
    l.PaymentsOnDisability = 2500;
    l.FullForeignExemption = 3000;
    l.PartialForeignExemption = 3500.25;
    l.TaxDeducted = -4000;
    l.ExemptionPortion = 30000;
}

void FillWorkAbroad(TWorkAbroad& w) {
    w.ID = 3;
    w.Occupation = "Engineer";
    w.Address = {"Rue de la Paix 1", "Paris"};
    w.ForeignEarningsDeduction = 4000;
    w.ForeignEarningsNotTaxable = 5000.5;
    w.ForeignTaxCreditNotClaimed = 60;
    w.DatePeriodList[0]->DateFrom = "01/05/2001";
    w.DatePeriodList[0]->DateTo = "30/06/2001";
    TDatePeriod* hidden = w.DatePeriodList.AddNew();   // no start date: not exported
    hidden->DateTo = "31/07/2001";
    hidden->DateID = 7;
    TDatePeriod* third = w.DatePeriodList.AddNew();
    // A start date without leading zeros or century, and no end date. Period dates are not
    // normalised, so the golden files show them as typed here.
    third->DateFrom = "1/9/01";
    third->DateTo = "";
}

void FillCar(TCompanyCar& c, const std::string& reg) {
    c.CarID = 1;
    c.CarRegistration = reg;
    c.CarListPrice = 18500;
    c.CarUserAmount = 250.5;
    c.CarFirst = "01/06/2001";
    c.CarLast = "31/01/2002";
    c.CarDays = 35;
    c.CarSecondary = 1;
    c.CarChanged = 1;
    c.CarAge = 1;
    c.CarFuel = 1;
    c.CarFuelPetrol = 1;
    c.CarFuelDiesel = 0;
    c.CarEngine2000 = 1;
    c.CarBusinessMileage = 12000;
    c.CarBenefit = 3200.4;
    c.CarFuelBenefit = 2240;
}

void FillFringeBenefits(TFringeBenefits& f) {
    f.ProfitSharingScheme = 1;
    f.SumIncluded = 2;
    f.ProfitRelatedPaySchemes = 3;
    FillCar(*f.CompanyCarList[0], "AB51 CDE");
    TCompanyCar* unnamed = f.CompanyCarList.AddNew();   // no registration: not exported
    unnamed->CarListPrice = 9999;
    TCompanyCar* diesel = f.CompanyCarList.AddNew();
    // The third car follows the one left out, so the golden export also shows that skipping a car
    // does not end the list.
    diesel->CarRegistration = "X123 YZA";
    diesel->CarFuel = 1;
    diesel->CarFuelDiesel = 1;
    diesel->CarEngineNone = 1;
    TOtherFringeBenefits& o = f.OtherFringeBenefit;
    o.AssetsTransferred = 1.5;
    o.Vouchers = 2.5;
    o.LivingAccommodation = 3000;
    o.InterestFreeLoans = 400;
    o.PrivateInsurance = 500.25;
    o.Vans = 500;
    o.OtherBenefits = -7;
    // The job's two car totals are fields of their own, not sums made on export. Here they repeat
    // the first car's 3200.4 and 2240 by hand.
    f.JobCarBenefit = 3200.4;
    f.JobCarFuelBenefit = 2240;
}

}  // namespace

TEST(JobBlocks, RoundTripOfEveryField) {
    ExpectRoundTrip<TExpenses>();
    ExpectRoundTrip<TSubExpense>();
    ExpectRoundTrip<TLumpSums>();
    ExpectRoundTrip<TWorkAbroad>();
    ExpectRoundTrip<TDatePeriod>();
    ExpectRoundTrip<TCompanyCar>();
    // Mobile telephones and mileage allowance do not survive a read (below).
    ExpectRoundTripAfter<TOtherFringeBenefits>([](TOtherFringeBenefits& o) {
        o.MobileTelephones = 0;
        o.MileageAllowance = 0;
    });
    // The fringe benefits contain the block tested just above, so the same two amounts have to be
    // cleared one level further down.
    ExpectRoundTripAfter<TFringeBenefits>([](TFringeBenefits& f) {
        f.OtherFringeBenefit.MobileTelephones = 0;
        f.OtherFringeBenefit.MileageAllowance = 0;
    });
}

TEST(JobBlocks, VersionGatesAtSix) {
    ExpectVersionGates<TExpenses>(5, TReadContext(5.0));
    ExpectVersionGates<TLumpSums>(5, TReadContext(5.0));
    TExpenses e;
    EXPECT_EQ(GatedNames(e, 5),
              (std::vector<std::string>{"TRUseOfOwnCarForWork", "TAUseOfOwnCarForWork", "TROtherTravelExpenses",
                                        "TAOtherTravelExpenses", "TRHotelExpenses", "TAHotelExpenses",
                                        "TRPhoneExpenses", "TAPhoneExpenses", "TROtherExpenses", "TAOtherExpenses",
                                        "TRProfessionalFees", "TAProfessionalFees", "TRFixedDeductions",
                                        "TAExpenseAllowances"}));
    TLumpSums l;
    EXPECT_EQ(GatedNames(l, 5), std::vector<std::string>{"ExemptionPortion"});
    // Nothing of these blocks separates the versions the program reads.
    for (TBlock* b : std::initializer_list<TBlock*>{&e, &l}) EXPECT_TRUE(GatedNames(*b, 7).empty());
    TWorkAbroad w;
    TFringeBenefits f;
    // Work abroad and fringe benefits have no gated field even at version 5, which is why the gate
    // check above leaves them out.
    EXPECT_TRUE(GatedNames(w, 5).empty());
    EXPECT_TRUE(GatedNames(f, 5).empty());
}

TEST(JobBlocks, GoldenExportAndXmlOfExpensesLumpSumsAndWorkAbroad) {
    TExpenses e;
    TLumpSums l;
    TWorkAbroad w;
    FillExpenses(e);
    FillLumpSums(l);
    FillWorkAbroad(w);
    ExpectGolden(ExportBlock(e) + ExportBlock(l) + ExportBlock(w), "model/jobexpenses.export.txt");
    ExpectGolden(XmlOf(e) + XmlOf(l) + XmlOf(w), "model/jobexpenses.xml");
}

TEST(JobBlocks, GoldenExportAndXmlOfBenefits) {
    TFringeBenefits f;
    FillFringeBenefits(f);
    ExpectGolden(ExportBlock(f), "model/fringebenefits.export.txt");
    ExpectGolden(XmlOf(f), "model/fringebenefits.xml");
}

TEST(JobBlocks, NewBlocks) {
    TExpenses e;
    // Zero amounts are printed, not left out, and the one-column lines keep their trailing blanks.
    // The single empty sub-expense of a new list leaves no trace in this text.
    EXPECT_EQ(ExportBlock(e),
              "EXPENSES DETAILS\r\n"
              "----------------\r\n"
              "\r\n"
              "Use of own car for work                            0.00                 0.00\r\n"
              "Other travel expenses                              0.00                 0.00\r\n"
              "Hotel and meal expenses                            0.00                 0.00\r\n"
              "Phone expenses                                     0.00                 0.00\r\n"
              "Other expenses                                     0.00                 0.00\r\n"
              "Professional fees/subs                             0.00                 0.00\r\n"
              "Fixed deductions for expenses                      0.00        \r\n"
              "Expense allowances                                                0.00        \r\n"
              "\r\n");
    // A new sub-expense's date is the blank date with "/" whatever the
    // separator in force, and it survives a read as it is.
    rtl::FormatSettings().DateSeparator = '-';
    // Has to be created while the separator is "-", since the start date is set at construction;
    // otherwise the test would show nothing about the separator.
    TSubExpense s;
    std::string text = WriteBlock(s);
    TSubExpense back;
    ReadInto(back, text);
    // The setting outlives this test, so it is put back before later cases compare dates with "/".
    // A failed check inside ReadInto does not return from here, so this line is still reached.
    rtl::FormatSettings().DateSeparator = '/';
    EXPECT_EQ(text, "[SubExpense]\r\n0\r\n\r\n  /  /    \r\n0.00\r\n");
    EXPECT_EQ(back.SubExpDate, "  /  /    ");
    // The sub-expense list has no count child; the period list has one.
    EXPECT_EQ(XmlOf(e).find("<SubExpenseList>\r\n\t\t\t<SubExpense>"), XmlOf(e).find("<SubExpenseList>"));
    TWorkAbroad w;
    std::string xml = XmlOf(w);
    EXPECT_NE(xml.find("<DatePeriodList>\r\n\t\t\t<NumberOfDatePeriods>1</NumberOfDatePeriods>\r\n"
                       "\t\t\t<DatePeriod>\r\n\t\t\t\t<DateID>0</DateID>\r\n\t\t\t\t<DateFrom></DateFrom>\r\n"
                       "\t\t\t\t<DateTo></DateTo>\r\n\t\t\t</DatePeriod>"),
              std::string::npos)
        << xml;
    // A new benefits block: all amounts 0.00, no car, the two car benefit lines.
    TFringeBenefits f;
    auto lines = SplitLines(ExportBlock(f));
    // A new list holds one car without a registration. The export passes over it, but the XML
    // counts it, hence the 1 in NumberOfCompanyCars at the end of this test.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CAR DETAILS"), 0);
    EXPECT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[lines.size() - 2], "Car benefit     : 0.00");
    EXPECT_EQ(lines.back(), "Car fuel benefit: 0.00");
    EXPECT_NE(XmlOf(f).find("<NumberOfCompanyCars>1</NumberOfCompanyCars>\r\n\t\t\t<CompanyCar>"), std::string::npos);
}

TEST(JobBlocks, DroppedBenefitsAndTheClosingEmptyLine) {
    TOtherFringeBenefits o;
    o.Vouchers = 2;
    o.MobileTelephones = 150;
    o.MileageAllowance = 80;
    std::string text = WriteBlock(o);
    // Eleven lines: the header, nine amounts, the closing empty line.
    EXPECT_EQ(text, "[Other Fringe Benefit]\r\n0.00\r\n2.00\r\n0.00\r\n0.00\r\n150.00\r\n0.00\r\n0.00\r\n0.00\r\n"
                    "80.00\r\n\r\n");
    TOtherFringeBenefits back;
    ReadInto(back, text);
    // Vouchers is the control: its 2.00 comes back, so the two zeros below are amounts dropped by
    // the read and not a read that failed altogether. Their lines are still consumed, or ReadInto
    // would report leftovers.
    EXPECT_EQ(back.Vouchers, 2);
    EXPECT_EQ(back.MobileTelephones, 0);
    EXPECT_EQ(back.MileageAllowance, 0);
    std::string again = WriteBlock(back);
    EXPECT_EQ(SplitLines(again)[5], "0.00");
    EXPECT_EQ(SplitLines(again)[9], "0.00");
    // Without its closing empty line the rest of the job is read out of step.
    TFringeBenefits f;
    f.JobCarBenefit = 11;
    f.JobCarFuelBenefit = 22;
    std::string whole = WriteBlock(f);
    std::string cut = whole;
    // The match starts at the mileage amount. Skipping 6 characters passes "0.00" and its line
    // end, and the 2 erased are the line end that made up the empty line.
    cut.erase(cut.find("0.00\r\n\r\n11.00") + 6, 2);
    TFringeBenefits damaged;
    TTextReader r(cut);
    damaged.ReadText(r, 8.0);
    // The reader now takes 11.00 for the closing line, so the car benefit receives the 22.00 meant
    // for the fuel benefit, and nothing is left for the latter, which comes out as 0.
    EXPECT_EQ(damaged.JobCarBenefit, 22);
    EXPECT_EQ(damaged.JobCarFuelBenefit, 0);
}

TEST(JobBlocks, CarExportLines) {
    struct Case {
        int fuel, petrol, diesel, none, e1400, e2000, e2001;
        std::vector<std::string> lines;   // the lines after "This is a primary car"
    } cases[] = {
        {0, 1, 1, 1, 1, 1, 1, {""}},
        {1, 0, 0, 0, 1, 0, 1, {"Cylinder capacity - Over 2000cc", ""}},
        {1, 0, 0, 0, 0, 0, 0, {"Cylinder capacity - ", ""}},
        {1, 1, 0, 1, 0, 0, 0, {"I received petrol for private use", "Cylinder capacity - None", ""}},
        {1, 0, 1, 1, 0, 1, 0, {"I received diesel for private use", "Cylinder capacity - 1401cc to 2000cc", ""}},
        {1, 0, 0, 1, 1, 0, 0, {"Cylinder capacity - 1400cc or less", ""}},
    };
    // CarFuel at 0 suppresses the fuel and capacity lines whatever the other flags say. Otherwise
    // the largest engine flag set wins: 1400 with 2001 gives "Over 2000cc", and none with 2000
    // gives "1401cc to 2000cc". With no engine flag at all the capacity line is still written,
    // with nothing after the dash.
    for (const Case& c : cases) {
        TCompanyCar car;
        car.CarRegistration = "R1";
        car.CarFuel = c.fuel;
        car.CarFuelPetrol = c.petrol;
        car.CarFuelDiesel = c.diesel;
        car.CarFuelOther = 1;   // never exported
        car.CarEngineNone = c.none;
        car.CarEngine1400 = c.e1400;
        car.CarEngine2000 = c.e2000;
        car.CarEngine2001 = c.e2001;
        auto lines = SplitLines(ExportBlock(car));
        auto at = std::find(lines.begin(), lines.end(), "This is a primary car");
        // Has to stop the test on failure, as the next line steps one past this position.
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(std::vector<std::string>(at + 1, lines.end()), c.lines) << c.fuel << c.none << c.e1400;
    }
}

TEST(JobBlocks, DatePivotsAndPeriods) {
    // Sub-expense dates expand with pivot 20, car dates with pivot 1.
    struct Case {
        const char* stored;
        const char* subExpense;
        const char* car;
    } cases[] = {
        {"01/05/19", "01/05/2019", "01/05/1919"},
        {"01/05/01", "01/05/2001", "01/05/1901"},
        {"01/05/00", "01/05/2000", "01/05/2000"},
        {"01/05/99", "01/05/1999", "01/05/1999"},
        {"01/05/2001", "01/05/2001", "01/05/2001"},
        {"", "  /  /    ", "  /  /    "},
    };
    // A two-digit year below the pivot goes to the 2000s, any other to the 1900s. So 19 gives 2019
    // with pivot 20 but 1919 with pivot 1, and 01 is not below 1 and becomes 1901 for a car; 00 is
    // below both. Each case makes a full write and read, because the expansion shows only after
    // reading.
    for (const Case& c : cases) {
        TSubExpense s;
        s.SubExpDate = c.stored;
        TSubExpense sb;
        ReadInto(sb, WriteBlock(s));
        EXPECT_EQ(sb.SubExpDate, c.subExpense) << c.stored;
        TCompanyCar car;
        car.CarFirst = car.CarLast = c.stored;
        TCompanyCar cb;
        ReadInto(cb, WriteBlock(car));
        EXPECT_EQ(cb.CarFirst, c.car) << c.stored;
        EXPECT_EQ(cb.CarLast, c.car) << c.stored;
        // Period dates are kept exactly as entered.
        TDatePeriod p;
        p.DateFrom = p.DateTo = c.stored;
        TDatePeriod pb;
        ReadInto(pb, WriteBlock(p));
        EXPECT_EQ(pb.DateFrom, c.stored);
        EXPECT_EQ(pb.DateTo, c.stored);
    }
    // A period without a start date stays in the file but not in the export;
    // a whole period exports as one line of 22 characters.
    TWorkAbroad w;
    w.DatePeriodList[0]->DateTo = "31/12/2001";
    TDatePeriod* p = w.DatePeriodList.AddNew();
    p->DateFrom = "01/05/2001";
    p->DateTo = "30/06/2001";
    auto lines = SplitLines(ExportBlock(w));
    EXPECT_EQ(lines.back(), "01/05/2001  30/06/2001");
    // The dashes stand directly above the whole period, which shows that the one without a start
    // date leaves not even an empty line.
    EXPECT_EQ(lines[lines.size() - 2], "----------  ----------");
    TWorkAbroad back;
    ReadInto(back, WriteBlock(w));
    // Both periods come back from the file, so leaving one out of the export loses no data.
    EXPECT_EQ(back.DatePeriodList.Count(), 2);
    EXPECT_EQ(back.DatePeriodList[0]->DateTo, "31/12/2001");
}
