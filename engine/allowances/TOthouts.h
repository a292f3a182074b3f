// Other reliefs of page 5 and the losses set against income: post-cessation
// expenses, gift aid, venture capital trust and enterprise investment
// subscriptions, relief on compulsory payments for death benefits and on
// qualifying distributions on redemption. Sums over lists run over every
// item. Nothing cached. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TOthouts : public TStep {
public:
    using TStep::TStep;

    // Losses set against other income.
    double TradingLossesAgainstIncome() const;       // the businesses and Lloyd's
    double PartnershipLossesAgainstIncome() const;   // the partnership pages
    double PropertyLossesAgainstIncome() const;      // other property and furnished holiday lettings
    double CapitalLossesAgainstIncome() const;       // TCGTLOSSES.LossesUsedAgainstIncome
    double LossesAgainstIncome() const;
    double PostCessationExpenses() const;
    // Deducted from total income (TTOTINC): the losses and post-cessation
    // expenses.
    double OtherDeductions() const;

    double GiftAidPayments() const;                  // as paid, net
    double GiftAidGross() const;                     // the payments / "F11"
    // The same exactly: a fraction no decimal holds, which other such
    // fractions may make whole again in a sum.
    rtl::TExact ExactGiftAidGross() const;
    double VCTAndEISSubscriptions() const;
    // The compulsory payments to the employer for widow's, widower's and
    // orphan's benefits, as entered.
    double DeathBenefitPayments() const;
    // The payments relieved: no more than "C23" of them.
    double DeathBenefitPaymentsRelieved() const;
    // The relief on them, a reduction of tax: the basic rate "C9" on the
    // payments relieved, in whole pence (halves away from zero), so the tax
    // is reduced by the very figure box 15.11 shows and the return files.
    double WidowsAndOrphansRelief() const;
    double DistributionsOnRedemption() const;
    // The company dividends and non-qualifying distributions, no more than
    // the dividends in the higher band (TTAXBANDS).
    double RedemptionReliefBase() const;
    double RedemptionReliefLimit() const;            // the base x "F23"
    double RedemptionRelief() const;                 // the distributions, up to the limit
};

}  // namespace engine
