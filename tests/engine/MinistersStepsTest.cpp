// The ministers of religion steps: income from the post, benefits counted
// only at the rate of 8,500 pounds a year, expense reliefs, lump sums and
// the tax paid.
#include <functional>

#include "StepTest.h"

namespace {

class MinistersSteps : public steptest::StepTest {};

// A minister with every part filled. Income from the post 15600 less 250
// excluded; benefits 1575 and expense payments received 360; reliefs 511;
// other income 3500; lump sums 1000 + (35000 - 30000); foreign 400.
void FillMinister(TMinistersOfReligion& m) {
    TMORIncome& i = m.MORIncome;
    i.NatureOfAppointment = "Vicar";
    // Only the answer 1 lets the benefits and the expense payments received into the taxable
    // income; TaxableIncomeCases sets this field to 0 and to 2 and sees TaxableBenefits drop from
    // 1935 to 0.
    i.PaidAtRateOfXPerYear = 1;
    i.SalaryStipendAmount = 12000;
    i.SalaryStipendTaxPaid = 2000;
    i.Fees = 300;
    i.Offerings = 200;
    i.GiftsAndGrantsAmount = 100;
    i.GiftsAndGrantsTaxPaid = 20;
    i.ExpensesPaidForYou = 400;
    i.ExcludedItems = 250;
    i.AccommVouchersCards = 500;
    i.RoundSumExpensesAmount = 600;
    i.RoundSumExpensesTaxPaid = 100;
    i.MileageAllowance = 700;
    i.OtherIncomeThisPostAmount = 800;
    i.OtherIncomeThisPostTaxPaid = 150;
    i.StudentLoanDeductions = 99999;   // not income
    // The chaplaincy, other and clergy pension amounts make up the other income, 1000 + 500 + 2000
    // = 3500, which is kept apart from the post's 15600; their tax is totalled apart in the same
    // way.
    i.ChaplaincyIncomeAmount = 1000;
    i.ChaplaincyIncomeTaxPaid = 200;
    i.OtherIncomeAmount = 500;
    i.OtherIncomeTaxPaid = 100;
    i.ClergyPensionAmount = 2000;
    i.ClergyPensionTaxPaid = 400;
    // Both foreign figures are deductions: 300 + 100 = 400 comes off the total taxable income
    // instead of adding to it.
    i.ForeignEarningsTaxableAmount = 300;
    i.ForeignEarningsNotClaimingTCR = 100;

    TMORBenefits& b = m.MORBenefits;
    b.CarBenefit = 1000;
    b.CarFuelBenefit = 200;
    b.VicarageServices = 300;
    b.Loans = 50;
    b.OtherBenefits = 25;

    TMORExpenses& x = m.MORExpenses;
    // The amounts received and the reliefs are separate figures for the same expenses. The eight
    // amounts add to 360 and count with the benefits, so only when the post is paid at the rate,
    // while the reliefs reduce the income either way.
    x.RentAmount = 10;
    x.MaintenanceAmount = 20;
    x.TravellingCapAllAmount = 30;
    x.BooksAmount = 40;
    x.StationeryAmount = 50;
    x.RobesAmount = 60;
    x.SecretarialAmount = 70;
    x.OtherExpensesAmount = 80;
    // The reliefs and the cap are successive powers of two, 1 to 256, adding to 511, so any one of
    // them left out or counted twice gives a total that no other single slip gives.
    x.RentTaxRelief = 1;
    x.MaintenanceTaxRelief = 2;
    x.TravellingCapAllTaxRelief = 4;
    x.BooksRelief = 8;
    x.StationeryRelief = 16;
    x.RobesRelief = 32;
    x.SecretarialRelief = 64;
    x.OtherExpensesRelief = 128;
    x.ServiceBenefitCap = 256;

    TMORLumpSums& l = m.MORLumpSums;
    l.TermsOfEmployment = 1000;
    l.OtherIncRedundancy = 35000;
    l.ExemptionPortion = 30000;
    l.TaxDeducted = 1000;
}

}  // namespace

