#include "engine/property/TLifeIns.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {

// A gain spread over its years, exact; 0 or fewer years is one slice.
rtl::TExact Slice(double Gain, double Years) {
    return Years > 0 ? rtl::TExact(Gain) / rtl::TExact(Years) : rtl::TExact(Gain);
}

}  // namespace

double TLifeIns::NoTaxGain(const TLifeInsuranceGainNoTax& Item) const { return Item.Gain; }
double TLifeIns::TaxTreatedAsPaidGain(const TLifeInsuranceGain& Item) const { return Item.Gain; }
TNetTaxGross TLifeIns::VoidISA(const TLifeInsuranceISA& Item) const {
    return DeclaredIncome(Item.ISAGainTaxDeducted, Item.ISAGainAmount);
}
double TLifeIns::VoidISAGain(const TLifeInsuranceISA& Item) const { return VoidISA(Item).Gross; }
double TLifeIns::VoidISATax(const TLifeInsuranceISA& Item) const { return Item.ISAGainTaxDeducted; }
double TLifeIns::VoidISAYears(const TLifeInsuranceISA& Item) const { return Item.ISAGainNumYears; }

double TLifeIns::GainsNoTaxTreatedAsPaid() const {
    return FGainsNoTaxTreatedAsPaid.Get([this] {
        TTotal sum;
        for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGainsNoTax) sum += NoTaxGain(*g);
        return sum;
    });
}

double TLifeIns::GainsNoTaxAndVoidISAs() const {
    const TLifeInsurance& l = parts::LifeInsurance(Doc());
    TTotal sum;
    for (const auto& g : l.LifeInsuranceGainsNoTax) sum += NoTaxGain(*g);
    for (const auto& i : l.LifeInsuranceISAs) sum += VoidISAGain(*i);
    return sum;
}

double TLifeIns::GainsTaxTreatedAsPaid() const {
    TTotal sum;
    for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGains) sum += TaxTreatedAsPaidGain(*g);
    return sum;
}

double TLifeIns::VoidISAGains() const {
    TTotal sum;
    for (const auto& i : parts::LifeInsurance(Doc()).LifeInsuranceISAs) sum += VoidISAGain(*i);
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

double TLifeIns::TotalGainsAndRefunds() const {
    return rtl::ExactSum({GainsNoTaxAndVoidISAs(), GainsTaxTreatedAsPaid(), SurplusAVCRefundGross()});
}

rtl::TExact TLifeIns::ExactNoTaxGainSlices() const {
    rtl::TExact sum;
    for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGainsNoTax) sum += Slice(NoTaxGain(*g), g->Duration);
    return sum;
}

rtl::TExact TLifeIns::ExactTaxTreatedAsPaidGainSlices() const {
    rtl::TExact sum;
    for (const auto& g : parts::LifeInsurance(Doc()).LifeInsuranceGains)
        sum += Slice(TaxTreatedAsPaidGain(*g), g->Duration);
    return sum;
}

rtl::TExact TLifeIns::ExactVoidISAGainSlices() const {
    rtl::TExact sum;
    for (const auto& i : parts::LifeInsurance(Doc()).LifeInsuranceISAs) sum += Slice(VoidISAGain(*i), VoidISAYears(*i));
    return sum;
}

rtl::TExact TLifeIns::ExactSlices() const {
    return ExactNoTaxGainSlices() + ExactTaxTreatedAsPaidGainSlices() + ExactVoidISAGainSlices();
}

double TLifeIns::NoTaxGainSlices() const { return ExactNoTaxGainSlices().ToDouble(); }
double TLifeIns::TaxTreatedAsPaidGainSlices() const { return ExactTaxTreatedAsPaidGainSlices().ToDouble(); }
double TLifeIns::VoidISAGainSlices() const { return ExactVoidISAGainSlices().ToDouble(); }

}  // namespace engine
