// Lloyd's underwriting: foreign income of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLIFOREIGN : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