TEST_F(MinistersSteps, FiguresOfAFullReturn) {
    Builder().Minister("St Anne");
    FillMinister(Ministers());

    EXPECT_EQ(E.TMOR.SalaryOrStipend(), 12000);
    EXPECT_EQ(E.TMOR.ExcludedItems(), 250);
    EXPECT_EQ(E.TMOR.LivingAccommodationEtc(), 500);
    EXPECT_TRUE(E.TMOR.PaidAtRateOfXPerYear());
    // 12000 + 300 + 200 + 100 + 400 + 500 + 600 + 700 + 800
    EXPECT_EQ(E.TMOR.TotalIncomeFromPost(), 15600);
    EXPECT_EQ(E.TMOR.IncomeFromPostLessExcluded(), 15350);

    EXPECT_EQ(E.TMORBEN.TotalBenefits(), 1575);
    EXPECT_EQ(E.TMOREXP.ExpensesPaymentsReceived(), 360);
    EXPECT_EQ(E.TMORBEN.TotalBenefitsAndExpenses(), 1935);
    EXPECT_EQ(E.TMOREXP.Rent(), 1);
    EXPECT_EQ(E.TMOREXP.RentAmount(), 10);
    EXPECT_EQ(E.TMOREXP.OtherExpenses(), 128);
    EXPECT_EQ(E.TMOREXP.OtherExpensesAmount(), 80);
    EXPECT_EQ(E.TMOREXP.TotalExpensesPaidOut(), 511);   // the eight reliefs and the cap amount

    EXPECT_EQ(E.TMOR.TaxableBenefits(), 1935);
    // 15350 from the post plus 1935 of benefits is 17285, and the 511 of reliefs then leaves
    // 16774.
    EXPECT_EQ(E.TMOR.TaxableIncomeBenefits(), 17285);
    EXPECT_EQ(E.TMOR.TaxableIncomeLessExpenses(), 16774);
    EXPECT_EQ(E.TMOR.TotalOtherIncome(), 3500);
    EXPECT_EQ(E.TMORLUMP.RedundancyTaxable(), 5000);
    EXPECT_EQ(E.TMOR.LumpSumsTotal(), 6000);
    EXPECT_EQ(E.TMOR.ForeignEarningsDeductions(), 400);
    // 16774 + 3500 + 6000 - 400
    EXPECT_EQ(E.TMOR.TotalTaxableIncome(), 25874);
    EXPECT_EQ(E.TMOR.IncomeWithoutRedundancy(), 20874);

    // 2000 + 20 + 100 + 150; 200 + 100 + 400; and 1000 off the lump sums.
    EXPECT_EQ(E.TMOR.TotalTaxPaidOnIncome(), 2270);
    EXPECT_EQ(E.TMOR.TotalTaxOnOtherIncome(), 700);
    EXPECT_EQ(E.TMOR.TotalUKTaxPaid(), 3970);
}

// The first row leaves the full minister as he is and is the yardstick for the others. A negative
// result is carried through LessExpenses and TotalTaxable, and is cut off at 0 only in LumpSums
// and WithoutRedundancy.
TEST_F(MinistersSteps, TaxableIncomeCases) {
    struct Case {
        const char* Name;
        std::function<void(TMinistersOfReligion&)> Change;   // applied to the full minister
        double TaxableBenefits, LessExpenses, LumpSums, TotalTaxable, WithoutRedundancy;
    };
    const Case cases[] = {
        {"paid at the rate", [](TMinistersOfReligion&) {}, 1935, 16774, 6000, 25874, 20874},
        // Benefits and payments received add nothing; the reliefs still count:
        // 15350 - 511; 14839 + 3500 + 6000 - 400.
        {"not paid at the rate",
         [](TMinistersOfReligion& m) { m.MORIncome.PaidAtRateOfXPerYear = 0; }, 0, 14839, 6000, 23939, 18939},
        {"any answer but 1 is not paid at the rate",
         [](TMinistersOfReligion& m) { m.MORIncome.PaidAtRateOfXPerYear = 2; }, 0, 14839, 6000, 23939, 18939},
        // Reliefs of 20511 against the post's 17285: the shortfall of 3226
        // comes off the other income and lump sums of 9100.
        {"reliefs beyond the income of the post",
         [](TMinistersOfReligion& m) { m.MORExpenses.RentTaxRelief = 20001; }, 1935, -3226, 6000, 5874, 874},
        // Reliefs of 40511: 17285 - 40511 + 9100 = -14126, and income
        // sorting gets 0.
        {"reliefs beyond everything",
         [](TMinistersOfReligion& m) { m.MORExpenses.RentTaxRelief = 40001; }, 1935, -23226, 6000, -14126, 0},
        // Retirement and death lump sums of 8000 reduce the other lump sums
        // of 6000 to 0, never the stipend: 16774 + 3500 + 0 - 400.
        {"retirement lump sums beyond the other lump sums",
         [](TMinistersOfReligion& m) { m.MORLumpSums.RetirementDeath = 8000; }, 1935, 16774, 0, 19874, 14874},
        {"retirement lump sums reduce the other lump sums",
         [](TMinistersOfReligion& m) {
             // The scheme's 500 adds to the lump sums before the 2500 comes off: 6000 + 500 - 2500
             // = 4000, and 16774 + 3500 + 4000 - 400 = 23874.
             m.MORLumpSums.NonApprovedRetirementScheme = 500;
             m.MORLumpSums.RetirementDeath = 2500;
         },
         1935, 16774, 4000, 23874, 18874},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new return keeps one case's change from reaching the next. The change must follow
        // FillMinister, which would otherwise write its own value over it, PaidAtRateOfXPerYear
        // back to 1 for instance.
        NewReturn().Minister("St Anne");
        FillMinister(Ministers());
        c.Change(Ministers());
        EXPECT_EQ(E.TMOR.TaxableBenefits(), c.TaxableBenefits);
        EXPECT_EQ(E.TMOR.TaxableIncomeLessExpenses(), c.LessExpenses);
        EXPECT_EQ(E.TMOR.LumpSumsTotal(), c.LumpSums);
        EXPECT_EQ(E.TMOR.TotalTaxableIncome(), c.TotalTaxable);
        // The total less the taxable redundancy of 5000, but not below 0: 5874 gives 874, while
        // -14126 gives 0 and not -19126.
        EXPECT_EQ(E.TMOR.IncomeWithoutRedundancy(), c.WithoutRedundancy);
    }
}

