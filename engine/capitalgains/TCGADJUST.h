// Capital gains: the adjustment of gains to the bands.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TCGADJUST : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
