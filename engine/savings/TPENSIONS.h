// State and other pensions. Cached until the next Reset: the other
// pensions' declared sum, read for several figures.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

class TCurrentPension;

namespace engine {

class TPENSIONS : public TStep {
public:
    using TStep::TStep;

    // Pounds.
    double StatePension() const;
    // The widow's pension with the bereavement allowance.
    double WidowsPension() const;
    double StatePensionsTotal() const;
    // A pension as the return declares it: its gross, never less than the
    // tax taken from it (an entered refund of tax, a minus tax, stays one);
    // its net what the gross leaves after the tax.
    TNetTaxGross Declared(const TCurrentPension& Pension) const;
    TNetTaxGross OtherPensions() const;
    // Sums over the other pensions as declared (the two gross names give
    // the same figure).
    double OtherPensionsGross() const;
    double OtherPensionsGrossTotal() const;
    double OtherPensionsTax() const;
    double AmountOfDeduction() const;   // the exempt amounts
    double OtherPensionsNet() const;
    // Not clamped: exempt amounts beyond the other pensions reduce the state
    // pensions too.
    double TotalTaxablePensions() const;

    void Reset() override { FOtherPensions.Reset(); }

private:
    mutable TMemo<TNetTaxGross> FOtherPensions;
};

}  // namespace engine
