// Capital gains: the capital losses set against this year's income, for
// the reliefs. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGTLOSSES : public TStep {
public:
    using TStep::TStep;

    double LossesUsedAgainstIncome() const;   // TCGTLoss.UsedAgainstIncome
};

}  // namespace engine
