// Lloyd's underwriting: shares and unit trusts of the personal funds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLISHARES : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalDividendsPlusNotionalTax() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double TotalDividendsPlusCredit() const { return 0; }
};

}  // namespace engine
