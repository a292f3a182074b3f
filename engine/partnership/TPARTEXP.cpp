/*
 * Adds up a trade's expense headings in groups: direct costs, overheads, disallowable parts and a
 * grand total. Each sum reads the trade directly and adds the headings with the signs they carry,
 * so a negative heading lowers it.
 */
#include "engine/partnership/TPARTEXP.h"

#include "model/PartnershipTrades.h"

namespace engine {

// Stays outside the sums below: a trade with this figure alone has a TotalExpenses of 0.
double TPARTEXP::OverallTotalExpenses(const TTrade& t) const { return t.OverallTotalExpenses; }

double TPARTEXP::DirectCosts(const TTrade& t) const {
    return rtl::ExactSum({t.CostOfSales, t.ConstructionIndustryCosts, t.OtherDirectCosts});
}

double TPARTEXP::OverheadExpenses(const TTrade& t) const { return OverheadExpensesTotal(t); }

double TPARTEXP::OverheadExpensesTotal(const TTrade& t) const {
    return rtl::ExactSum({t.EmployeeCosts, t.PremisesCosts, t.Repairs, t.GeneralAdminExpenses, t.MotorExpenses,
                          t.TravelAndSubsistence, t.Advertising, t.Legal, t.BadDebts, t.Interest, t.OtherFinanceCharges,
                          t.DepreciationLossProfitOnSale, t.OtherExpenses});
}

// These amounts are not taken off the other totals here; a caller wanting the allowed part must
// subtract them.
double TPARTEXP::DisallowableExpenses(const TTrade& t) const {
    return rtl::ExactSum({t.DisCostOfSales, t.DisConstructionIndustryCosts, t.DisOtherDirectCosts, t.DisEmployeeCosts,
                          t.DisPremisesCosts, t.DisRepairs, t.DisGeneralAdminExpenses, t.DisMotorExpenses,
                          t.DisTravelAndSubsistence, t.DisAdvertising, t.DisLegal, t.DisBadDebts, t.DisInterest,
                          t.DisOtherFinanceCharges, t.DisDepreciationLossProfitOnSale, t.DisOtherExpenses});
}

// Lists the headings again instead of calling DirectCosts and OverheadExpensesTotal, so a heading
// added to either group must be added here too.
double TPARTEXP::TotalExpenses(const TTrade& t) const {
    return rtl::ExactSum({t.CostOfSales, t.ConstructionIndustryCosts, t.OtherDirectCosts, t.EmployeeCosts,
                          t.PremisesCosts, t.Repairs, t.GeneralAdminExpenses, t.MotorExpenses, t.TravelAndSubsistence,
                          t.Advertising, t.Legal, t.BadDebts, t.Interest, t.OtherFinanceCharges,
                          t.DepreciationLossProfitOnSale, t.OtherExpenses});
}

}  // namespace engine
