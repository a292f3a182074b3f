// Foreign tax credit relief: taxable income for the position without a
// source.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTAXINC : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
