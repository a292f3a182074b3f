// Lloyd's underwriting: interest of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLIINTEREST : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
