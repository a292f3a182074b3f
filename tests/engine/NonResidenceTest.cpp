// The limit on a non-resident's income tax, on returns of a non-resident
// claiming no UK allowances. Installed rates: bands 1,880 at 10% and 27,520
// at 22% (20% on savings, 10% on dividends), then 40%; interest is grossed up
// from net at 80%, dividends at 90%, gift aid at 78%.
#include <gtest/gtest.h>

#include "IncomeChain.h"

using chain::TChain;

TEST(NonResidenceLimit, LimitsTheLiability) {
    struct Case {
        const char* What;
        double InterestNet, DividendsNet, ForeignPension, ForeignTax, GiftAidNet;
        double TaxOnDisregarded, OtherIncome, TaxOnOtherIncome, Limit, Ordinary;
    };
    const Case cases[] = {
        // Disregarded income only: 50,000 of interest with 10,000 deducted.
        // Ordinarily 188 + 27,520 x 20% + 20,600 x 40% = 13,932; the limit
        // is the tax deducted.
        {"disregarded income only", 40000, 0, 0, 0, 0, 10000, 0, 0, 10000, 13932},
        // Other income of exactly the starting band is all at 10%...
        {"other income at the starting band", 0, 0, 1880, 0, 0, 0, 1880, 188, 188, 188},
        // ...and a pound more pays 22% on the pound.
        {"a pound above the starting band", 0, 0, 1881, 0, 0, 0, 1881, 188.22, 188.22, 188.22},
        // 40,000: 188 + 6,054.40 + 10,600 x 40% = 10,482.40; the gift aid of
        // 1,000 gross widens the ordinary band and is relieved here at 18%
        // on the 1,000 above the band instead: 10,302.40 both ways.
        {"band extension as relief", 0, 0, 40000, 0, 780, 0, 40000, 10482.40, 10302.40, 10302.40},
        // Dividends of 10,000 gross with 1,000 of credits: the credits take
        // the whole tax before the limit.
        {"credits as large as the tax", 0, 9000, 0, 0, 0, 1000, 0, 0, 0, 0},
        // 10,000 of interest (2,000 deducted) and a pension of 5,000 taxed
        // 188 + 3,120 x 22% = 874.40, on which 500 of foreign tax is
        // credited: 374.40 on the other income.
        {"credit relief on the other income", 8000, 0, 5000, 500, 0, 2000, 5000, 874.40, 2374.40, 2374.40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        c.B.Person("10/10/1970");
        c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
        c.Doc.Income.Savings.Interest.InterestNetTotal = k.InterestNet;
        c.Doc.Income.Savings.Dividends.UKShareTotalValue = k.DividendsNet;
        if (k.ForeignPension != 0) {
            TForeignOtherIncomePension& p =
                c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList);
            p.Country = "Spain";
            p.AmountBeforeTax = k.ForeignPension;
            p.ForeignTax = k.ForeignTax;
        }
        c.Doc.Outgoings.OtherOutgoings.TotalGiftAid = k.GiftAidNet;
        c.Recompute();
        const engine::TNONRES& n = c.E.TNONRES;
        EXPECT_NEAR(n.TaxOnDisregardedIncome(), k.TaxOnDisregarded, 1e-6);
        EXPECT_NEAR(n.OtherIncome(), k.OtherIncome, 1e-6);
        EXPECT_NEAR(n.TaxOnOtherIncome(), k.TaxOnOtherIncome, 1e-6);
        EXPECT_NEAR(n.CreditReliefs(), k.ForeignTax, 1e-6);
        EXPECT_NEAR(n.NonResidenceLimit(), k.Limit, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.TaxLessDividendCredits(), k.Ordinary, 1e-6);
        EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), std::min(k.Limit, k.Ordinary), 1e-6);
        // A resident's liability is not limited.
        c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 0;
        c.Doc.PersonalDetails.NonResidence.ClaimingUKAllowances = 0;
        c.Recompute();
        EXPECT_NEAR(c.E.TTOTTAX.IncomeTaxDue(), c.E.TTOTTAX.TaxLessDividendCredits(), 1e-9);
    }
}

TEST(NonResidenceLimit, DisregardedIncomeAndItsTax) {
    // Interest 800 net (1,000 gross, 200 deducted), dividends 900 net (1,000
    // gross, 100 credit), state pension 3,000, widowed mother's allowance
    // 400 and incapacity benefit 600 with 150 deducted; deductions of 1,000
    // of loan interest; a foreign pension of 2,000.
    TChain c;
    c.B.Person("10/10/1970");
    c.Doc.PersonalDetails.NonResidence.ClaimingNonRes = 1;
    c.Doc.Income.Savings.Interest.InterestNetTotal = 800;
    c.Doc.Income.Savings.Dividends.UKShareTotalValue = 900;
    c.Doc.Income.Pension.StatePension = 3000;
    c.Doc.Income.Benefits.WidowedMotherAllowance = 400;
    c.Doc.Income.Benefits.IncGross = 600;
    c.Doc.Income.Benefits.TaxDeducted = 150;
    c.Doc.Outgoings.LoanList.TotalInterest = 1000;
    TForeignOtherIncomePension& p = c.B.Item(c.Doc.Income.Foreign.ForeignOtherIncome.ForeignOtherIncomePensionList);
    p.Country = "Spain";
    p.AmountBeforeTax = 2000;
    c.Recompute();
    const engine::TNONRES& n = c.E.TNONRES;
    EXPECT_NEAR(n.DisregardedSavingsIncome(), 2000, 1e-6);
    EXPECT_NEAR(n.DisregardedStatePensions(), 3000, 1e-6);
    EXPECT_NEAR(n.DisregardedBenefits(), 1000, 1e-6);
    EXPECT_NEAR(n.DisregardedIncome(), 6000, 1e-6);
    EXPECT_NEAR(n.TaxOnDisregardedIncome(), 200 + 100 + 150, 1e-6);
    // 8,000 of income less 1,000 of deductions (no allowances), less the
    // 6,000 disregarded: 1,000 of other income, all at 10%.
    EXPECT_NEAR(n.IncomeLessDeductions(), 7000, 1e-6);
    EXPECT_NEAR(n.OtherIncome(), 1000, 1e-6);
    EXPECT_NEAR(n.OtherIncomeStartingRateTax(), 100, 1e-6);
    EXPECT_NEAR(n.OtherIncomeInBasicBand(), 0, 1e-6);
    EXPECT_NEAR(n.DividendCredits(), 100, 1e-6);
    EXPECT_NEAR(n.NonResidenceLimit(), 450 + 100 - 100, 1e-6);
    // Deductions above the income leave no other income, not a negative one.
    c.Doc.Outgoings.LoanList.TotalInterest = 9000;
    c.Recompute();
    EXPECT_NEAR(n.IncomeLessDeductions(), -1000, 1e-6);
    EXPECT_NEAR(n.OtherIncome(), 0, 1e-6);
}
