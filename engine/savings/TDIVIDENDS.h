// UK dividends and distributions with their tax credits and notional tax.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TDIVIDENDS : public TStep {
public:
    using TStep::TStep;

    // The notional tax on loans written off, as a share of the amount.
    struct TShare {
        long long Num, Den;
    };
    static constexpr TShare LoansWrittenOffTaxShare{1, 9};

    // The credit on Dividends grossed up by "H7", at "C7", exact.
    rtl::TExact CreditOn(double Dividends) const;

    // Pounds, as entered.
    double CompanyDividends() const;
    double UnitTrustDividends() const;
    double ScripDividends() const;
    double ScripDividendsNotionalTax() const;
    double NonQualifyingDistributions() const;
    // Not grossed up: the same figure as NonQualifyingDistributions.
    double NonQualifyingGross() const;
    double LoansWrittenOff() const;

    // The tax credit worked out from the net dividend (net / H7 x C7); the
    // credits held in the document are not read.
    double CompanyDividendsTaxCredit() const;
    double UnitTrustDividendsTaxCredit() const;
    double NonQualifyingNotionalTax() const;     // x C7
    double LoansWrittenOffNotionalTax() const;   // x 1/9
    double CompanyDividendsGross() const;
    double UnitTrustDividendsGross() const;
    double LoansWrittenOffGross() const;
    double ScripDividendsGross() const;
    double DividendsWithTaxCredit() const;
    double NonQualifyingAndWrittenOffGross() const;
    double NonQualifyingAndWrittenOffTax() const;
    double ScripAndNonQualifyingGross() const;
    double CompanyAndNonQualifyingGross() const;
    // Every dividend and distribution gross (both names give the same figure).
    double TotalGross() const;
    double TotalDividends() const;
    // The company and unit trust tax credits (both names give the same figure).
    double TaxCredits() const;
    double TotalTaxCredits() const;

    void Reset() override { FFigures.Reset(); }

private:
    // Every figure of the page but those entered, worked out once until the
    // next reset: the pages, income sorting and the tax read them many times
    // over.
    struct TFigures {
        double CompanyCredit = 0, UnitTrustCredit = 0, CompanyGross = 0, UnitTrustGross = 0;
        double NonQualifyingTax = 0, LoansWrittenOffTax = 0, LoansWrittenOffGross = 0, ScripGross = 0;
        double NonQualifyingAndWrittenOffGross = 0, NonQualifyingAndWrittenOffTax = 0;
        double DividendsWithTaxCredit = 0, ScripAndNonQualifyingGross = 0, CompanyAndNonQualifyingGross = 0;
        double TotalGross = 0, TaxCredits = 0;
    };
    TFigures Work() const;
    const TFigures& Figures() const {
        return FFigures.Ref([this] { return Work(); });
    }
    mutable TMemo<TFigures> FFigures;
};

}  // namespace engine
