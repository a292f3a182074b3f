// The married couple's allowance: the amount for the elder spouse's age,
// its taper with income down to the minimum, the year of marriage counted
// in tax months, the sharing between husband and wife, and the amounts
// given at the restricted rate. 2001-02 rates: 65 to 74 "C19" 5,365, 75 and
// over "C20" 5,435, minimum "C18" 2,070, income limit "C22" 17,600, personal
// allowance 65 to 74 "C14" 5,990, basic "C13" 4,535.
#include <gtest/gtest.h>

#include "IncomeChain.h"
#include "rtl/SysUtils.h"

using chain::TChain;

namespace {

// A married man of 65 to 74 (born 1932), his wife born 1936, married
// throughout the year, with a state pension as his only income; or the
// wife's return of the same couple.
void MarriedPensioner(TChain& c, double pension, bool male = true) {
    c.B.Person(male ? "01/06/1932" : "01/01/1936", male);
    TPersonalDetails& p = c.Doc.PersonalDetails;
    p.SpouseDateOfBirth = male ? "01/01/1936" : "01/06/1932";
    p.StartOfYearStatus = 1;
    p.EndOfYearStatus = 1;
    c.Doc.Income.Pension.StatePension = pension;
    c.Recompute();
}

void Elect(TChain& c, int allToYou, int allToSpouse, int divideEqually) {
    TMarriedAll& m = c.Doc.Allowances.MarriedCouplesAllowance;
    m.None = allToYou || allToSpouse || divideEqually ? 0 : 1;
    m.AllToYou = allToYou;
    m.AllToSpouse = allToSpouse;
    m.DivideEqually = divideEqually;
    c.Recompute();
}

}  // namespace

TEST(MarriedCouplesAllowance, TapersWithIncomeAfterThePersonalAllowanceDownToTheMinimum) {
    struct Case {
        double Income;
        double PersonalAllowance, ReductionLeft, Allowance;
    };
    const Case cases[] = {
        {15000, 5990, 0, 5365},
        {17600, 5990, 0, 5365},   // at the limit: nothing lost
        // 2,400 over: half (1,200) comes off the personal allowance alone.
        {20000, 4790, 0, 5365},
        // 4,400 over, half 2,200: the personal allowance loses 1,455 down to
        // 4,535, and the 745 left comes off the married couple's allowance.
        {22000, 4535, 745, 4620},
        // 12,400 over, half 6,200: 4,745 left would take it to 620, below the
        // minimum, so the minimum stands.
        {30000, 4535, 4745, 2070},
    };
    TChain c;
    MarriedPensioner(c, 0);
    Elect(c, 1, 0, 0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Income);
        c.Doc.Income.Pension.StatePension = k.Income;
        c.Recompute();
        EXPECT_DOUBLE_EQ(c.E.TMarried.FullAllowanceForAge(), 5365);
        EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), k.PersonalAllowance);
        EXPECT_DOUBLE_EQ(c.E.TMarried.ReductionLeft(), k.ReductionLeft);
        EXPECT_DOUBLE_EQ(c.E.TMarried.MarriedCouplesAllowance(), k.Allowance);
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), k.Allowance);
        EXPECT_NEAR(c.E.TTOTTAX.RestrictedRateReduction(), k.Allowance * 0.10, 1e-9);
    }
}

// The income over the limit is worked from the decimal income, as the
// personal allowance's is: 4,400.01 over leaves 745.005 of the reduction, a
// true half penny, which binary subtraction (4,400.0099999999984) misses.
TEST(MarriedCouplesAllowance, ReductionLeftIsWorkedFromTheExactIncomeOverTheLimit) {
    TChain c;
    MarriedPensioner(c, 22000.01);
    Elect(c, 1, 0, 0);
    EXPECT_EQ(c.E.TMarried.IncomeOverLimit(), c.E.TPersonal.IncomeOverLimit());
    EXPECT_EQ(c.E.TMarried.IncomeOverLimit(), 4400.01);
    EXPECT_EQ(c.E.TMarried.ReductionLeft(), 745.005);
    EXPECT_EQ(rtl::FloatToFixed(c.E.TMarried.ReductionLeft(), 2), "745.01");
    EXPECT_EQ(c.E.TMarried.ReducedAllowance(), 4619.995);
}

