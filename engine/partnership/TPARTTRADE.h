// Partnership return: the result of one trade, split into profit and loss.
#pragma once

#include "engine/driver/TaxBase.h"

class TTrade;

namespace engine {

class TPARTTRADE : public TStep {
public:
    using TStep::TStep;

    // The trade's adjusted profit; negative for a loss.
    double ProfitOrLoss(const TTrade& Trade) const;
    // The profit, 0 for a loss.
    double Profit(const TTrade& Trade) const;
    // The loss as a positive amount, 0 for a profit.
    double Loss(const TTrade& Trade) const;
};

}  // namespace engine
