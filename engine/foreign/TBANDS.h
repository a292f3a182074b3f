// Foreign tax credit relief: tax by bands for the position without a
// source.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TBANDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
