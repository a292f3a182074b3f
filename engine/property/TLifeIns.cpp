/*
 * Adds up policy gains, void ISA gains and the refund of surplus contributions, and separately
 * spreads the gains over their years into slices. Small per-item methods settle what counts as an
 * item's gain, and both the sums and the slices read the items through them. The three policy sums
 * and the combined slices are kept until Reset, which has to follow a change to the lists; the
 * other figures are worked on each call.
 */
#include "engine/property/TLifeIns.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/savings/DeclaredPence.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {

// A gain spread over its years, exact; 0 or fewer years is one slice.
rtl::TExact Slice(double Gain, double Years) {
    return Years > 0 ? rtl::TExact(Gain) / rtl::TExact(Years) : rtl::TExact(Gain);
}

// Gains spread over their years, added exactly: in whole pence over the
// least common multiple of one to twenty years, where nearly every gain
// falls, with no fraction to reduce until the end; any other gain exactly
// on its own.
class TSlices {
public:
    // A gain of 100.00 over 3 years adds 10000 x 77597520 = 775975200000 shares, and Value turns
    // that back into exactly 100/3 pounds.
    void Add(double Gain, int Years) {
        const int years = Years > 0 ? Years : 1;
        rtl::TPence pence = 0;
        // A gain of plain zero skips the pence test, since pence already holds 0. A gain that is
        // not held in whole pence, or one spread over more than 20 years, goes to FRest as its own
        // fraction, so nothing is rounded on either path.
        if (years <= kLongest && (std::bit_cast<std::uint64_t>(Gain) == 0 || rtl::HeldPence(Gain, pence)))
            FShares += static_cast<__int128>(pence) * (kCommon / years);
        else
            FRest += Slice(Gain, Years);
    }
    // The shares are pence over kCommon, so the further 100 in the denominator brings them to
    // pounds before FRest, already in pounds, is added.
    rtl::TExact Value() const { return rtl::TExact::Fraction(FShares, static_cast<__int128>(kCommon) * 100) + FRest; }

private:
    static constexpr int kLongest = 20;
    // Tied to kLongest: kCommon / years has to leave no remainder, or shares would be lost without
    // a sign. The first number of years that fails to divide it is 23.
    static constexpr long long kCommon = 232792560;   // every number of years from 1 to 20 divides it
    // Wide because of the scaling: a one-year gain is multiplied by the whole of kCommon, which
    // passes 64 bits at about 39.6 billion pence.
    __int128 FShares = 0;   // pence over kCommon
    rtl::TExact FRest;
};

}  // namespace

double TLifeIns::NoTaxGain(const TLifeInsuranceGainNoTax& Item) const { return Item.Gain; }
double TLifeIns::TaxTreatedAsPaidGain(const TLifeInsuranceGain& Item) const { return Item.Gain; }
TNetTaxGross TLifeIns::VoidISA(const TLifeInsuranceISA& Item) const {
    return DeclaredInPence(Item.ISAGainTaxDeducted, Item.ISAGainAmount);
}
double TLifeIns::VoidISAGain(const TLifeInsuranceISA& Item) const { return VoidISA(Item).Gross; }
// The gain of a void ISA as a sum takes it: in pence when both amounts hold
// them (the gain entered, never below the tax nor 0).
TMoney TLifeIns::VoidISAGain(const TLifeInsuranceISA& Item, TInPence) const {
    // Both start at 0 because AddHeldPence adds to them. A gain of 50 with tax of 80 comes out as
    // 80, since the gain may not fall below the tax.
    rtl::TPence gain = 0, tax = 0;
    if (rtl::AddHeldPence(gain, Item.ISAGainAmount) && rtl::AddHeldPence(tax, Item.ISAGainTaxDeducted))
        return TMoney::Pence(std::max({gain, tax, rtl::TPence{0}}));
    // Reached when either amount is not held in pence; the gain then comes from the declared
    // figures instead.
    return TMoney::Of(VoidISAGain(Item));
}
double TLifeIns::VoidISATax(const TLifeInsuranceISA& Item) const { return Item.ISAGainTaxDeducted; }
double TLifeIns::VoidISAYears(const TLifeInsuranceISA& Item) const { return Item.ISAGainNumYears; }

