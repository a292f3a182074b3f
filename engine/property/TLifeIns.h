// Gains on UK life insurance policies and refunds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLifeIns : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: total gains and refunds.
    double TotalGainsAndRefunds() const { return Placeholder("TLifeIns.TotalGainsAndRefunds"); }
    // Not computed yet: gains no tax and void is as.
    double GainsNoTaxAndVoidISAs() const { return Placeholder("TLifeIns.GainsNoTaxAndVoidISAs"); }
    // Not computed yet: surplus AVC refund gross.
    double SurplusAVCRefundGross() const { return Placeholder("TLifeIns.SurplusAVCRefundGross"); }
    // Not computed yet: gains tax treated as paid.
    double GainsTaxTreatedAsPaid() const { return Placeholder("TLifeIns.GainsTaxTreatedAsPaid"); }

    // Not computed yet: void ISA tax deducted.
    double VoidISATaxDeducted() const { return Placeholder("TLifeIns.VoidISATaxDeducted"); }
};

}  // namespace engine
