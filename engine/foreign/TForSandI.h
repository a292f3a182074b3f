// Foreign savings, dividends and trust income: the figures of each item and
// the totals that income sorting takes as savings and dividend income.
// Cached until the next Reset: the three totals, read several times in every
// computation. Amounts in pounds.
//
// An item counts its chargeable amount entered (after relevant deductions)
// when above 0, else its amount before tax; an item that cannot be brought
// to the UK counts nothing (trust income has no such test).
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignSaving;
class TForeignDividend;
class TForeignTrustIncome;

namespace engine {

class TForSandI : public TStep {
public:
    using TStep::TStep;

    // A foreign savings item.
    bool SavingUnremittable(const TForeignSaving& Item) const;
    double SavingAmountBeforeTax(const TForeignSaving& Item) const;
    double SavingForeignTax(const TForeignSaving& Item) const;
    double SavingChargeableAmount(const TForeignSaving& Item) const;
    double SavingAmountChargeable(const TForeignSaving& Item) const;
    double SavingReliefForeignTax(const TForeignSaving& Item) const;
    double SavingForeignTaxRatio(const TForeignSaving& Item) const;   // 0 without an amount before tax
    bool SavingClaimsTaxCreditRelief(const TForeignSaving& Item) const;

    // A foreign dividend item.
    bool DividendUnremittable(const TForeignDividend& Item) const;
    double DividendAmountBeforeTax(const TForeignDividend& Item) const;
    double DividendForeignTax(const TForeignDividend& Item) const;
    double DividendChargeableAmount(const TForeignDividend& Item) const;
    double DividendAmountChargeable(const TForeignDividend& Item) const;
    double DividendReliefForeignTax(const TForeignDividend& Item) const;
    double DividendForeignTaxRatio(const TForeignDividend& Item) const;
    bool DividendClaimsTaxCreditRelief(const TForeignDividend& Item) const;

    // An item of income from a trust abroad.
    double TrustIncomeAmountBeforeTax(const TForeignTrustIncome& Item) const;
    double TrustIncomeForeignTax(const TForeignTrustIncome& Item) const;
    double TrustIncomeChargeableAmount(const TForeignTrustIncome& Item) const;
    double TrustIncomeAmountChargeable(const TForeignTrustIncome& Item) const;
    double TrustIncomeReliefForeignTax(const TForeignTrustIncome& Item) const;
    double TrustIncomeForeignTaxRatio(const TForeignTrustIncome& Item) const;
    bool TrustIncomeClaimsTaxCreditRelief(const TForeignTrustIncome& Item) const;

    // Sums of the amounts chargeable over the savings, the dividends and the
    // trust income lists.
    double TotalChargeableOnInterestEtc() const;
    double TotalChargeableOnDividends() const;
    double ChargeableOnDividendsOverseas() const;

    void Reset() override {
        FOnInterestEtc.Reset();
        FOnDividends.Reset();
        FOnDividendsOverseas.Reset();
    }

private:
    mutable TMemo<double> FOnInterestEtc, FOnDividends, FOnDividendsOverseas;
};

}  // namespace engine
