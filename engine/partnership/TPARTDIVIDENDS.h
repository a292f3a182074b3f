// Partnership return: dividends.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTDIVIDENDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
