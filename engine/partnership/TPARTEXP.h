// Partnership return: expenses of a trade.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTEXP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
