// Foreign tax credit relief: the married couple's allowance for the
// position without a source.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMCA : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
