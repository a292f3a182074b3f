// Reliefs for other outgoings (gift aid, annual payments, post-cessation
// expenses and the like).
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TOthouts : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double GiftAidPayments() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double PostCessationExpenses() const { return 0; }
};

}  // namespace engine
