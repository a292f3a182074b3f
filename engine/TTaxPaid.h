// Tax deducted and tax paid.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTaxPaid : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
