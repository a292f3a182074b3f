// Partnership return: interest and other savings income. Net amounts are
// after tax; each figure is the section's entered total when above 0, else
// the sum of its items.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

namespace engine {

class TPARTINTEREST : public TStep {
public:
    using TStep::TStep;

    // Interest taxed at source, entered on the partnership return; grossed
    // up by "F8".
    double NetInterest() const;
    double NetInterestGross() const;
    double NetInterestTax() const;
    // Unit trust interest and its tax; gross is net plus tax when the tax is
    // above 0, else net grossed up by "F8", and the tax then the gross less
    // the net, so that net and tax add to the gross and the tax is credited.
    double UnitTrustInterest() const;
    double UnitTrustInterestTaxEntered() const;
    double UnitTrustInterestTax() const;
    double UnitTrustInterestGross() const;
    // The National Savings FIRST option bond, net, grossed up by "F8".
    double FirstOptionInterest() const;
    double FirstOptionGross() const;
    double FirstOptionTax() const;
    // Other taxed savings: net, tax and gross each as entered or summed,
    // then as declared: the gross when there is one, else net plus tax,
    // never less than the tax; the net what that gross leaves after the tax.
    double OtherSavingsNetEntered() const;
    double OtherSavingsTax() const;
    double OtherSavingsGrossEntered() const;
    TNetTaxGross OtherSavings() const;
    double OtherSavingsNet() const;
    double OtherSavingsGross() const;
    // Interest received gross.
    double BankInterestGross() const;
    double NationalSavingsGross() const;
    double OtherInterestGross() const;
    double UntaxedUKSavings() const;                 // the three, in whole pence
    // Interest taxed at source, gross, and the tax taken off it: the totals
    // of the four kinds, in whole pence as the page shows them.
    double TaxedInterestGross() const;
    double TaxDeducted() const;
    // Every kind of savings income, dividends and other income included.
    // Read only to ask whether anything is entered (the page tick and
    // SavingsPagesNeeded), never shown as an amount; so the other-income
    // loss is added as entered, which can only make a loss count as
    // "something entered".
    double TotalSavingsIncome() const;
    // True when there is savings income besides the interest entered on the
    // return itself.
    bool SavingsPagesNeeded() const;
};

}  // namespace engine
