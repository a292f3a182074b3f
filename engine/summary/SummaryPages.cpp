/*
 * Turns engine figures into the texts of a summary page and puts them into that page's template.
 * Each row of a page's table joins a value index to a zero rule and a small function that reads
 * the engine, so nothing is worked out until SummaryValues calls it. SummaryValues starts from
 * marker texts, finds the table through SummaryFigures and formats each figure with SummaryAmount;
 * FillSummaryPage then sets the finished texts and the header into the template. The value list
 * and the template must belong to the same page, because the same index means different figures on
 * different pages. The tables are constant and no result is kept between calls.
 */
#include "engine/summary/SummaryPages.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"
#include "rtl/Template.h"

namespace engine {

namespace {

constexpr TZeroShows A = TZeroShows::Amount;
// B is for lines that go blank at nil. Where a figure stands on several pages, the rows ask the
// same engine method, as with TotalTaxByBands on pages 1, 4 and 5, so the pages agree; change such
// rows together. The rows on page 4 that use std::min show the deductions used against one kind of
// income, which can't exceed that income: with 3,000 of savings income and 5,000 of deductions
// left, the line shows 3,000.
constexpr TZeroShows B = TZeroShows::Blank;

// A figure of the engine E.
#define BM_FIG(Expr) [](const TBrenmor& E) -> double { return Expr; }
// A line that adds figures the summary shows on lines of its own: their
// pence as shown, added, so the line agrees with them.
#define BM_SHOWN_SUM(...) [](const TBrenmor& E) -> double { return rtl::AddPence({__VA_ARGS__}); }

// Page 1: the calculation in brief.
const std::vector<TSummaryFigure> kPage1 = {
    {0, A, BM_FIG(E.TTOTINC.TotalIncome())},
    {1, A, BM_FIG(E.TTOTINC.TotalDeductionsAndAllowances())},
    {2, A, BM_FIG(E.TSETOFFDEDS.TotalTaxableIncome())},
    // The amounts in each band are page 4's lines of the kinds.
    {3, B, BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInStartingBand(), E.TTAXBANDS.LumpSumsInStartingBand())},
    {4, B, BM_FIG(E.TTAXBANDS.StartingRateTax())},
    {5, B,
     BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInBasicBand(), E.TTAXBANDS.LumpSumsInBasicBand(),
                  E.TTAXBANDS.TaxedGainsInStartingBand(), E.TTAXBANDS.TaxedGainsInBasicBand())},
    {6, B,
BM_FIG(E.TTAXBANDS.BasicRateTax())},
    {7, B,
     BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInHigherBand(), E.TTAXBANDS.LumpSumsInHigherBand(),
                  E.TTAXBANDS.TaxedGainsInHigherBand())},
    {8, B,
BM_FIG(E.TTAXBANDS.HigherRateTax())},
    {9, B, BM_FIG(E.TTAXBANDS.SavingsInStartingBand())},
    {10, B, BM_FIG(E.TTAXBANDS.SavingsStartingRateTax())},
    {11, B, BM_FIG(E.TTAXBANDS.SavingsInBasicBand())},
    {12, B, BM_FIG(E.TTAXBANDS.SavingsLowerRateTax())},
    {13, B, BM_FIG(E.TTAXBANDS.SavingsInHigherBand())},
    {14, B, BM_FIG(E.TTAXBANDS.SavingsHigherRateTax())},
    {15, B, BM_FIG(E.TTAXBANDS.DividendsAtOrdinaryRate())},
    {16, B, BM_FIG(E.TTAXBANDS.DividendOrdinaryRateTax())},
    {17, B, BM_FIG(E.TTAXBANDS.DividendsInHigherBand())},
    {18, B, BM_FIG(E.TTAXBANDS.DividendUpperRateTax())},
    {19, A, BM_FIG(E.TTAXBANDS.TotalTaxByBands())},
    {20, A, BM_FIG(E.TTOTTAX.ReductionsGiven())},   // page 5's reductions, each as shown
    {21, B, BM_FIG(E.TTOTTAX.TaxRecoveredOnPayments())},
    // The credits as set against the tax, and the non-residence limit's
    // step: the charge is the sum of the lines above it.
    {22, B, BM_FIG(E.TTOTTAX.DividendCreditsSetAgainstTax())},
    {23, B, BM_FIG(E.TTOTTAX.Class4NIC())},
    {24, B, BM_SHOWN_SUM(E.TSUM.StudentLoanRepaymentDue(), E.TSUM.UnpaidTaxInPAYECode())},   // page 6's lines
    {25, A, BM_FIG(E.TSUM.TotalCharge())},
    {26, B, BM_FIG(E.TSUM.TaxDeducted())},
    {27, A, BM_FIG(E.TSUM.TaxDueBeforeCGT())},
    {28, B, BM_FIG(E.TCGTAX.CapitalGainsTaxDue())},
    {29, A, BM_FIG(E.TSUM.TotalTaxDue())},
    {30, A, BM_FIG(E.TPAY.BalancingAndFirstPayment())},
    {31, A, BM_FIG(E.TPAY.FirstPaymentOnAccount())},
    {32, B, BM_FIG(E.TSUM.TaxCodedInLaterYears())},
    {33, B, BM_FIG(E.TTOTTAX.NonResidenceLimitReduction())},
    // Deductions and allowances beyond the income: the income on which tax
    // is due is the sum of the lines above it (page 3's too).
    {34, B, BM_FIG(E.TSETOFFDEDS.DeductionsNotUsed())},
};

