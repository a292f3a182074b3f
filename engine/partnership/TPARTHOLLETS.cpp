/*
 * Works out the partnership's holiday lettings result from one set of entries in the property
 * section. Each step calls the one before: income less expenses, plus add-backs, less capital
 * allowances. Profit and Loss then split the signed result, so at most one of them is above 0.
 */
#include "engine/partnership/TPARTHOLLETS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPARTHOLLETS::Income() const { return parts::PartnershipProperty(Doc()).FHIncome; }
double TPARTHOLLETS::TotalIncome() const { return Income(); }
double TPARTHOLLETS::PrivateUse() const { return parts::PartnershipProperty(Doc()).FHPrivateUse; }
double TPARTHOLLETS::BalancingCharges() const { return parts::PartnershipProperty(Doc()).FHBalancingCharges; }
double TPARTHOLLETS::CapitalAllowances() const { return parts::PartnershipProperty(Doc()).FHCapitalAllowances; }

double TPARTHOLLETS::Expenses() const {
    const TPartnershipProperty& p = parts::PartnershipProperty(Doc());
    // An entered total of 300 replaces the headings even if they add up to 350; a total of 0 or
    // below is passed over.
    if (p.FHTotal > 0) return p.FHTotal;
    return rtl::ExactSum(
        {p.FHRentRates, p.FHRepairs, p.FHFinanceCharges, p.FHLegalCosts, p.FHServicesCosts, p.FHOtherExpenses});
}

double TPARTHOLLETS::NetIncome() const { return rtl::ExactSum({TotalIncome(), -Expenses()}); }
double TPARTHOLLETS::AddBacks() const { return rtl::ExactSum({PrivateUse(), BalancingCharges()}); }
double TPARTHOLLETS::AdjustedIncome() const { return rtl::ExactSum({NetIncome(), AddBacks()}); }
// Income of 1,000, expenses of 700, add-backs of 50 and allowances of 400 give -50: Profit is 0
// and Loss is 50.
double TPARTHOLLETS::ProfitOrLoss() const { return rtl::ExactSum({AdjustedIncome(), -CapitalAllowances()}); }

double TPARTHOLLETS::Profit() const {
    const double result = ProfitOrLoss();
    return result >= 0 ? result : 0;
}

double TPARTHOLLETS::Loss() const {
    const double result = ProfitOrLoss();
    return result >= 0 ? 0 : -result;
}

}  // namespace engine
