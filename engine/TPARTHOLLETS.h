// Partnership return: furnished holiday lettings.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTHOLLETS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