// Page 2: income by source and by kind.
const std::vector<TSummaryFigure> kPage2 = {
    {0, B, BM_FIG(E.TSORTINC.EmploymentIncome())},
    {1, B, BM_FIG(E.TSORTINC.EmploymentLumpSums())},
    {2, B, BM_FIG(E.TSORTINC.ShareSchemesIncome())},
    {3, B, BM_FIG(E.TSORTINC.SelfEmploymentIncome())},
    {4, B, BM_FIG(E.TSORTINC.LloydsNonSavingsIncome())},
    {5, B, BM_FIG(E.TSORTINC.LloydsNonRepayablePart())},
    {6, B, BM_FIG(E.TSORTINC.PartnershipTradingIncome())},
    {7, B, BM_FIG(E.TSORTINC.PartnershipSavingsIncome())},
    {8, B, BM_FIG(E.TSORTINC.PartnershipDividendIncome())},
    {9, B, BM_FIG(E.TSORTINC.UKPropertyIncome())},
    {10, B, BM_FIG(E.TSORTINC.ForeignNonSavingsIncome())},
    {11, B, BM_FIG(E.TSORTINC.ForeignLifeGainsUntaxed())},
    {12, B, BM_FIG(E.TSORTINC.ForeignSavingsIncome())},
    {13, B, BM_FIG(E.TSORTINC.ForeignDividendIncome())},
    {14, B, BM_FIG(E.TSORTINC.ForeignLifeGainsNotionalTax())},
    {15, B, BM_FIG(E.TSORTINC.TrustsNonSavingsIncome())},
    {16, B, BM_FIG(E.TSORTINC.TrustsSavingsIncome())},
    {17, B, BM_FIG(E.TSORTINC.TrustsDividendIncome())},
    {18, B, BM_FIG(E.TSORTINC.EstatesNonRepayableIncome())},
    {19, B, BM_FIG(E.TSORTINC.UKInterest())},
    {20, B, BM_FIG(E.TSORTINC.UKDividends())},
    {21, B, BM_FIG(E.TSORTINC.PensionsAndBenefits())},
    {22, B, BM_FIG(E.TSORTINC.LifeGainsNoTaxTreatedAsPaid())},
    {23, B, BM_FIG(E.TSORTINC.SurplusAVCRefunds())},
    {24, B, BM_FIG(E.TSORTINC.LifeGainsTaxTreatedAsPaid())},
    {25, B, BM_FIG(E.TSORTINC.OtherIncome())},
    {26, A, BM_FIG(E.TSORTINC.TotalIncome())},
    {27, A, BM_FIG(E.TSORTINC.NonSavingsIncome())},
    {28, A, BM_FIG(E.TSORTINC.LumpSumsAndGains())},
    {29, A, BM_FIG(E.TSORTINC.SavingsIncome())},
    {30, A, BM_FIG(E.TSORTINC.DividendIncome())},
    {31, A, BM_FIG(E.TSORTINC.NonRepayableTaxIncome())},
    {32, A, BM_FIG(E.TSORTINC.GainsTaxTreatedAsPaid())},
};

