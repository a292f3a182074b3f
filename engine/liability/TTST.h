// Tax paid and carry-back: holds the carry-back switch, and the loss,
// foreign gains relief and property totals that the student loan step, the
// capital gains tax and the warnings read. Sums over lists run over every
// item. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TTST : public TStep {
public:
    using TStep::TStep;

    // Above 0 while the carry-back computation works out the tax with the
    // pension contributions brought back from the next year; survives every
    // reset of the engine (Reset is empty).
    double CarryBackSwitch = 0;

    double SelfEmploymentLossesAgainstIncome() const;   // TBusinessLosses.LossOffsetAgainstOtherIncome
    double PartnershipLossesAgainstIncome() const;      // TIndPartner.LossOffset
    double LloydsLossesAgainstIncome() const;
    double ForeignGainsTaxCreditRelief() const;         // TForeignTaxCreditCG.AmountTaxCreditRelief
    double HolidayLettingsFigures() const;
    double OtherPropertyFigures() const;
};

}  // namespace engine
