// Foreign dividends taxed on the remittance basis.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TForRem : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
