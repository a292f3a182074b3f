// Self-employment: business expenses.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TBUSEXP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