// Page 3: deductions and allowances.
const std::vector<TSummaryFigure> kPage3 = {
    {0, A, BM_FIG(E.TSETOFFDEDS.TotalIncome())},
    {1, B, BM_FIG(E.TTOTINC.PensionContributionsRelief())},
    {2, B, BM_FIG(E.TTOTINC.QualifyingLoanInterest())},
    {3, B, BM_FIG(E.TTOTINC.GrossAnnualPayments())},
    {4, B, BM_FIG(E.TTOTINC.GiftsOfInvestments())},
    {5, B, BM_FIG(E.TTOTINC.OtherDeductions())},
    {6, B, BM_FIG(E.TTOTINC.DeathBenefitRelief())},
    {7, B, BM_FIG(E.TTOTINC.EstateForeignTaxDeduction())},
    {8, B, BM_FIG(E.TALLOWS.BasicPersonalAllowance())},
    {9, B, BM_FIG(E.TALLOWS.AgeAddition())},
    {10, B, BM_FIG(E.TALLOWS.BlindPersonsAllowance())},
    {11, B, BM_FIG(E.TALLOWS.BlindPersonsSurplus())},
    {12, A, BM_FIG(E.TTOTINC.TotalDeductionsAndAllowances())},
    {13, A, BM_FIG(E.TSETOFFDEDS.TotalTaxableIncome())},
    {14, B, BM_FIG(E.TSETOFFDEDS.DeductionsNotUsed())},
};

