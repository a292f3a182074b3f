/*
 * Gathers the tax already deducted from the pages of the return into groups, then adds the groups
 * into one total. Groups read the document or other steps afresh at each call; only the total is
 * cached, so it can lag behind them until Reset. Some groups are made of smaller ones, and the
 * total takes the combined figure.
 */
#include "engine/liability/TTaxPaid.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

double TTaxPaid::EmploymentTax() const {
    TTotal total;
    // A job contributes two figures, the tax on its pay and the tax on its lump sums, which are
    // held in a separate part of the job.
    for (const auto& job : parts::Jobs(Doc())) total += job->JobTaxDeducted + parts::LumpSums(*job).TaxDeducted;
    return total;
}

double TTaxPaid::MinistersTax() const { return Engine.TMOR.TotalUKTaxPaid(); }

double TTaxPaid::EmploymentAndMinistersTax() const { return rtl::ExactSum({EmploymentTax(), MinistersTax()}); }

double TTaxPaid::SelfEmploymentTax() const {
    TTotal total;
    for (const auto& b : parts::Businesses(Doc())) {
        total += b->BusinessTaxableProfit.DeductionsMadeByContractors;
        total += b->BusinessTaxableProfit.AnyOtherTaxDeducted;
    }
    return total;
}

// Each group adds the boxes of its pages as they show them: their pence.

double TTaxPaid::LloydsTax() const {
    return rtl::AddPence(
        {Engine.TLIINTEREST.TotalUKTax(), Engine.TLIFOREIGN.OverseasDividendsUKTax(), Engine.TLIFOREIGN.TotalUKTax()});
}

double TTaxPaid::PartnershipTax() const { return Engine.TPARTTAXED.TotalTaxDeducted(); }

double TTaxPaid::PropertyTax() const { return parts::Property(Doc()).OPTaxDeducted; }

double TTaxPaid::ForeignTax() const { return Engine.TForOthr.TotalUKtaxOnPensionsEtc(); }

double TTaxPaid::TrustsTax() const {
    return rtl::AddPence(
        {Engine.TTRUSTS.BasicRateTax(), Engine.TTRUSTS.TrustRateTax(), Engine.TTRUSTS.SavingsRateTax()});
}

double TTaxPaid::EstatesTax() const {
    return rtl::AddPence(
        {Engine.TEstates.BasicRateTax(), Engine.TEstates.SavingsRateTax(), Engine.TEstates.DividendRateTax()});
}

double TTaxPaid::TrustsAndEstatesTax() const { return rtl::AddPence({TrustsTax(), EstatesTax()}); }

double TTaxPaid::NationalSavingsTax() const { return Engine.TNATSAV.FirstOptionTax(); }

double TTaxPaid::InterestTax() const { return Engine.TINTEREST.TotalTaxDeducted(); }

double TTaxPaid::SavingsTax() const { return rtl::AddPence({NationalSavingsTax(), InterestTax()}); }

double TTaxPaid::BenefitsTax() const { return Engine.TBENEFITS.IncapacityTax(); }

double TTaxPaid::PensionsTax() const { return Engine.TPENSIONS.OtherPensionsTax(); }

double TTaxPaid::PensionsAndBenefitsTax() const { return rtl::AddPence({BenefitsTax(), PensionsTax()}); }

double TTaxPaid::OtherIncomeAndVoidISATax() const {
    // Added exactly, unlike the groups summed by AddPence; the pence are settled when
    // TotalTaxDeducted adds the groups.
    return rtl::ExactSum({Engine.TAllOthInc.OtherIncomeTax(), Engine.TLifeIns.VoidISATaxDeducted()});
}

double TTaxPaid::NonResidenceRelief() const {
    const TNonResidence& n = parts::NonResidence(Doc());
    return rtl::ExactSum({n.ReliefUnderDTA, n.AmountOfRelief});
}

double TTaxPaid::TotalTaxDeducted() const {
    // When another engine is named, its total is returned before the memo is touched, so nothing
    // is stored here. The group getters do not follow this redirection and still work from this
    // engine's own figures.
    if (const TBrenmor* p = Engine.PagesOf()) return p->TTaxPaid.TotalTaxDeducted();
    // The total of the groups the tax summary shows, in whole pence as shown.
    return FTotalTaxDeducted.Get([this] {
        // TrustsTax, EstatesTax, NationalSavingsTax, InterestTax, BenefitsTax and PensionsTax are
        // already inside the combined groups; listing one here as well would count it twice.
        return rtl::AddPence({EmploymentAndMinistersTax(), SelfEmploymentTax(), LloydsTax(), PartnershipTax(),
                              PropertyTax(), ForeignTax(), TrustsAndEstatesTax(), SavingsTax(),
                              PensionsAndBenefitsTax(), NonResidenceRelief(), OtherIncomeAndVoidISATax()});
    });
}

}  // namespace engine
