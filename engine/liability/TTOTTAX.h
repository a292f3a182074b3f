// Tax liability: the tax by bands less the tax reductions, raised to at
// least the basic-rate tax kept on gift aid payments, with the relief given
// at source on annual payments, less the dividend tax credits, limited for
// a non-resident; then Class 4 National Insurance. Amounts in pounds; from
// the tax by bands on, each total is that of the summary's lines above it,
// in whole pence.
//
// Cached until the next Reset: every getter but VCTAndEISReduction,
// RestrictedRateReduction, RedemptionReduction, TaxLessDividendCredits and
// the summary's steps worked from cached figures (ReductionsNotGiven,
// ReductionsGiven, DividendCreditsSetAgainstTax, NonResidenceLimitReduction).
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTOTTAX : public TStep {
public:
    using TStep::TStep;

    double TaxOnTaxableIncome() const;           // TTAXBANDS.TotalTaxByBands
    double WidowsAndOrphansReduction() const;    // TOthouts.WidowsAndOrphansRelief
    double VCTAndEISSubscriptions() const;
    double VCTAndEISReduction() const;           // the subscriptions x "C8"
    double RestrictedRateAmounts() const;        // TRRALLOWS.TotalAtRestrictedRate
    double RestrictedRateReduction() const;      // the amounts x "F18"
    double RedemptionReduction() const;          // TOthouts.RedemptionRelief
    double GainsTaxedAsPaid() const;             // TTAXBANDS.TaxableGainsTreatedAsPaid
    double GainsNotionalTaxReduction() const;    // the gains x "C9"
    double NonRepayableCreditsReduction() const; // TNOTTAX.NonRepayableCredits
    // Foreign tax credit relief and the credit for tax paid on share options.
    double ForeignAndShareSchemeRelief() const;
    double TopSlicingRelief() const;             // 0 without life policy gains
    double TotalReductions() const;              // the reductions as shown, added
    // The part of the reductions beyond the tax by bands, which is not given
    // (0 unless the reductions are more than that tax), and the part given.
    double ReductionsNotGiven() const;
    double ReductionsGiven() const;
    double TaxAfterReductions() const;           // never below 0
    double GiftAidGross() const;                 // TOthouts.GiftAidGross
    double GiftAidBasicRateTax() const;          // x "C9"
    double GiftAidTaxLessCGT() const;            // less the capital gains tax, never below 0
    double TaxAtLeastGiftAidTax() const;
    double TaxWithAnnualPayments() const;
    double TaxLessDividendCredits() const;       // never below 0
    // The dividend tax credits as they are set against the tax: no more
    // than the tax with the annual payments' relief.
    double DividendCreditsSetAgainstTax() const;
    // At most the non-residence limit for a non-resident.
    double IncomeTaxDue() const;
    // What the non-residence limit takes off the tax less the credits (0
    // for a resident, or when the limit is not below that tax).
    double NonResidenceLimitReduction() const;
    double Class4NIC() const;                    // TNICS.Class4NICDue
    double IncomeTaxAndClass4() const;
    // The tax kept on gift aid above the tax after reductions, and the relief
    // given at source on annual payments.
    double TaxRecoveredOnPayments() const;

    void Reset() override;

private:
    mutable TMemo<double> FTaxOnTaxableIncome, FWidowsAndOrphansReduction, FVCTAndEISSubscriptions,
        FRestrictedRateAmounts, FGainsTaxedAsPaid, FGainsNotionalTaxReduction, FNonRepayableCreditsReduction,
        FForeignAndShareSchemeRelief, FTopSlicingRelief, FTotalReductions, FTaxAfterReductions, FGiftAidGross,
        FGiftAidBasicRateTax, FGiftAidTaxLessCGT, FTaxAtLeastGiftAidTax, FTaxWithAnnualPayments, FIncomeTaxDue,
        FClass4NIC, FIncomeTaxAndClass4, FTaxRecoveredOnPayments;
};

}  // namespace engine