// Page 4: income against the bands.
const std::vector<TSummaryFigure> kPage4 = {
    {0, A, BM_FIG(E.TTAXBANDS.BasicRateBand())},
    {1, B,
     BM_FIG(rtl::ExactSum({E.TTAXBANDS.DeficiencyRelief(), E.TTAXBANDS.PensionBandExtension(),
                         E.TTAXBANDS.GiftAidBandExtension()}))},
    {2, A, BM_FIG(E.TSORTINC.TotalIncome())},
    {3, A, BM_FIG(E.TSETOFFDEDS.TotalDeductions())},
    {4, A, BM_FIG(E.TTAXBANDS.ExtendedBasicRateBand())},
    {5, B, BM_SHOWN_SUM(E.TSORTINC.NonSavingsIncome(), E.TSORTINC.NonRepayableTaxIncome())},   // page 2's lines
    {6, B, BM_FIG(rtl::ExactSum({E.TSORTINC.NonSavingsIncome(), -E.TSETOFFDEDS.TaxableNonSavingsIncome()}))},
    {7, B, BM_FIG(rtl::ExactSum({E.TSETOFFDEDS.TaxableNonSavingsIncome(), E.TSETOFFDEDS.TaxableNonRepayableTaxIncome()}))},
    {8, B, BM_FIG(E.TTAXBANDS.NonSavingsInStartingBand())},
    {9, B, BM_FIG(E.TTAXBANDS.NonSavingsInBasicBand())},
    {10, B, BM_FIG(E.TTAXBANDS.NonSavingsInHigherBand())},
    {11, B, BM_FIG(E.TSORTINC.SavingsIncome())},
    {12, B, BM_FIG(std::min(E.TSORTINC.SavingsIncome(), E.TSETOFFDEDS.DeductionsLeftAfterNonSavings()))},
    {13, B, BM_FIG(E.TSETOFFDEDS.TaxableSavingsIncome())},
    {14, B, BM_FIG(E.TTAXBANDS.SavingsInStartingBand())},
    {15, B, BM_FIG(E.TTAXBANDS.SavingsInBasicBand())},
    {16, B, BM_FIG(E.TTAXBANDS.SavingsInHigherBand())},
    {17, B, BM_FIG(E.TSORTINC.DividendIncome())},
    {18, B, BM_FIG(std::min(E.TSORTINC.DividendIncome(), E.TSETOFFDEDS.DeductionsLeftAfterSavings()))},
    {19, B, BM_FIG(E.TSETOFFDEDS.TaxableDividendIncome())},
    {20, B, BM_FIG(E.TTAXBANDS.DividendsInStartingBand())},
    {21, B, BM_FIG(E.TTAXBANDS.DividendsInBasicBand())},
    {22, B, BM_FIG(E.TTAXBANDS.DividendsInHigherBand())},
    {23, B, BM_FIG(E.TSORTINC.LumpSumsAndGains())},
    {24, B,
     BM_FIG(std::min(E.TSORTINC.LumpSumsAndGains(), E.TSETOFFDEDS.DeductionsLeftAfterNonSavingsAboveBand()))},
    {25, B, BM_FIG(E.TSETOFFDEDS.TaxableLumpSumsAndGains())},
    {26, B, BM_FIG(E.TTAXBANDS.LumpSumsInStartingBand())},
    {27, B, BM_FIG(E.TTAXBANDS.LumpSumsInBasicBand())},
    {28, B, BM_FIG(E.TTAXBANDS.LumpSumsInHigherBand())},
    {29, B, BM_FIG(E.TSORTINC.GainsTaxTreatedAsPaid())},
    {30, B, BM_FIG(std::min(E.TSORTINC.GainsTaxTreatedAsPaid(), E.TSETOFFDEDS.DeductionsLeftAfterNonRepayable()))},
    {31, B, BM_FIG(E.TSETOFFDEDS.TaxableGainsTaxTreatedAsPaid())},
    {32, B, BM_FIG(E.TTAXBANDS.TaxedGainsInStartingBand())},
    {33, B, BM_FIG(E.TTAXBANDS.TaxedGainsInBasicBand())},
    {34, B, BM_FIG(E.TTAXBANDS.TaxedGainsInHigherBand())},
    {35, B, BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInStartingBand(), E.TTAXBANDS.LumpSumsInStartingBand())},
    {36, B, BM_FIG(E.TTAXBANDS.StartingRateTax())},
    {37, B,
     BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInBasicBand(), E.TTAXBANDS.LumpSumsInBasicBand(),
                  E.TTAXBANDS.TaxedGainsInStartingBand(), E.TTAXBANDS.TaxedGainsInBasicBand())},
    {38, B,
BM_FIG(E.TTAXBANDS.BasicRateTax())},
    {39, B,
     BM_SHOWN_SUM(E.TTAXBANDS.NonSavingsInHigherBand(), E.TTAXBANDS.LumpSumsInHigherBand(),
                  E.TTAXBANDS.TaxedGainsInHigherBand())},
    {40, B,
BM_FIG(E.TTAXBANDS.HigherRateTax())},
    {41, B, BM_FIG(E.TTAXBANDS.SavingsInStartingBand())},
    {42, B, BM_FIG(E.TTAXBANDS.SavingsStartingRateTax())},
    {43, B, BM_FIG(E.TTAXBANDS.SavingsInBasicBand())},
    {44, B, BM_FIG(E.TTAXBANDS.SavingsLowerRateTax())},
    {45, B, BM_FIG(E.TTAXBANDS.SavingsInHigherBand())},
    {46, B, BM_FIG(E.TTAXBANDS.SavingsHigherRateTax())},
    {47, B, BM_FIG(E.TTAXBANDS.DividendsAtOrdinaryRate())},
    {48, B, BM_FIG(E.TTAXBANDS.DividendOrdinaryRateTax())},
    {49, B, BM_FIG(E.TTAXBANDS.DividendsInHigherBand())},
    {50, B, BM_FIG(E.TTAXBANDS.DividendUpperRateTax())},
    {51, A, BM_FIG(E.TTAXBANDS.TotalTaxByBands())},
};

