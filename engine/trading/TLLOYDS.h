// Lloyd's underwriting: the underwriting account (receipts, personal funds
// and outgoings), foreign tax by deduction, losses brought forward, and the
// taxable profit split into its dividend part and the rest. Pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TLLOYDS : public TStep {
public:
    using TStep::TStep;

    // The eight other receipts, syndicate foreign tax included.
    double TotalOtherReceipts() const;
    // The eleven outgoings.
    double TotalOutgoings() const;
    double USFederalIncomeTax() const;
    double CanadaFederalIncomeTax() const;
    double AdditionalForeignTax() const;
    double SyndicateForeignTax() const;
    bool ClaimsForeignTaxAsDeduction() const;
    double LossBroughtForward() const;

    // Interest, dividends and foreign income of the personal funds, gross.
    double TotalIncomeFromPersonalFunds() const;
    double TotalIncoming() const;
    // Every foreign tax: the personal funds', US, Canadian, syndicate and
    // additional.
    double ForeignTaxPool() const;
    double NetResultBeforeForeignTax() const;
    double NetProfit() const;                  // the result when above 0, else 0
    double NetLossBeforeForeignTax() const;    // how far the result is below 0, else 0
    // The pool, added to a loss or taken off a profit, only when the member
    // claims relief by deduction.
    double LossForeignTaxDeduction() const;
    double TotalLoss() const;
    double ProfitForeignTaxDeduction() const;
    double ProfitAfterForeignTax() const;      // never below 0
    double LossesBroughtForwardUsed() const;   // up to the profit after foreign tax
    double TaxableProfit() const;
    // The dividend income of the personal funds, up to the taxable profit;
    // the rest of the profit is the other part.
    double DividendPartOfProfit() const;
    double OtherPartOfProfit() const;
    // The sum of the result lines: above 0 whenever the account has any
    // result, which is what tells that the Lloyd's pages are needed.
    double SummaryTotal() const;

    void Reset() override { FResult.Reset(); }

private:
    // The result lines, worked out in one pass from one reading of the
    // account and the pool (the personal funds are read through many
    // getters, and the lines build on one another).
    struct TResult {
        double NetProfit = 0, NetLoss = 0, LossDeduction = 0, ProfitDeduction = 0, AfterForeignTax = 0,
               LossesUsed = 0;
    };
    // Kept until the next reset: every line of the pages reads it.
    TResult Result() const;
    mutable TMemo<TResult> FResult;
};

}  // namespace engine
