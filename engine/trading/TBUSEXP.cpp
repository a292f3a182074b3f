#include "engine/trading/TBUSEXP.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {
const TBusinessIncome& Income(const TBusiness& B) { return B.BusinessIncome; }
}  // namespace

double TBUSEXP::DirectCosts(const TBusiness& Business) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::ExactSum({i.CostOfSalesEx, i.ConstructionEx, i.OtherDirectCostsEx});
}

double TBUSEXP::TotalExpenses(const TBusiness& Business) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::ExactSum({i.EmployeeCostsEx, i.PremisesCostsEx, i.RepairsEx, i.GenAdminEx, i.MotorEx, i.TravelEx,
                          i.AdvertsEx, i.LegalEx, i.BadDebtsEx, i.InterestEx, i.OtherFinanceEx, i.DepreciationEx,
                          i.OtherEx});
}

double TBUSEXP::TotalOfAllExpenses(const TBusiness& Business) const {
    return rtl::ExactSum({DirectCosts(Business), TotalExpenses(Business)});
}

double TBUSEXP::DisallowableExpenses(const TBusiness& Business) const {
    const TBusinessIncome& i = Income(Business);
    return rtl::ExactSum({i.CostOfSalesDis, i.ConstructionDis, i.OtherDirectCostsDis, i.EmployeeCostsDis,
                          i.PremisesCostsDis, i.RepairsDis, i.GenAdminDis, i.MotorDis, i.TravelDis, i.AdvertsDis,
                          i.LegalDis, i.BadDebtsDis, i.InterestDis, i.OtherFinanceDis, i.DepreciationDis, i.OtherDis});
}

double TBUSEXP::BelowLimitExpensesEntered(const TBusiness& Business) const { return Income(Business).Expenses; }

double TBUSEXP::AllowableExpenses(const TBusiness& Business) const {
    const double threeLine = BelowLimitExpensesEntered(Business);
    if (threeLine > 0) return threeLine;
    return rtl::ExactSum({DirectCosts(Business), TotalExpenses(Business), -DisallowableExpenses(Business)});
}

}  // namespace engine
