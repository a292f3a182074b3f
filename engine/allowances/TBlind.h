// Allowances: the blind person's allowance and the surplus of it that the
// spouse transfers. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TBlind : public TStep {
public:
    using TStep::TStep;

    // "C27" when TBlindAll.NameOfAuthority is not empty (a date of
    // registration alone gives nothing), else 0.
    double BlindPersonsAllowance() const;
    // TBlindAll.SurplusAmount.
    double SurplusTransferred() const;
};

}  // namespace engine
