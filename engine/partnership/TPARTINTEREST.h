// Partnership return: savings income and interest.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTINTEREST : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
