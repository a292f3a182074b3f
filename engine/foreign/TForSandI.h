// Foreign savings and investment income.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TForSandI : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total chargeable on interest etc.
    double TotalChargeableOnInterestEtc() const { return Placeholder("TForSandI.TotalChargeableOnInterestEtc"); }
    // Not computed yet: total chargeable on dividends.
    double TotalChargeableOnDividends() const { return Placeholder("TForSandI.TotalChargeableOnDividends"); }
    // Not computed yet: chargeable on dividends overseas.
    double ChargeableOnDividendsOverseas() const { return Placeholder("TForSandI.ChargeableOnDividendsOverseas"); }
};

}  // namespace engine
