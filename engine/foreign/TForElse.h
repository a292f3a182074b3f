// Foreign income: foreign figures that go elsewhere on the return.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TForElse : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
