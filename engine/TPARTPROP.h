// Partnership pages: land and property.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTPROP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
