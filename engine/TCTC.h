// Children's tax credit.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TCTC : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    bool HasQualifyingChild() const { return false; }
};

}  // namespace engine
