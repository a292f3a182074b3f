// Allowances and reliefs given at the restricted rate: the married couple's
// allowance with its surplus, the children's tax credit with its surplus,
// and maintenance relief. A non-resident who claims none of the UK
// allowances receives no married couple's allowance and no children's tax
// credit, but keeps the surplus of the credit entered and the maintenance
// relief. Amounts in pounds.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TRRALLOWS : public TStep {
public:
    using TStep::TStep;

    bool MarriedAtStartOfYear() const;   // StartOfYearStatus = 1
    bool MarriedAtEndOfYear() const;     // EndOfYearStatus = 1
    // TMarriedAll.DateOfMarriage as a day number, 0 when not a valid date.
    // Read once until the next Reset.
    rtl::TDateTime DateOfMarriage() const;
    bool MarriedDuringYear() const;      // "C3" < DateOfMarriage < "C6"
    // The elder spouse born on or before "C21", and married at the start of
    // the year, at its end or during it.
    bool QualifiesForMCA() const;
    // The husband's or the wife's share (TMarrAll) by the Male flag; 0 unless
    // the couple qualifies.
    double MarriedCouplesAllowance() const;
    double MCASurplus() const;           // TMarriedAll.AmountOfSurplus
    bool NonResidentWithoutAllowances() const;   // as TALLOWS
    double MCAWithSurplus() const;
    // Whether MCAWithSurplus follows the income: the husband's share of an
    // allowance the couple qualifies for and has elected to share.
    bool MCAWithSurplusFollowsIncome() const;
    // MCAWithSurplus when the married couple's allowance before sharing
    // (TMarried.MarriedCouplesAllowance) is FullAllowance (foreign tax credit
    // relief works out positions without some of the income).
    double MCAWithSurplusFor(double FullAllowance) const;
    double ChildrensTaxCredit() const;   // TCTC.CreditPayable
    double CTCSurplus() const;           // TTaxCreditsAll.AmountOfSurplusYouCanHave
    double QualifyingMaintenancePayments() const;
    double MaintenanceRelief() const;    // the payments, at most "C18"
    // What the reduction at the restricted rate "F18" is worked on.
    double TotalAtRestrictedRate() const;
    // Used only as a test for above 0 (it counts the allowance twice);
    // cached until the next Reset.
    double AllowancesTotal() const;

    void Reset() override {
        FAllowancesTotal.Reset();
        FDateOfMarriage.Reset();
    }

private:
    mutable TMemo<double> FAllowancesTotal;
    mutable TMemo<rtl::TDateTime> FDateOfMarriage;
};

}  // namespace engine