// Page 5: reductions of tax.
const std::vector<TSummaryFigure> kPage5 = {
    {0, A, BM_FIG(E.TTAXBANDS.TotalTaxByBands())},
    {1, B, BM_FIG(E.TRRALLOWS.MarriedCouplesAllowance())},
    {2, B, BM_FIG(E.TRRALLOWS.MCASurplus())},
    {3, B, BM_FIG(E.TRRALLOWS.MaintenanceRelief())},
    {4, B, BM_FIG(E.TRRALLOWS.ChildrensTaxCredit())},
    {5, B, BM_FIG(E.TRRALLOWS.CTCSurplus())},
    {6, B, BM_FIG(E.TTOTTAX.RestrictedRateAmounts())},
    {7, A, BM_FIG(E.TTOTTAX.RestrictedRateReduction())},
    {8, B, BM_FIG(E.TTOTTAX.VCTAndEISSubscriptions())},
    {9, B, BM_FIG(E.TTOTTAX.VCTAndEISReduction())},
    {10, B, BM_FIG(E.TTOTTAX.GainsTaxedAsPaid())},
    {11, B, BM_FIG(E.TTOTTAX.GainsNotionalTaxReduction())},
    {12, B, BM_FIG(E.TTOTTAX.NonRepayableCreditsReduction())},
    {13, B, BM_FIG(rtl::PoundsOf(E.TTotTCR.ExactTotalTaxCreditRelief()))},
    {14, B, BM_FIG(E.TTOTTAX.TopSlicingRelief())},
    {15, B, BM_FIG(E.TTOTTAX.WidowsAndOrphansReduction())},
    {16, B, BM_FIG(E.TTOTTAX.RedemptionReduction())},
    {17, B, BM_FIG(E.TSHARESCHEMES.TaxPaidOnOptionsCredit())},
    {18, A, BM_FIG(E.TTOTTAX.TaxAfterReductions())},
    {19, B, BM_FIG(E.TTOTTAX.ReductionsNotGiven())},
};

// Page 6: the charge and the tax already deducted.
const std::vector<TSummaryFigure> kPage6 = {
    {0, A, BM_FIG(E.TTOTTAX.TaxAfterReductions())},
    {1, B, BM_FIG(E.TTOTTAX.TaxRecoveredOnPayments())},
    {2, B, BM_FIG(E.TTOTTAX.DividendCreditsSetAgainstTax())},
    {3, B, BM_FIG(E.TTOTTAX.Class4NIC())},
    {4, A, BM_FIG(E.TTOTTAX.IncomeTaxAndClass4())},
    {5, B, BM_FIG(E.TSUM.UnpaidTaxInPAYECode())},
    {6, B, BM_FIG(E.TSUM.StudentLoanRepaymentDue())},
    {7, A, BM_FIG(E.TSUM.TotalCharge())},
    {8, B, BM_FIG(E.TTaxPaid.EmploymentAndMinistersTax())},
    {9, B, BM_FIG(E.TTaxPaid.SelfEmploymentTax())},
    {10, B, BM_FIG(E.TTaxPaid.LloydsTax())},
    {11, B, BM_FIG(E.TTaxPaid.PartnershipTax())},
    {12, B, BM_FIG(E.TTaxPaid.PropertyTax())},
    {13, B, BM_FIG(E.TTaxPaid.ForeignTax())},
    {14, B, BM_FIG(E.TTaxPaid.TrustsAndEstatesTax())},
    {15, B, BM_FIG(E.TTaxPaid.SavingsTax())},
    {16, B, BM_FIG(E.TTaxPaid.PensionsAndBenefitsTax())},
    {17, B, BM_FIG(E.TTaxPaid.NonResidenceRelief())},
    {18, B, BM_FIG(E.TTaxPaid.OtherIncomeAndVoidISATax())},
    {19, A, BM_FIG(E.TTaxPaid.TotalTaxDeducted())},
    {20, B, BM_FIG(E.TSUM.TaxCodedInLaterYears())},
    {21, A, BM_FIG(E.TSUM.TaxDueBeforeCGT())},
    {22, B, BM_FIG(E.TTOTTAX.NonResidenceLimitReduction())},
};

