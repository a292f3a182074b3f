/*
 * Adds up one trade's four capital allowance headings and, separately, its four balancing charge
 * headings, each with the sign it carries.
 */
#include "engine/partnership/TPARTCAPT.h"

#include "model/PartnershipTrades.h"

namespace engine {

double TPARTCAPT::CapitalAllowances(const TTrade& t) const {
    return rtl::ExactSum({t.CapMotorCars, t.CapOtherPlant, t.CapAgricultural, t.CapOther});
}

double TPARTCAPT::BalancingCharges(const TTrade& t) const {
    return rtl::ExactSum({t.BalMotorCars, t.BalOtherPlant, t.BalAgricultural, t.BalOther});
}

}  // namespace engine
