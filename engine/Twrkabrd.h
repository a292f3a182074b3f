// Employment: foreign earnings and work abroad of the jobs.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class Twrkabrd : public TStep {
public:
    using TStep::TStep;
};

}  // namespace engine
