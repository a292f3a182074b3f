// Foreign tax credit relief.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TTotTCR : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalTaxCreditRelief() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double ReliefOnGains() const { return 0; }

    // Working values of the position being worked out (the whole return,
    // then the return without each source in turn), read by the
    // recomputation steps. Set by this step's own issue; 0 until then.
    double WorkingChildrensTaxCredit = 0;   // children's tax credit of the position
    double WorkingHigherRateIncome = 0;     // income in the higher band, five kinds
};

}  // namespace engine
