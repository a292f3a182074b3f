/*
 * Splits each foreign life policy gain into the part its notional tax covers and the rest, and
 * spreads the gain over its years. The work is done in exact fractions, and the public double
 * methods round only the finished figure. The totals walk the document's policy list anew on each
 * call.
 */
#include "engine/foreign/TFORLIFE.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

// Of may return a double or an exact figure, as both are turned into TExact before adding. The sum
// is rounded once, at the end.
template <class F>
double TFORLIFE::Sum(F&& Of) const {
    rtl::TExact total;
    for (const auto& i : Doc().Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList)
        total += rtl::TExact(Of(*i));
    return total.ToDouble();
}

double TFORLIFE::AmountOfGain(const TForeignOtherIncomeLifeIns& Item) const { return Item.AmountOfGain; }
double TFORLIFE::Gain(const TForeignOtherIncomeLifeIns& Item) const { return AmountOfGain(Item); }
double TFORLIFE::NotionalTax(const TForeignOtherIncomeLifeIns& Item) const { return Item.NotionalTax; }
int TFORLIFE::NumberOfYears(const TForeignOtherIncomeLifeIns& Item) const { return Item.NumberOfYears; }

// Unbounded, notional tax typed larger than the basic-rate tax on the gain
// would turn into income the policy never paid (a gain of 1,000 with 500 of
// notional tax would be taxed as 2,272.73 of gains).
rtl::TExact TFORLIFE::ExactCovered(const TForeignOtherIncomeLifeIns& Item) const {
    // At a rate of 0.22, notional tax of 110 covers 500 of a gain of 1,000, which leaves 500 not
    // covered.
    const rtl::TExact covered = rtl::TExact(NotionalTax(Item)) / rtl::TExact(Engine.TVaria.C9);
    // The outer floor matters when the gain or the notional tax is negative: the covered part is
    // then 0.
    return PositivePart(Min(covered, rtl::TExact(Gain(Item))));
}
rtl::TExact TFORLIFE::ExactNotCovered(const TForeignOtherIncomeLifeIns& Item) const {
    return PositivePart(rtl::TExact(Gain(Item)) - ExactCovered(Item));
}

double TFORLIFE::GainCoveredByNotionalTax(const TForeignOtherIncomeLifeIns& Item) const {
    return ExactCovered(Item).ToDouble();
}

double TFORLIFE::GainNotCovered(const TForeignOtherIncomeLifeIns& Item) const { return ExactNotCovered(Item).ToDouble(); }

rtl::TExact TFORLIFE::ExactAnnualEquivalent(const TForeignOtherIncomeLifeIns& Item) const {
    const int years = NumberOfYears(Item);
    const rtl::TExact gain(AmountOfGain(Item));
    // Testing the years first avoids a division by 0: a gain of 12,000 gives 2,400 over 5 years.
    return years > 0 ? gain / rtl::TExact(years) : gain;
}

double TFORLIFE::AnnualEquivalent(const TForeignOtherIncomeLifeIns& Item) const {
    return ExactAnnualEquivalent(Item).ToDouble();
}

double TFORLIFE::GainsTotal() const {
    return Sum([&](const TForeignOtherIncomeLifeIns& i) { return Gain(i); });
}
double TFORLIFE::GainsCoveredTotal() const {
    return Sum([&](const TForeignOtherIncomeLifeIns& i) { return ExactCovered(i); });
}
double TFORLIFE::GainsNotCoveredTotal() const {
    return Sum([&](const TForeignOtherIncomeLifeIns& i) { return ExactNotCovered(i); });
}
// Returns the exact total, which Sum would round: three gains of 1,000 over 3 years each make
// exactly 1,000.
rtl::TExact TFORLIFE::ExactAnnualEquivalents() const {
    rtl::TExact total;
    for (const auto& i : Doc().Income.Foreign.ForeignOtherIncome.ForeignOtherIncomeLifeInsList)
        total += ExactAnnualEquivalent(*i);
    return total;
}
double TFORLIFE::AnnualEquivalentsTotal() const { return ExactAnnualEquivalents().ToDouble(); }

}  // namespace engine
