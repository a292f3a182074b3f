// Partnership return: dividends.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTDIVIDENDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
