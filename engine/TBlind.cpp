#include "engine/TBlind.h"

#include "engine/Brenmor.h"
#include "engine/PendingModel.h"

namespace engine {

double TBlind::BlindPersonsAllowance() const {
    return pending::BlindAllowance(Doc()).NameOfAuthority.empty() ? 0 : Engine.TVaria.C27;
}
double TBlind::SurplusTransferred() const { return pending::BlindAllowance(Doc()).SurplusAmount; }

}  // namespace engine
