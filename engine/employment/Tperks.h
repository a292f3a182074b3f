// Employment: benefits in kind and expense payments of a job.
#pragma once

#include "engine/driver/TaxBase.h"

class TJob;

namespace engine {

class Tperks : public TStep {
public:
    using TStep::TStep;

    // Per job, pounds. The car and fuel benefit and the other benefits
    // without mobile telephones and mileage allowance, which are not taxed
    // as pay.
    double BenefitsInKind(const TJob& Job) const { return BenefitsInKind(Job, InPence).Pounds(); }
    TMoney BenefitsInKind(const TJob& Job, TInPence) const;
    // TExpenses.ExpenseAllowancesReceived of the job.
    double ExpenseAllowancesReceived(const TJob& Job) const;
    double BenefitsAndExpensePayments(const TJob& Job) const {
        return BenefitsAndExpensePayments(Job, InPence).Pounds();
    }
    TMoney BenefitsAndExpensePayments(const TJob& Job, TInPence) const;
};

}  // namespace engine
