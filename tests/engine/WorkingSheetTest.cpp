// The WFTC and DPTC working sheet: capital bands with halves to even, the
// child's age at 16 and the older-child date, and the safe readings of the
// sheet (no claim date, unnamed children, the DPTC capital limit, the
// enhanced disability credit, the DPTC child credit).
#include <gtest/gtest.h>

#include "IncomeChain.h"
#include "rtl/Money.h"

using chain::TChain;

namespace {

TTaxCreditWorkingFamily& Family(TChain& c) { return c.Doc.Allowances.AllowancesTaxCredits.TaxCreditWorkingFamily; }

TTaxCreditChild& Child(TChain& c, const char* Name, const char* Born, int Education = 0) {
    TTaxCreditChild& k = c.B.Item(c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren);
    k.ChildName = Name;
    k.ChildDateOfBirth = Born;
    k.InFullTimeEducation = Education;
    return k;
}

// A working lone parent claiming in the year, with one young child.
void Claimant(TChain& c) {
    c.B.Person("01/01/1965");
    TTaxCreditWorkingFamily& f = Family(c);
    f.LoneParent = 1;
    f.HoursWorkedByYou = 20;
    f.DateOfClaim = "01/10/2001";
    Child(c, "Ann", "01/01/1995");
}

}  // namespace

TEST(WorkingSheet, CapitalBandsAndTariffIncome) {
    struct TCase {
        double Capital, Counted, Tariff;
        bool Within;
    };
    // B71 3,000, B72 8,000.
    const TCase cases[] = {
        {2999, 0, 0, true},       {3000, 0, 0, true},        {3375, 375, 2, true},   // 1.5 to even
        {3625, 625, 2, true},     // 2.5 to even
        {3875, 875, 4, true},     // 3.5 to even
        {8000, 5000, 20, true},   {8001, 5000, 20, false},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.Capital);
        TChain c;
        Claimant(c);
        Family(c).AmountOfCapital = k.Capital;
        c.Recompute();
        const engine::TWFTCDPTC& s = c.E.TWFTCDPTC;
        EXPECT_EQ(s.CapitalExcessWFTC(), k.Counted);
        EXPECT_EQ(s.TariffIncomeWFTC(), k.Tariff);
        EXPECT_EQ(s.CapitalWithinLimitWFTC(), k.Within);
        EXPECT_EQ(s.EligibleForWFTC(), k.Within);
    }
}

TEST(WorkingSheet, DPTCCapitalHasItsOwnLimit) {
    TChain c;
    Claimant(c);
    Family(c).ReceivingQualifyingDisabilityBenefits = 1;
    Family(c).AmountOfCapital = 12000;   // above B72, within C72
    c.Recompute();
    const engine::TWFTCDPTC& s = c.E.TWFTCDPTC;
    EXPECT_FALSE(s.EligibleForWFTC());
    EXPECT_TRUE(s.EligibleForDPTC());
    EXPECT_EQ(s.CapitalExcessDPTC(), 9000);
    EXPECT_EQ(s.TariffIncomeDPTC(), 36);
    EXPECT_EQ(s.BasicCreditDPTC(), 91.25);   // couple or lone parent, claimed after D74
    Family(c).AmountOfCapital = 16001;
    c.Recompute();
    EXPECT_FALSE(s.EligibleForDPTC());
}

TEST(WorkingSheet, ChildAgesAtTheClaimDate) {
    struct TCase {
        const char* What;
        const char* Claim;
        const char* Born;
        int Education;
        bool Qualifying;
        int Older;
        double Credit;
    };
    const TCase cases[] = {
        {"ten", "01/10/2001", "01/10/1991", 0, true, 0, 26.00},
        {"16.5, not in education", "01/10/2001", "01/04/1985", 0, false, 1, 0},
        {"16.5 in education, claim after B96", "01/10/2001", "01/04/1985", 1, true, 1, 26.75},
        {"16.5 in education, claim before B96", "01/08/2001", "01/02/1985", 1, true, 0, 26.00},
        {"18 in education", "01/10/2001", "01/10/1983", 1, true, 1, 26.75},
        {"19 in education", "01/10/2001", "01/09/1982", 1, false, 1, 0},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Claimant(c);
        Family(c).DateOfClaim = k.Claim;
        TTaxCreditChild& child = *c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0];
        child.ChildDateOfBirth = k.Born;
        child.InFullTimeEducation = k.Education;
        c.Recompute();
        const engine::TWFTCDPTC& s = c.E.TWFTCDPTC;
        EXPECT_EQ(s.IsQualifyingChild(child), k.Qualifying);
        EXPECT_EQ(s.IsOlderChild(child), k.Older);
        EXPECT_EQ(s.ChildCredit(child), k.Credit);
        EXPECT_EQ(s.ChildCreditDPTC(child), k.Credit) << "the DPTC column follows the WFTC rule";
    }
}

