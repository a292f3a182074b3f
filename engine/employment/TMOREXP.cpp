/*
 * Reads a minister's expense figures from the document in two parallel sets, the relief claimed
 * and the payment received, and sums each set on its own. The two totals are not netted against
 * each other here; TMORBEN adds the payments total to the benefits. Nothing is cached, so a
 * changed document shows at the next call.
 */
#include "engine/employment/TMOREXP.h"

#include "engine/driver/DocParts.h"

namespace engine {

namespace {
const TMORExpenses& Expenses(const TTaxDocument& D) { return parts::Ministers(D).MORExpenses; }
}  // namespace

double TMOREXP::Rent() const { return Expenses(Doc()).RentTaxRelief; }
double TMOREXP::MaintenanceOfVicarage() const { return Expenses(Doc()).MaintenanceTaxRelief; }
double TMOREXP::TravellingCapitalAllowances() const { return Expenses(Doc()).TravellingCapAllTaxRelief; }
double TMOREXP::Books() const { return Expenses(Doc()).BooksRelief; }
double TMOREXP::StationeryPostageAndTelephone() const { return Expenses(Doc()).StationeryRelief; }
double TMOREXP::RobesAndExpenses() const { return Expenses(Doc()).RobesRelief; }
double TMOREXP::Secretarial() const { return Expenses(Doc()).SecretarialRelief; }
double TMOREXP::OtherExpenses() const { return Expenses(Doc()).OtherExpensesRelief; }
// Has no counterpart among the payments received, so the two totals differ in length.
double TMOREXP::ServiceBenefitCap() const { return Expenses(Doc()).ServiceBenefitCap; }

// From here on the getters read the payments received; Rent() and RentAmount() are two separate
// figures for one kind of expense.
double TMOREXP::RentAmount() const { return Expenses(Doc()).RentAmount; }
double TMOREXP::MaintenanceAmount() const { return Expenses(Doc()).MaintenanceAmount; }
double TMOREXP::TravellingCapAllAmount() const { return Expenses(Doc()).TravellingCapAllAmount; }
double TMOREXP::BooksAmount() const { return Expenses(Doc()).BooksAmount; }
double TMOREXP::StationeryAmount() const { return Expenses(Doc()).StationeryAmount; }
double TMOREXP::RobesAmount() const { return Expenses(Doc()).RobesAmount; }
double TMOREXP::SecretarialAmount() const { return Expenses(Doc()).SecretarialAmount; }
double TMOREXP::OtherExpensesAmount() const { return Expenses(Doc()).OtherExpensesAmount; }

// The cap amount is added as a ninth term and does not limit the other eight: reliefs of 300 in
// all and a cap amount of 50 give 350.
double TMOREXP::TotalExpensesPaidOut() const {
    return rtl::ExactSum({Rent(), MaintenanceOfVicarage(), TravellingCapitalAllowances(), Books(),
                          StationeryPostageAndTelephone(), RobesAndExpenses(), Secretarial(), OtherExpenses(),
                          ServiceBenefitCap()});
}

double TMOREXP::ExpensesPaymentsReceived() const {
    return rtl::ExactSum({RentAmount(), MaintenanceAmount(), TravellingCapAllAmount(), BooksAmount(),
                          StationeryAmount(), RobesAmount(), SecretarialAmount(), OtherExpensesAmount()});
}

}  // namespace engine
