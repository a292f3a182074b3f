// The employment steps: a job's expenses, work abroad, benefits, lump sums
// with the redundancy exemption, and its taxable pay; the totals over all
// jobs that income sorting takes.
#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

class EmploymentSteps : public steptest::StepTest {};

}  // namespace

// Each amount a distinct power of two, so a sum shows exactly which fields
// it took.
TEST_F(EmploymentSteps, ExpensesWorkAbroadAndBenefitsTakeTheirFields) {
    TJob& job = Builder().Job("Acme Ltd");
    ::TExpenses& x = job.Expenses;
    // The seven TR fields are the expenses claimed: 1 + 2 + ... + 64 = 127.
    x.TRUseOfOwnCarForWork = 1;
    x.TROtherTravelExpenses = 2;
    x.TRHotelExpenses = 4;
    x.TRPhoneExpenses = 8;
    x.TROtherExpenses = 16;
    x.TRProfessionalFees = 32;
    x.TRFixedDeductions = 64;
    // The seven TA fields are the payments received from the employer. They start where the TR
    // fields stop, so a field taken into the wrong sum changes it visibly.
    x.TAUseOfOwnCarForWork = 128;
    x.TAOtherTravelExpenses = 256;
    x.TAHotelExpenses = 512;
    x.TAPhoneExpenses = 1024;
    x.TAOtherExpenses = 2048;
    x.TAProfessionalFees = 4096;
    x.TAExpenseAllowances = 8192;
    // Fields kept for the file only play no part.
    x.TravelAndSubsistence = x.FixedDeductions = x.ProfessionalFees = x.OtherExpenses = 1e6;
    // Each of these is far above the sum of all the powers of two, so even one of them slipping
    // into a total could not be missed.
    x.TotalExpensesReceived = x.BalancingCharges = 1e6;

    EXPECT_EQ(E.TExpenses.ExpensesClaimed(job), 127);
    EXPECT_EQ(E.TExpenses.ExpenseAllowancesReceived(job), 16256);        // 128 + ... + 8192
    EXPECT_EQ(E.TExpenses.ExpensePaymentsReceived(job), 16256 - 128);    // without the car allowance
    // 1 + 2 + 4: car, other travel and hotels.
    EXPECT_EQ(E.TExpenses.TravelAndSubsistenceCosts(job), 7);
    // 8 + 16: telephone and other expenses. Professional fees (32) and fixed deductions (64)
    // belong to neither this figure nor the travel one.
    EXPECT_EQ(E.TExpenses.OtherExpensesClaimed(job), 24);

    TWorkAbroad& w = job.WorkAbroad;
    // Each amount fills a decimal place of its own, so the total of 1230 shows that all three were
    // taken once.
    w.ForeignEarningsDeduction = 1000;
    w.ForeignEarningsNotTaxable = 200;
    w.ForeignTaxCreditNotClaimed = 30;
    EXPECT_EQ(E.Twrkabrd.ForeignEarningsDeduction(job), 1000);
    EXPECT_EQ(E.Twrkabrd.ForeignEarningsNotTaxableEntered(job), 200);
    EXPECT_EQ(E.Twrkabrd.ForeignEarningsNotTaxable(job), 200);
    EXPECT_EQ(E.Twrkabrd.ForeignTaxNotClaimedEntered(job), 30);
    EXPECT_EQ(E.Twrkabrd.ForeignTaxNotClaimed(job), 30);
    EXPECT_EQ(E.Twrkabrd.TotalForeignDeductions(job), 1230);

    TOtherFringeBenefits& o = job.FringeBenefits.OtherFringeBenefit;
    o.AssetsTransferred = 1;
    o.Vouchers = 2;
    o.LivingAccommodation = 4;
    o.InterestFreeLoans = 8;
    o.PrivateInsurance = 16;
    o.Vans = 32;
    o.OtherBenefits = 64;
    // The car and fuel benefits carry on the powers of two from the other benefits, giving 1 + 2 +
    // ... + 256 = 511.
    job.FringeBenefits.JobCarBenefit = 128;
    job.FringeBenefits.JobCarFuelBenefit = 256;
    EXPECT_EQ(E.Tperks.BenefitsInKind(job), 511);
    EXPECT_EQ(E.Tperks.ExpenseAllowancesReceived(job), 16256);
    EXPECT_EQ(E.Tperks.BenefitsAndExpensePayments(job), 511 + 16256);

    // Mobile telephones and mileage allowance are not taxed as pay.
    job.JobGrossIncome = 50000;
    // Read before the two untaxed benefits are entered, and compared with a second reading
    // afterwards. No Reset is needed between them because a job's own figures are worked out
    // afresh on each call.
    const double taxable = E.TAJOB.TaxableEmploymentIncome(job);
    o.MobileTelephones = 700;
    o.MileageAllowance = 900;
    EXPECT_EQ(E.Tperks.BenefitsInKind(job), 511);
    EXPECT_EQ(E.TAJOB.TaxableEmploymentIncome(job), taxable);
    // 50000 + 511 + 16256 - 127 - 1230
    EXPECT_EQ(taxable, 65410);
}

