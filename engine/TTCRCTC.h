// Foreign tax credit relief: the children's tax credit for the position
// without a source.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTCRCTC : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
