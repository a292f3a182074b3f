// Partnership return: capital allowances of a trade.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTCAPT : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