// The lump sums of one job through the redundancy exemption.
TEST_F(EmploymentSteps, LumpSumsAndTheRedundancyExemption) {
    // The expected columns follow the order of the calculation, from what is left after foreign
    // exemption to the taxable lump sums, so the first column that fails points to the step at
    // fault.
    struct Case {
        const char* Name;
        // entered
        double Redundancy, Disability, FullForeign, Exemption, Partial, Terms, NonApproved, RetirementDeath;
        // expected
        double AfterForeign, ExemptionUsed, AfterExemption, TaxableRedundancy, RetirementPart, AllTaxable,
            TaxableLumpSums, ForeignAndDisability;
    };
    const Case cases[] = {
        {"exemption below the payment", 40000, 0, 0, 30000, 0, 0, 0, 0,
         40000, 30000, 10000, 10000, 0, 10000, 10000, 0},
        {"exemption above the payment", 40000, 0, 0, 50000, 0, 0, 0, 0,
         40000, 40000, -10000, 0, 0, 0, 0, 0},
        // 60000 - 5000 - 10000 = 45000; less 30000 = 15000; less 4000 = 11000;
        // with 2000 terms of employment: 13000.
        {"disability, full and partial foreign exemption", 60000, 5000, 10000, 30000, 4000, 2000, 0, 0,
         45000, 30000, 15000, 11000, 0, 13000, 13000, 19000},
        // 10000 - 2000 - 9000 < 0: nothing is left for the exemption to use.
        {"nothing left after the foreign exemption", 10000, 2000, 9000, 30000, 0, 0, 0, 0,
         0, 0, 0, 0, 0, 0, 0, 11000},
        // 35000 - 30000 = 5000, less a partial exemption of 8000.
        {"partial exemption beyond what is left", 35000, 0, 0, 30000, 8000, 0, 0, 0,
         35000, 30000, 5000, 0, 0, 0, 0, 8000},
        // 1000 - 2500 = -1500 reduces the 3000 terms of employment.
        {"retirement part reduces the other lump sums", 0, 0, 0, 0, 0, 3000, 1000, 2500,
         0, 0, 0, 0, -1500, 1500, 1500, 0},
        // 3000 + (32000 - 30000) - 10000 = -5000: the job's lump sums are 0.
        {"retirement part beyond the other lump sums", 32000, 0, 0, 30000, 0, 3000, 0, 10000,
         32000, 30000, 2000, 2000, -10000, -5000, 0, 0},
        // The pence the exemption leaves, not the trace binary leaves of them.
        {"pence left by the exemption", 30000.30, 0, 0, 30000.10, 0, 0, 0, 0,
         30000.30, 30000.10, 0.20, 0.20, 0, 0.20, 0.20, 0},
    };
    // One job serves all the rows. Every lump sum field the table uses is assigned again in each
    // pass, so nothing carries over from the row before.
    TJob& job = Builder().Job("Acme Ltd");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLumpSums& l = job.LumpSum;
        l.OtherIncRedundancy = c.Redundancy;
        l.PaymentsOnDisability = c.Disability;
        l.FullForeignExemption = c.FullForeign;
        l.ExemptionPortion = c.Exemption;
        l.PartialForeignExemption = c.Partial;
        l.TermsOfEmployment = c.Terms;
        l.NonApprovedRetirementScheme = c.NonApproved;
        l.RetirementDeath = c.RetirementDeath;
        const engine::Tlumpsum& s = E.Tlumpsum;
        EXPECT_EQ(s.RedundancyPaymentsEntered(job), c.Redundancy);
        EXPECT_EQ(s.RedundancyPayments(job), c.Redundancy);
        EXPECT_EQ(s.ExemptionClaimed(job), c.Exemption);
        // This difference is taken before any foreign exemption and without a floor in these rows;
        // the floor of 0 comes in the next figure, where 10000 - 2000 - 9000 gives 0 and not
        // -1000.
        EXPECT_EQ(s.RedundancyLessDisability(job), c.Redundancy - c.Disability);
        EXPECT_EQ(s.RedundancyAfterForeignExemption(job), c.AfterForeign);
        // The exemption used is the smaller of the claim and what is left to set it against: a
        // claim of 50000 on 40000 uses 40000.
        EXPECT_EQ(s.ExemptionUsed(job), c.ExemptionUsed);
        // The whole claim is taken off here, not just the part used, so 40000 - 50000 shows as
        // -10000. Where nothing was left after the foreign exemption the figure stays 0 instead of
        // going negative. The comparison is exact, so 30000.30 - 30000.10 has to come out as 0.20
        // itself.
        EXPECT_EQ(s.RedundancyAfterExemption(job), c.AfterExemption);
        EXPECT_EQ(s.RedundancyOverExemption(job), std::max(c.AfterExemption, 0.0));
        // The partial exemption comes off the figure already floored at 0, and the result may go
        // negative again: 5000 - 8000 = -3000. The taxable redundancy checked next is what brings
        // it back to 0.
        EXPECT_EQ(s.RedundancyAfterPartialExemption(job), std::max(c.AfterExemption, 0.0) - c.Partial);
        EXPECT_EQ(s.TaxableRedundancyPayments(job), c.TaxableRedundancy);
        // This part keeps its sign, since 1000 - 2500 = -1500 must be able to reduce the other
        // lump sums.
        EXPECT_EQ(s.TaxableRetirementLumpSums(job), c.RetirementPart);
        EXPECT_EQ(s.TermsAndRedundancy(job), c.Terms + c.TaxableRedundancy);
        EXPECT_EQ(s.AllTaxableLumpSums(job), c.AllTaxable);
        // The floor is applied only to the job's final sum: 3000 + 2000 - 10000 = -5000 becomes 0
        // here, while AllTaxableLumpSums still shows the -5000.
        EXPECT_EQ(s.TaxableLumpSums(job), c.TaxableLumpSums);
        // Disability, full and partial foreign exemption are added as entered: 5000 + 10000 + 4000
        // = 19000. They are not cut back to the payment, as 2000 + 9000 = 11000 against a payment
        // of 10000 shows.
        EXPECT_EQ(s.ForeignServiceAndDisabilityRelief(job), c.ForeignAndDisability);
        // The taxable lump sums reach the job's receipts, never below its pay.
        EXPECT_EQ(E.TAJOB.ReceiptsWithLumpSums(job), c.TaxableLumpSums);
    }
}

