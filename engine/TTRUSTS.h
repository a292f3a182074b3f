// Income from trusts and settlements.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTRUSTS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
