// Surplus allowances: the blind person's allowance, married couple's
// allowance relief and children's tax credit that the taxpayer cannot use
// against their own income or tax, which can pass to the husband or wife.
// Amounts in pounds.
//
// Cached until the next Reset: AllowancesLeft, HasSurplusMCARelief and
// HasSurplusChildrensTaxCredit.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TSurpOpt : public TStep {
public:
    using TStep::TStep;

    // The allowances left after all income (TSETOFFDEDS.DeductionsLeftAfterSavings).
    double AllowancesLeft() const;
    double BlindAllowance() const;           // TBlind.BlindPersonsAllowance, at least 0
    // The blind person's allowance, at most the allowances left.
    double SurplusBlindAllowance() const;
    // Dividends or gains treated as taxed fall in the higher band, or the tax
    // after reductions is below the basic-rate tax kept on gift aid.
    bool HigherRateOrGiftAidShortfall() const;
    // 0 without a surplus blind person's allowance; else 1 when
    // HigherRateOrGiftAidShortfall, else 2.
    int SurplusBlindState() const;

    // The tax on taxable income less every reduction but those at the
    // restricted rate.
    double TaxAvailableForReliefs() const;
    double MCARelief() const;                        // TRRALLOWS.MarriedCouplesAllowance x "F18"
    double SurplusMCARelief() const;                 // the relief beyond that tax; at least 0
    bool HasSurplusMCARelief() const;                // cached
    double ChildrensTaxCreditRelief() const;         // TRRALLOWS.ChildrensTaxCredit x "F18"
    double SurplusChildrensTaxCredit() const;        // the relief beyond that tax; at least 0
    bool HasSurplusChildrensTaxCredit() const;       // cached
    bool SurplusBlindAndMCA() const;                 // state 1 or 2 and a surplus relief
    bool SurplusBlindAndChildrensTaxCredit() const;

    void Reset() override;

private:
    mutable TMemo<double> FAllowancesLeft;
    mutable TMemo<bool> FHasSurplusMCARelief, FHasSurplusChildrensTaxCredit;
};

}  // namespace engine
