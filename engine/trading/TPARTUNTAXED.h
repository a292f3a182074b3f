// Partnership pages: untaxed income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTUNTAXED : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total untaxed savings income.
    double TotalUntaxedSavingsIncome() const { return Placeholder("TPARTUNTAXED.TotalUntaxedSavingsIncome"); }
};

}  // namespace engine
