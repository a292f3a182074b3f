/*
 * Works down from the tax by bands to the income tax and Class 4 due, each step pulling the
 * figures it needs on demand, so the getters may be called in any order. Reductions come off first
 * and cannot take the tax below 0. The gift aid minimum and the annual payments then come in
 * through TaxRecoveredOnPayments, before the dividend credits and the non-residence limit apply.
 * Cached figures depend on one another, so once an input changes they hold the old position until
 * Reset.
 */
#include "engine/liability/TTOTTAX.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "rtl/SysUtils.h"

namespace engine {

void TTOTTAX::Reset() {
    // Lists every memo the class holds. One added to the class must be added here too, or it would
    // keep its figure from before the reset while those around it are worked afresh.
    for (TMemo<double>* m :
         {&FTaxOnTaxableIncome, &FWidowsAndOrphansReduction, &FVCTAndEISSubscriptions, &FRestrictedRateAmounts,
          &FGainsTaxedAsPaid, &FGainsNotionalTaxReduction, &FNonRepayableCreditsReduction,
          &FForeignAndShareSchemeRelief, &FTopSlicingRelief, &FTotalReductions, &FTaxAfterReductions, &FGiftAidGross,
          &FGiftAidBasicRateTax, &FGiftAidTaxLessCGT, &FTaxAtLeastGiftAidTax, &FTaxWithAnnualPayments,
          &FIncomeTaxDue, &FClass4NIC, &FIncomeTaxAndClass4, &FTaxRecoveredOnPayments})
        m->Reset();
}

double TTOTTAX::TaxOnTaxableIncome() const {
    return FTaxOnTaxableIncome.Get([&] { return Engine.TTAXBANDS.TotalTaxByBands(); });
}

double TTOTTAX::WidowsAndOrphansReduction() const {
    return FWidowsAndOrphansReduction.Get([&] { return Engine.TOthouts.WidowsAndOrphansRelief(); });
}

double TTOTTAX::VCTAndEISSubscriptions() const {
    return FVCTAndEISSubscriptions.Get([&] { return Engine.TOthouts.VCTAndEISSubscriptions(); });
}

double TTOTTAX::VCTAndEISReduction() const { return rtl::Times(VCTAndEISSubscriptions(), Engine.TVaria.C8); }

double TTOTTAX::RestrictedRateAmounts() const {
    return FRestrictedRateAmounts.Get([&] { return Engine.TRRALLOWS.TotalAtRestrictedRate(); });
}

double TTOTTAX::RestrictedRateReduction() const { return rtl::Times(RestrictedRateAmounts(), Engine.TVaria.F18); }

double TTOTTAX::RedemptionReduction() const { return Engine.TOthouts.RedemptionRelief(); }

double TTOTTAX::GainsTaxedAsPaid() const {
    return FGainsTaxedAsPaid.Get([&] { return Engine.TTAXBANDS.TaxableGainsTreatedAsPaid(); });
}

double TTOTTAX::GainsNotionalTaxReduction() const {
    return FGainsNotionalTaxReduction.Get([&] { return rtl::Times(GainsTaxedAsPaid(), Engine.TVaria.C9); });
}

double TTOTTAX::NonRepayableCreditsReduction() const {
    return FNonRepayableCreditsReduction.Get([&] { return Engine.TNOTTAX.NonRepayableCredits(); });
}

double TTOTTAX::ForeignAndShareSchemeRelief() const {
    return FForeignAndShareSchemeRelief.Get([&] {
        // The two credits are added exactly and turned into a double once. TotalReductions takes
        // them separately, the foreign one in whole pence, so this figure can differ from those
        // lines by a fraction of a penny.
        return (Engine.TTotTCR.ExactTotalTaxCreditRelief() + rtl::TExact(Engine.TSHARESCHEMES.TaxPaidOnOptionsCredit()))
            .ToDouble();
    });
}

double TTOTTAX::TopSlicingRelief() const {
    // The gains are tested first, so without any the slicing is not worked at all.
    return FTopSlicingRelief.Get(
        [&] { return Engine.TTopopt.TotalGains() > 0 ? Engine.TTopopt.TopSlicingRelief() : 0.0; });
}

// From the tax by bands on, the tax is worked as the summary shows it: each
// total adds the pence of the figures shown above it, so that the tax filed
// is the sum of the lines printed.

double TTOTTAX::TotalReductions() const {
    // The reductions as the summary lists them, each on a line of its own.
    return FTotalReductions.Get([&] {
        return rtl::AddPence({RestrictedRateReduction(), VCTAndEISReduction(), GainsNotionalTaxReduction(),
                              NonRepayableCreditsReduction(), rtl::PoundsOf(Engine.TTotTCR.ExactTotalTaxCreditRelief()),
                              TopSlicingRelief(), WidowsAndOrphansReduction(), RedemptionReduction(),
                              Engine.TSHARESCHEMES.TaxPaidOnOptionsCredit()});
    });
}

double TTOTTAX::TaxAfterReductions() const {
    return FTaxAfterReductions.Get([&] {
        // Tax of 1,000 with reductions of 1,200 gives 0 here, not -200; ReductionsNotGiven picks
        // up the 200.
        const double tax = rtl::AddPence({TaxOnTaxableIncome(), -TotalReductions()});
        return tax > 0 ? tax : 0.0;
    });
}

double TTOTTAX::ReductionsNotGiven() const {
    return std::max(rtl::AddPence({TotalReductions(), -TaxOnTaxableIncome()}), 0.0);
}

// With tax of 1,000 and reductions of 1,200, 200 is not given and 1,000 is, which brings the tax
// exactly to the 0 of TaxAfterReductions.
double TTOTTAX::ReductionsGiven() const { return rtl::AddPence({TotalReductions(), -ReductionsNotGiven()}); }

double TTOTTAX::GiftAidGross() const {
    return FGiftAidGross.Get([&] { return Engine.TOthouts.GiftAidGross(); });
}

double TTOTTAX::GiftAidBasicRateTax() const {
    return FGiftAidBasicRateTax.Get([&] { return rtl::Times(GiftAidGross(), Engine.TVaria.C9); });
}

double TTOTTAX::GiftAidTaxLessCGT() const {
    return FGiftAidTaxLessCGT.Get([&] {
        // Capital gains tax counts towards covering the gift aid tax: 220 of it against 100 of
        // capital gains tax leaves 120 to be met from income tax, and 220 or more leaves none.
        return PositivePart(rtl::TExact(GiftAidBasicRateTax()) - rtl::TExact(Engine.TCGTAX.CapitalGainsTaxDue()))
            .ToDouble();
    });
}

double TTOTTAX::TaxAtLeastGiftAidTax() const {
    // The higher of the two, not their sum. It reaches the tax due only through
    // TaxRecoveredOnPayments, which takes its excess over TaxAfterReductions.
    return FTaxAtLeastGiftAidTax.Get([&] { return std::max(TaxAfterReductions(), GiftAidTaxLessCGT()); });
}

double TTOTTAX::TaxWithAnnualPayments() const {
    // The tax after reductions and the tax recovered on payments, as shown.
    return FTaxWithAnnualPayments.Get([&] { return rtl::AddPence({TaxAfterReductions(), TaxRecoveredOnPayments()}); });
}

double TTOTTAX::TaxLessDividendCredits() const {
    // Credits beyond the tax are lost rather than carried to a negative figure: tax of 300 with
    // credits of 450 gives 0, and DividendCreditsSetAgainstTax then shows 300.
    return std::max(rtl::AddPence({TaxWithAnnualPayments(), -Engine.TNOTTAX.DividendTaxCredits()}), 0.0);
}

double TTOTTAX::DividendCreditsSetAgainstTax() const {
    return rtl::AddPence({TaxWithAnnualPayments(), -TaxLessDividendCredits()});
}

double TTOTTAX::IncomeTaxDue() const {
    return FIncomeTaxDue.Get([&] {
        // The limit applies only when the claim is exactly 1. The lower figure is rounded because
        // it may be the limit, which is not a total of whole pence worked here.
        if (parts::NonResidence(Doc()).ClaimingNonRes == 1)
            return rtl::RoundPence(std::min(Engine.TNONRES.NonResidenceLimit(), TaxLessDividendCredits()));
        return TaxLessDividendCredits();
    });
}

double TTOTTAX::NonResidenceLimitReduction() const {
    // Tax of 800 under a limit of 650 gives 150. Without a claim both figures are the same and the
    // result is 0.
    return rtl::AddPence({TaxLessDividendCredits(), -IncomeTaxDue()});
}

double TTOTTAX::Class4NIC() const {
    return FClass4NIC.Get([&] { return Engine.TNICS.Class4NICDue(); });
}

double TTOTTAX::IncomeTaxAndClass4() const {
    return FIncomeTaxAndClass4.Get([&] { return rtl::AddPence({IncomeTaxDue(), Class4NIC()}); });
}

double TTOTTAX::TaxRecoveredOnPayments() const {
    return FTaxRecoveredOnPayments.Get([&] {
        using rtl::TExact;
        // With 150 left after reductions and a gift aid minimum of 220, 70 is recovered, plus the
        // annual payments relief. This must not read TaxWithAnnualPayments, which is itself worked
        // from it.
        return (PositivePart(TExact(TaxAtLeastGiftAidTax()) - TExact(TaxAfterReductions())) +
                TExact(Engine.TANNUITIES.AnnualPaymentsRelief()))
            .ToDouble();
    });
}

}  // namespace engine
