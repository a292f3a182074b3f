#include "engine/allowances/TMarrAll.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

bool TMarrAll::ElectsAllToYou() const { return parts::Married(Doc()).AllToYou == 1; }

bool TMarrAll::ElectsAllToSpouse() const { return parts::Married(Doc()).AllToSpouse == 1; }

bool TMarrAll::ElectsDivideEqually() const { return parts::Married(Doc()).DivideEqually == 1; }

double TMarrAll::FullAllowance() const { return Engine.TMarried.MarriedCouplesAllowance(); }

double TMarrAll::MinimumAllowance() const { return Engine.TMarried.MinimumMarriedCouplesAllowance(); }

double TMarrAll::YearFractionMarried() const { return Engine.TMarried.MonthsMarried() / 12.0; }

double TMarrAll::YearFractionMarriedForMinimum() const { return Engine.TMarried.MonthsMarriedForMinimum() / 12.0; }

double TMarrAll::AllToYouShare() const { return ElectsAllToYou() ? FullAllowance() : 0; }

double TMarrAll::AllToYouMinimumShare() const { return ElectsAllToYou() ? MinimumAllowance() : 0; }

double TMarrAll::AllToSpouseRemainder() const {
    if (!ElectsAllToSpouse()) return 0;
    return AllToSpouseRemainderFor(FullAllowance());
}

double TMarrAll::DivideEquallyRemainder() const {
    if (!ElectsDivideEqually()) return 0;
    return DivideEquallyRemainderFor(FullAllowance());
}

// The wife's half of the minimum, a half pound rounded up as money is.
double TMarrAll::HalfMinimum() const {
    return RoundToPound(rtl::TExact::Fraction(Engine.TMarried.MonthsMarriedForMinimum(), 24) *
                        rtl::TExact(Engine.TVaria.C18));
}

double TMarrAll::DivideEquallyHalfMinimum() const {
    if (!ElectsDivideEqually()) return 0;
    return HalfMinimum();
}

double TMarrAll::HusbandShare() const {
    // The full allowance is worked out only when an election takes it.
    if (!ElectsAllToYou() && !ElectsAllToSpouse() && !ElectsDivideEqually()) return 0;
    return HusbandShareFor(FullAllowance());
}

double TMarrAll::AllToYouShareFor(double Full) const { return ElectsAllToYou() ? Full : 0; }

// The husband keeps what the wife's share leaves of the allowance, so the
// two shares add to it whatever the months of marriage make of the minimum.
double TMarrAll::AllToSpouseRemainderFor(double Full) const {
    if (!ElectsAllToSpouse()) return 0;
    return RoundToPound(rtl::TExact(Full) - rtl::TExact(MinimumAllowance()));
}

double TMarrAll::DivideEquallyRemainderFor(double Full) const {
    if (!ElectsDivideEqually()) return 0;
    return RoundToPound(rtl::TExact(Full) - rtl::TExact(HalfMinimum()));
}

double TMarrAll::HusbandShareFor(double FullAllowance) const {
    return rtl::ExactSum({AllToYouShareFor(FullAllowance), AllToSpouseRemainderFor(FullAllowance),
                          DivideEquallyRemainderFor(FullAllowance)});
}

double TMarrAll::WifeShare() const { return rtl::ExactSum({AllToYouMinimumShare(), DivideEquallyHalfMinimum()}); }

}  // namespace engine
