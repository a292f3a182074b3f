// The student loan working sheet: earned income, unearned income counted
// only above B92, the deductions and the threshold, the repayment rate, an
// entered repayment, and the employers' deductions, in whole pounds.
// Rates: B92 2,000, B93 10,000, B94 9%.
#include <functional>

#include "StepTest.h"

using steptest::ExpectMoney;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with an empty return bound to
// the engine.
class StudentLoan : public steptest::StepTest {
protected:
    // The expected figures below are worked out by hand from these three rates. A failed ASSERT
    // here keeps the test body from running, so a changed rate table is reported as such and not
    // as a string of wrong repayments.
    void SetUp() override {
        ASSERT_DOUBLE_EQ(E.TVaria.B92, 2000);
        ASSERT_DOUBLE_EQ(E.TVaria.B93, 10000);
        ASSERT_DOUBLE_EQ(E.TVaria.B94, 0.09);
    }
};

}  // namespace

// Fills one source of income at a time and checks its own line, then that the same amount reaches
// either the earned or the unearned total and leaves the other at zero.
TEST_F(StudentLoan, EachLineOfTheSheet) {
    using TLine = double (engine::TSTUDENTS::*)() const;
    // Line points to the getter under test, and Earned says which of the two totals must receive
    // Value.
    struct TCase {
        const char* Name;
        std::function<void(docbuilder::TDocBuilder&, TTaxDocument&)> Fill;
        TLine Line;
        double Value;
        bool Earned;
    };
    using B = docbuilder::TDocBuilder;
    const TCase cases[] = {
        // Pay, vouchers and the car allowance received.
        {"employment",
         [](B& b, TTaxDocument&) {
             // 20,000 + 100 + 200 = 20,300: the benefit and the car allowance add to the pay.
             TJob& j = b.Job("Acme", 20000);
             j.FringeBenefits.OtherFringeBenefit.Vouchers = 100;
             j.Expenses.TAUseOfOwnCarForWork = 200;
         },
         &engine::TSTUDENTS::EmploymentIncome, 20300, true},
        {"a minister's stipend",
         [](B&, TTaxDocument& d) {
             d.Income.Employment.MinistersOfReligion.MORIncome.SalaryStipendAmount = 15000;
         },
         &engine::TSTUDENTS::MinisterIncome, 15000, true},
        {"self-employment", [](B& b, TTaxDocument&) { b.Business("Joinery").BusinessIncome.Turnover = 12000; },
         &engine::TSTUDENTS::BusinessProfits, 12000, true},
        {"holiday lettings", [](B&, TTaxDocument& d) { d.Income.Property.FHIncome = 3000; },
         &engine::TSTUDENTS::HolidayLetsProfit, 3000, true},
        {"statutory sick pay", [](B&, TTaxDocument& d) { d.Income.Benefits.SSP_SMP = 2500; },
         &engine::TSTUDENTS::BenefitsIncome, 2500, true},
        {"share schemes",
         [](B& b, TTaxDocument& d) {
             // Entered under employment, yet counted as unearned income, so it is subject to the
             // B92 limit.
             b.Item(d.Income.Employment.Shareschemes.UnapprovedTaxableEventList).ExTaxableAmount = 5000;
         },
         &engine::TSTUDENTS::ShareSchemesIncome, 5000, false},
        {"other property", [](B&, TTaxDocument& d) { d.Income.Property.OPIncome = 4000; },
         &engine::TSTUDENTS::OtherPropertyIncome, 4000, false},
        // Untaxed UK savings 1,000, taxed savings 2,000 and dividends 900, as shared.
        {"partnership savings",
         [](B& b, TTaxDocument&) {
             TIndPartner& p = b.PartnershipPage("Smith and Jones");
             p.PIUTUKSavingsAllocatedIncome = 1000;
             p.SIShare = 2000;
             // Counted as entered: 1,000 + 2,000 + 900 = 3,900. Dividends entered directly, as in
             // the next case, have their tax credit added.
             p.DividendShare = 900;
         },
         &engine::TSTUDENTS::PartnershipSavings, 3900, false},
        // Interest received gross 1,500; dividends of 900 with their credit of 100.
        {"UK interest and dividends",
         [](B&, TTaxDocument& d) {
             // 1,500 + 900 + 100 = 2,500; the interest is already gross and needs no grossing up.
             d.Income.Savings.Interest.InterestGrossTotal = 1500;
             d.Income.Savings.Dividends.UKShareTotalValue = 900;
         },
         &engine::TSTUDENTS::SortedIncomeKinds, 2500, false},
        // Foreign savings 1,000, dividends 2,000 and a pension of 600, before foreign tax.
        {"foreign income",
         [](B& b, TTaxDocument& d) {
             TForeign& f = d.Income.Foreign;
             auto& saving = b.Item(f.ForeignSavingsList);
             saving.Country = "France";
             saving.AmountBeforeTax = 1000;
             // Must not reduce the line: the saving still counts for 1,000 in the 3,600.
             saving.ForeignTax = 150;
             auto& dividend = b.Item(f.ForeignDividendList);
             dividend.Country = "France";
             dividend.AmountBeforeTax = 2000;
             auto& pension = b.Item(f.ForeignOtherIncome.ForeignOtherIncomePensionList);
             pension.Country = "Spain";
             pension.AmountBeforeTax = 600;
         },
         &engine::TSTUDENTS::ForeignIncome, 3600, false},
        // 2,340 net at the basic rate.
        {"trust income", [](B&, TTaxDocument& d) { d.Income.OtherIncome.BRTrusts = 2340; },
         &engine::TSTUDENTS::TrustAndEstateIncome, 3000, false},
        {"pensions", [](B&, TTaxDocument& d) { d.Income.Pension.StatePension = 3500; },
         &engine::TSTUDENTS::PensionsAndBenefits, 3500, false},
        {"life policy gains", [](B& b, TTaxDocument&) { b.LifeGainNoTax(8000, 4); },
         &engine::TSTUDENTS::LifeInsuranceGains, 8000, false},
        {"other income", [](B& b, TTaxDocument&) { b.OtherIncomeItem("Commission", 600, 2400, 3000); },
         &engine::TSTUDENTS::OtherIncome, 3000, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Replaces the return and destroys the last one, so no reference into an earlier case's
        // document may be kept.
        B& b = NewReturn();
        c.Fill(b, b.Doc());
        // NewReturn reset the engine while the return was still empty; this reset follows the
        // filling, so the getters work from the filled figures.
        E.Reset();
        const engine::TSTUDENTS& s = E.TSTUDENTS;
        ExpectMoney((s.*c.Line)(), c.Value, "line");
        ExpectMoney(s.EarnedIncome(), c.Earned ? c.Value : 0, "EarnedIncome");
        ExpectMoney(s.UnearnedIncome(), c.Earned ? 0 : c.Value, "UnearnedIncome");
        // Every value above is more than B92, so all of it counts.
        ExpectMoney(s.IncomeForRepayment(), c.Value, "IncomeForRepayment");
        // Nothing is due at or below the threshold: sick pay of 2,500 gives 0, while the
        // employment case gives 10,300 x 9% = 927.
        ExpectMoney(s.RepaymentDue(), std::max(c.Value - 10000, 0.0) * 0.09, "RepaymentDue");
    }
}

// The second job makes a loss of 500, which counts as zero; set against the first job it would
// give 14,500.
TEST_F(StudentLoan, ExpensesAboveOneJobDoNotReduceAnother) {
    Builder().Job("Acme", 15000);
    TJob& small = Builder().Job("Corner Shop", 1000);
    small.Expenses.TROtherExpenses = 1500;
    E.Reset();
    EXPECT_EQ(E.TSTUDENTS.EmploymentIncome(), 15000);
}

// The limit is a switch, not an allowance: at exactly 2,000 nothing counts, and a penny more
// brings in the whole 2,000.01 and not just the penny.
TEST_F(StudentLoan, UnearnedIncomeCountsWholeOnlyAboveTheLimit) {
    Builder().Job("Acme", 20000);
    for (double pension : {2000.0, 2000.01}) {
        SCOPED_TRACE(pension);
        Doc().Income.Pension.StatePension = pension;
        // The same return is used for both amounts, so the engine has to be reset after each
        // change.
        E.Reset();
        const double counted = pension > 2000 ? pension : 0;
        ExpectMoney(E.TSTUDENTS.UnearnedIncomeCounted(), counted, "UnearnedIncomeCounted");
        ExpectMoney(E.TSTUDENTS.IncomeForRepayment(), 20000 + counted, "IncomeForRepayment");
    }
}

// Follows the sheet from the amount due to the balance: the employer's deductions come off, the
// pence are dropped, and the result never goes below zero.
TEST_F(StudentLoan, RepaymentBalance) {
    struct TCase {
        const char* Name;
        double Pay, PensionRelief, Entered, ByEmployer, Due, Balance;
    };
    // An Entered of 0 means that no repayment was entered, and the computed one stands. In the
    // entered row 150.75 - 100 = 50.75 becomes 50, and deductions of 950 against 900 give 0, not
    // -50.
    const TCase cases[] = {
        // (20,000 - 10,000) x 9%.
        {"computed", 20000, 0, 0, 0, 900, 900},
        // Pence dropped: (15,011 - 10,000) x 9% = 450.99.
        {"truncated to pounds", 15011, 0, 0, 0, 450.99, 450},
        {"below the threshold, deducted by the employer", 9000, 0, 0, 100, 0, 0},
        {"employer's deductions above the amount due", 20000, 0, 0, 950, 900, 0},
        {"an entered repayment replaces the computed one", 20000, 0, 150.75, 100, 150.75, 50},
        // 1,000 of pension contributions paid gross come off before the threshold.
        {"pension contributions", 20000, 1000, 0, 0, 810, 810},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        docbuilder::TDocBuilder& b = NewReturn();
        b.Job("Acme", c.Pay).StudentLoanDeductions = c.ByEmployer;
        b.Doc().OtherInformation.AmountOfStudentLoanRepayment = c.Entered;
        b.Doc().Outgoings.PensionContributions.AmountNotDeducted = c.PensionRelief;
        E.Reset();
        // Keeps its pence, and is the entered repayment where there is one: 150.75, not the
        // computed 900.
        ExpectMoney(E.TSTUDENTS.RepaymentDue(), c.Due, "RepaymentDue");
        EXPECT_EQ(E.TSTUDENTS.RepaymentBalance(), c.Balance);
    }
}

// The balance itself does not depend on the answer, as the cases above get theirs without giving
// one. The answer decides only whether the summary takes up the 900.
TEST_F(StudentLoan, BalanceJoinsTheAmountDueOnlyWhenLiable) {
    Builder().Job("Acme", 20000);
    for (int liable : {0, 1}) {
        Doc().OtherInformation.NeedToMakeStudentLoanRepayments = liable;
        E.Reset();
        EXPECT_EQ(E.TSUM.StudentLoanRepaymentDue(), liable ? 900 : 0);
    }
}
