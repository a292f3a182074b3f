/*
 * Sums a business's four kinds of capital allowance and, separately, its four balancing charges,
 * both as TMoney; the charges are not set against the allowances here.
 */
#include "engine/trading/TCAPITAL.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

TMoney TCAPITAL::TotalAllowances(const TBusiness& Business, TInPence) const {
    const TBusinessAllowance& a = Business.BusinessAllowance;
    return rtl::SumOf(a.CapAllMotorCars, a.CapAllOtherPlant, a.CapAllAgriculture, a.CapAllOther);
}

TMoney TCAPITAL::TotalBalancingCharges(const TBusiness& Business, TInPence) const {
    const TBusinessAllowance& a = Business.BusinessAllowance;
    return rtl::SumOf(a.BalChaMotorCars, a.BalChaOtherPlant, a.BalChaAgriculture, a.BalChaOther);
}

}  // namespace engine
