// UK land and property: other rental income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TOtherRentals : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
