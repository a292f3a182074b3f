// Annuities and annual payments.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TANNUITIES : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