double TLifeIns::GainsNoTaxTreatedAsPaid() const {
    return FGainsNoTaxTreatedAsPaid.Get([this] {
        TTotal sum;
        for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGainsNoTax) sum += NoTaxGain(*g);
        return sum;
    });
}

// Adds the policy gains again in the same running total rather than taking
// GainsNoTaxTreatedAsPaid(), so the sum becomes a double once, at the end.
double TLifeIns::GainsNoTaxAndVoidISAs() const {
    return FGainsNoTaxAndVoidISAs.Get([this] {
        const TLifeInsurance& l = parts::LifeInsurance(Doc());
        TTotal sum;
        for (const auto& g : l.LifeInsuranceGainsNoTax) sum += NoTaxGain(*g);
        for (const auto& i : l.LifeInsuranceISAs) sum += VoidISAGain(*i, InPence);
        return static_cast<double>(sum);
    });
}

double TLifeIns::GainsTaxTreatedAsPaid() const {
    return FGainsTaxTreatedAsPaid.Get([this] {
        TTotal sum;
        for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGains) sum += TaxTreatedAsPaidGain(*g);
        return static_cast<double>(sum);
    });
}

double TLifeIns::VoidISAGains() const {
    TTotal sum;
    for (const auto& i : parts::LifeInsurance(Doc()).LifeInsuranceISAs) sum += VoidISAGain(*i, InPence);
    return sum;
}

double TLifeIns::VoidISATaxDeducted() const {
    TTotal sum;
    for (const auto& i : parts::LifeInsurance(Doc()).LifeInsuranceISAs) sum += VoidISATax(*i);
    return sum;
}

double TLifeIns::NotionalTaxOnGains() const { return rtl::Times(GainsTaxTreatedAsPaid(), Engine.TVaria.C9); }

double TLifeIns::SurplusAVCRefundNet() const { return parts::Pensions(Doc()).RefundNet; }
double TLifeIns::SurplusAVCRefundNotionalTax() const { return parts::Pensions(Doc()).RefundNotionalTax; }
double TLifeIns::SurplusAVCRefundTax() const { return SurplusAVCRefundNotionalTax(); }
double TLifeIns::SurplusAVCRefundGross() const {
    return rtl::ExactSum({SurplusAVCRefundNet(), SurplusAVCRefundNotionalTax()});
}
TNetTaxGross TLifeIns::SurplusAVCRefund() const {
    return {SurplusAVCRefundNet(), SurplusAVCRefundTax(), SurplusAVCRefundGross()};
}

// The void ISA gains come in with GainsNoTaxAndVoidISAs; adding VoidISAGains as well would count
// them twice.
double TLifeIns::TotalGainsAndRefunds() const {
    return rtl::ExactSum({GainsNoTaxAndVoidISAs(), GainsTaxTreatedAsPaid(), SurplusAVCRefundGross()});
}

rtl::TExact TLifeIns::ExactNoTaxGainSlices() const {
    TSlices sum;
    for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGainsNoTax) sum.Add(NoTaxGain(*g), g->Duration);
    return sum.Value();
}

rtl::TExact TLifeIns::ExactTaxTreatedAsPaidGainSlices() const {
    TSlices sum;
    for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGains) sum.Add(TaxTreatedAsPaidGain(*g), g->Duration);
    return sum.Value();
}

rtl::TExact TLifeIns::ExactVoidISAGainSlices() const {
    TSlices sum;
    for (const auto& i : parts::LifeInsurance(Doc()).LifeInsuranceISAs) sum.Add(VoidISAGain(*i), i->ISAGainNumYears);
    return sum.Value();
}

// Joins the three lists while they are still exact. Gains of 100 over 3 years, one in each list,
// add up to 100 here, which three separately rounded thirds need not do.
rtl::TExact TLifeIns::ExactSlices() const {
    return FSlices.Get(
        [this] { return ExactNoTaxGainSlices() + ExactTaxTreatedAsPaidGainSlices() + ExactVoidISAGainSlices(); });
}

double TLifeIns::NoTaxGainSlices() const { return ExactNoTaxGainSlices().ToDouble(); }
double TLifeIns::TaxTreatedAsPaidGainSlices() const { return ExactTaxTreatedAsPaidGainSlices().ToDouble(); }
double TLifeIns::VoidISAGainSlices() const { return ExactVoidISAGainSlices().ToDouble(); }

}  // namespace engine
