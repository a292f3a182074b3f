// National Savings income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNATSAV : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
