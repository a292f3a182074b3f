#include "engine/trading/TCAPITAL.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

double TCAPITAL::TotalAllowances(const TBusiness& Business) const {
    const TBusinessAllowance& a = Business.BusinessAllowance;
    return rtl::ExactSum({a.CapAllMotorCars, a.CapAllOtherPlant, a.CapAllAgriculture, a.CapAllOther});
}

double TCAPITAL::TotalBalancingCharges(const TBusiness& Business) const {
    const TBusinessAllowance& a = Business.BusinessAllowance;
    return rtl::ExactSum({a.BalChaMotorCars, a.BalChaOtherPlant, a.BalChaAgriculture, a.BalChaOther});
}

}  // namespace engine
