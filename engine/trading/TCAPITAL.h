// Self-employment: capital allowances and balancing charges of one
// business. Pounds, as entered.
#pragma once

#include "engine/driver/TaxBase.h"

class TBusiness;

namespace engine {

class TCAPITAL : public TStep {
public:
    using TStep::TStep;

    // Motor cars, other plant, agricultural and other allowances.
    double TotalAllowances(const TBusiness& Business) const { return TotalAllowances(Business, InPence).Pounds(); }
    TMoney TotalAllowances(const TBusiness& Business, TInPence) const;
    // The balancing charges of the same four kinds.
    double TotalBalancingCharges(const TBusiness& Business) const {
        return TotalBalancingCharges(Business, InPence).Pounds();
    }
    TMoney TotalBalancingCharges(const TBusiness& Business, TInPence) const;
};

}  // namespace engine