TEST(WorkingSheet, SafeReadings) {
    // No valid claim date: neither column, whatever the children.
    {
        TChain c;
        Claimant(c);
        Family(c).ReceivingQualifyingDisabilityBenefits = 1;
        Family(c).DateOfClaim = "";
        c.Recompute();
        EXPECT_FALSE(c.E.TWFTCDPTC.EligibleForWFTC());
        EXPECT_FALSE(c.E.TWFTCDPTC.EligibleForDPTC());
        EXPECT_EQ(c.E.TWFTCDPTC.MaximumCreditWFTC(), 0);
    }
    // A child without a name never counts, for credit or childcare.
    {
        TChain c;
        Claimant(c);
        c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0]->ChildName = "";
        c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0]->PaidChildCare = 1;
        c.Recompute();
        EXPECT_FALSE(c.E.TWFTCDPTC.HasQualifyingChild());
        EXPECT_EQ(c.E.TWFTCDPTC.PaidChildcareCountWFTC(), 0);
    }
    // The enhanced disability credit only with the column's eligibility.
    {
        TChain c;
        Claimant(c);
        Family(c).EligibleForEnhancedDisabilityCredit = 1;
        c.Recompute();
        EXPECT_EQ(c.E.TWFTCDPTC.EnhancedDisabilityCreditWFTC(), 16.00);
        EXPECT_EQ(c.E.TWFTCDPTC.EnhancedDisabilityCreditDPTC(), 0);
    }
}

TEST(WorkingSheet, CreditTaperAndNegativePayable) {
    TChain c;
    Claimant(c);
    TTaxCreditWorkingFamily& f = Family(c);
    f.HoursWorkedByYou = 30;
    f.AmountPaidPerWeekForChildcare = 150;
    c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0]->PaidChildCare = 1;
    c.Recompute();
    const engine::TWFTCDPTC& s = c.E.TWFTCDPTC;
    // Basic after D74 59.00, 30 hours 11.45, one child 26.00, childcare 70% of 135.
    EXPECT_DOUBLE_EQ(s.MaximumCreditWFTC(), 59.00 + 11.45 + 26.00 + 0.7 * 135);
    EXPECT_EQ(s.TaperWFTC(), 0) << "no income over the threshold";
    f.NetWeeklyIncome = 92.90 + 101;
    c.Recompute();
    EXPECT_EQ(s.TaperWFTC(), 55);   // trunc(55.55)
    f.NetWeeklyIncome = 1000;
    c.Recompute();
    EXPECT_LT(s.CreditPayableWFTC(), 0) << "shown negative";
}

// Seventy per cent of childcare in pence can end in half a penny: it rounds
// up as the decimal it is, whatever binary makes of 0.7 x 51.05.
TEST(WorkingSheet, ChildcareCreditIsTheExactSeventyPerCent) {
    for (const auto& [paid, pence] : {std::pair{51.05, 3574LL}, {52.05, 3644LL}, {0.05, 4LL}, {100.00, 7000LL}}) {
        SCOPED_TRACE(paid);
        TChain c;
        Claimant(c);
        Family(c).HoursWorkedByYou = 30;
        Family(c).AmountPaidPerWeekForChildcare = paid;
        c.Doc.Allowances.AllowancesTaxCredits.TaxCreditChildren[0]->PaidChildCare = 1;
        c.Recompute();
        EXPECT_EQ(rtl::PenceOf(c.E.TWFTCDPTC.ChildcareCreditWFTC()), pence);
    }
}