TEST(MarriedCouplesAllowance, AgeOfTheElderSpouseAndQualification) {
    struct Case {
        const char* Own;
        const char* Spouse;
        const char* PreviousWife;
        double Full;
        bool Qualifies;
    };
    const Case cases[] = {
        {"01/06/1932", "01/01/1936", "", 5365, true},    // 65 to 74
        {"01/06/1926", "01/01/1936", "", 5435, true},    // 75 and over
        {"06/04/1927", "01/01/1936", "", 5365, true},    // born on "F15"
        {"05/04/1935", "01/01/1950", "", 5365, true},    // born on "C21": still qualifies
        {"06/04/1935", "01/01/1950", "", 5365, false},   // a day later: none
        {"01/01/1950", "01/01/1952", "", 2070, false},   // both young
        // A previous wife born earlier than the present one stands in for her.
        {"01/01/1940", "01/01/1950", "01/03/1926", 5435, true},
        // An invalid date counts as 0, the oldest age.
        {"01/01/1950", "", "", 5435, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Own << " " << k.Spouse << " " << k.PreviousWife);
        TChain c;
        MarriedPensioner(c, 10000);
        c.Doc.PersonalDetails.DateOfBirth = k.Own;
        c.Doc.PersonalDetails.SpouseDateOfBirth = k.Spouse;
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfBirthOfPreviousWife = k.PreviousWife;
        Elect(c, 1, 0, 0);
        EXPECT_DOUBLE_EQ(c.E.TMarried.FullAllowanceForAge(), k.Full);
        EXPECT_EQ(c.E.TRRALLOWS.QualifiesForMCA(), k.Qualifies);
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), k.Qualifies ? k.Full : 0);
    }
}

TEST(MarriedCouplesAllowance, YearOfMarriageCountsTaxMonthsFromTheSixth) {
    // Not married at the start; the allowance for the tax months from the
    // month of the day five days before the wedding, in twelfths of 5,365
    // rounded up to the pound; the minimum likewise in twelfths of 2,070.
    struct Case {
        const char* Married;
        int Months;
        double Allowance, Minimum;
    };
    const Case cases[] = {
        {"06/04/2001", 12, 5365, 2070},
        {"05/05/2001", 12, 5365, 2070},   // 30 April: still the first tax month
        {"06/05/2001", 11, 4918, 1898},   // 4,917.92 and 1,897.50 rounded up
        {"20/09/2001", 7, 3130, 1208},    // 3,129.58 and 1,207.50
        {"06/01/2002", 3, 1342, 518},     // 1,341.25 and 517.50
        {"05/04/2002", 1, 448, 173},      // the last day of the year
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Married);
        TChain c;
        MarriedPensioner(c, 10000);
        c.Doc.PersonalDetails.StartOfYearStatus = 0;
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriage = k.Married;
        Elect(c, 1, 0, 0);
        EXPECT_TRUE(c.E.TMarried.MarriedInYear());
        EXPECT_TRUE(c.E.TRRALLOWS.MarriedDuringYear());
        EXPECT_EQ(c.E.TMarried.MonthsMarried(), k.Months);
        EXPECT_DOUBLE_EQ(c.E.TMarried.MarriedCouplesAllowance(), k.Allowance);
        EXPECT_DOUBLE_EQ(c.E.TMarried.MinimumMarriedCouplesAllowance(), k.Minimum);
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), k.Allowance);
    }
}

TEST(MarriedCouplesAllowance, MarriageOutsideTheYearGivesTheWholeYear) {
    // Married 5 April 2001 (the day before the year) and June 1990: not in
    // the year, so twelve months, and the wife's minimum is the whole 2,070.
    for (const char* married : {"05/04/2001", "15/06/1990"}) {
        SCOPED_TRACE(married);
        TChain c;
        MarriedPensioner(c, 10000);
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriage = married;
        Elect(c, 0, 1, 0);
        EXPECT_FALSE(c.E.TMarried.MarriedInYear());
        EXPECT_EQ(c.E.TMarried.MonthsMarried(), 12);
        EXPECT_DOUBLE_EQ(c.E.TMarried.MarriedCouplesAllowance(), 5365);
        // All of the minimum to the wife: 5,365 - 2,070.
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), 3295);
    }
}