// Page 7: capital gains tax and what is due.
const std::vector<TSummaryFigure> kPage7 = {
    {0, A, BM_FIG(E.TSUM.TaxDueBeforeCGT())},
    {1, B, BM_FIG(E.TCGTAX.TaxableGains())},
    {2, B, BM_FIG(E.TCGTAX.GainsAtStartingRate())},
    {3, B, BM_FIG(E.TCGTAX.StartingRateCGT())},
    {4, B, BM_FIG(E.TCGTAX.GainsAtLowerRate())},
    {5, B, BM_FIG(E.TCGTAX.LowerRateCGT())},
    {6, B, BM_FIG(E.TCGTAX.GainsAtHigherRate())},
    {7, B, BM_FIG(E.TCGTAX.HigherRateCGT())},
    {8, B, BM_FIG(E.TCGTAX.OffshoreLiabilityLessCredit())},
    {9, A, BM_FIG(E.TCGTAX.CapitalGainsTaxDue())},
    {10, A, BM_FIG(E.TSUM.TotalTaxDue())},
    {11, A, BM_FIG(E.TSUM.TotalTaxDue())},
    {12, B, BM_FIG(E.TSUM.RefundsAndEarlierYears())},
    {13, A, BM_FIG(E.TSUM.TotalIncludingEarlierYears())},
    {14, B, BM_FIG(E.TSUM.TaxOverpaidForEarlierYears())},
    {15, B, BM_FIG(E.TCarryBack.TaxReclaimedNow())},
    {16, B, BM_FIG(E.TSUM.PaymentsOnAccountMade())},
    {17, B, BM_FIG(E.TSUM.AmountCodedOut())},
    {18, A, BM_FIG(E.TSUM.BalanceDue())},
    {19, A, BM_FIG(E.TSUM.Repayment())},
    {20, B, BM_FIG(E.TPAY.FirstPaymentOnAccount())},
    {21, A, BM_FIG(E.TPAY.BalancingAndFirstPayment())},
    {22, A, BM_FIG(E.TPAY.FirstPaymentOnAccount())},
};

// Page 8: student loan repayment.
const std::vector<TSummaryFigure> kPage8 = {
    {0, B, BM_FIG(E.TSTUDENTS.EmploymentIncome())},
    {1, B, BM_FIG(E.TSTUDENTS.MinisterIncome())},
    {2, B, BM_FIG(E.TSTUDENTS.ShareSchemesIncome())},
    {3, B, BM_FIG(E.TSTUDENTS.BusinessProfits())},
    {4, B, BM_FIG(E.TSTUDENTS.PartnershipSavings())},
    {5, B, BM_FIG(E.TSTUDENTS.HolidayLetsProfit())},
    {6, B, BM_FIG(E.TSTUDENTS.OtherPropertyIncome())},
    {7, B, BM_FIG(E.TSTUDENTS.ForeignIncome())},
    {8, B, BM_FIG(E.TSTUDENTS.TrustAndEstateIncome())},
    {9, B, BM_FIG(E.TSTUDENTS.SortedIncomeKinds())},
    {10, B, BM_FIG(E.TSTUDENTS.BenefitsIncome())},
    {11, B, BM_FIG(E.TSTUDENTS.PensionsAndBenefits())},
    {12, B, BM_FIG(E.TSTUDENTS.LifeInsuranceGains())},
    {13, B, BM_FIG(E.TSTUDENTS.OtherIncome())},
    {14, A, BM_FIG(E.TSTUDENTS.EarnedIncome())},
    {15, A, BM_FIG(E.TSTUDENTS.UnearnedIncome())},
    {16, A, BM_FIG(E.TSTUDENTS.IncomeForRepayment())},
    {17, B,
     BM_FIG(rtl::ExactSum({E.TSTUDENTS.LossesAgainstOtherIncome(), E.TSTUDENTS.PropertyLossesOffset(),
                         E.TSTUDENTS.OtherOutgoings()}))},
    {18, B, BM_FIG(E.TSTUDENTS.PensionContributions())},
    {19, B, BM_FIG(E.TSTUDENTS.Threshold())},
    {20, B, BM_FIG(E.TSTUDENTS.IncomeOverThreshold())},
    {21, A, BM_FIG(E.TSTUDENTS.RepaymentDue())},
    {22, A, BM_FIG(E.TSTUDENTS.RepaidByEmployers())},
    {23, A, BM_FIG(E.TSUM.StudentLoanRepaymentDue())},
    // The deductions and the threshold beyond the income: the income over
    // the threshold is the sum of the lines above it.
    {24, B, BM_FIG(E.TSTUDENTS.DeductionsNotUsed())},
    // The unearned income not counted, and the two steps from the repayment
    // less what employers deducted to what is paid: each total is the sum of
    // the lines above it.
    {25, B, BM_FIG(E.TSTUDENTS.UnearnedIncomeNotCounted())},
    {26, B, BM_FIG(E.TSTUDENTS.RepaidBeyondRepaymentDue())},
    {27, B, BM_FIG(E.TSTUDENTS.PenceNotCollected())},
};

