// Gains on UK life insurance policies and refunds.
#pragma once

#include "engine/TaxBase.h"

namespace engine {

class TLifeIns : public TStep {
public:
    using TStep::TStep;

    // Computed by this step's own issue; 0 until then.
    double TotalGainsAndRefunds() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double GainsNoTaxAndVoidISAs() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double SurplusAVCRefundGross() const { return 0; }
    // Computed by this step's own issue; 0 until then.
    double GainsTaxTreatedAsPaid() const { return 0; }

    // Computed by this step's own issue; 0 until then.
    double VoidISATaxDeducted() const { return 0; }
};

}  // namespace engine
