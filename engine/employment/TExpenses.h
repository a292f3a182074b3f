// Employment: the expenses claimed against a job and the expense payments
// received from its employer (not the model's expenses block of a job,
// ::TExpenses, which this step reads).
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class TExpenses : public TStep {
public:
    using TStep::TStep;

    // Per job, pounds, summed from the job's expenses block as entered.

    // The seven amounts received, the car allowance among them.
    double ExpenseAllowancesReceived(const TJob& Job) const {
        return ExpenseAllowancesReceived(Job, InPence).Pounds();
    }
    TMoney ExpenseAllowancesReceived(const TJob& Job, TInPence) const;
    // The seven reliefs claimed.
    double ExpensesClaimed(const TJob& Job) const { return ExpensesClaimed(Job, InPence).Pounds(); }
    TMoney ExpensesClaimed(const TJob& Job, TInPence) const;
    // The amounts received without the car allowance, which the page shows
    // among the benefits.
    double ExpensePaymentsReceived(const TJob& Job) const;
    // Own car, other travel and hotel expenses claimed.
    double TravelAndSubsistenceCosts(const TJob& Job) const;
    // Phone and other expenses claimed.
    double OtherExpensesClaimed(const TJob& Job) const;
};

}  // namespace engine
