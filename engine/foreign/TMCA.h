// Foreign tax credit relief: the married couple's allowance of a position
// without a source. The what-if engine of the relief (see TTotTCR) works
// that position out with the married couple's allowance step itself
// (TMarried), so this step holds no figures of its own.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMCA : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
