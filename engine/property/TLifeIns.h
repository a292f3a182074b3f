// Gains on UK life insurance policies and refunds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLifeIns : public TStep {
public:
    using TStep::TStep;

    // Not computed yet: gains on policies treated as taxed.
    double GainsNoTaxTreatedAsPaid() const { return Placeholder("TLifeIns.GainsNoTaxTreatedAsPaid"); }
    // Not computed yet: notional tax on gains.
    double NotionalTaxOnGains() const { return Placeholder("TLifeIns.NotionalTaxOnGains"); }
    // Not computed yet: gains on void ISAs.
    double VoidISAGains() const { return Placeholder("TLifeIns.VoidISAGains"); }
    // Not computed yet: surplus AVC refund net.
    double SurplusAVCRefundNet() const { return Placeholder("TLifeIns.SurplusAVCRefundNet"); }
    // Not computed yet: surplus AVC refund tax.
    double SurplusAVCRefundTax() const { return Placeholder("TLifeIns.SurplusAVCRefundTax"); }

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
