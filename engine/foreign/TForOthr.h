// Foreign pensions, social security benefits and other income from trusts
// abroad: the figures of each item, and the totals of the foreign pages'
// other income (with the property lettings and premiums and the dividends
// taxed on the remittance basis), which income sorting takes as non-savings
// income. Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignOtherIncomePension;
class TForeignOtherIncomeSSBenefit;
class TForeignTrustOtherIncome;

namespace engine {

class TForOthr : public TStep {
public:
    using TStep::TStep;

    // A foreign pension (the only kind with UK tax deducted).
    bool PensionUnremittable(const TForeignOtherIncomePension& Item) const;
    double PensionAmountBeforeTax(const TForeignOtherIncomePension& Item) const;
    double PensionUKTax(const TForeignOtherIncomePension& Item) const;
    double PensionForeignTax(const TForeignOtherIncomePension& Item) const;
    double PensionChargeableAmount(const TForeignOtherIncomePension& Item) const;
    double PensionAmountChargeable(const TForeignOtherIncomePension& Item) const;
    double PensionForeignTaxRatio(const TForeignOtherIncomePension& Item) const;
    bool PensionClaimsTaxCreditRelief(const TForeignOtherIncomePension& Item) const;

    // A foreign social security benefit.
    bool BenefitUnremittable(const TForeignOtherIncomeSSBenefit& Item) const;
    double BenefitAmountBeforeTax(const TForeignOtherIncomeSSBenefit& Item) const;
    double BenefitForeignTax(const TForeignOtherIncomeSSBenefit& Item) const;
    double BenefitChargeableAmount(const TForeignOtherIncomeSSBenefit& Item) const;
    double BenefitAmountChargeable(const TForeignOtherIncomeSSBenefit& Item) const;
    double BenefitForeignTaxRatio(const TForeignOtherIncomeSSBenefit& Item) const;
    bool BenefitClaimsTaxCreditRelief(const TForeignOtherIncomeSSBenefit& Item) const;

    // An item of other income from a trust abroad (no unremittable test).
    double TrustOtherIncomeAmountBeforeTax(const TForeignTrustOtherIncome& Item) const;
    double TrustOtherIncomeForeignTax(const TForeignTrustOtherIncome& Item) const;
    double TrustOtherIncomeChargeableAmount(const TForeignTrustOtherIncome& Item) const;
    double TrustOtherIncomeAmountChargeable(const TForeignTrustOtherIncome& Item) const;
    double TrustOtherIncomeForeignTaxRatio(const TForeignTrustOtherIncome& Item) const;
    bool TrustOtherIncomeClaimsTaxCreditRelief(const TForeignTrustOtherIncome& Item) const;

    // The amounts chargeable of the pensions, the benefits and the other
    // trust income.
    double PensionsBenefitsTrustsChargeable() const;
    // Those, the property lettings and premiums chargeable and the dividends
    // taxed on the remittance basis.
    double TotalChargeableOnPensionsEtc() const;
    double PensionsUKTax() const;             // sum of PensionUKTax
    double TotalPensionsUKTax() const;        // the same
    // The pensions' UK tax and the UK tax on property lettings and premiums.
    double TotalUKtaxOnPensionsEtc() const;
    double PensionsAmountBeforeTax() const;
};

}  // namespace engine
