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
    return rtl::Round(FullAllowance() - YearFractionMarried() * Engine.TVaria.C18);
}

double TMarrAll::DivideEquallyRemainder() const {
    if (!ElectsDivideEqually()) return 0;
    return rtl::Round(FullAllowance() - YearFractionMarried() * Engine.TVaria.C18 / 2);
}

double TMarrAll::DivideEquallyHalfMinimum() const {
    if (!ElectsDivideEqually()) return 0;
    return rtl::Round(YearFractionMarriedForMinimum() * Engine.TVaria.C18 / 2);
}

double TMarrAll::HusbandShare() const { return AllToYouShare() + AllToSpouseRemainder() + DivideEquallyRemainder(); }

double TMarrAll::WifeShare() const { return AllToYouMinimumShare() + DivideEquallyHalfMinimum(); }

}  // namespace engine
