// Partnership return: other rental income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTOTHERRENTALS : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
