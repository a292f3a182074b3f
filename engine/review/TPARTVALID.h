// Partnership return: the error flag of its review. No test sets it, so the
// partnership's message list never holds a validation error.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTVALID : public TStep {
public:
    using TStep::TStep;

    bool AnyError = false;

    void Reset() override { AnyError = false; }
};

}  // namespace engine
