// Partnership return: dividends and other distributions. Each amount is the
// section's entered total when above 0, else the sum of its items.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTDIVIDENDS : public TStep {
public:
    using TStep::TStep;

    // UK company dividends and unit trust dividends, net; grossed up by
    // "H7", the credit being the difference.
    double UKShareDividends() const;
    double UKShareDividendsGross() const;
    double UKShareTaxCredit() const;
    double UnitTrustDividends() const;
    double UnitTrustDividendsGross() const;
    double UnitTrustTaxCredit() const;
    // Stock (scrip) dividends and their notional tax; gross is the two added
    // when the tax is above 0, else the dividends grossed up by "H7", and the
    // notional tax then the gross less the dividends.
    double StockDividends() const;
    double StockDividendsNotionalTaxEntered() const;
    double StockDividendsNotionalTax() const;
    double StockDividendsGross() const;
    // Non-qualifying distributions: notional tax at "C7", not grossed up.
    double NonQualifyingDistributions() const;
    double NonQualifyingNotionalTax() const;
    double NonQualifyingGross() const;
    // Loans written off (both names give the same figure): notional tax of
    // one ninth (the amount is treated as net of tax at "C7"), grossed up by
    // it. The notional tax entered on the page is not read.
    double LoansWrittenOff() const;
    double LoansWrittenOffAmount() const;
    double LoansWrittenOffNotionalTax() const;
    double LoansWrittenOffGross() const;
    double NonQualifyingAndLoansNotionalTax() const;
    double NonQualifyingAndLoansGross() const;
    // The totals of the page's lines, each in whole pence as shown: the
    // company and unit trust credits...
    double TaxCredits() const;
    // The notional tax of stock dividends, distributions and loans.
    double NotionalTax() const;
    // Every dividend and distribution, gross.
    double TotalGross() const;
};

}  // namespace engine
