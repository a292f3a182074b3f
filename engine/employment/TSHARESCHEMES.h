// Share schemes: the taxable amounts of the option events, with the shares
// acquired and all-employee plans of TOTHSHARES, less the amounts already
// included elsewhere; and the credit for income tax already paid on
// unapproved options. The sums over the option lists are cached until the
// next reset: the tax bands ask for them many times per computation, and
// each reads every event's state. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

class TApprTaxableEvent;
class TDiscTaxableEvent;
class TUnapprTaxableEvent;
class TEnterpriseManagementIncentiveEvent;

namespace engine {

// What the credit for tax paid on options starts from.
struct TShareCreditInput {
    double TotalTaxableAmount = 0;         // may be below 0
    double TaxableNonSavingsIncome = 0;
    // The non-savings income in each band (TTAXBANDS).
    double NonSavingsInStartingBand = 0;
    double NonSavingsInBasicBand = 0;
    double NonSavingsInHigherBand = 0;
    double IncomeTaxPaid = 0;
    double StartingRate = 0;               // "C7"
    double BasicRate = 0;                  // "C9"
    double HigherRate = 0;                 // "C11"
};

// Every working figure of the credit, named as the getters.
struct TShareCredit {
    double ShareIncomeTaxable = 0;
    double ShareIncomeInHigherBand = 0;
    double HigherRateTaxOnShareIncome = 0;
    double ShareIncomeBelowHigherBand = 0;
    double ShareIncomeInBasicBand = 0;
    double BasicRateTaxOnShareIncome = 0;
    double ShareIncomeInStartingBand = 0;
    double StartingRateTaxOnShareIncome = 0;
    double TaxOnShareIncome = 0;
    double TaxPaidOnOptionsCredit = 0;
};

TShareCredit ShareOptionsCredit(const TShareCreditInput& In);

class TSHARESCHEMES : public TStep {
public:
    using TStep::TStep;

    // Per event, as entered.
    double SavingsRelatedTaxableAmount(const TApprTaxableEvent& Event) const;         // TaxableAmount
    double SavingsRelatedTaxableAmountCancel(const TApprTaxableEvent& Event) const;   // TaxableAmountCancel
    double SavingsRelatedElsewhere(const TApprTaxableEvent& Event) const;             // ExElsewhere
    double DiscretionaryTaxableAmount(const TDiscTaxableEvent& Event) const;
    double DiscretionaryTaxableAmountCancel(const TDiscTaxableEvent& Event) const;
    double DiscretionaryElsewhere(const TDiscTaxableEvent& Event) const;
    double UnapprovedOptTaxableAmount(const TUnapprTaxableEvent& Event) const;        // on grant
    double UnapprovedExTaxableAmount(const TUnapprTaxableEvent& Event) const;         // on exercise
    double UnapprovedTaxableAmountCancel(const TUnapprTaxableEvent& Event) const;
    double UnapprovedElsewhere(const TUnapprTaxableEvent& Event) const;
    double UnapprovedIncomeTaxAlreadyPaid(const TUnapprTaxableEvent& Event) const;
    double EMITaxableAmount(const TEnterpriseManagementIncentiveEvent& Event) const;
    double EMITaxableAmountCancel(const TEnterpriseManagementIncentiveEvent& Event) const;
    double EMIElsewhere(const TEnterpriseManagementIncentiveEvent& Event) const;        // AmountEnteredElsewhere

    // Sums over one list each.
    double SavingsRelatedExerciseTaxable() const;
    double SavingsRelatedCancellationTaxable() const;
    double SavingsRelatedEnteredElsewhere() const;
    double DiscretionaryExerciseTaxable() const;
    double DiscretionaryCancellationTaxable() const;
    double DiscretionaryEnteredElsewhere() const;
    double UnapprovedGrantTaxable() const;
    double UnapprovedExerciseTaxable() const;
    double UnapprovedCancellationTaxable() const;
    double UnapprovedEnteredElsewhere() const;
    double IncomeTaxPaid() const;                    // on unapproved options
    double EMIExerciseTaxable() const;
    double EMICancellationTaxable() const;
    double EMIEnteredElsewhere() const;

    // Totals.
    double OptionsTaxable() const;                   // the nine option sums
    double SharesAcquiredTaxable() const;            // TOTHSHARES.TotalTaxable
    double TaxableAmount() const;
    double OptionsEnteredElsewhere() const;
    double SharesAcquiredEnteredElsewhere() const;   // TOTHSHARES.TotalEnteredElsewhere
    double AlreadyIncluded() const;
    // TaxableAmount - AlreadyIncluded; negative when more was entered as
    // included elsewhere (income sorting takes it at least 0).
    double TotalTaxableAmount() const;

    // The credit for tax already paid on unapproved options: the tax on the
    // share income taken from the top of the taxable non-savings income down.
    // S: the share income (TotalTaxableAmount, at least 0), at most the
    // taxable non-savings income.
    double ShareIncomeTaxable() const;
    double ShareIncomeInHigherBand() const;          // H: S within the higher band
    double HigherRateTaxOnShareIncome() const;       // H x "C11"
    double ShareIncomeBelowHigherBand() const;       // R = S - H, at least 0
    double ShareIncomeInBasicBand() const;           // B: R within the basic band
    double BasicRateTaxOnShareIncome() const;        // B x "C9"
    // What is left of R below the basic band, within the starting band.
    double ShareIncomeInStartingBand() const;
    double StartingRateTaxOnShareIncome() const;     // x "C7"
    double TaxOnShareIncome() const;
    // The tax on the share income, at most the tax already paid; never
    // below 0, since the credit reduces the liability.
    double TaxPaidOnOptionsCredit() const;

    // The inputs of the credit as the bound return gives them now.
    TShareCreditInput CreditInput() const;

    void Reset() override;

private:
    TShareCredit Credit() const { return ShareOptionsCredit(CreditInput()); }

    mutable TMemo<double> FOptionsTaxable, FOptionsEnteredElsewhere, FIncomeTaxPaid;
};

}  // namespace engine
