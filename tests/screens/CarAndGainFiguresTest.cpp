// The car and fuel benefit of one car, and the indexation allowance of a
// capital gain, against hand-worked figures under the 2001-02 rules.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "model/CapitalGains.h"
#include "model/FringeBenefits.h"
#include "rtl/IniFiles.h"
#include "screens/calculators/CarBenefit.h"
#include "screens/calculators/GainIndexation.h"

namespace {

TCarRates Rates2001() {
    TCarRates r;
    r.YearStart = rtl::EncodeDate(2001, 4, 6);
    r.YearEnd = rtl::EncodeDate(2002, 4, 5);
    r.MaxPrice = 80000;
    r.LowMileage = 2500;
    r.HighMileage = 18000;
    r.AgeDiscount = 0.25;
    r.Petrol[0] = 1930, r.Petrol[1] = 2460, r.Petrol[2] = 3620;
    r.Diesel[0] = 2460, r.Diesel[1] = 2460, r.Diesel[2] = 3620;
    return r;
}

struct TCarCase {
    const char* Name;
    double Price, Mileage, UserPays;
    const char* First;
    const char* Last;
    int DaysOff, Secondary, Old;
    double Available, Rate, CarBenefit;
};

// 6/4/2001 to 5/4/2002 is 365 days: a whole year is a fraction of exactly 1.
const TCarCase kCars[] = {
    {"whole year, middling mileage", 20000, 10000, 0, "", "", 0, 0, 0, 1, 0.25, 5000},
    {"price capped", 100000, 10000, 0, "", "", 0, 0, 0, 1, 0.25, 20000},
    {"mileage at the lower limit", 20000, 2500, 0, "", "", 0, 0, 0, 1, 0.25, 5000},
    {"mileage below the lower limit", 20000, 2499, 0, "", "", 0, 0, 0, 1, 0.35, 7000},
    {"mileage at the upper limit", 20000, 18000, 0, "", "", 0, 0, 0, 1, 0.25, 5000},
    {"one mile over the upper limit", 20000, 18001, 0, "", "", 0, 0, 0, 1, 0.15, 3000},
    {"secondary car, high mileage", 20000, 30000, 0, "", "", 0, 1, 0, 1, 0.25, 5000},
    {"secondary car, middling mileage", 20000, 10000, 0, "", "", 0, 1, 0, 1, 0.35, 7000},
    {"old car", 20000, 10000, 0, "", "", 0, 0, 1, 1, 0.25, 3750},
    {"user pays more than the value", 20000, 10000, 6000, "", "", 0, 0, 0, 1, 0.25, 0},
    {"user pays part", 20000, 10000, 1000, "", "", 0, 0, 0, 1, 0.25, 4000},
    // Half a year (182.5 days is not possible: 6/4 to 4/10 is 182 days)
    // with 3,000 miles scales to about 6,016 a year: the middle rate.
    {"half a year", 20000, 3000, 0, "", "04/10/2001", 0, 0, 0, 182 / 365.0, 0.25, 5000 * 182 / 365.0},
    {"invalid dates count as not given", 20000, 10000, 0, "31/02/2001", "xx", 0, 0, 0, 1, 0.25, 5000},
    {"never available", 20000, 3000, 0, "", "", 365, 0, 0, 0, 0.35, 0},
    {"more days off than the year", 20000, 3000, 0, "", "", 400, 0, 0, 0, 0.35, 0},
    {"available from before the year", 20000, 10000, 0, "01/01/2001", "", 0, 0, 0, 1, 0.25, 5000},
};

TEST(CarBenefit, TableOfCars) {
    for (const TCarCase& c : kCars) {
        SCOPED_TRACE(c.Name);
        TCompanyCar car;
        car.CarListPrice = c.Price;
        car.CarBusinessMileage = c.Mileage;
        car.CarUserAmount = c.UserPays;
        car.CarFirst = c.First;
        car.CarLast = c.Last;
        car.CarDays = c.DaysOff;
        car.CarSecondary = c.Secondary;
        car.CarAge = c.Old;
        car.CarFuel = car.CarFuelPetrol = car.CarEngine2000 = 1;
        const TCarBenefit b = CarBenefitOf(car, Rates2001());
        EXPECT_DOUBLE_EQ(b.Available, c.Available);
        EXPECT_DOUBLE_EQ(b.ChargeRate, c.Rate);
        EXPECT_NEAR(b.CarBenefit, c.CarBenefit, 1e-9);
        EXPECT_NEAR(b.FuelBenefit, 2460 * c.Available, 1e-9);
        EXPECT_GE(b.FuelBenefit, 0);
        if (c.Available == 0) {
            EXPECT_EQ(b.AnnualMileage, 0);
        }
    }
}

// The benefit is worked exactly: 35% of a price of 20,000.10 is 7,000.035,
// which the file keeps and the pages show as 7,000.04; worked in binary it is
// 7,000.034999.., a figure below the half.
TEST(CarBenefit, AHalfPennyOfTheChargeIsAHalf) {
    TCompanyCar car;
    car.CarListPrice = 20000.10;
    car.CarBusinessMileage = 1000;
    const TCarBenefit b = CarBenefitOf(car, Rates2001());
    EXPECT_EQ(b.ChargeRate, 0.35);
    EXPECT_EQ(b.CarBenefit, 7000.035);
    EXPECT_EQ(rtl::FloatToFixed(b.CarBenefit), "7000.04");
}

TEST(CarBenefit, FuelScaleByFuelAndEngine) {
    struct {
        int Petrol, Diesel, Other, E1400, E2000, E2001, ENone;
        double Scale;
    } cases[] = {
        {1, 0, 0, 1, 0, 0, 0, 1930}, {1, 0, 0, 0, 1, 0, 0, 2460}, {1, 0, 0, 0, 0, 1, 0, 3620},
        {1, 0, 0, 0, 0, 0, 1, 3620}, {0, 1, 0, 1, 0, 0, 0, 2460}, {0, 1, 0, 0, 0, 0, 1, 3620},
        {0, 0, 1, 1, 0, 0, 0, 3620},   // other fuel: the top petrol scale whatever the engine
        {0, 0, 1, 0, 0, 0, 0, 3620}, {1, 0, 0, 0, 0, 0, 0, 0},  // petrol with no engine band
        {0, 0, 0, 1, 0, 0, 0, 0},     // no fuel type
    };
    for (const auto& c : cases) {
        TCompanyCar car;
        car.CarFuelPetrol = c.Petrol, car.CarFuelDiesel = c.Diesel, car.CarFuelOther = c.Other;
        car.CarEngine1400 = c.E1400, car.CarEngine2000 = c.E2000, car.CarEngine2001 = c.E2001;
        car.CarEngineNone = c.ENone;
        EXPECT_EQ(CarBenefitOf(car, Rates2001()).FuelScale, c.Scale)
            << c.Petrol << c.Diesel << c.Other << " " << c.E1400 << c.E2000 << c.E2001 << c.ENone;
    }
}

// A small RPI table: March 1982 100, June 1990 126.7, March 1997 155.4,
// April 1998 162.6.
TIndexation SmallTable() {
    TIndexation ix;
    ix.IndexFrom = rtl::EncodeDate(1982, 3, 31);
    auto set = [&](int y, int m, double v) { ix.Table.Value[m - 1][y - kFirstRPIYear] = v; };
    set(1982, 3, 100), set(1990, 6, 126.7), set(1997, 3, 155.4), set(1998, 4, 162.6);
    set(1995, 1, 112.349), set(1996, 1, 112.351);   // factors of 0.12349 and 0.12351 from March 1982
    set(1998, 1, 200);
    return ix;
}

TEST(Indexation, FactorsFromTheRightMonths) {
    const TIndexation ix = SmallTable();
    struct {
        const char* Acquired;
        const char* Disposed;
        double Factor;
    } cases[] = {
        {"01/07/1975", "15/06/2001", 0.626},   // 1975: from March 1982; 2001: frozen at April 1998
        {"", "15/06/2001", 0.626},             // no acquisition date counts as before
        {"15/06/1990", "20/03/1997", 0.227},   // (155.4 - 126.7) / 126.7 = 0.2265...
        {"10/01/1982", "01/01/1995", 0.123},   // 0.12349
        {"10/01/1982", "01/01/1996", 0.124},   // 0.12351
        {"15/06/1990", "01/02/1985", 0},       // a month the table lacks: disposal RPI 0, no factor
        {"01/02/1985", "20/03/1997", 0},       // base RPI 0: no factor
        {"20/03/1997", "15/06/1990", 0},       // a fall in prices gives no negative factor
        {"01/01/1998", "01/04/1998", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ix.Factor(c.Acquired, c.Disposed), c.Factor) << c.Acquired << " " << c.Disposed;
}

TEST(Indexation, ChargeableGain) {
    TIndexation ix;
    ix.IndexFrom = rtl::EncodeDate(1982, 3, 31);
    ix.Table.Value[2][0] = 100;                 // March 1982
    ix.Table.Value[3][16] = 150;                // April 1998: factor 0.5
    struct {
        double Proceeds, Cost, Expense;
        const char* ExpenseDate;
        double Gain;
    } cases[] = {
        {10000, 8000, 0, "", 0},              // indexation 4,000 > gain 2,000: nil, never a loss
        {5000, 8000, 0, "", -3000},           // a loss is not indexed
        {20000, 8000, 0, "", 8000},           // 12,000 - 4,000
        {20000, 8000, 1000, "01/06/1999", 6500},   // 11,000 - 4,000 - 500
        {9000, 8000, 1000, "01/06/1999", 0},  // no gain at all
        {0, 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        TCGTAsset a;
        a.DisposalProceeds = c.Proceeds;
        a.InitialValue = c.Cost;
        a.DateOfAcquisition = "01/01/1980";
        a.DateOfDisposal = "01/06/2001";
        a.CGTAllowableExpenseList.AddNew()->Amount = c.Expense;
        a.CGTAllowableExpenseList.Items(0)->DateIncurred = c.ExpenseDate;
        EXPECT_DOUBLE_EQ(ix.ChargeableGain(a), c.Gain) << c.Proceeds << " " << c.Cost << " " << c.Expense;
    }
}

// The gain is worked exactly: indexation of 0.9 on a cost of 21,462.35 is
// 19,316.115, so 50,000 of proceeds leave 9,221.535, shown 9,221.54.
TEST(Indexation, AHalfPennyOfTheAllowanceIsAHalf) {
    TIndexation ix;
    ix.IndexFrom = rtl::EncodeDate(1982, 3, 31);
    ix.Table.Value[2][0] = 100;    // March 1982
    ix.Table.Value[3][16] = 190;   // April 1998: factor 0.9
    TCGTAsset a;
    a.DisposalProceeds = 50000;
    a.InitialValue = 21462.35;
    a.DateOfAcquisition = "01/01/1980";
    a.DateOfDisposal = "01/06/2001";
    EXPECT_EQ(ix.Factor(a.DateOfAcquisition, a.DateOfDisposal), 0.9);
    EXPECT_EQ(ix.ChargeableGain(a), 9221.535);
    EXPECT_EQ(rtl::FloatToFixed(ix.ChargeableGain(a)), "9221.54");
}

TEST(Indexation, InstalledTableEqualsTheReferenceFile) {
    const rtl::TIniFile ini(BM_DATA_DIR "/BM2002.INI", false);
    const TRPITable table = LoadRPITable(ini);
    std::ifstream csv(BM_DATA_DIR "/../tools/rpi-1982-1998.csv");
    ASSERT_TRUE(csv.good());
    std::string line;
    int months = 0;
    while (std::getline(csv, line)) {
        int y = 0, m = 0;
        double v = 0;
        if (std::sscanf(line.c_str(), "%d,%d,%lf", &y, &m, &v) != 3) continue;
        EXPECT_EQ(table.At(y, m), v) << y << "-" << m;
        ++months;
    }
    EXPECT_EQ(months, 194);   // March 1982 to April 1998
    EXPECT_EQ(table.At(1982, 2), 0);
    EXPECT_EQ(table.At(1998, 5), 0);
}

// The table loads all or nothing: a month from March 1982 to April 1998
// left out (a file cut short) or not a number is named by section and key,
// where it would otherwise index from 0 and charge the whole gain.
TEST(Indexation, AMonthMissingOrNotANumberIsNamed) {
    const std::string installed = [] {
        std::ifstream in(BM_DATA_DIR "/BM2002.INI", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    const size_t june1990 = installed.find("Jun=", installed.find("[RPI - 1990]"));
    ASSERT_NE(june1990, std::string::npos);
    std::string damaged = installed;
    damaged.replace(damaged.find("Feb=", installed.find("[RPI - 1993]")), 4, "Feb=12O.");
    struct Case {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
    };
    const Case cases[] = {
        {"cut inside 1990", installed.substr(0, june1990), "[RPI - 1990]", "\"Jun\""},
        {"a letter in a value", damaged, "[RPI - 1993]", "\"Feb\""},
        {"no table at all", "[Variables]\n", "[RPI - 1982]", "\"Mar\""},
        {"an empty value", "[RPI - 1982]\nMar=\n", "[RPI - 1982]", "\"Mar\""},
    };
    for (const Case& c : cases) {
        try {
            LoadRPITable(rtl::TIniFile::FromText(c.text));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ERPIError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.section), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.key), std::string::npos) << c.what << ": " << m;
        }
    }

    // The whole table: bought 01/06/1990 for 10,000, sold 15/01/2002 for
    // 20,000; the factor from June 1990 (126.7) to April 1998 (162.6) is
    // 0.283, so 2,830 of the 10,000 is indexation.
    TIndexation ix;
    ix.Table = LoadRPITable(rtl::TIniFile::FromText(installed));
    ix.IndexFrom = rtl::EncodeDate(1982, 3, 31);
    TCGTAsset a;
    a.DateOfAcquisition = "01/06/1990";
    a.DateOfDisposal = "15/01/2002";
    a.InitialValue = 10000;
    a.DisposalProceeds = 20000;
    EXPECT_NEAR(ix.ChargeableGain(a), 7170.00, 0.005);
}

}  // namespace
