// Interest from banks, building societies and others.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TINTEREST : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
