/*
 * Adds up a job's expenses block in two families of fields: TA for amounts received from the
 * employer, TR for reliefs claimed. The full totals come in TMoney for other steps to build on,
 * and the partial ones directly in pounds.
 */
#include "engine/employment/TExpenses.h"

#include "engine/driver/DocParts.h"

namespace engine {

TMoney TExpenses::ExpenseAllowancesReceived(const TJob& Job, TInPence) const {
    // The leading :: is needed: inside this class, plain TExpenses means the step itself, not the
    // model's block.
    const ::TExpenses& e = parts::Expenses(Job);
    return rtl::SumOf(e.TAUseOfOwnCarForWork, e.TAOtherTravelExpenses, e.TAHotelExpenses, e.TAPhoneExpenses,
                       e.TAOtherExpenses, e.TAProfessionalFees, e.TAExpenseAllowances);
}

TMoney TExpenses::ExpensesClaimed(const TJob& Job, TInPence) const {
    const ::TExpenses& e = parts::Expenses(Job);
    // TAJOB takes this whole sum off the job's receipts, so a new relief must be added here to
    // count.
    return rtl::SumOf(e.TRUseOfOwnCarForWork, e.TROtherTravelExpenses, e.TRHotelExpenses, e.TRPhoneExpenses,
                       e.TROtherExpenses, e.TRProfessionalFees, e.TRFixedDeductions);
}

double TExpenses::ExpensePaymentsReceived(const TJob& Job) const {
    const ::TExpenses& e = parts::Expenses(Job);
    // Equals ExpenseAllowancesReceived less TAUseOfOwnCarForWork; keep the two lists in step.
    return rtl::ExactSum({e.TAOtherTravelExpenses, e.TAHotelExpenses, e.TAPhoneExpenses, e.TAOtherExpenses,
                          e.TAProfessionalFees, e.TAExpenseAllowances});
}

double TExpenses::TravelAndSubsistenceCosts(const TJob& Job) const {
    const ::TExpenses& e = parts::Expenses(Job);
    return rtl::ExactSum({e.TRUseOfOwnCarForWork, e.TROtherTravelExpenses, e.TRHotelExpenses});
}

double TExpenses::OtherExpensesClaimed(const TJob& Job) const {
    const ::TExpenses& e = parts::Expenses(Job);
    // With TravelAndSubsistenceCosts, professional fees and fixed deductions, this makes up
    // ExpensesClaimed.
    return rtl::ExactSum({e.TRPhoneExpenses, e.TROtherExpenses});
}

}  // namespace engine