TEST(MarriedCouplesAllowance, RoundUpToPoundIgnoresBinaryCrumbs) {
    using rtl::TExact;
    EXPECT_DOUBLE_EQ(engine::RoundUpToPound(TExact(1234.25)), 1235);
    EXPECT_DOUBLE_EQ(engine::RoundUpToPound(TExact(1234)), 1234);
    EXPECT_DOUBLE_EQ(engine::RoundUpToPound(TExact(1234.01)), 1235);
    // 2,036.40 x 10 / 12 is 1,697 exactly (binary makes it a hair above), and
    // a true hair above it is a fraction.
    EXPECT_DOUBLE_EQ(engine::RoundUpToPound(TExact(2036.4) / TExact(12) * TExact(10)), 1697);
    EXPECT_DOUBLE_EQ(engine::RoundUpToPound(TExact(1697) + TExact::Fraction(1, 1000000000)), 1698);
}

TEST(MarriedCouplesAllowance, SharesOfHusbandAndWifeUnderEachElection) {
    // Married 20 September 2001: 7 months, allowance 3,130, the minimum for
    // the months 7/12 x 2,070 = 1,207.50 (1,208 when given whole to the wife).
    struct Case {
        bool Male;
        int AllToYou, AllToSpouse, DivideEqually;
        double Share;
    };
    const Case cases[] = {
        {true, 1, 0, 0, 3130},
        {true, 0, 1, 0, 1922},    // 3,130 less the wife's 1,208
        {true, 0, 0, 1, 2526},    // 3,130 less the wife's 604
        {true, 0, 0, 0, 0},       // no election: nothing
        {false, 1, 0, 0, 1208},   // the wife elects all of the minimum
        {false, 0, 0, 1, 604},    // Round(603.75)
        {false, 0, 1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Male << k.AllToYou << k.AllToSpouse << k.DivideEqually);
        TChain c;
        MarriedPensioner(c, 10000, k.Male);
        c.Doc.PersonalDetails.StartOfYearStatus = 0;
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriage = "20/09/2001";
        Elect(c, k.AllToYou, k.AllToSpouse, k.DivideEqually);
        EXPECT_DOUBLE_EQ(c.E.TRRALLOWS.MarriedCouplesAllowance(), k.Share);
        EXPECT_DOUBLE_EQ(k.Male ? c.E.TMarrAll.HusbandShare() : c.E.TMarrAll.WifeShare(), k.Share);
    }
}

// Married in each month of the year: under either election the husband's
// and the wife's shares add to the allowance for the months, and the wife's
// half of the minimum rounds a half pound up. Married 20 June 2001 (10
// months): allowance 4,471 (4,470.83 up), minimum 1,725, half of it 862.50
// (863), the husband's 4,471 - 863 = 3,608; married 20 December 2001 (4
// months): 1,789, minimum 690, halves 345 and 1,444; married 20 August
// 2001 (8 months): minimum 1,380, halves 690 and 2,887 of 3,577.
TEST(MarriedCouplesAllowance, TheSharesOfHusbandAndWifeAddToTheAllowance) {
    auto share = [](const std::string& Married, bool Male, int AllToYou, int AllToSpouse, int Divide) {
        TChain c;
        MarriedPensioner(c, 10000, Male);
        c.Doc.PersonalDetails.StartOfYearStatus = 0;
        c.Doc.Allowances.MarriedCouplesAllowance.DateOfMarriage = Married;
        Elect(c, AllToYou, AllToSpouse, Divide);
        return std::make_pair(c.E.TRRALLOWS.MarriedCouplesAllowance(), c.E.TMarried.MarriedCouplesAllowance());
    };
    const char* months[] = {"20/04/2001", "20/05/2001", "20/06/2001", "20/07/2001", "20/08/2001", "20/09/2001",
                            "20/10/2001", "20/11/2001", "20/12/2001", "20/01/2002", "20/02/2002", "20/03/2002"};
    for (const char* married : months) {
        SCOPED_TRACE(married);
        // All of the minimum to the wife; divided equally.
        const auto [husbandAll, full] = share(married, true, 0, 1, 0);
        EXPECT_EQ(husbandAll + share(married, false, 1, 0, 0).first, full);
        const double husbandHalf = share(married, true, 0, 0, 1).first;
        EXPECT_EQ(husbandHalf + share(married, false, 0, 0, 1).first, full);
    }
    struct TByHand {
        const char* Married;
        double Full, WifeHalf, HusbandHalf;
    } byHand[] = {
        {"20/06/2001", 4471, 863, 3608},
        {"20/12/2001", 1789, 345, 1444},
        {"20/08/2001", 3577, 690, 2887},
    };
    for (const TByHand& b : byHand) {
        SCOPED_TRACE(b.Married);
        EXPECT_EQ(share(b.Married, true, 0, 0, 1), std::make_pair(b.HusbandHalf, b.Full));
        EXPECT_EQ(share(b.Married, false, 0, 0, 1).first, b.WifeHalf);
    }
}

