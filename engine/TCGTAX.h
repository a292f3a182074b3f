// Capital gains tax.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCGTAX : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
