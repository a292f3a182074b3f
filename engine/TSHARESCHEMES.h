// Share schemes: taxable amounts and the credit for tax paid on options.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TSHARESCHEMES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
