// Foreign property: each property is a letting or, by its ChargeablePremium
// answer, a premium. A letting's account (rents less expenses, plus private
// use and balancing charges, less capital allowances and wear and tear) gives
// a profit less losses brought forward and then current-year losses, which is
// its amount chargeable unless one is entered; a premium counts its
// chargeable amount entered or its amount before tax. Letting getters read
// nothing of a premium and premium getters nothing of a letting. Nothing
// cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignProperty;

namespace engine {

class TForProp : public TStep {
public:
    using TStep::TStep;

    // Per property.
    bool IsChargeablePremium(const TForeignProperty& P) const;
    double LettingRents(const TForeignProperty& P) const;          // 0 for a premium
    double TotalRentsEtc(const TForeignProperty& P) const;         // the same
    double LettingUKTax(const TForeignProperty& P) const;
    double LettingForeignTax(const TForeignProperty& P) const;
    double LettingChargeableAmount(const TForeignProperty& P) const;
    bool LettingUnremittable(const TForeignProperty& P) const;
    bool LettingClaimsTaxCreditRelief(const TForeignProperty& P) const;
    double PremiumAmountBeforeTax(const TForeignProperty& P) const;   // 0 for a letting
    double PremiumUKTax(const TForeignProperty& P) const;
    double PremiumForeignTax(const TForeignProperty& P) const;
    bool PremiumUnremittable(const TForeignProperty& P) const;
    bool PremiumClaimsTaxCreditRelief(const TForeignProperty& P) const;
    // 0 for a letting or an unremittable premium; else the chargeable amount
    // entered when above 0, else the amount before tax when above 0, else 0.
    double PremiumAmountChargeable(const TForeignProperty& P) const;
    double TotalExpenditure(const TForeignProperty& P) const;      // the six expenses
    double PrivateUse(const TForeignProperty& P) const;
    double BalancingCharges(const TForeignProperty& P) const;
    double CapitalAllowances(const TForeignProperty& P) const;
    double WearAndTear(const TForeignProperty& P) const;
    double LossBroughtForward(const TForeignProperty& P) const;
    double CurrentYearLosses(const TForeignProperty& P) const;
    double NetProfitLoss(const TForeignProperty& P) const;         // rents less expenditure
    double TotalAdditions(const TForeignProperty& P) const;        // private use, balancing charges
    double TotalDeductions(const TForeignProperty& P) const;       // capital allowances, wear and tear
    double TaxableProfitOrLoss(const TForeignProperty& P) const;
    double AdjustedProfit(const TForeignProperty& P) const;        // the profit, else 0
    double AdjustedLoss(const TForeignProperty& P) const;          // the loss as a positive amount, else 0
    double TotalTaxableProfits(const TForeignProperty& P) const;   // less losses brought forward, at least 0
    double ProfitAfterLosses(const TForeignProperty& P) const;     // less current-year losses, at least 0
    // The chargeable amount entered when above 0, else ProfitAfterLosses;
    // 0 for a property whose income cannot be brought to the UK, as for
    // every other unremittable item.
    double AmountChargeable(const TForeignProperty& P) const;
    double LettingTaxableProfitOrLoss(const TForeignProperty& P) const;   // 0 for an unremittable letting
    // LettingForeignTax / TaxableProfitOrLoss; 0 when that is 0.
    double LettingForeignTaxRatio(const TForeignProperty& P) const;
    double LossToCarryForward(const TForeignProperty& P) const;

    // Over the property list.
    double ForeignRentalAmountChargeable() const;
    double TotalTaxableProfit() const;                 // sum of LettingTaxableProfitOrLoss
    double ForeignRentalIncomeLossBF() const;
    double ForeignRentalTotalTaxableProfit() const;    // the profit less the losses brought forward, at least 0
    double ForeignRentalLossToCarryForward() const;    // what those losses exceed the profit by, else 0
    double TotalLettingsUKTax() const;
    double ForeignRentalTotalForeignTax() const;
    double TotalPremiumsBeforeTax() const;
    double TotalPremiumsForeignTax() const;
    double TotalPremiumsChargeable() const;
    double TotalPremiumsUKTax() const;
    // False for an empty list.
    bool AnyPremiumUnremittable() const;
    bool AnyPremiumClaimsTaxCreditRelief() const;
    bool AnyLettingClaimsTaxCreditRelief() const;
    bool AnyChargeablePremium() const;
    bool AnyLetting() const;                           // some property is not a premium

private:
    template <class F>
    double Sum(F&& Of) const;
    template <class F>
    bool Any(F&& Test) const;
};

}  // namespace engine
