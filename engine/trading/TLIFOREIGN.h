// Lloyd's underwriting: foreign income of the personal funds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLIFOREIGN : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: overseas dividends UK tax.
    double OverseasDividendsUKTax() const { return Placeholder("TLIFOREIGN.OverseasDividendsUKTax"); }
    // Not computed yet: total UK tax.
    double TotalUKTax() const { return Placeholder("TLIFOREIGN.TotalUKTax"); }
};

}  // namespace engine
