// Lloyd's underwriting: foreign income of the personal funds, each kind
// gross of its foreign and its UK tax. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLIFOREIGN : public TStep {
public:
    using TStep::TStep;

    // Per kind: the amount received, the foreign tax and the UK tax as
    // entered, and the gross amount, their sum.
    double NonUKInterestNet() const;
    double NonUKInterestForeignTax() const;
    double NonUKInterestUKTax() const;
    double NonUKInterestGross() const;
    double OverseasDividendsNet() const;
    double OverseasDividendsForeignTax() const;
    double OverseasDividendsUKTax() const;
    double OverseasDividendsGross() const;
    double OtherForeignIncomeNet() const;
    double OtherForeignIncomeForeignTax() const;
    double OtherForeignIncomeUKTax() const;
    double OtherForeignIncomeGross() const;

    double TotalForeignTax() const;
    // The UK tax on non-UK interest and on other foreign income; that on
    // overseas dividends is OverseasDividendsUKTax.
    double TotalUKTax() const;
    double TotalNonUKIncomeGross() const;
};

}  // namespace engine