// Takes the redundancy payment down in order: disability and the full foreign exemption, then the
// exemption portion, then the partial foreign exemption. Terms of employment and the retirement
// sums join only in the totals.
TEST_F(MinistersSteps, LumpSumsAndTheRedundancyExemption) {
    struct Case {
        const char* Name;
        double Terms, NonApproved, RetirementDeath, Redundancy, Disability, FullForeign, Exemption, Partial;
        double LessExemptions, OverExemption, RedundancyTaxable, RetirementPart, TaxableLumpSums;
    };
    const Case cases[] = {
        {"exemption below the payment", 0, 0, 0, 40000, 0, 0, 30000, 0, 40000, 10000, 10000, 0, 10000},
        {"exemption above the payment", 0, 0, 0, 40000, 0, 0, 50000, 0, 40000, -10000, 0, 0, 0},
        // 60000 - 5000 - 10000 = 45000; - 30000 = 15000; - 4000 = 11000.
        {"disability, full and partial foreign exemption", 2000, 0, 0, 60000, 5000, 10000, 30000, 4000,
         45000, 15000, 11000, 0, 13000},
        // Disability payments beyond the redundancy: nothing to exempt, so no
        // exemption portion can turn the shortfall into a taxable sum.
        {"disability beyond the payment", 0, 0, 0, 10000, 12000, 0, 0, 0, -2000, 0, 0, 0, 0},
        {"full foreign exemption takes it all", 0, 0, 0, 10000, 0, 10000, 30000, 0, 0, 0, 0, 0, 0},
        {"partial exemption beyond what is left", 0, 0, 0, 35000, 0, 0, 30000, 8000, 35000, 5000, 0, 0, 0},
        {"retirement and death lump sums alone", 0, 0, 5000, 0, 0, 0, 0, 0, 0, 0, 0, -5000, 0},
        {"non-approved scheme lump sums", 1000, 4000, 1500, 0, 0, 0, 0, 0, 0, 0, 0, 2500, 3500},
        // The pence the exemption leaves, not the trace binary leaves of them.
        {"pence left by the exemption", 0, 0, 0, 30000.30, 0, 0, 30000.10, 0, 30000.30, 0.20, 0.20, 0, 0.20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TMORLumpSums& l = Ministers().MORLumpSums;
        // No new return is made between cases, so all eight inputs are written on every pass; one
        // left out would keep the previous case's value.
        l.TermsOfEmployment = c.Terms;
        l.NonApprovedRetirementScheme = c.NonApproved;
        l.RetirementDeath = c.RetirementDeath;
        l.OtherIncRedundancy = c.Redundancy;
        l.PaymentsOnDisability = c.Disability;
        l.FullForeignExemption = c.FullForeign;
        l.ExemptionPortion = c.Exemption;
        l.PartialForeignExemption = c.Partial;
        const engine::TMORLUMP& s = E.TMORLUMP;
        EXPECT_EQ(s.RedundancyPayments(), c.Redundancy);
        EXPECT_EQ(s.RedundancyLessDisability(), c.Redundancy - c.Disability);
        EXPECT_EQ(s.RedundancyLessExemptions(), c.LessExemptions);
        // The exemption is set only against a sum above 0. 40000 against 50000 shows -10000, but a
        // full foreign exemption that leaves 0 gives 0 here and not -30000, and a shortfall of
        // -2000 also gives 0.
        EXPECT_EQ(s.RedundancyOverExemption(), c.OverExemption);
        EXPECT_EQ(s.RedundancyAfterExemption(), std::max(c.OverExemption, 0.0));
        // Not yet held at 0: 5000 against a partial exemption of 8000 gives -3000 here, which
        // RedundancyTaxable turns into 0.
        EXPECT_EQ(s.RedundancyLessPartialExemption(), std::max(c.OverExemption, 0.0) - c.Partial);
        EXPECT_EQ(s.RedundancyTaxable(), c.RedundancyTaxable);
        EXPECT_EQ(s.TermsAndRedundancyTaxable(), c.Terms + c.RedundancyTaxable);
        EXPECT_EQ(s.RetirementSchemeTaxable(), c.RetirementPart);
        // The retirement part may be negative, and the floor at 0 comes only on the sum of the
        // parts: 1000 + 0 + 2500 = 3500, while -5000 alone gives 0.
        EXPECT_EQ(s.TotalTaxable(), c.TaxableLumpSums);
        EXPECT_EQ(s.TaxableLumpSums(), c.TaxableLumpSums);
    }
}