#undef BM_FIG
#undef BM_SHOWN_SUM

// An entity and not a plain blank, because HTML collapses ordinary white space while a
// non-breaking space counts as content. It reaches the template through the value list, which
// FillSummaryPage passes on without escaping; escaped, it would show as the letters "&nbsp;".
const std::string kNbsp = "&nbsp;";

}  // namespace

// Hands out a reference to a table that lives as long as the program, so callers neither copy nor
// free it. The tables are built during start-up, so don't call this from another file's static
// initialiser, which may run before them. A new page needs a case here as well as its table and a
// higher SummaryPageCount.
const std::vector<TSummaryFigure>& SummaryFigures(int Page) {
    // Static because the function returns a reference: a local empty table would be gone by the
    // time the caller looked at it.
    static const std::vector<TSummaryFigure> none;
    switch (Page) {
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    case 4: return kPage4;
    case 5: return kPage5;
    case 6: return kPage6;
    case 7: return kPage7;
    case 8: return kPage8;
    // Takes in page 0, which is what SummaryPageOfFile gives for a name that is no summary page.
    // SummaryValues then has no rows to work through and returns its marker texts unchanged.
    default: return none;
    }
}

// The format has three sections, for positive, negative and zero amounts. For Amount the third is
// empty, which makes a zero use the positive section and show as "£0.00"; for Blank it is one
// space, so 0 gives " ". SummaryValues compares with exactly that single space, so the two must
// change together. The pound sign is written as its Windows-1252 byte; a hex escape runs on
// through any hex digits after it, and the "#" or "(" that follows ends it here.
std::string SummaryAmount(double Value, TZeroShows Zero) {
    // The zero section is chosen on the amount rounded to pennies, so that
    // -0.004 shows as a zero, never as "£(0.00)".
    return rtl::FormatFloat(Zero == TZeroShows::Amount ? "\xA3#,##0.00;\xA3(#,##0.00);;" : "\xA3#,##0.00;\xA3(#,##0.00); ",
                            Value);
}

// Works in a fixed order: marker texts in every place, the page 8 test, the formatted figures,
// then the change of blanks. Engine and Doc must stand for the same return, since the figures come
// from the one and the student loan answer from the other. For example, on page 1 a zero at index
// 3 ends as "&nbsp;", a zero at index 0 as "£0.00", and index 100, which has no row, stays
// "var100"; on page 3 a zero at index 1 stays a plain blank.
std::vector<std::string> SummaryValues(int Page, const TBrenmor& Engine, const TTaxDocument& Doc) {
    // Made at full length at once, so the code below can write by index in whatever order the rows
    // come.
    std::vector<std::string> values(SummaryValueCount);
    // Every place is filled before the table is looked at. Page 1's rows end at index 34, so its
    // values 35 to 512 keep these texts.
    for (int i = 0; i < SummaryValueCount; ++i) values[static_cast<size_t>(i)] = "var" + std::to_string(i);
    const std::vector<TSummaryFigure>& figures = SummaryFigures(Page);
    // The blanks go in before the answer is tested. If no loan is being repaid they are the
    // result; otherwise the loop further down runs over the same rows and overwrites each of them.
    if (Page == 8) {
        // Without a student loan being repaid the page shows no figures.
        for (const TSummaryFigure& f : figures) values[static_cast<size_t>(f.Index)] = kNbsp;
        // The answer is compared with 1, so any other value counts as no. Returning here also
        // means that no figure of the page is asked of the engine, and that rows marked A show
        // "&nbsp;" too: the repayment due at index 21 does not appear as "£0.00".
        if (Doc.OtherInformation.NeedToMakeStudentLoanRepayments != 1) return values;
    }
    // The row's index is used directly as the position, so it must stay within 0 to 512. It
    // decides where the figure lands, not the row's place in the table; if two rows of a page
    // shared an index, the later one would win.
    for (const TSummaryFigure& f : figures)
        values[static_cast<size_t>(f.Index)] = SummaryAmount(f.Figure(Engine), f.Zero);
    // Tests the finished text and not the figure, so an amount such as 0.004, which rounds to
    // nothing and shows as a blank, is changed as well. Rows marked A can't match, since their
    // zero has digits. It has to come after the formatting loop, which would otherwise put the
    // plain blanks back.
    if (Page == 1 || Page == 8)
        for (const TSummaryFigure& f : figures)
            if (values[static_cast<size_t>(f.Index)] == " ") values[static_cast<size_t>(f.Index)] = kNbsp;
    return values;
}

