/*
 * Adds up a job's benefits in kind from its fringe benefits record and joins them with the expense
 * allowances, which TExpenses works out.
 */
#include "engine/employment/Tperks.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

TMoney Tperks::BenefitsInKind(const TJob& Job, TInPence) const {
    const TFringeBenefits& f = parts::FringeBenefits(Job);
    const TOtherFringeBenefits& o = f.OtherFringeBenefit;
    // Mobile telephones and mileage allowance are left out: they are not
    // benefits taxed as pay.
    const TMoney other = rtl::SumOf(o.AssetsTransferred, o.Vouchers, o.LivingAccommodation, o.Vans,
                                     o.InterestFreeLoans, o.PrivateInsurance, o.OtherBenefits);
    // The car and its fuel sit on the outer record, not among the other benefits: 300 of vouchers,
    // 2,000 and 500 give 2,800.
    return Sum(other, TMoney::Of(f.JobCarBenefit), TMoney::Of(f.JobCarFuelBenefit));
}

double Tperks::ExpenseAllowancesReceived(const TJob& Job) const {
    return Engine.TExpenses.ExpenseAllowancesReceived(Job);
}

// Both parts are taken as TMoney, so pounds appear only in the header's overload.
TMoney Tperks::BenefitsAndExpensePayments(const TJob& Job, TInPence) const {
    return Sum(BenefitsInKind(Job, InPence), Engine.TExpenses.ExpenseAllowancesReceived(Job, InPence));
}

}  // namespace engine
