// UK land and property.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPROPRTY : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: adjusted loss.
    double AdjustedLoss() const { return Placeholder("TPROPRTY.AdjustedLoss"); }
    // Not computed yet: profit for year.
    double ProfitForYear() const { return Placeholder("TPROPRTY.ProfitForYear"); }
    // Not computed yet: loss offset against total income.
    double LossOffsetAgainstTotalIncome() const { return Placeholder("TPROPRTY.LossOffsetAgainstTotalIncome"); }
};

}  // namespace engine
