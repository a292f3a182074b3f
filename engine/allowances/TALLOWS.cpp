/*
 * Gathers the allowances deducted from income out of TVaria, TPersonal and TBlind, with the
 * residence claim tested before each part is read. Only the blind total is kept here, so Reset
 * must run before it can reflect a changed return.
 */
#include "engine/allowances/TALLOWS.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

bool TALLOWS::NonResidentWithoutAllowances() const {
    const TNonResidence& n = Doc().PersonalDetails.NonResidence;
    // A claim of either kind is enough to keep the allowances.
    return n.ClaimingNonRes == 1 && n.ClaimingUKAllowances == 0 && n.ClaimingUKAllowancesOther == 0;
}

double TALLOWS::BasicPersonalAllowance() const {
    return NonResidentWithoutAllowances() ? 0 : Engine.TVaria.C13;
}
double TALLOWS::AgeAddition() const {
    if (NonResidentWithoutAllowances()) return 0;
    // Subtracted in exact form and converted once: an allowance of 5,000 with C13 at 4,000 gives
    // 1,000.
    return (Engine.TPersonal.ExactPersonalAllowance() - rtl::TExact(Engine.TVaria.C13)).ToDouble();
}
double TALLOWS::BlindPersonsAllowance() const {
    return NonResidentWithoutAllowances() ? 0 : Engine.TBlind.BlindPersonsAllowance();
}
double TALLOWS::BlindPersonsSurplus() const {
    return NonResidentWithoutAllowances() ? 0 : Engine.TBlind.SurplusTransferred();
}
double TALLOWS::TotalAllowances() const {
    using rtl::TExact;
    return TotalAllowancesOf(TExact(BasicPersonalAllowance()), TExact(AgeAddition()), TExact(BlindPersonsAllowance()),
                             TExact(BlindPersonsSurplus()))
        .ToDouble();
}
double TALLOWS::BlindAllowancesTotal() const {
    return FBlindAllowancesTotal.Get([this] {
        return rtl::ExactSum({BlindPersonsAllowance(), BlindPersonsSurplus()});
    });
}

}  // namespace engine
