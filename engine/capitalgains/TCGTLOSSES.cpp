/*
 * Passes on the return's losses set against income, unchanged.
 */
#include "engine/capitalgains/TCGTLOSSES.h"

#include "model/TaxDoc.h"

namespace engine {

double TCGTLOSSES::LossesUsedAgainstIncome() const { return Doc().CapitalGains.CapitalLosses.UsedAgainstIncome; }

}  // namespace engine
