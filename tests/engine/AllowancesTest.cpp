// The personal allowance by age, its taper with the income of the age test,
// and the allowances given as deductions, through the chain of a return.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

namespace {

// The income of the age test, without any income page: the non-residence
// amount is added to it (TTOTINC.AgeIncomeAdditions).
void SetAgeTestIncome(TChain& c, double income) {
    c.Doc.PersonalDetails.NonResidence.AmountOfIncome = income;
    c.Recompute();
}

}  // namespace

TEST(PersonalAllowance, AgeBandsByDateOfBirth) {
    // 2001-02: under 65 born after 05/04/1937; 65 to 74 born on or after
    // 06/04/1927; an unreadable date counts as the oldest.
    struct Case {
        const char* Born;
        double Allowance;
    };
    const Case cases[] = {
        {"15/08/1960", 4535}, {"06/04/1937", 4535}, {"05/04/1937", 5990}, {"01/01/1930", 5990},
        {"06/04/1927", 5990}, {"05/04/1927", 6260}, {"12/03/1915", 6260}, {"", 6260},
        {"31/02/1950", 6260},
    };
    TChain c;
    for (const Case& k : cases) {
        c.Doc.PersonalDetails.DateOfBirth = k.Born;
        c.Recompute();
        EXPECT_DOUBLE_EQ(c.E.TPersonal.AllowanceForAge(), k.Allowance) << k.Born;
        EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), k.Allowance) << k.Born;
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.AgeAddition(), k.Allowance - 4535) << k.Born;
        EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalAllowances(), k.Allowance) << k.Born;
    }
}

TEST(PersonalAllowance, AgeAdditionTapersWithIncomeAboveTheLimit) {
    // Half of the income above 17,600 comes off the allowance for the age,
    // down to 4,535 and no further.
    struct Case {
        const char* Born;
        double Income, Allowance;
    };
    const Case cases[] = {
        {"01/06/1932", 17600, 5990},   // at the limit: nothing lost
        {"01/06/1932", 17601, 5989.5},
        {"01/06/1932", 20000, 4790},   // 5,990 - 2,400 / 2
        {"01/06/1932", 20510, 4535},   // the whole 1,455 of the addition gone
        {"01/06/1932", 30000, 4535},
        {"01/06/1920", 17600, 6260},
        {"01/06/1920", 20000, 5060},   // 6,260 - 1,200
        {"01/06/1920", 21050, 4535},   // the whole 1,725 gone
        {"01/06/1920", 40000, 4535},
        {"01/06/1960", 60000, 4535},   // under 65: no addition to lose
    };
    TChain c;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Born << " " << k.Income);
        c.Doc.PersonalDetails.DateOfBirth = k.Born;
        SetAgeTestIncome(c, k.Income);
        EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), k.Income);
        EXPECT_DOUBLE_EQ(c.E.TPersonal.IncomeOverLimit(), std::max(k.Income - 17600, 0.0));
        EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), k.Allowance);
        EXPECT_DOUBLE_EQ(c.E.TPersonal.AgeAllowanceLost(), c.E.TPersonal.AllowanceForAge() - k.Allowance);
        // The allowance is what the set-off sets against the income.
        EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalDeductions(), k.Allowance);
    }
    // The reduction not absorbed by the personal allowance stays visible
    // for the married couple's allowance.
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1932";
    SetAgeTestIncome(c, 24000);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.HalfIncomeOverLimit(), 3200);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.ReducedAllowance(), 2790);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.AgeAllowanceLost(), 1455);
}

TEST(PersonalAllowance, NonResidentWithoutAllowancesGetsNone) {
    struct Case {
        int NonRes, UK, Other;
        bool Without;
    };
    const Case cases[] = {
        {0, 0, 0, false}, {1, 0, 0, true}, {1, 1, 0, false}, {1, 0, 1, false}, {2, 0, 0, false},
    };
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1930";   // 65 to 74
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.NonRes << k.UK << k.Other);
        TNonResidence& n = c.Doc.PersonalDetails.NonResidence;
        n.ClaimingNonRes = k.NonRes;
        n.ClaimingUKAllowances = k.UK;
        n.ClaimingUKAllowancesOther = k.Other;
        c.Recompute();
        EXPECT_EQ(c.E.TALLOWS.NonResidentWithoutAllowances(), k.Without);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.BasicPersonalAllowance(), k.Without ? 0 : 4535);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.AgeAddition(), k.Without ? 0 : 1455);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.TotalAllowances(), k.Without ? 0 : 5990);
        EXPECT_DOUBLE_EQ(c.E.TALLOWS.BlindAllowancesTotal(), 0);
        EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalDeductionsAndAllowances(), k.Without ? 0 : 5990);
        // The personal allowance itself is still worked out.
        EXPECT_DOUBLE_EQ(c.E.TPersonal.PersonalAllowance(), 5990);
    }
}

TEST(TotalIncome, AgeTestIncomeAddsTheNonResidenceAmounts) {
    TChain c;
    c.Doc.PersonalDetails.NonResidence.IncomeForWhichReliefClaimed = 1200;
    c.Doc.PersonalDetails.NonResidence.AmountOfIncome = 300.50;
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.AgeIncomeAdditions(), 1500.50);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.GrossIncomeForAgeTest(), 1500.50);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 1500.50);
    // They are not income: nothing becomes taxable.
    EXPECT_DOUBLE_EQ(c.E.TSORTINC.TotalIncome(), 0);
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalTaxableIncome(), 0);
    EXPECT_DOUBLE_EQ(c.E.TTAXBANDS.TotalTaxByBands(), 0);
}

TEST(TotalIncome, CachedFiguresStayUntilTheNextReset) {
    TChain c;
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1932";
    c.Doc.PersonalDetails.SpouseDateOfBirth = "01/06/1933";
    SetAgeTestIncome(c, 20000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalAllowances(), 4790);
    EXPECT_DOUBLE_EQ(c.E.TMarried.FullAllowanceForAge(), 5365);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 20000);

    // An edit after the first answer: the cached figures keep it...
    c.Doc.PersonalDetails.NonResidence.AmountOfIncome = 17000;
    c.Doc.PersonalDetails.DateOfBirth = "01/06/1960";
    c.Doc.PersonalDetails.SpouseDateOfBirth = "01/06/1961";
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 20000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalAllowances(), 4790);
    EXPECT_DOUBLE_EQ(c.E.TSETOFFDEDS.TotalDeductions(), 4790);
    // ...and so does the date of birth, read once per reset.
    EXPECT_DOUBLE_EQ(c.E.TPersonal.AllowanceForAge(), 5990);
    EXPECT_DOUBLE_EQ(c.E.TMarried.FullAllowanceForAge(), 5365);
    // The driver's reset reaches TTOTINC, TALLOWS and the dates.
    c.Recompute();
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.IncomeForAgeAllowance(), 17000);
    EXPECT_DOUBLE_EQ(c.E.TTOTINC.TotalAllowances(), 4535);
    EXPECT_DOUBLE_EQ(c.E.TPersonal.AllowanceForAge(), 4535);
    EXPECT_DOUBLE_EQ(c.E.TMarried.FullAllowanceForAge(), 2070);
}
