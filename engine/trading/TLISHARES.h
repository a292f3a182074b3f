// Lloyd's underwriting: dividends and unit trust distributions of the
// personal funds, grossed up by their tax credit or notional tax. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLISHARES : public TStep {
public:
    using TStep::TStep;

    // As entered.
    double CompanyDividendsNet() const;
    double UnitTrustDividendsNet() const;
    double StockDividendsNet() const;
    double StockDividendsNotionalTaxEntered() const;
    // The notional tax entered, or, when none is, the gross worked from the
    // net less the net, so that the two add to the gross.
    double StockDividendsNotionalTax() const;
    double NonQualifyingDistributions() const;
    // Not grossed up: the same figure as NonQualifyingDistributions.
    double NonQualifyingGross() const;

    // Net / "H7", and the credit as gross less net.
    double CompanyDividendsGross() const;
    double UnitTrustDividendsGross() const;
    double CompanyDividendsTaxCredit() const;
    double UnitTrustDividendsTaxCredit() const;
    // Net plus the notional tax entered when that is above 0, else net / "H7".
    double StockDividendsGross() const;
    double NonQualifyingNotionalTax() const;   // x "C7"

    // The page's totals, each adding its lines in whole pence as shown.
    double TotalTaxCredit() const;
    double TotalDividendsPlusCredit() const;        // company and unit trust dividends, gross; kept until the next reset
    double TotalNotionalTax() const;
    double TotalDividendsPlusNotionalTax() const;   // stock dividends and non-qualifying distributions, gross
    double TotalDividendIncome() const;

    void Reset() override { FTotalDividendsPlusCredit.Reset(); }

private:
    mutable TMemo<double> FTotalDividendsPlusCredit;
};

}  // namespace engine
