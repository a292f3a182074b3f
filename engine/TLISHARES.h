// Lloyd's underwriting: shares and unit trusts of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLISHARES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
