// Lloyd's underwriting: interest of the personal funds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLIINTEREST : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total UK tax.
    double TotalUKTax() const { return Placeholder("TLIINTEREST.TotalUKTax"); }
};

}  // namespace engine
