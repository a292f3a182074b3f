// Partnership pages: untaxed income.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTUNTAXED : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
