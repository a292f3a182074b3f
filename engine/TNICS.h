// Class 4 National Insurance contributions.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TNICS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
