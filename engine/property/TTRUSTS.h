// Income from trusts and settlements.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTRUSTS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: basic rate taxable amount.
    double BasicRateTaxableAmount() const { return Placeholder("TTRUSTS.BasicRateTaxableAmount"); }
    // Not computed yet: trust rate taxable amount.
    double TrustRateTaxableAmount() const { return Placeholder("TTRUSTS.TrustRateTaxableAmount"); }
    // Not computed yet: savings rate taxable amount.
    double SavingsRateTaxableAmount() const { return Placeholder("TTRUSTS.SavingsRateTaxableAmount"); }
    // Not computed yet: dividend rate taxable amount.
    double DividendRateTaxableAmount() const { return Placeholder("TTRUSTS.DividendRateTaxableAmount"); }

    // Not computed yet: basic rate tax.
    double BasicRateTax() const { return Placeholder("TTRUSTS.BasicRateTax"); }
    // Not computed yet: trust rate tax.
    double TrustRateTax() const { return Placeholder("TTRUSTS.TrustRateTax"); }
    // Not computed yet: savings rate tax.
    double SavingsRateTax() const { return Placeholder("TTRUSTS.SavingsRateTax"); }
};

}  // namespace engine