// Gives plain text, not HTML. FillSummaryPage does the escaping, so a caller that escaped the name
// first would turn "&" into "&amp;amp;". Nothing is trimmed: with an empty title the result begins
// with the blank.
std::string SummaryName(const TTaxDocument& Doc) {
    return Doc.PersonalDetails.Title + " " + Doc.PersonalDetails.UserName;
}

// The position in Values is the number after "xvar", so the list must keep the order SummaryValues
// gave it. The header's four names are passed apart from the list, which lets the caller number
// the pages of a print run independently of the summary page shown.
std::string FillSummaryPage(std::string_view Template, const std::vector<std::string>& Values,
                            const TSummaryHeader& Header) {
    // Only the name and the date are escaped, as free text; the values go in as they are, so that
    // "&nbsp;" stays an entity. All digits after "xvar" are read as one number, so "xvar12" is
    // value 12 and not value 1 followed by a 2. With a single pass, a name that happens to contain
    // "xvPageNum" is shown as typed and not replaced in turn.
    return rtl::FillTemplate(Template, Values, rtl::TPlaceholderDigits::All,
                             {{"xvName", rtl::HtmlEscape(Header.Name)},
                              {"xvDate", rtl::HtmlEscape(Header.Date)},
                              {"xvPageNum", std::to_string(Header.PageNum)},
                              {"xvNumPages", std::to_string(Header.NumPages)}});
}

// Strips the name down to what should be one digit. "html/summ3.html" becomes "summ3.html", then
// "3", and gives 3. The match is case-sensitive, so "SUMM3.HTML" gives 0, and "summ3.htm" gives 0
// because "3.htm" is left over.
int SummaryPageOfFile(std::string_view FileName) {
    // The colon is included for a drive without a folder, as in "C:summ3.html".
    const size_t slash = FileName.find_last_of("/\\:");
    // A copy is needed because the loop below erases parts of it. A path that ends in a separator
    // leaves an empty name, which the length test turns into 0.
    std::string name(slash == std::string_view::npos ? FileName : FileName.substr(slash + 1));
    for (const char* part : {"./", "summ", ".html"})
        for (size_t at; (at = name.find(part)) != std::string::npos;) name.erase(at, std::char_traits<char>::length(part));
    // The length is tested first, so name[0] is read only when it exists. "summ12.html" fails on
    // length and "summ9.html" on range. One character is enough only while SummaryPageCount is at
    // most 9.
    if (name.size() != 1 || name[0] < '1' || name[0] > '0' + SummaryPageCount) return 0;
    // C++ guarantees that the digits follow one another, so '3' - '0' is 3.
    return name[0] - '0';
}

// The reverse of SummaryPageOfFile for pages 1 to 8. The page is not checked: 0 gives
// "summ0.html", which reads back as 0.
std::string SummaryFileName(int Page) { return "summ" + std::to_string(Page) + ".html"; }

}  // namespace engine
