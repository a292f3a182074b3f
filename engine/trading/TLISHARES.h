// Lloyd's underwriting: shares and unit trusts of the personal funds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLISHARES : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total dividends plus notional tax.
    double TotalDividendsPlusNotionalTax() const { return Placeholder("TLISHARES.TotalDividendsPlusNotionalTax"); }
    // Not computed yet: total dividends plus credit.
    double TotalDividendsPlusCredit() const { return Placeholder("TLISHARES.TotalDividendsPlusCredit"); }
};

}  // namespace engine
