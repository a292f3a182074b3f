// Partnership return: capital allowances and balancing charges of a trade.
#pragma once

#include "engine/driver/TaxBase.h"

class TTrade;

namespace engine {

class TPARTCAPT : public TStep {
public:
    using TStep::TStep;

    // Pounds, the trade's four headings added as entered.
    double CapitalAllowances(const TTrade& Trade) const;
    double BalancingCharges(const TTrade& Trade) const;
};

}  // namespace engine
