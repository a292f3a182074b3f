// Share schemes: taxable amounts and the credit for tax paid on options.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSHARESCHEMES : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total taxable amount.
    double TotalTaxableAmount() const { return Placeholder("TSHARESCHEMES.TotalTaxableAmount"); }

    // Not computed yet: tax paid on options credit.
    double TaxPaidOnOptionsCredit() const { return Placeholder("TSHARESCHEMES.TaxPaidOnOptionsCredit"); }
};

}  // namespace engine
