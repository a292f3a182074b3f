// Lloyd's underwriting: profit or loss.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLLOYDS : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double NetProfit() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double OtherPartOfProfit() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double DividendPartOfProfit() const { return 0; }
};

}  // namespace engine
