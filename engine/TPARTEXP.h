// Partnership return: expenses of a trade.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPARTEXP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
