// Self-employment: business expenses.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TBUSEXP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
