// Foreign tax credit relief.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTotTCR : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total tax credit relief.
    double TotalTaxCreditRelief() const { return Placeholder("TTotTCR.TotalTaxCreditRelief"); }
    // Not computed yet: relief on gains.
    double ReliefOnGains() const { return Placeholder("TTotTCR.ReliefOnGains"); }

    // Working values of the position being worked out (the whole return,
    // then the return without each source in turn), read by the
    // recomputation steps. Not set yet: they stay 0 until credit relief
    // works out each position.
    double WorkingChildrensTaxCredit = 0;   // children's tax credit of the position
    double WorkingHigherRateIncome = 0;     // income in the higher band, five kinds
};

}  // namespace engine
