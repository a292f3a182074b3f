// Lloyd's underwriting: interest of the personal funds, net interest
// grossed up by "F8". Pounds.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

namespace engine {

class TLIINTEREST : public TStep {
public:
    using TStep::TStep;

    // As entered. Pairs give the same figure.
    double BanksEtcNet() const;
    double NationalSavingsNet() const;
    double UnitTrustsNet() const;
    double UnitTrustsTax() const;
    double OtherSavingsNetEntered() const;
    double OtherSavingsTax() const;
    double OtherSavingsGrossEntered() const;
    double BankInterestPaidGross() const;
    double BanksEtcReceivedGross() const;
    double NationalSavingsPaidGross() const;
    double NationalSavingsReceivedGross() const;
    double OtherSavingsPaidGross() const;
    double AccruedIncomePositive() const;
    double AccruedIncomeNegative() const;

    double BanksEtcGross() const;                // net / "F8"
    double NationalSavingsNetGrossedUp() const;  // net / "F8"
    double BanksEtcTax() const;                  // grossed up less net
    double NationalSavingsTax() const;
    double UnitTrustsGross() const;
    double NationalSavingsGross() const;         // the net grossed up: net + tax
    // Every interest received gross, with no tax taken (from banks, National
    // Savings and other savings): the page's one line of interest paid
    // gross, so the lines of net, tax and gross each add up.
    double InterestReceivedGross() const;
    double AccruedIncomeAggregate() const;       // positive less negative
    // The other investment income as the return declares it: the amount
    // before tax when one is entered, else after tax plus the tax, never less
    // than the tax; after tax what that leaves once the tax is taken.
    TNetTaxGross OtherSavings() const;
    double OtherSavingsNet() const;
    double OtherSavingsGross() const;

    // The tax on banks, National Savings, unit trusts and other savings, and
    // the page's other totals, each adding its lines in whole pence as shown.
    double TotalUKTax() const;
    double TotalInterestBeforeAccruedIncome() const;
    double TotalUKInterest() const;   // kept until the next reset

    void Reset() override { FTotalUKInterest.Reset(); }

private:
    mutable TMemo<double> FTotalUKInterest;
};

}  // namespace engine
