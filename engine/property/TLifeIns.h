// Gains on UK life insurance policies (with and without tax treated as
// paid), gains on void ISAs, and refunds of surplus additional voluntary
// contributions; and the annual slices of the gains that top slicing relief
// uses. Amounts in pounds.
//
// Cached until the next Reset: the sums of the gains and their slices, read
// several times in every computation.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

class TLifeInsuranceGain;
class TLifeInsuranceGainNoTax;
class TLifeInsuranceISA;

namespace engine {

class TLifeIns : public TStep {
public:
    using TStep::TStep;

    // Per item, as entered.
    double NoTaxGain(const TLifeInsuranceGainNoTax& Item) const;         // Gain
    double TaxTreatedAsPaidGain(const TLifeInsuranceGain& Item) const;   // Gain
    double VoidISATax(const TLifeInsuranceISA& Item) const;              // ISAGainTaxDeducted
    double VoidISAYears(const TLifeInsuranceISA& Item) const;            // ISAGainNumYears
    // A void ISA as the return declares it: its gain, never less than the
    // tax taken from it; VoidISAGain is that gain.
    TNetTaxGross VoidISA(const TLifeInsuranceISA& Item) const;
    double VoidISAGain(const TLifeInsuranceISA& Item) const;
    TMoney VoidISAGain(const TLifeInsuranceISA& Item, TInPence) const;

    // Sums over the lists.
    double GainsNoTaxTreatedAsPaid() const;   // cached
    double GainsNoTaxAndVoidISAs() const;     // cached; the gains without tax treated as paid and the void ISAs
    double GainsTaxTreatedAsPaid() const;     // cached
    double VoidISAGains() const;
    double VoidISATaxDeducted() const;
    double NotionalTaxOnGains() const;        // GainsTaxTreatedAsPaid x "C9"

    // Refunds of surplus additional voluntary contributions (TPensions).
    double SurplusAVCRefundNet() const;            // RefundNet
    double SurplusAVCRefundNotionalTax() const;    // RefundNotionalTax
    double SurplusAVCRefundTax() const;            // RefundNotionalTax
    double SurplusAVCRefundGross() const;          // net plus notional tax
    TNetTaxGross SurplusAVCRefund() const;

    double TotalGainsAndRefunds() const;

    // Each gain divided by its number of years, added up; a number of 0 or
    // less counts as one year (the whole gain is one slice). Exact, and as
    // the double nearest.
    rtl::TExact ExactNoTaxGainSlices() const;
    rtl::TExact ExactTaxTreatedAsPaidGainSlices() const;
    rtl::TExact ExactVoidISAGainSlices() const;
    rtl::TExact ExactSlices() const;   // the three; cached
    double NoTaxGainSlices() const;
    double TaxTreatedAsPaidGainSlices() const;
    double VoidISAGainSlices() const;

    void Reset() override {
        FGainsNoTaxTreatedAsPaid.Reset();
        FGainsNoTaxAndVoidISAs.Reset();
        FGainsTaxTreatedAsPaid.Reset();
        FSlices.Reset();
    }

private:
    mutable TMemo<double> FGainsNoTaxTreatedAsPaid, FGainsNoTaxAndVoidISAs, FGainsTaxTreatedAsPaid;
    mutable TMemo<rtl::TExact> FSlices;
};

}  // namespace engine
