// Internet filing tests of the return.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TFBIVALID : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
