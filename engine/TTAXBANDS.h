// Tax by bands.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTAXBANDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
