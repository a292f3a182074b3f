/*
 * Adds up one business's expenses as TMoney, so that sums are made in money and turned to pounds
 * only at the end. The TInPence argument merely selects the TMoney overload; most double forms
 * call it and convert. AllowableExpenses brings the other totals together, and nothing is stored
 * between calls.
 */
#include "engine/trading/TBUSEXP.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {
const TBusinessIncome& Income(const TBusiness& B) { return B.BusinessIncome; }
}  // namespace

TMoney TBUSEXP::DirectCosts(const TBusiness& Business, TInPence) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::SumOf(i.CostOfSalesEx, i.ConstructionEx, i.OtherDirectCostsEx);
}

TMoney TBUSEXP::TotalExpenses(const TBusiness& Business, TInPence) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::SumOf(i.EmployeeCostsEx, i.PremisesCostsEx, i.RepairsEx, i.GenAdminEx, i.MotorEx, i.TravelEx,
                       i.AdvertsEx, i.LegalEx, i.BadDebtsEx, i.InterestEx, i.OtherFinanceEx, i.DepreciationEx,
                       i.OtherEx);
}

// Adds the two TMoney totals before converting, rather than adding two amounts already turned into
// doubles.
double TBUSEXP::TotalOfAllExpenses(const TBusiness& Business) const {
    return Sum(DirectCosts(Business, InPence), TotalExpenses(Business, InPence)).Pounds();
}

TMoney TBUSEXP::DisallowableExpenses(const TBusiness& Business, TInPence) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::SumOf(i.CostOfSalesDis, i.ConstructionDis, i.OtherDirectCostsDis, i.EmployeeCostsDis,
                       i.PremisesCostsDis, i.RepairsDis, i.GenAdminDis, i.MotorDis, i.TravelDis, i.AdvertsDis,
                       i.LegalDis, i.BadDebtsDis, i.InterestDis, i.OtherFinanceDis, i.DepreciationDis, i.OtherDis);
}

double TBUSEXP::BelowLimitExpensesEntered(const TBusiness& Business) const { return Income(Business).Expenses; }
TMoney TBUSEXP::BelowLimitExpensesEntered(const TBusiness& Business, TInPence) const {
    return TMoney::Of(Income(Business).Expenses);
}

TMoney TBUSEXP::AllowableExpenses(const TBusiness& Business, TInPence) const {
    const TMoney threeLine = BelowLimitExpensesEntered(Business, InPence);
    // A total of 0 or less counts as not entered. Above 0 it replaces the itemised figures
    // completely, and no disallowable part is taken off it.
    if (threeLine > 0) return threeLine;
    // With direct costs of 1,000, other expenses of 500 and 200 disallowable, this gives 1,300.
    return Sum(DirectCosts(Business, InPence), TotalExpenses(Business, InPence), -DisallowableExpenses(Business, InPence));
}

}  // namespace engine
