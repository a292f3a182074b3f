/*
 * Sets the return's total deductions and allowances against its income, kind by kind, and gives
 * what stays taxable of each kind and what deductions are left after it. The income comes from the
 * engine's income sorting, the deductions from its income total and the starting-rate band from
 * its variables. These are gathered as doubles, turned into the number type in use and handed to
 * SetOffDeductions, whose whole result is held in one memo. The getters at the end read their
 * figure from that memo and turn it into a double, so they agree with each other whatever order
 * they are called in.
 */
#include "engine/income/TSETOFFDEDS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/FastForm.h"
#include "engine/driver/MemberLists.h"
#include "rtl/SysUtils.h"

namespace engine {

namespace {
// A NaN passes through unchanged, since std::max returns its first argument when the comparison is
// false.
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

// The getters from here to the starting-rate band keep nothing themselves: each call asks the
// engine again.
double TSETOFFDEDS::NonSavingsIncome() const { return Engine.TSORTINC.NonSavingsIncome(); }
double TSETOFFDEDS::LumpSumsAndGains() const { return Engine.TSORTINC.LumpSumsAndGains(); }
double TSETOFFDEDS::SavingsIncome() const { return Engine.TSORTINC.SavingsIncome(); }
double TSETOFFDEDS::DividendIncome() const { return Engine.TSORTINC.DividendIncome(); }
double TSETOFFDEDS::NonRepayableTaxIncome() const { return Engine.TSORTINC.NonRepayableTaxIncome(); }
double TSETOFFDEDS::GainsTaxTreatedAsPaid() const { return Engine.TSORTINC.GainsTaxTreatedAsPaid(); }
double TSETOFFDEDS::TotalIncome() const { return Engine.TSORTINC.TotalIncome(); }
// Allowances are included here, so the set-off does not tell them apart from other deductions.
double TSETOFFDEDS::TotalDeductions() const { return Engine.TTOTINC.TotalDeductionsAndAllowances(); }
double TSETOFFDEDS::StartingRateBand() const { return Engine.TVaria.F7; }
// Total taxable income and unused deductions are worked from the totals, not from the memo, and at
// most one of them is above 0. With income of 10,000 and deductions of 12,500, the first is 0 and
// the second 2,500.
double TSETOFFDEDS::TotalTaxableIncome() const { return Pos(rtl::AddPence({TotalIncome(), -TotalDeductions()})); }
double TSETOFFDEDS::DeductionsNotUsed() const { return Pos(rtl::AddPence({TotalDeductions(), -TotalIncome()})); }

TSetOffInput TSETOFFDEDS::Input() const {
    TSetOffInput in;
    in.NonSavings = NonSavingsIncome();
    in.LumpSumsAndGains = LumpSumsAndGains();
    in.Savings = SavingsIncome();
    in.Dividends = DividendIncome();
    in.NonRepayableTax = NonRepayableTaxIncome();
    in.GainsTaxTreatedAsPaid = GainsTaxTreatedAsPaid();
    in.Deductions = TotalDeductions();
    in.StartingRateBand = StartingRateBand();
    return in;
}

namespace {

// The input as figures of type N.
template <class N>
TSetOffInputOf<N> InputAs(const TSetOffInput& In) {
    // The fields are matched by name, so their order is free, but a field added to the input needs
    // a line both here and in Input().
    TSetOffInputOf<N> x;
    x.NonSavings = N(In.NonSavings);
    x.LumpSumsAndGains = N(In.LumpSumsAndGains);
    x.Savings = N(In.Savings);
    x.Dividends = N(In.Dividends);
    x.NonRepayableTax = N(In.NonRepayableTax);
    x.GainsTaxTreatedAsPaid = N(In.GainsTaxTreatedAsPaid);
    x.Deductions = N(In.Deductions);
    x.StartingRateBand = N(In.StartingRateBand);
    return x;
}

// A set-off worked in the 64-bit form as exact values, figure by figure.
TSetOffOf<rtl::TExact> ExactSetOff(const TSetOffOf<rtl::TFastExact>& S) {
    // The list below is matched by position and its entries share one type, so it must keep the
    // order in which TSetOffOf declares its members. The assertion stops the build when a member
    // is added or removed, but two swapped entries would still compile.
    static_assert(MemberCount<TSetOffOf<rtl::TFastExact>>() == 18, "every figure of the set-off is converted");
    using rtl::TExact;
    return {TExact(S.NonSavingsAboveStartingBand),
            TExact(S.StartingBandUnusedByNonSavings),
            TExact(S.DeductionsLeftAfterNonSavingsAboveBand),
            TExact(S.NonSavingsAboveBandAfterDeductions),
            TExact(S.TaxableLumpSumsAndGains),
            TExact(S.DeductionsLeftAfterLumpSums),
            TExact(S.BandPlusNonSavingsLeft),
            TExact(S.BandShortfall),
            TExact(S.TaxableNonSavingsIncome),
            TExact(S.NonSavingsAndLumpSums),
            TExact(S.DeductionsLeftAfterNonSavings),
            TExact(S.TaxableSavingsIncome),
            TExact(S.DeductionsLeftAfterSavings),
            TExact(S.TaxableDividendIncome),
            TExact(S.DeductionsLeftAfterDividends),
            TExact(S.TaxableNonRepayableTaxIncome),
            TExact(S.DeductionsLeftAfterNonRepayable),
            TExact(S.TaxableGainsTaxTreatedAsPaid)};
}

}  // namespace

const TSetOffOf<rtl::TExact>& TSETOFFDEDS::Exact() const {
    // The input is read once, before a number type is chosen, so whichever form does the work
    // starts from the same doubles. The lambda is generic so that one set of rules serves both
    // forms, and ExactSetOff brings a 64-bit result to the type the memo holds.
    return FSetOff.Ref([this] {
        const TSetOffInput in = Input();
        return InFastFormFirst(
            [&](auto type) { return SetOffDeductions(InputAs<typename decltype(type)::type>(in)); }, ExactSetOff);
    });
}

// Rounding to a double happens only in these getters, after the whole set-off is worked. Code that
// calculates further with the figures should take them from Exact(), as sums of the rounded
// doubles can differ from the exact ones.
double TSETOFFDEDS::NonSavingsAboveStartingBand() const { return Exact().NonSavingsAboveStartingBand.ToDouble(); }
double TSETOFFDEDS::StartingBandUnusedByNonSavings() const { return Exact().StartingBandUnusedByNonSavings.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterNonSavingsAboveBand() const {
    return Exact().DeductionsLeftAfterNonSavingsAboveBand.ToDouble();
}
double TSETOFFDEDS::NonSavingsAboveBandAfterDeductions() const {
    return Exact().NonSavingsAboveBandAfterDeductions.ToDouble();
}
double TSETOFFDEDS::TaxableLumpSumsAndGains() const { return Exact().TaxableLumpSumsAndGains.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterLumpSums() const { return Exact().DeductionsLeftAfterLumpSums.ToDouble(); }
double TSETOFFDEDS::BandPlusNonSavingsLeft() const { return Exact().BandPlusNonSavingsLeft.ToDouble(); }
double TSETOFFDEDS::BandShortfall() const { return Exact().BandShortfall.ToDouble(); }
double TSETOFFDEDS::TaxableNonSavingsIncome() const { return Exact().TaxableNonSavingsIncome.ToDouble(); }
double TSETOFFDEDS::NonSavingsAndLumpSums() const { return Exact().NonSavingsAndLumpSums.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterNonSavings() const { return Exact().DeductionsLeftAfterNonSavings.ToDouble(); }
double TSETOFFDEDS::TaxableSavingsIncome() const { return Exact().TaxableSavingsIncome.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterSavings() const { return Exact().DeductionsLeftAfterSavings.ToDouble(); }
double TSETOFFDEDS::TaxableDividendIncome() const { return Exact().TaxableDividendIncome.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterDividends() const { return Exact().DeductionsLeftAfterDividends.ToDouble(); }
double TSETOFFDEDS::TaxableNonRepayableTaxIncome() const { return Exact().TaxableNonRepayableTaxIncome.ToDouble(); }
double TSETOFFDEDS::DeductionsLeftAfterNonRepayable() const {
    return Exact().DeductionsLeftAfterNonRepayable.ToDouble();
}
double TSETOFFDEDS::TaxableGainsTaxTreatedAsPaid() const { return Exact().TaxableGainsTaxTreatedAsPaid.ToDouble(); }

}  // namespace engine
