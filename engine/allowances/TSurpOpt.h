// Surplus allowances transferred between spouses.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSurpOpt : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
