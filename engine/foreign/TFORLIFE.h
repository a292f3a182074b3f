// Gains on foreign life insurance policies: the part of each gain that the
// notional tax treated as paid covers (notional tax / basic rate "C9", never
// more than the gain), the part it does not, and the annual equivalent that
// top slicing relief takes as the gain's slice. Nothing cached. Amounts in
// pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TForeignOtherIncomeLifeIns;

namespace engine {

class TFORLIFE : public TStep {
public:
    using TStep::TStep;

    // Per gain.
    double AmountOfGain(const TForeignOtherIncomeLifeIns& Item) const;
    double Gain(const TForeignOtherIncomeLifeIns& Item) const;        // AmountOfGain
    double NotionalTax(const TForeignOtherIncomeLifeIns& Item) const;
    int NumberOfYears(const TForeignOtherIncomeLifeIns& Item) const;
    // NotionalTax / "C9", at most the gain and at least 0: notional tax
    // above the basic-rate tax on the gain covers the whole gain, and no
    // more income than the gain. Worked exactly, and summed so: the fractions
    // of several policies can add up to whole pence.
    double GainCoveredByNotionalTax(const TForeignOtherIncomeLifeIns& Item) const;
    double GainNotCovered(const TForeignOtherIncomeLifeIns& Item) const;     // at least 0
    // The gain over its number of years; a number of 0 or less counts as one
    // year (the whole gain is one slice), as for UK policies. Exact, and as
    // the double nearest.
    rtl::TExact ExactAnnualEquivalent(const TForeignOtherIncomeLifeIns& Item) const;
    double AnnualEquivalent(const TForeignOtherIncomeLifeIns& Item) const;

    // Sums over the list.
    double GainsTotal() const;
    double GainsCoveredTotal() const;
    double GainsNotCoveredTotal() const;
    rtl::TExact ExactAnnualEquivalents() const;
    double AnnualEquivalentsTotal() const;

private:
    template <class F>
    double Sum(F&& Of) const;
    rtl::TExact ExactCovered(const TForeignOtherIncomeLifeIns& Item) const;
    rtl::TExact ExactNotCovered(const TForeignOtherIncomeLifeIns& Item) const;
};

}  // namespace engine
