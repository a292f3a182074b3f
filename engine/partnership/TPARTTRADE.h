// Partnership return: the trading figures.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTTRADE : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
