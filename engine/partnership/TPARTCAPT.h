// Partnership return: capital allowances of a trade.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTCAPT : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
