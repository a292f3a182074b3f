// Partnership pages: the taxable profit of each partnership.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROFIT : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total taxable profits.
    double TotalTaxableProfits(const TIndPartner& Page) const { return Placeholder("TPARTPROFIT.TotalTaxableProfits"); }
    // Not computed yet: total income all partnerships.
    double TotalIncomeAllPartnerships() const { return Placeholder("TPARTPROFIT.TotalIncomeAllPartnerships"); }

    // Not computed yet: total share of notional income tax.
    double TotalShareOfNotionalIncomeTax() const { return Placeholder("TPARTPROFIT.TotalShareOfNotionalIncomeTax"); }
};

}  // namespace engine
