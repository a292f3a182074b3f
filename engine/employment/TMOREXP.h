// Ministers of religion: expenses.
#pragma once

#include "engine/driver/TaxBase.h"

namespace engine {

class TMOREXP : public TStep {
public:
    using TStep::TStep;

    // Pounds. The relief claimed for each kind of expense.
    double Rent() const;
    double MaintenanceOfVicarage() const;
    double TravellingCapitalAllowances() const;
    double Books() const;
    double StationeryPostageAndTelephone() const;
    double RobesAndExpenses() const;
    double Secretarial() const;
    double OtherExpenses() const;
    double ServiceBenefitCap() const;

    // The payments received for each kind of expense.
    double RentAmount() const;
    double MaintenanceAmount() const;
    double TravellingCapAllAmount() const;
    double BooksAmount() const;
    double StationeryAmount() const;
    double RobesAmount() const;
    double SecretarialAmount() const;
    double OtherExpensesAmount() const;

    // The eight reliefs claimed and the service benefit cap amount.
    double TotalExpensesPaidOut() const;
    // The eight payments received.
    double ExpensesPaymentsReceived() const;
};

}  // namespace engine