TEST(RestrictedRateAllowances, SurplusesMaintenanceAndTheNonResident) {
    TChain c;
    MarriedPensioner(c, 10000);
    Elect(c, 1, 0, 0);
    c.Doc.Allowances.MarriedCouplesAllowance.AmountOfSurplus = 300;
    c.Doc.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave = 400;
    c.Doc.Outgoings.OtherOutgoings.QualifyingMaintenancePayments = 3000;   // relieved up to 2,070
    c.Recompute();
    const engine::TRRALLOWS& r = c.E.TRRALLOWS;
    EXPECT_DOUBLE_EQ(r.MaintenanceRelief(), 2070);
    EXPECT_DOUBLE_EQ(r.MCAWithSurplus(), 5665);
    EXPECT_DOUBLE_EQ(r.TotalAtRestrictedRate(), 5665 + 400 + 2070);
    EXPECT_DOUBLE_EQ(r.AllowancesTotal(), 5365 + 300 + 5665 + 400);
    EXPECT_NEAR(c.E.TTOTTAX.RestrictedRateReduction(), 813.50, 1e-9);

    // A non-resident claiming none of the UK allowances keeps only the
    // credit's surplus and the maintenance relief.
    TNonResidence& n = c.Doc.PersonalDetails.NonResidence;
    n.ClaimingNonRes = 1;
    c.Recompute();
    EXPECT_TRUE(r.NonResidentWithoutAllowances());
    EXPECT_DOUBLE_EQ(r.MCAWithSurplus(), 0);
    EXPECT_DOUBLE_EQ(r.TotalAtRestrictedRate(), 400 + 2070);
    EXPECT_DOUBLE_EQ(r.AllowancesTotal(), 5365 + 300 + 400);
    n.ClaimingUKAllowancesOther = 1;
    c.Recompute();
    EXPECT_DOUBLE_EQ(r.TotalAtRestrictedRate(), 5665 + 400 + 2070);
    EXPECT_DOUBLE_EQ(r.AllowancesTotal(), 5365 + 300 + 5665 + 400);

    // The cached total holds until the next reset.
    c.Doc.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave = 0;
    EXPECT_DOUBLE_EQ(r.AllowancesTotal(), 5365 + 300 + 5665 + 400);
    c.Recompute();
    EXPECT_DOUBLE_EQ(r.AllowancesTotal(), 5365 + 300 + 5665);
}

TEST(MarriedCouplesAllowance, PensionerCoupleThroughToTheBalanceAndPaymentsOnAccount) {
    // State pension 15,000, nothing deducted: 15,000 - 5,990 = 9,010
    // taxable, 188 + 7,130 x 22% = 1,756.60; the allowance of 5,365 takes
    // 536.50 off at 10%. All of it is due, so payments on account of half.
    TChain c;
    MarriedPensioner(c, 15000);
    Elect(c, 1, 0, 0);
    EXPECT_NEAR(c.E.TTOTTAX.TaxOnTaxableIncome(), 1756.60, 1e-6);
    EXPECT_NEAR(c.E.TTOTTAX.TaxAfterReductions(), 1220.10, 1e-6);
    EXPECT_NEAR(c.E.TSUM.BalancingPayment(), 1220.10, 1e-6);
    EXPECT_NEAR(c.E.TPAY.FirstPaymentOnAccount(), 610.05, 1e-6);
    EXPECT_NEAR(c.E.TPAY.BalancingAndFirstPayment(), 1830.15, 1e-6);
}
