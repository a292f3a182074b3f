// Ministers of religion: expenses.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TMOREXP : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
