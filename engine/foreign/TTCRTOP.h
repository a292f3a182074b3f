// Foreign tax credit relief: top slicing relief of a position without a
// source. The what-if engine of the relief (see TTotTCR) works that position
// out with the top slicing step itself (TTopopt), so this step holds no
// figures of its own.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTCRTOP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
