// Surplus allowances transferred between spouses.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSurpOpt : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
