// Foreign tax credit relief: top slicing relief for the position without
// a source.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTCRTOP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
