// Every engine figure the SA100 pages show, read in page order through the
// driver, for whatever needs them all: the benchmark of a whole return and
// the fuzz target that checks every one is a finite amount. A figure whose
// step is not built yet reads its placeholder; as steps are built, their
// page figures join the list here.
#pragma once

#include "engine/driver/Brenmor.h"

namespace engine {

// Names the Class 4 business (the pages do before reading), then calls
// v.Amount(name, value) for every amount and v.Flag(name, value) for every
// yes/no answer of the pages, the name being the getter as written here.
template <class Visitor>
void VisitSA100Figures(TBrenmor& E, Visitor& v) {
#define BM_SA100_AMOUNT(getter) v.Amount(#getter, E.getter)
#define BM_SA100_FLAG(getter) v.Flag(#getter, E.getter)
    E.FindClass4Business();

    // Page 2: the supplementary pages.
    BM_SA100_FLAG(NeedEmploymentPages());
    BM_SA100_FLAG(NeedShareSchemePages());
    BM_SA100_FLAG(NeedSelfEmploymentPages());
    BM_SA100_FLAG(NeedLloydsPages());
    BM_SA100_FLAG(NeedPartnershipPages());
    BM_SA100_FLAG(NeedLandPropertyPages());
    BM_SA100_FLAG(HasTaxableIncomeFromOverseas());
    BM_SA100_FLAG(HasTransferOfAssets());
    BM_SA100_FLAG(ClaimsTaxCreditRelief());
    BM_SA100_FLAG(NeedForeignPages());
    BM_SA100_FLAG(NeedTrustsPages());
    BM_SA100_FLAG(DisposedOfOnlyMainResidence());
    BM_SA100_FLAG(DisposalsOverLimit());
    BM_SA100_FLAG(GainsOverExemption());
    BM_SA100_AMOUNT(TCGT.TotalLosses());
    BM_SA100_FLAG(NeedCapitalGainsPages());
    BM_SA100_FLAG(NeedNonResidencePages());
    BM_SA100_FLAG(NeedSupplementaryPages());

    // Page 3: savings.
    BM_SA100_FLAG(HasUKSavingsIncome());
    BM_SA100_AMOUNT(TINTEREST.BanksEtcReceivedGross());
    BM_SA100_AMOUNT(TINTEREST.InterestNetTotal());
    BM_SA100_AMOUNT(TINTEREST.NetInterestTax());
    BM_SA100_AMOUNT(TINTEREST.BanksEtcReceivedNetGross());
    BM_SA100_AMOUNT(TINTEREST.UnitTrustInterestNet());
    BM_SA100_AMOUNT(TINTEREST.UnitTrustInterestTax());
    BM_SA100_AMOUNT(TINTEREST.UnitTrustsEtcGross());
    BM_SA100_AMOUNT(TNATSAV.TaxableAmount());
    BM_SA100_AMOUNT(TNATSAV.FirstOptionNet());
    BM_SA100_AMOUNT(TNATSAV.FirstOptionTax());
    BM_SA100_AMOUNT(TNATSAV.FirstOptionGross());
    BM_SA100_AMOUNT(TINTEREST.OtherSavingsNet());
    BM_SA100_AMOUNT(TINTEREST.OtherSavingsTax());
    BM_SA100_AMOUNT(TINTEREST.OtherIncomeGross());
    BM_SA100_AMOUNT(TDIVIDENDS.CompanyDividends());
    BM_SA100_AMOUNT(TDIVIDENDS.CompanyDividendsTaxCredit());
    BM_SA100_AMOUNT(TDIVIDENDS.CompanyDividendsGross());
    BM_SA100_AMOUNT(TDIVIDENDS.UnitTrustDividends());
    BM_SA100_AMOUNT(TDIVIDENDS.UnitTrustDividendsTaxCredit());
    BM_SA100_AMOUNT(TDIVIDENDS.UnitTrustDividendsGross());
    BM_SA100_AMOUNT(TDIVIDENDS.ScripDividends());
    BM_SA100_AMOUNT(TDIVIDENDS.ScripDividendsNotionalTax());
    BM_SA100_AMOUNT(TDIVIDENDS.ScripDividendsGross());
    BM_SA100_AMOUNT(TDIVIDENDS.LoansWrittenOff());
    BM_SA100_AMOUNT(TDIVIDENDS.NonQualifyingAndWrittenOffTax());
    BM_SA100_AMOUNT(TDIVIDENDS.NonQualifyingAndWrittenOffGross());

    // Page 4: pensions and benefits, gains and refunds, other income.
    BM_SA100_FLAG(HasPensionsOrBenefits());
    BM_SA100_AMOUNT(TPENSIONS.StatePension());
    BM_SA100_AMOUNT(TPENSIONS.WidowsPension());
    BM_SA100_AMOUNT(TBENEFITS.WidowedMother());
    BM_SA100_AMOUNT(TBENEFITS.IndustrialDeath());
    BM_SA100_AMOUNT(TBENEFITS.Jobseekers());
    BM_SA100_AMOUNT(TBENEFITS.InvalidCare());
    BM_SA100_AMOUNT(TBENEFITS.StatutorySickAndMaternityPay());
    BM_SA100_AMOUNT(TBENEFITS.TaxableIncapacity());
    BM_SA100_AMOUNT(TPENSIONS.OtherPensionsNet());
    BM_SA100_AMOUNT(TPENSIONS.OtherPensionsTax());
    BM_SA100_AMOUNT(TPENSIONS.OtherPensionsGross());
    BM_SA100_AMOUNT(TPENSIONS.AmountOfDeduction());
    BM_SA100_FLAG(HasGainsOrRefunds());
    BM_SA100_AMOUNT(TLifeIns.GainsNoTaxTreatedAsPaid());
    BM_SA100_AMOUNT(TLifeIns.NotionalTaxOnGains());
    BM_SA100_AMOUNT(TLifeIns.GainsTaxTreatedAsPaid());
    BM_SA100_AMOUNT(TLifeIns.VoidISATaxDeducted());
    BM_SA100_AMOUNT(TLifeIns.VoidISAGains());
    BM_SA100_AMOUNT(TLifeIns.SurplusAVCRefundNet());
    BM_SA100_AMOUNT(TLifeIns.SurplusAVCRefundTax());
    BM_SA100_AMOUNT(TLifeIns.SurplusAVCRefundGross());
    BM_SA100_FLAG(HasOtherIncome());
    BM_SA100_AMOUNT(TAllOthInc.OtherIncomeNet());
    BM_SA100_AMOUNT(TAllOthInc.OtherIncomeTax());
    BM_SA100_AMOUNT(TAllOthInc.OtherIncomeGross());

    // Page 5: reliefs.
    BM_SA100_FLAG(ClaimsPensionRelief());
    BM_SA100_AMOUNT(TPenCont.RetirementAnnuityPaymentsMade());
    BM_SA100_AMOUNT(TPenCont.RetirementAnnuityPaymentsUsed());
    BM_SA100_AMOUNT(TPenCont.RetirementAnnuityPaymentsCarriedBack());
    BM_SA100_AMOUNT(TPenCont.RetirementAnnuityPaymentsBroughtBack());
    BM_SA100_AMOUNT(TPenCont.RetirementAnnuityReliefClaimed());
    BM_SA100_AMOUNT(TPenCont.PersonalPensionPaymentsMade());
    BM_SA100_AMOUNT(TPenCont.PersonalPensionPaymentsCarriedBack());
    BM_SA100_AMOUNT(TPenCont.PersonalPensionPaymentsBroughtBack());
    BM_SA100_AMOUNT(TPenCont.PersonalPensionReliefClaimed());
    BM_SA100_AMOUNT(TPenCont.ContributionsNotDeducted());
    BM_SA100_AMOUNT(TPenCont.GrossPaymentsMade());
    BM_SA100_FLAG(ClaimsOtherReliefs());
    BM_SA100_AMOUNT(TTOTINC.QualifyingLoanInterest());
    BM_SA100_AMOUNT(TRRALLOWS.MaintenanceRelief());
    BM_SA100_AMOUNT(TOthouts.GiftAidPayments());
    BM_SA100_AMOUNT(TTOTINC.GiftsOfInvestments());
    BM_SA100_AMOUNT(TOthouts.PostCessationExpenses());
    BM_SA100_AMOUNT(TTOTINC.QualifyingAnnuityPayments());
    BM_SA100_AMOUNT(TTOTINC.DeathBenefitRelief());
    BM_SA100_AMOUNT(TOthouts.WidowsAndOrphansRelief());
    BM_SA100_AMOUNT(TOthouts.DistributionsOnRedemption());

    // Page 6: allowances.
    BM_SA100_FLAG(ClaimsAllowances());
    BM_SA100_FLAG(TRRALLOWS.QualifiesForMCA());
    BM_SA100_AMOUNT(TRRALLOWS.MarriedCouplesAllowance());

    // Page 7: tax credits, surpluses, student loans.
    BM_SA100_FLAG(TCTC.HigherRateTax());
    BM_SA100_FLAG(TCTC.ClaimAll());
    BM_SA100_FLAG(TCTC.SeparateClaimsForHalf());
    BM_SA100_FLAG(TCTC.PartnerClaimsAll());
    BM_SA100_AMOUNT(TCTC.ClaimingShare());
    BM_SA100_AMOUNT(TALLOWS.BlindPersonsSurplus());
    BM_SA100_AMOUNT(TRRALLOWS.MCASurplus());
    BM_SA100_FLAG(StudentLoanLiable());

    // Page 8: the tax calculation and repayment.
    BM_SA100_FLAG(CalculateTaxRequested());
    BM_SA100_AMOUNT(TSUM.UnpaidTaxInPAYECode());
    BM_SA100_AMOUNT(TSUM.TaxCodedInLaterYears());
    BM_SA100_AMOUNT(TSUM.StudentLoanRepaymentDue());
    BM_SA100_AMOUNT(TSUM.TotalTaxDue());
    BM_SA100_AMOUNT(TSUM.TaxDueForEarlierYears());
    BM_SA100_AMOUNT(TSUM.TaxOverpaidForEarlierYears());
    BM_SA100_AMOUNT(TPAY.FirstPaymentOnAccount());
    BM_SA100_FLAG(TPAY.ClaimsReducedPayments());
    BM_SA100_AMOUNT(TCarryBack.TaxReclaimedNow());
    BM_SA100_FLAG(ClaimsRepayment());

    // Page 9: refunds and personal details.
    BM_SA100_FLAG(HasTaxRefunded());
    BM_SA100_AMOUNT(TSUM.TaxRefunded());
    BM_SA100_FLAG(PersonalDetailsIncorrect());
#undef BM_SA100_AMOUNT
#undef BM_SA100_FLAG
}

}  // namespace engine
