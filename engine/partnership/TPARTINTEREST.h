// Partnership return: savings income and interest.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTINTEREST : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: whether the partnership savings pages are needed.
    bool SavingsPagesNeeded() const { return Placeholder("TPARTINTEREST.SavingsPagesNeeded") != 0; }
};

}  // namespace engine
