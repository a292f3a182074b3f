// Payments on account.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TPAY : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
