/*
 * Works out, for each foreign property entered, what is chargeable, what tax goes with it and what
 * loss is left, then adds those figures over the list. The same entry fields serve lettings and
 * premiums, so the ChargeablePremium answer decides which family of getters sees the rents, taxes
 * and chargeable amount. A letting's account is a chain, each getter calling the one before it,
 * from TotalRentsEtc through TaxableProfitOrLoss to AmountChargeable. The totals pass a
 * per-property getter to Sum or Any. Results are worked out afresh on each call, so the getters
 * may be called in any order.
 */
#include "engine/foreign/TForProp.h"

#include <algorithm>

#include "engine/foreign/ForeignIncome.h"
#include "model/TaxDoc.h"

namespace engine {

namespace {
// Stops a negative result at 0, so that a loss in one step of the account does not run on as a
// negative profit into the next.
double Pos(double x) { return std::max(x, 0.0); }
}  // namespace

// Entries are dereferenced without a test, so the list must hold no null ones. The template is
// defined here rather than in the header because its callers are all below.
template <class F>
double TForProp::Sum(F&& Of) const {
    TTotal total;
    for (const auto& p : Doc().Income.Foreign.ForeignPropertyList) total += Of(*p);
    return total;
}

// Stops at the first property that passes, so Test must not be relied on to visit the whole list.
template <class F>
bool TForProp::Any(F&& Test) const {
    const TForeignPropertyList& list = Doc().Income.Foreign.ForeignPropertyList;
    return std::any_of(list.begin(), list.end(), [&](const auto& p) { return Test(*p); });
}

// ------------------------------------------------------------- per property

bool TForProp::IsChargeablePremium(const TForeignProperty& P) const { return P.ChargeablePremium == 1; }

// TotalRentsEtAlia holds the rents of a letting or the amount of a premium. PremiumAmountBeforeTax
// reads the same field under the opposite condition, so the two never both count it.
double TForProp::LettingRents(const TForeignProperty& P) const {
    return IsChargeablePremium(P) ? 0 : P.TotalRentsEtAlia;
}
double TForProp::TotalRentsEtc(const TForeignProperty& P) const { return LettingRents(P); }
double TForProp::LettingUKTax(const TForeignProperty& P) const { return IsChargeablePremium(P) ? 0 : P.UKTax; }
double TForProp::LettingForeignTax(const TForeignProperty& P) const {
    return IsChargeablePremium(P) ? 0 : P.ForeignTax;
}
double TForProp::LettingChargeableAmount(const TForeignProperty& P) const {
    return IsChargeablePremium(P) ? 0 : P.ChargeableAmount;
}
bool TForProp::LettingUnremittable(const TForeignProperty& P) const {
    return !IsChargeablePremium(P) && P.Unremittable == 1;
}
bool TForProp::LettingClaimsTaxCreditRelief(const TForeignProperty& P) const {
    return !IsChargeablePremium(P) && foreign::ClaimsRelief(P.ClaimingRelief);
}

double TForProp::PremiumAmountBeforeTax(const TForeignProperty& P) const {
    return IsChargeablePremium(P) ? P.TotalRentsEtAlia : 0;
}
double TForProp::PremiumUKTax(const TForeignProperty& P) const { return IsChargeablePremium(P) ? P.UKTax : 0; }
double TForProp::PremiumForeignTax(const TForeignProperty& P) const {
    return IsChargeablePremium(P) ? P.ForeignTax : 0;
}
bool TForProp::PremiumUnremittable(const TForeignProperty& P) const {
    return IsChargeablePremium(P) && P.Unremittable == 1;
}
bool TForProp::PremiumClaimsTaxCreditRelief(const TForeignProperty& P) const {
    return IsChargeablePremium(P) && foreign::ClaimsRelief(P.ClaimingRelief);
}
double TForProp::PremiumAmountChargeable(const TForeignProperty& P) const {
    // The unremittable test has to come before the entered amount, or an amount typed in for such
    // a premium would still be charged.
    if (!IsChargeablePremium(P) || P.Unremittable == 1) return 0;
    // An entry of 0 cannot be told from no entry. With 1000 before tax, an entered 800 gives 800,
    // but an entered 0 gives 1000.
    if (P.ChargeableAmount > 0) return P.ChargeableAmount;
    return Pos(PremiumAmountBeforeTax(P));
}

double TForProp::TotalExpenditure(const TForeignProperty& P) const {
    return rtl::ExactSum({P.RentRates, P.Repairs, P.FinanceCharges, P.LegalCosts, P.ServicesCosts, P.OtherExpenses});
}
double TForProp::PrivateUse(const TForeignProperty& P) const { return P.PrivateUse; }
double TForProp::BalancingCharges(const TForeignProperty& P) const { return P.BalancingCharges; }
double TForProp::CapitalAllowances(const TForeignProperty& P) const { return P.CapitalAllowances; }
double TForProp::WearAndTear(const TForeignProperty& P) const { return P.WearAndTear; }
double TForProp::LossBroughtForward(const TForeignProperty& P) const { return P.LossesBroughtForward; }
double TForProp::CurrentYearLosses(const TForeignProperty& P) const { return P.CurrentYearLosses; }

double TForProp::NetProfitLoss(const TForeignProperty& P) const {
    return rtl::ExactSum({TotalRentsEtc(P), -TotalExpenditure(P)});
}
double TForProp::TotalAdditions(const TForeignProperty& P) const {
    return rtl::ExactSum({PrivateUse(P), BalancingCharges(P)});
}
double TForProp::TotalDeductions(const TForeignProperty& P) const {
    return rtl::ExactSum({CapitalAllowances(P), WearAndTear(P)});
}
// Signed, with a loss below 0. Rents of 10000, expenses of 4000, private use of 500 and deductions
// of 1600 give 6000 + 500 - 1600 = 4900.
double TForProp::TaxableProfitOrLoss(const TForeignProperty& P) const {
    return rtl::ExactSum({NetProfitLoss(P), TotalAdditions(P), -TotalDeductions(P)});
}
// AdjustedProfit and AdjustedLoss split one signed figure into two amounts, of which at most one
// is above 0. LossToCarryForward relies on this when it tests the loss first.
double TForProp::AdjustedProfit(const TForeignProperty& P) const { return Pos(TaxableProfitOrLoss(P)); }
double TForProp::AdjustedLoss(const TForeignProperty& P) const { return Pos(-TaxableProfitOrLoss(P)); }
// Starts from AdjustedProfit, so a loss of this year gives 0 here and is picked up by
// LossToCarryForward instead. A profit of 4900 with 1000 brought forward leaves 3900.
double TForProp::TotalTaxableProfits(const TForeignProperty& P) const {
    return Pos(rtl::ExactSum({AdjustedProfit(P), -LossBroughtForward(P)}));
}
double TForProp::ProfitAfterLosses(const TForeignProperty& P) const {
    return Pos(rtl::ExactSum({TotalTaxableProfits(P), -CurrentYearLosses(P)}));
}

// An unremittable letting counts nothing, like every other unremittable
// item; otherwise its profit would be taxed although the page shows 0.
double TForProp::AmountChargeable(const TForeignProperty& P) const {
    // Reads the field itself, not LettingUnremittable, so the test holds for a premium as well,
    // and it comes first so that an entered amount cannot override it.
    if (P.Unremittable == 1) return 0;
    const double entered = LettingChargeableAmount(P);
    return entered > 0 ? entered : ProfitAfterLosses(P);
}

// Keeps the sign, so in TotalTaxableProfit a loss on one letting reduces the profit of another. It
// takes no notice of an entered chargeable amount, unlike AmountChargeable.
double TForProp::LettingTaxableProfitOrLoss(const TForeignProperty& P) const {
    return LettingUnremittable(P) ? 0 : TaxableProfitOrLoss(P);
}

// The divisor is the profit before losses brought forward and current-year losses, not the amount
// chargeable.
double TForProp::LettingForeignTaxRatio(const TForeignProperty& P) const {
    return foreign::Ratio(LettingForeignTax(P), TaxableProfitOrLoss(P));
}

// A loss this year adds to the one brought forward, and a profit uses it up. With 500 brought
// forward, a loss of 200 carries 700, a profit of 300 carries 200 and a profit of 800 carries 0.
double TForProp::LossToCarryForward(const TForeignProperty& P) const {
    const double loss = AdjustedLoss(P), profit = AdjustedProfit(P), broughtForward = LossBroughtForward(P);
    if (loss > 0) return rtl::ExactSum({broughtForward, loss});
    if (profit > broughtForward) return 0;
    // Reached only when the profit is no more than the loss brought forward, so the result cannot
    // be negative and needs no floor.
    return rtl::ExactSum({broughtForward, -profit});
}

// ------------------------------------------------------------------- totals

double TForProp::ForeignRentalAmountChargeable() const {
    return Sum([&](const TForeignProperty& p) { return AmountChargeable(p); });
}
double TForProp::TotalTaxableProfit() const {
    return Sum([&](const TForeignProperty& p) { return LettingTaxableProfitOrLoss(p); });
}
double TForProp::ForeignRentalIncomeLossBF() const {
    return Sum([&](const TForeignProperty& p) { return LossBroughtForward(p); });
}
// Pools the lettings before the floor at 0, so it can differ from ForeignRentalAmountChargeable,
// which floors each one. A profit of 1000 with 100 brought forward and a second letting's loss of
// 400 give 600 - 100 = 500 here, but 900 there.
double TForProp::ForeignRentalTotalTaxableProfit() const {
    return Pos(rtl::ExactSum({TotalTaxableProfit(), -ForeignRentalIncomeLossBF()}));
}
double TForProp::ForeignRentalLossToCarryForward() const {
    return Pos(rtl::ExactSum({ForeignRentalIncomeLossBF(), -TotalTaxableProfit()}));
}
double TForProp::TotalLettingsUKTax() const {
    return Sum([&](const TForeignProperty& p) { return LettingUKTax(p); });
}
double TForProp::ForeignRentalTotalForeignTax() const {
    return Sum([&](const TForeignProperty& p) { return LettingForeignTax(p); });
}
// Unremittable premiums are included here, while TotalPremiumsChargeable counts them as 0, so the
// two totals can differ even where no chargeable amount is entered.
double TForProp::TotalPremiumsBeforeTax() const {
    return Sum([&](const TForeignProperty& p) { return PremiumAmountBeforeTax(p); });
}
double TForProp::TotalPremiumsForeignTax() const {
    return Sum([&](const TForeignProperty& p) { return PremiumForeignTax(p); });
}
double TForProp::TotalPremiumsChargeable() const {
    return Sum([&](const TForeignProperty& p) { return PremiumAmountChargeable(p); });
}
double TForProp::TotalPremiumsUKTax() const {
    return Sum([&](const TForeignProperty& p) { return PremiumUKTax(p); });
}

bool TForProp::AnyPremiumUnremittable() const {
    return Any([&](const TForeignProperty& p) { return PremiumUnremittable(p); });
}
bool TForProp::AnyPremiumClaimsTaxCreditRelief() const {
    return Any([&](const TForeignProperty& p) { return PremiumClaimsTaxCreditRelief(p); });
}
bool TForProp::AnyLettingClaimsTaxCreditRelief() const {
    return Any([&](const TForeignProperty& p) { return LettingClaimsTaxCreditRelief(p); });
}
bool TForProp::AnyChargeablePremium() const {
    return Any([&](const TForeignProperty& p) { return IsChargeablePremium(p); });
}
// Not the opposite of AnyChargeablePremium: a mixed list makes both true and an empty list makes
// both false.
bool TForProp::AnyLetting() const {
    return Any([&](const TForeignProperty& p) { return !IsChargeablePremium(p); });
}

}  // namespace engine
