// Income from the estates of deceased persons.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TEstates : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
