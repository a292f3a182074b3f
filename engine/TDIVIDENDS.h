// UK dividends and their tax credits.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TDIVIDENDS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
