// Ministers of religion: benefits.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMORBEN : public TStep {
public:
    using TStep::TStep;

    // Pounds, as entered.
    double CarProvidedForYou() const;
    double FuelForCar() const;
    double VicarageServicesAndBenefits() const;
    double InterestFreeAndLowInterestLoans() const;
    double OtherBenefits() const;

    // The five benefits.
    double TotalBenefits() const;
    // The benefits with the expense payments received (TMOREXP).
    double TotalBenefitsAndExpenses() const;
};

}  // namespace engine
