// Partnership pages: the taxpayer's share of each partnership's trading
// profit through the same chain as a business, the income of each page
// for income sorting, and the totals over all pages. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TIndPartner;

namespace engine {

class TPARTPROFIT : public TStep {
public:
    using TStep::TStep;

    // Per partnership page.
    double ShareOfProfit(const TIndPartner& Page) const;
    double ShareOfLoss(const TIndPartner& Page) const;   // minus the allowable loss entered
    // The share of profit when it is not 0, else the share of loss.
    double YourShareOfTheProfitOrLoss(const TIndPartner& Page) const;
    double AdjustmentToArriveAtProfitOrLoss(const TIndPartner& Page) const;
    double ProfitAfterBasisAdjustment(const TIndPartner& Page) const;
    double OverlapBroughtForward(const TIndPartner& Page) const;
    double OverlapUsed(const TIndPartner& Page) const;
    double ForeignTaxDeduction(const TIndPartner& Page) const;
    double ProfitAfterOverlapAndForeignTax(const TIndPartner& Page) const;
    double AveragingAdjustment(const TIndPartner& Page) const;      // farmers and literary
    double ChangeOfBasisAdjustment(const TIndPartner& Page) const;  // from cash accounting
    double AveragingAndChangeOfBasis(const TIndPartner& Page) const;
    double ProfitAfterAllAdjustments(const TIndPartner& Page) const;
    // As TSELF.NetProfit: at least 0, and a loss after overlap relief and
    // foreign tax is not set against positive averaging and change of basis
    // adjustments.
    double NetProfit(const TIndPartner& Page) const;
    // How far the profit after overlap relief and foreign tax is below 0, else 0.
    double AllowableLoss(const TIndPartner& Page) const;
    double LossesBroughtForwardUsedThisYear(const TIndPartner& Page) const;
    double TaxableProfit(const TIndPartner& Page) const;
    double AddAmountsNotIncludedInAccounts(const TIndPartner& Page) const;
    // The taxable profit with the amounts not in the partnership accounts:
    // the page's trading profit for Class 4.
    double TotalTaxableProfits(const TIndPartner& Page) const;
    // With the page's untaxed income and its other taxed income after tax.
    double TotalIncomeFromPartnership(const TIndPartner& Page) const;
    double OverlapCarriedForward(const TIndPartner& Page) const;
    double AveragingAndForeignTaxDeduction(const TIndPartner& Page) const;

    // Over all partnership pages (0 for none).
    double TotalAllowableLoss() const;
    double TotalIncomeAllPartnerships() const;
    double TotalShareOfNotionalIncomeTax() const;
};

}  // namespace engine
