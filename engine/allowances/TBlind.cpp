/*
 * Reads the blind person's section afresh on every call, so an edit to the return shows without a
 * Reset.
 */
#include "engine/allowances/TBlind.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

double TBlind::BlindPersonsAllowance() const {
    return Doc().Allowances.BlindAllowance.NameOfAuthority.empty() ? 0 : Engine.TVaria.C27;
}
double TBlind::SurplusTransferred() const { return Doc().Allowances.BlindAllowance.SurplusAmount; }

}  // namespace engine
