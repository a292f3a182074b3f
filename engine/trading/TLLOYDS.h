// Lloyd's underwriting: profit or loss.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLLOYDS : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: the total of the Lloyd's summary (its pages are needed when above 0).
    double SummaryTotal() const { return Placeholder("TLLOYDS.SummaryTotal"); }

    // Not computed yet: net profit.
    double NetProfit() const { return Placeholder("TLLOYDS.NetProfit"); }
    // Not computed yet: other part of profit.
    double OtherPartOfProfit() const { return Placeholder("TLLOYDS.OtherPartOfProfit"); }
    // Not computed yet: dividend part of profit.
    double DividendPartOfProfit() const { return Placeholder("TLLOYDS.DividendPartOfProfit"); }
};

}  // namespace engine
