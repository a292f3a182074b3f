// Foreign tax credit relief: the personal allowance for the position
// without a source.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPersonal2 : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
