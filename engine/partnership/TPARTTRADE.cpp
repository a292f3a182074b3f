/*
 * Splits the signed result that TPARTTURN.AdjustedProfit gives for a trade into a profit and a
 * loss, at most one of them above 0.
 */
#include "engine/partnership/TPARTTRADE.h"

#include <cmath>

#include "engine/driver/Brenmor.h"

namespace engine {

double TPARTTRADE::ProfitOrLoss(const TTrade& t) const { return Engine.TPARTTURN.AdjustedProfit(t); }

double TPARTTRADE::Profit(const TTrade& t) const {
    const double result = ProfitOrLoss(t);
    return result >= 0 ? result : 0;
}

double TPARTTRADE::Loss(const TTrade& t) const {
    const double result = ProfitOrLoss(t);
    return result > 0 ? 0 : std::fabs(result);
}

}  // namespace engine
