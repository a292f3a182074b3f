// UK land and property: rents and other income from property, with the
// profit of the furnished holiday lettings (never a loss: a holiday letting
// loss is relieved only as entered against this income). Nothing cached.
// Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TOtherRentals : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double RentsIncome() const;                   // OPIncome
    double ChargeablePremiums() const;            // OPChargeablePremiums
    double ReversePremiums() const;               // OPReversePremiums
    double PrivateUse() const;                    // OPPrivateUse
    double BalancingCharges() const;              // OPBalancingCharges
    double RentARoomExemptAmount() const;         // OPRARExemptAmount
    double CapitalAllowances() const;             // OPCapitalAllowances
    double WearAndTear() const;                   // OPWearAndTear
    double HolidayLettingsLossesSetOff() const;   // FHLossOffsetOther
    // The expenses entered as one total (OPTotal) when above 0, else the six
    // itemised expenses.
    double TotalExpenses() const { return TotalExpenses(InPence).Pounds(); }
    TMoney TotalExpenses(TInPence) const;

    double HolidayLettingsProfit() const;         // THOLLETS.Profit
    double RentsAndHolidayLettingsProfit() const { return RentsAndHolidayLettingsProfit(InPence).Pounds(); }
    TMoney RentsAndHolidayLettingsProfit(TInPence) const;
    double TotalIncome() const { return TotalIncome(InPence).Pounds(); }                   // with both kinds of premium
    TMoney TotalIncome(TInPence) const;
    double NetProfitLoss() const { return NetProfitLoss(InPence).Pounds(); }                 // TotalIncome - TotalExpenses
    TMoney NetProfitLoss(TInPence) const;
    double TotalTaxAdditions() const { return TotalTaxAdditions(InPence).Pounds(); }             // balancing charges and private use
    TMoney TotalTaxAdditions(TInPence) const;
    // The rent-a-room exempt amount, capital allowances, wear and tear and
    // the holiday letting losses set off.
    double TotalTaxReductions() const { return TotalTaxReductions(InPence).Pounds(); }
    TMoney TotalTaxReductions(TInPence) const;
    double AdjustedProfitLoss() const { return AdjustedProfitLoss(InPence).Pounds(); }
    TMoney AdjustedProfitLoss(TInPence) const;
};

}  // namespace engine
