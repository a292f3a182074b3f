// Partnership return: furnished holiday lettings.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTHOLLETS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
