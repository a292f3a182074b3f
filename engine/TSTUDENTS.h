// Student loan repayment.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSTUDENTS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
