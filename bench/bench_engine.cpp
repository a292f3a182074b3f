// One return computed as the SA100 pages compute it: bind, reset, name the
// Class 4 business, then read every engine figure the twelve pages show
// (page predicates, savings, pensions and benefits, reliefs, allowances,
// tax credits, the tax calculation and repayment). The time per iteration
// is the time per return.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/driver/Brenmor.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"

namespace {

const rtl::TIniFile& InstalledRates() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

// Every figure of pages 2 to 10 that comes from the engine, summed so that
// none is optimised away. Figures of steps not built yet are left out.
double ReadSA100(engine::TBrenmor& E) {
    double sum = 0;
    int ticks = 0;
    auto add = [&](double v) { sum += v; };
    auto tick = [&](bool b) { ticks += b ? 1 : 0; };

    E.FindClass4Business();

    // Page 2: the supplementary pages.
    tick(E.NeedEmploymentPages());
    tick(E.NeedShareSchemePages());
    tick(E.NeedSelfEmploymentPages());
    tick(E.TLLOYDS.SummaryTotal() > 0);
    tick(E.NeedPartnershipPages());
    tick(E.NeedLandPropertyPages());
    tick(E.HasTaxableIncomeFromOverseas());
    tick(E.HasTransferOfAssets());
    tick(E.ClaimsTaxCreditRelief());
    tick(E.NeedForeignPages());
    tick(E.NeedTrustsPages());
    tick(E.DisposedOfOnlyMainResidence());
    tick(E.DisposalsOverLimit());
    tick(E.GainsOverExemption());
    add(E.TCGT.TotalLosses());
    tick(E.NeedCapitalGainsPages());
    tick(E.NeedNonResidencePages());
    tick(E.NeedSupplementaryPages());

    // Page 3: savings.
    tick(E.HasUKSavingsIncome());
    add(E.TINTEREST.BanksEtcReceivedGross());
    add(E.TINTEREST.InterestNetTotal());
    add(E.TINTEREST.NetInterestTax());
    add(E.TINTEREST.BanksEtcReceivedNetGross());
    add(E.TINTEREST.UnitTrustInterestNet());
    add(E.TINTEREST.UnitTrustInterestTax());
    add(E.TINTEREST.UnitTrustsEtcGross());
    add(E.TNATSAV.TaxableAmount());
    add(E.TNATSAV.FirstOptionNet());
    add(E.TNATSAV.FirstOptionTax());
    add(E.TNATSAV.FirstOptionGross());
    add(E.TINTEREST.OtherSavingsNet());
    add(E.TINTEREST.OtherSavingsTax());
    add(E.TINTEREST.OtherIncomeGross());
    add(E.TDIVIDENDS.CompanyDividends());
    add(E.TDIVIDENDS.CompanyDividendsTaxCredit());
    add(E.TDIVIDENDS.CompanyDividendsGross());
    add(E.TDIVIDENDS.UnitTrustDividends());
    add(E.TDIVIDENDS.UnitTrustDividendsTaxCredit());
    add(E.TDIVIDENDS.UnitTrustDividendsGross());
    add(E.TDIVIDENDS.ScripDividends());
    add(E.TDIVIDENDS.ScripDividendsNotionalTax());
    add(E.TDIVIDENDS.ScripDividendsGross());
    add(E.TDIVIDENDS.LoansWrittenOff());
    add(E.TDIVIDENDS.NonQualifyingAndWrittenOffTax());
    add(E.TDIVIDENDS.NonQualifyingAndWrittenOffGross());

    // Page 4: pensions and benefits, gains and refunds, other income.
    tick(E.HasPensionsOrBenefits());
    add(E.TPENSIONS.StatePension());
    add(E.TPENSIONS.WidowsPension());
    add(E.TBENEFITS.WidowedMother());
    add(E.TBENEFITS.IndustrialDeath());
    add(E.TBENEFITS.Jobseekers());
    add(E.TBENEFITS.InvalidCare());
    add(E.TBENEFITS.StatutorySickAndMaternityPay());
    add(E.TBENEFITS.TaxableIncapacity());
    add(E.TPENSIONS.OtherPensionsNet());
    add(E.TPENSIONS.OtherPensionsTax());
    add(E.TPENSIONS.OtherPensionsGross());
    add(E.TPENSIONS.AmountOfDeduction());
    tick(E.HasGainsOrRefunds());
    add(E.TLifeIns.GainsNoTaxTreatedAsPaid());
    add(E.TLifeIns.NotionalTaxOnGains());
    add(E.TLifeIns.GainsTaxTreatedAsPaid());
    add(E.TLifeIns.VoidISATaxDeducted());
    add(E.TLifeIns.VoidISAGains());
    add(E.TLifeIns.SurplusAVCRefundNet());
    add(E.TLifeIns.SurplusAVCRefundTax());
    add(E.TLifeIns.SurplusAVCRefundGross());
    tick(E.HasOtherIncome());
    add(E.TAllOthInc.OtherIncomeNet());
    add(E.TAllOthInc.OtherIncomeTax());
    add(E.TAllOthInc.OtherIncomeGross());

    // Page 5: reliefs.
    tick(E.ClaimsPensionRelief());
    add(E.TPenCont.RetirementAnnuityPaymentsMade());
    add(E.TPenCont.RetirementAnnuityPaymentsUsed());
    add(E.TPenCont.RetirementAnnuityPaymentsCarriedBack());
    add(E.TPenCont.RetirementAnnuityPaymentsBroughtBack());
    add(E.TPenCont.RetirementAnnuityReliefClaimed());
    add(E.TPenCont.PersonalPensionPaymentsMade());
    add(E.TPenCont.PersonalPensionPaymentsCarriedBack());
    add(E.TPenCont.PersonalPensionPaymentsBroughtBack());
    add(E.TPenCont.PersonalPensionReliefClaimed());
    add(E.TPenCont.ContributionsNotDeducted());
    add(E.TPenCont.GrossPaymentsMade());
    tick(E.ClaimsOtherReliefs());
    add(E.TTOTINC.QualifyingLoanInterest());
    add(E.TRRALLOWS.MaintenanceRelief());
    add(E.TOthouts.GiftAidPayments());
    add(E.TTOTINC.GiftsOfInvestments());
    add(E.TOthouts.PostCessationExpenses());
    add(E.TTOTINC.QualifyingAnnuityPayments());
    add(E.TTOTINC.DeathBenefitRelief());
    add(E.TOthouts.WidowsAndOrphansRelief());
    add(E.TOthouts.DistributionsOnRedemption());

    // Page 6: allowances.
    tick(E.ClaimsAllowances());
    tick(E.TRRALLOWS.QualifiesForMCA());
    add(E.TRRALLOWS.MarriedCouplesAllowance());

    // Page 7: tax credits, surpluses, student loans.
    tick(E.TCTC.HigherRateTax());
    tick(E.TCTC.ClaimAll());
    tick(E.TCTC.SeparateClaimsForHalf());
    tick(E.TCTC.PartnerClaimsAll());
    add(E.TCTC.ClaimingShare());
    add(E.TALLOWS.BlindPersonsSurplus());
    add(E.TRRALLOWS.MCASurplus());
    tick(E.StudentLoanLiable());

    // Page 8: the tax calculation and repayment.
    tick(E.CalculateTaxRequested());
    add(E.TSUM.UnpaidTaxInPAYECode());
    add(E.TSUM.TaxCodedInLaterYears());
    add(E.TSUM.StudentLoanRepaymentDue());
    add(E.TSUM.TotalTaxDue());
    add(E.TSUM.TaxDueForEarlierYears());
    add(E.TSUM.TaxOverpaidForEarlierYears());
    add(E.TPAY.FirstPaymentOnAccount());
    tick(E.TPAY.ClaimsReducedPayments());
    add(E.TCarryBack.TaxReclaimedNow());
    tick(E.ClaimsRepayment());

    // Page 9: refunds and personal details.
    tick(E.HasTaxRefunded());
    add(E.TSUM.TaxRefunded());
    tick(E.PersonalDetailsIncorrect());

    return sum + ticks;
}

void ComputeReturn(benchmark::State& state, const std::string& fixture, bool carryBack) {
    TLoadResult r = LoadTaxDocumentText(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/" + fixture));
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    if (!carryBack) {
        r.Document->Outgoings.PensionContributions.RAPaymentsBroughtBack = 0;
        r.Document->Outgoings.PensionContributions.ECPaymentsBroughtBack = 0;
    }
    engine::TBrenmor E(InstalledRates());
    for (auto _ : state) {
        E.Bind(r.Document.get(), nullptr);
        E.Reset();
        benchmark::DoNotOptimize(ReadSA100(E));
    }
}

// Every section filled, one item per list, pension contributions brought
// back from the next year among them (so the carry-back computes the
// return twice more in a second engine).
void SA100FullReturn(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", true);
}
BENCHMARK(SA100FullReturn);

// The same without contributions brought back: no second computation.
void SA100FullReturnWithoutCarryBack(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", false);
}
BENCHMARK(SA100FullReturnWithoutCarryBack);

}  // namespace
