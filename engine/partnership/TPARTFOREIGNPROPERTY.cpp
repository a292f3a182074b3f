/*
 * Takes each foreign property from rents to a taxable result, then sums over the partnership's
 * list. The path is rents less expenses, plus add-backs, less allowances; the unremittable test
 * comes after that, so the earlier steps still give real figures for an unremittable property.
 * TPARTFOREIGNNOUKTAX reads NetProfit and TotalForeignTax from here.
 */
#include "engine/partnership/TPARTFOREIGNPROPERTY.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPARTFOREIGNPROPERTY::Rents(const TPForeignProperty& p) const { return p.TotalRentsEtAlia; }
double TPARTFOREIGNPROPERTY::Income(const TPForeignProperty& p) const { return Rents(p); }
double TPARTFOREIGNPROPERTY::PrivateUse(const TPForeignProperty& p) const { return p.PrivateUse; }
double TPARTFOREIGNPROPERTY::BalancingCharges(const TPForeignProperty& p) const { return p.BalancingCharges; }
double TPARTFOREIGNPROPERTY::CapitalAllowances(const TPForeignProperty& p) const { return p.CapitalAllowances; }
double TPARTFOREIGNPROPERTY::WearAndTear(const TPForeignProperty& p) const { return p.WearAndTear; }
double TPARTFOREIGNPROPERTY::ForeignTax(const TPForeignProperty& p) const { return p.ForeignTax; }
double TPARTFOREIGNPROPERTY::CurrentYearLosses(const TPForeignProperty& p) const { return p.CurrentYearLosses; }
bool TPARTFOREIGNPROPERTY::IsUnremittable(const TPForeignProperty& p) const { return p.Unremittable == 1; }

double TPARTFOREIGNPROPERTY::Expenses(const TPForeignProperty& p) const {
    return rtl::ExactSum({p.RentRates, p.Repairs, p.FinanceCharges, p.LegalCosts, p.ServicesCosts, p.OtherExpenses});
}

double TPARTFOREIGNPROPERTY::NetRents(const TPForeignProperty& p) const {
    return rtl::ExactSum({Income(p), -Expenses(p)});
}
double TPARTFOREIGNPROPERTY::AddBacks(const TPForeignProperty& p) const {
    return rtl::ExactSum({PrivateUse(p), BalancingCharges(p)});
}
double TPARTFOREIGNPROPERTY::Allowances(const TPForeignProperty& p) const {
    return rtl::ExactSum({CapitalAllowances(p), WearAndTear(p)});
}

// Rents of 1,000, expenses of 400, add-backs of 80 and allowances of 120 give 600 + 80 - 120 =
// 560.
double TPARTFOREIGNPROPERTY::AdjustedProfit(const TPForeignProperty& p) const {
    return rtl::ExactSum({NetRents(p), AddBacks(p), -Allowances(p)});
}

double TPARTFOREIGNPROPERTY::RemittableProfit(const TPForeignProperty& p) const {
    return IsUnremittable(p) ? 0 : AdjustedProfit(p);
}

// The literal must be 0.0, not 0, as std::max and std::min need both arguments of one type.
double TPARTFOREIGNPROPERTY::Profit(const TPForeignProperty& p) const { return std::max(RemittableProfit(p), 0.0); }
double TPARTFOREIGNPROPERTY::Loss(const TPForeignProperty& p) const { return std::min(RemittableProfit(p), 0.0); }

// Losses are entered as a positive amount. A profit of 560 with losses of 200 leaves 360; with
// losses of 700 it leaves 0, and the unused 140 is not carried to another property.
double TPARTFOREIGNPROPERTY::ProfitAfterLosses(const TPForeignProperty& p) const {
    return std::max(rtl::ExactSum({RemittableProfit(p), -CurrentYearLosses(p)}), 0.0);
}

namespace {
template <class F>
double SumOverProperties(const TTaxDocument& D, F Value) {
    TTotal sum;
    for (const auto& p : parts::PartnershipForeign(D).PartnershipForeignPropertyList) sum += Value(*p);
    return sum;
}
}  // namespace

// Each property is held at 0 before adding, so losses do not offset profits between properties.
// Results of 500 and -300, with no current year losses entered, give 500 here but a NetProfit of
// 200.
double TPARTFOREIGNPROPERTY::TotalProfitAfterLosses() const {
    return SumOverProperties(Doc(), [&](const TPForeignProperty& p) { return ProfitAfterLosses(p); });
}

double TPARTFOREIGNPROPERTY::NetResult() const {
    return SumOverProperties(Doc(), [&](const TPForeignProperty& p) { return RemittableProfit(p); });
}

double TPARTFOREIGNPROPERTY::NetProfit() const { return std::max(NetResult(), 0.0); }

// The sign is the reverse of Loss, which is negative for one property. A result of 0 takes the
// first branch, which avoids returning a negative zero.
double TPARTFOREIGNPROPERTY::NetLoss() const {
    const double result = NetResult();
    return result >= 0 ? 0 : -result;
}

double TPARTFOREIGNPROPERTY::TotalForeignTax() const {
    return SumOverProperties(Doc(),
                             [&](const TPForeignProperty& p) { return IsUnremittable(p) ? 0 : ForeignTax(p); });
}

double TPARTFOREIGNPROPERTY::TotalRents() const {
    return SumOverProperties(Doc(), [&](const TPForeignProperty& p) { return Rents(p); });
}

}  // namespace engine
