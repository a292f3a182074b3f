/*
 * An empty authority name means no allowance (0); the surplus is returned as entered, without that
 * test.
 */
#include "engine/TBlind.h"

#include "engine/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

double TBlind::BlindPersonsAllowance() const {
    return Doc().Allowances.BlindAllowance.NameOfAuthority.empty() ? 0 : Engine.TVaria.C27;
}
double TBlind::SurplusTransferred() const { return Doc().Allowances.BlindAllowance.SurplusAmount; }

}  // namespace engine
