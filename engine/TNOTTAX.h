// Notional tax and dividend tax credits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNOTTAX : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
