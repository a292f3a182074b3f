// Foreign tax credit relief: the personal allowance of a position without a
// source. The what-if engine of the relief (see TTotTCR) works that position
// out with the personal allowance step itself (TPersonal), so this step
// holds no figures of its own.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPersonal2 : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
