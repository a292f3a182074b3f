// Tax paid and carry-back: holds the carry-back switch.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTST : public TStep {
public:
    using TStep::TStep;

    // Above 0 while the carry-back computation works out the tax with the
    // pension contributions brought back from the next year; survives every
    // reset of the engine.
    double CarryBackSwitch = 0;
};

}  // namespace engine
