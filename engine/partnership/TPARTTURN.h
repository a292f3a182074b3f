// Partnership return: turnover and accounting period of a trade.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTTURN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
