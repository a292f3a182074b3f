/*
 * Collects the amounts relieved at the restricted rate, some worked out by other steps and some
 * entered in the return. QualifiesForMCA decides whether a share from TMarrAll counts, the
 * non-resident test can then set it aside, and TotalAtRestrictedRate adds up the results.
 * MCAWithSurplusFor follows the same path as MCAWithSurplus for a given full allowance, so the two
 * must be changed together.
 */
#include "engine/allowances/TRRALLOWS.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

bool TRRALLOWS::MarriedAtStartOfYear() const { return Doc().PersonalDetails.StartOfYearStatus == 1; }

bool TRRALLOWS::MarriedAtEndOfYear() const { return Doc().PersonalDetails.EndOfYearStatus == 1; }

rtl::TDateTime TRRALLOWS::DateOfMarriage() const {
    return FDateOfMarriage.Get([this] { return DateOf(parts::Married(Doc()).DateOfMarriage); });
}

bool TRRALLOWS::MarriedDuringYear() const {
    const rtl::TDateTime d = DateOfMarriage();
    return Engine.TVaria.C3 < d && d < Engine.TVaria.C6;
}

bool TRRALLOWS::QualifiesForMCA() const {
    // A larger day number is a later birth, so an elder spouse born exactly on "C21" still passes.
    if (Engine.TMarried.ElderDateOfBirth() > Engine.TVaria.C21) return false;
    return MarriedAtStartOfYear() || MarriedAtEndOfYear() || MarriedDuringYear();
}

double TRRALLOWS::MarriedCouplesAllowance() const {
    if (!QualifiesForMCA()) return 0;
    // Any value of Male other than 1 takes the wife's share.
    return Doc().PersonalDetails.Male == 1 ? Engine.TMarrAll.HusbandShare() : Engine.TMarrAll.WifeShare();
}

double TRRALLOWS::MCASurplus() const { return parts::Married(Doc()).AmountOfSurplus; }

bool TRRALLOWS::NonResidentWithoutAllowances() const { return Engine.TALLOWS.NonResidentWithoutAllowances(); }

double TRRALLOWS::MCAWithSurplus() const {
    if (NonResidentWithoutAllowances()) return 0;
    return rtl::ExactSum({MarriedCouplesAllowance(), MCASurplus()});
}

bool TRRALLOWS::MCAWithSurplusFollowsIncome() const {
    const engine::TMarrAll& m = Engine.TMarrAll;
    // Only the husband's share is built from the full allowance; the wife's comes from the
    // minimum, which depends on "C18" and the months. When this is false, MCAWithSurplusFor gives
    // the same figure whatever full allowance is passed.
    return !NonResidentWithoutAllowances() && QualifiesForMCA() && Doc().PersonalDetails.Male == 1 &&
           (m.ElectsAllToYou() || m.ElectsAllToSpouse() || m.ElectsDivideEqually());
}

double TRRALLOWS::MCAWithSurplusFor(double FullAllowance) const {
    if (NonResidentWithoutAllowances()) return 0;
    const double share = !QualifiesForMCA()                   ? 0
                         : Doc().PersonalDetails.Male == 1 ? Engine.TMarrAll.HusbandShareFor(FullAllowance)
                                                           : Engine.TMarrAll.WifeShare();
    // The surplus is added even when the couple does not qualify and the share is 0.
    return rtl::ExactSum({share, MCASurplus()});
}

double TRRALLOWS::ChildrensTaxCredit() const {
    if (NonResidentWithoutAllowances()) return 0;
    return Engine.TCTC.CreditPayable();
}

double TRRALLOWS::CTCSurplus() const { return parts::TaxCredits(Doc()).AmountOfSurplusYouCanHave; }

double TRRALLOWS::QualifyingMaintenancePayments() const { return parts::OutOther(Doc()).QualifyingMaintenancePayments; }

double TRRALLOWS::MaintenanceRelief() const { return std::min(QualifyingMaintenancePayments(), Engine.TVaria.C18); }

double TRRALLOWS::TotalAtRestrictedRate() const {
    return rtl::ExactSum({MCAWithSurplus(), ChildrensTaxCredit(), CTCSurplus(), MaintenanceRelief()});
}

double TRRALLOWS::AllowancesTotal() const {
    return FAllowancesTotal.Get([&] {
        // The parts come from other steps, so the cached sum holds only while their figures stand.
        return rtl::ExactSum(
            {MarriedCouplesAllowance(), MCASurplus(), MCAWithSurplus(), ChildrensTaxCredit(), CTCSurplus()});
    });
}

}  // namespace engine
