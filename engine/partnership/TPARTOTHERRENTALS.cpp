/*
 * Builds the partnership's UK property result in steps from the entered figures. Income takes in
 * the holiday lettings profit and then the premiums; expenses come off, add-backs go on and
 * allowances come off last, giving ProfitOrLoss. The entered figures are read from the document on
 * each call, and TPARTTOTALS takes the final result as one of its columns.
 */
#include "engine/partnership/TPARTOTHERRENTALS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPARTOTHERRENTALS::Income() const { return parts::PartnershipProperty(Doc()).OPIncome; }
double TPARTOTHERRENTALS::ChargeablePremiums() const { return parts::PartnershipProperty(Doc()).OPChargeablePremiums; }
double TPARTOTHERRENTALS::ReversePremiums() const { return parts::PartnershipProperty(Doc()).OPReversePremiums; }
double TPARTOTHERRENTALS::BalancingCharges() const { return parts::PartnershipProperty(Doc()).OPBalancingCharges; }
double TPARTOTHERRENTALS::PrivateUse() const { return parts::PartnershipProperty(Doc()).OPPrivateUse; }
double TPARTOTHERRENTALS::WearAndTear() const { return parts::PartnershipProperty(Doc()).OPWearAndTear; }
double TPARTOTHERRENTALS::CapitalAllowances() const { return parts::PartnershipProperty(Doc()).OPCapitalAllowances; }

double TPARTOTHERRENTALS::Expenses() const {
    const TPartnershipProperty& p = parts::PartnershipProperty(Doc());
    // An entered total replaces the headings and is not added to them: a total of 500 with repairs
    // of 300 gives 500. A total of 0 or less leaves the headings to be summed.
    if (p.OPTotal > 0) return p.OPTotal;
    return rtl::ExactSum(
        {p.OPRentRates, p.OPRepairs, p.OPFinanceCharges, p.OPLegalCosts, p.OPServicesCosts, p.OPOtherExpenses});
}

// Only the profit comes in here. A holiday lettings loss does not reduce this result; TPARTTOTALS
// carries it in a column of its own.
double TPARTOTHERRENTALS::FurnishedHolidayProfit() const { return Engine.TPARTHOLLETS.Profit(); }
double TPARTOTHERRENTALS::IncomeWithHolidayProfit() const {
    return rtl::ExactSum({Income(), FurnishedHolidayProfit()});
}

double TPARTOTHERRENTALS::TotalIncome() const {
    return rtl::ExactSum({IncomeWithHolidayProfit(), ChargeablePremiums(), ReversePremiums()});
}

double TPARTOTHERRENTALS::NetIncome() const { return rtl::ExactSum({TotalIncome(), -Expenses()}); }
double TPARTOTHERRENTALS::AddBacks() const { return rtl::ExactSum({BalancingCharges(), PrivateUse()}); }
double TPARTOTHERRENTALS::Allowances() const { return rtl::ExactSum({WearAndTear(), CapitalAllowances()}); }
// Expenses and allowances are positive figures negated in the sums: total income 10,000, expenses
// 4,000, add-backs 500 and allowances 1,000 give 5,500. There is no floor at 0, so a loss keeps
// its sign.
double TPARTOTHERRENTALS::ProfitOrLoss() const { return rtl::ExactSum({NetIncome(), AddBacks(), -Allowances()}); }

}  // namespace engine
