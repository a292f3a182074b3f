// Foreign income: foreign figures that go elsewhere on the return.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TForElse : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