// Whole returns with several jobs.
TEST_F(EmploymentSteps, TaxableEmploymentIncomeOfSeveralJobs) {
    // Rows are filled by position: sixteen entered amounts, then six expected ones. A field added
    // or moved here shifts the meaning of every row in the table.
    struct JobIn {
        double Pay, Other, Tips;
        double CarBenefit, OtherBenefits;          // benefits in kind
        double CarAllowance, OtherAllowances;      // expense payments received
        double TravelClaimed, OtherClaimed;        // expenses claimed
        double AbroadDeduction, AbroadNotTaxable, AbroadTaxNotClaimed;
        double Terms, Redundancy, Exemption;       // lump sums
        double StudentLoan;
        // expected
        double TotalPay, PayAndBenefits, Receipts, Deductions, Net, Taxable;
    };
    // The last four figures are over all the jobs. The income without redundancy is the total less
    // the taxable redundancy, but not below 0.
    struct Case {
        const char* Name;
        std::vector<JobIn> Jobs;
        double Total, TotalRedundancy, WithoutRedundancy, StudentLoan;
    };
    const Case cases[] = {
        // pay 30000 + 500 + 200 = 30700; with 3000 + 650 benefits and 1000 +
        // 750 payments received: 36100; less 1700 + 230 claimed: 34170.
        {"pay, benefits and expenses",
         {{30000, 500, 200, 3000, 650, 1000, 750, 1700, 230, 0, 0, 0, 0, 0, 0, 0,
           30700, 36100, 36100, 1930, 34170, 34170}},
         34170, 0, 34170, 0},
        // 40000 less 10000 + 2000 + 500 for work abroad.
        {"work abroad",
         {{40000, 0, 0, 0, 0, 0, 0, 0, 0, 10000, 2000, 500, 0, 0, 0, 0,
           40000, 40000, 40000, 12500, 27500, 27500}},
         27500, 0, 27500, 0},
        // The first job's expenses exceed its pay: 0, and the second job
        // keeps its 15000.
        {"a loss on one job does not reduce another",
         {{20000, 0, 0, 0, 0, 0, 0, 0, 25000, 0, 0, 0, 0, 0, 0, 300,
           20000, 20000, 20000, 25000, -5000, 0},
          {15000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 450,
           15000, 15000, 15000, 0, 15000, 15000}},
         15000, 0, 15000, 750},
        // Lump sums 2000 + (40000 - 30000) = 12000 on the first job; income
        // sorting takes 37000 + 10000 less the 10000 of redundancy.
        {"redundancy is taken out of the employment income",
         {{25000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000, 40000, 30000, 0,
           25000, 25000, 37000, 0, 37000, 37000},
          {10000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
           10000, 10000, 10000, 0, 10000, 10000}},
         47000, 10000, 37000, 0},
        // A refund of pay is clamped before the lump sums are added.
        {"negative pay does not eat the lump sums",
         {{-500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0, 0, 0,
           -500, -500, 1000, 0, 1000, 1000}},
         1000, 0, 1000, 0},
        // Taxable redundancy 10000 is wholly absorbed by 15000 of expenses;
        // taking it out of an income of 0 leaves 0, not -10000.
        {"expenses absorb the redundancy",
         {{0, 0, 0, 0, 0, 0, 0, 0, 15000, 0, 0, 0, 0, 40000, 30000, 0,
           0, 0, 10000, 15000, -5000, 0}},
         0, 10000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new return for each row gives the right number of jobs, because the first Job call
        // fills the list's existing item. The loop calls no Reset of its own, so it relies on
        // NewReturn to leave no redundancy total from the row before.
        docbuilder::TDocBuilder& b = NewReturn();
        for (size_t i = 0; i < c.Jobs.size(); ++i) {
            const JobIn& in = c.Jobs[i];
            TJob& job = b.Job("Employer " + std::to_string(i), in.Pay);
            job.JobOtherPayments = in.Other;
            job.JobTips = in.Tips;
            job.FringeBenefits.JobCarBenefit = in.CarBenefit;
            job.FringeBenefits.OtherFringeBenefit.OtherBenefits = in.OtherBenefits;
            job.Expenses.TAUseOfOwnCarForWork = in.CarAllowance;
            job.Expenses.TAExpenseAllowances = in.OtherAllowances;
            job.Expenses.TROtherTravelExpenses = in.TravelClaimed;
            job.Expenses.TROtherExpenses = in.OtherClaimed;
            job.WorkAbroad.ForeignEarningsDeduction = in.AbroadDeduction;
            job.WorkAbroad.ForeignEarningsNotTaxable = in.AbroadNotTaxable;
            job.WorkAbroad.ForeignTaxCreditNotClaimed = in.AbroadTaxNotClaimed;
            job.LumpSum.TermsOfEmployment = in.Terms;
            job.LumpSum.OtherIncRedundancy = in.Redundancy;
            job.LumpSum.ExemptionPortion = in.Exemption;
            job.StudentLoanDeductions = in.StudentLoan;
        }
        // Fatal on purpose: the loop below reads the list by index, and a wrong count would pair
        // jobs with the wrong rows.
        ASSERT_EQ(Jobs().Count(), static_cast<int>(c.Jobs.size()));
        for (size_t i = 0; i < c.Jobs.size(); ++i) {
            SCOPED_TRACE(i);
            const JobIn& in = c.Jobs[i];
            const TJob& job = *Jobs()[static_cast<int>(i)];
            EXPECT_EQ(E.TAJOB.GrossPay(job), in.Pay);
            EXPECT_EQ(E.TAJOB.OtherPayments(job), in.Other);
            EXPECT_EQ(E.TAJOB.Tips(job), in.Tips);
            EXPECT_EQ(E.TAJOB.TotalPay(job), in.TotalPay);
            EXPECT_EQ(E.TAJOB.PayAndBenefits(job), in.PayAndBenefits);
            // The floor falls on pay and benefits before the lump sums join: pay of -500 counts as
            // 0, so 1000 of lump sums gives receipts of 1000 and not 500.
            EXPECT_EQ(E.TAJOB.EmploymentReceipts(job), std::max(in.PayAndBenefits, 0.0));
            EXPECT_EQ(E.TAJOB.ReceiptsWithLumpSums(job), in.Receipts);
            EXPECT_EQ(E.TAJOB.TotalReceipts(job), in.Receipts);
            EXPECT_EQ(E.TAJOB.DeductionsAndForeignEarnings(job), in.Deductions);
            // The net figure may be negative, as with 20000 - 25000 = -5000; only the taxable
            // figure checked last is held at 0.
            EXPECT_EQ(E.TAJOB.ReceiptsLessDeductions(job), in.Net);
            EXPECT_EQ(E.TAJOB.NetEmploymentIncome(job), in.Net);
            EXPECT_EQ(E.TAJOB.TaxableEmploymentIncome(job), in.Taxable);
        }
        // Adds the jobs after each has been floored, so the -5000 of one job leaves the other's
        // 15000 whole.
        EXPECT_EQ(E.TAJOB.TotalTaxableEmploymentIncome(), c.Total);
        // Redundancy is totalled apart from the expenses, so it stays at 10000 even where they
        // have reduced the job's taxable pay to 0.
        EXPECT_EQ(E.Tlumpsum.TotalTaxableRedundancyPayments(), c.TotalRedundancy);
        EXPECT_EQ(E.TAJOB.IncomeWithoutRedundancy(), c.WithoutRedundancy);
        // Student loan deductions are added over every job, including one whose taxable pay is 0:
        // 300 + 450 = 750.
        EXPECT_EQ(E.TAJOB.StudentLoanDeductions(), c.StudentLoan);
    }
}

TEST_F(EmploymentSteps, AnEmptyJobListGivesNothing) {
    // A new return already holds one blank job, so the list has to be cleared to reach the case of
    // no jobs at all.
    Jobs().Clear();
    ASSERT_EQ(Jobs().Count(), 0);
    EXPECT_EQ(E.TAJOB.TotalTaxableEmploymentIncome(), 0);
    EXPECT_EQ(E.TAJOB.IncomeWithoutRedundancy(), 0);
    EXPECT_EQ(E.TAJOB.StudentLoanDeductions(), 0);
    EXPECT_EQ(E.Tlumpsum.TotalTaxableRedundancyPayments(), 0);
}

// Only the redundancy total is cached; the job figures follow every edit.
TEST_F(EmploymentSteps, TheRedundancyTotalIsStaleUntilTheEngineResets) {
    TJob& job = Builder().Job("Acme Ltd", 20000);
    job.LumpSum.OtherIncRedundancy = 40000;
    job.LumpSum.ExemptionPortion = 30000;
    // This reading stores the total of 40000 - 30000 = 10000, which the edits below then leave out
    // of date.
    EXPECT_EQ(E.Tlumpsum.TotalTaxableRedundancyPayments(), 10000);
    EXPECT_EQ(E.TAJOB.IncomeWithoutRedundancy(), 20000);

    job.LumpSum.OtherIncRedundancy = 45000;
    // The second job claims no exemption, so its whole 1000 is taxable. Adding a job leaves the
    // stored total as it is, just as editing one does.
    Builder().Job("Second Ltd").LumpSum.OtherIncRedundancy = 1000;
    EXPECT_EQ(E.Tlumpsum.TaxableRedundancyPayments(job), 15000);
    EXPECT_EQ(E.Tlumpsum.TotalTaxableRedundancyPayments(), 10000);
    // 20000 + 15000 + 1000 of income, less the stale 10000.
    EXPECT_EQ(E.TAJOB.IncomeWithoutRedundancy(), 26000);

    // After the reset the total is 15000 + 1000 = 16000, and 36000 - 16000 brings the income
    // without redundancy back to the 20000 of pay. Any edit to the jobs needs a Reset before these
    // totals are read again.
    E.Reset();
    EXPECT_EQ(E.Tlumpsum.TotalTaxableRedundancyPayments(), 16000);
    EXPECT_EQ(E.TAJOB.IncomeWithoutRedundancy(), 20000);
}
