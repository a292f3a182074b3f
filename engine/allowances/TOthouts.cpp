/*
 * Gathers the losses and expenses deducted from income, and works out reliefs on payments entered
 * among the outgoings. Trading, partnership, property and capital losses meet in
 * LossesAgainstIncome, which OtherDeductions joins with the post-cessation expenses. The reliefs
 * stay outside that chain; those for death benefits and redemption are held to a ceiling with
 * std::min.
 */
#include "engine/allowances/TOthouts.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

namespace engine {

double TOthouts::TradingLossesAgainstIncome() const {
    TTotal total;
    for (const auto& business : Doc().Income.SelfEmployment.BusinessList)
        total += business->BusinessLosses.LossOffsetAgainstOtherIncome;
    return rtl::ExactSum({total, Doc().Income.Lloyds.LloydsDeductions.LossOffsetAgainstOtherIncomeForCurrentYear});
}

double TOthouts::PartnershipLossesAgainstIncome() const {
    TTotal total;
    // Each page brings a loss worked out by TPARTPROP as well as two entered on the page itself,
    // and all three count.
    for (const auto& page : Doc().Income.PartnershipIncomeList)
        total += Engine.TPARTPROP.LossOffset(*page) + page->LossOffset + page->LossSetAgainstOtherIncome;
    return total;
}

double TOthouts::PropertyLossesAgainstIncome() const {
    return rtl::ExactSum(
        {Engine.TPROPRTY.LossOffsetAgainstTotalIncome(), Doc().Income.Property.FHLossOffsetTotalIncome});
}
double TOthouts::CapitalLossesAgainstIncome() const { return Engine.TCGTLOSSES.LossesUsedAgainstIncome(); }
double TOthouts::LossesAgainstIncome() const {
    return rtl::ExactSum({TradingLossesAgainstIncome(), PartnershipLossesAgainstIncome(), PropertyLossesAgainstIncome(),
                          CapitalLossesAgainstIncome()});
}
double TOthouts::PostCessationExpenses() const {
    const TOutOther& o = Doc().Outgoings.OtherOutgoings;
    return rtl::ExactSum({o.ExpensesCeased, o.LossSecurity});
}
double TOthouts::OtherDeductions() const { return rtl::ExactSum({LossesAgainstIncome(), PostCessationExpenses()}); }

double TOthouts::GiftAidPayments() const { return Doc().Outgoings.OtherOutgoings.TotalGiftAid; }
double TOthouts::GiftAidGross() const { return ExactGiftAidGross().ToDouble(); }
rtl::TExact TOthouts::ExactGiftAidGross() const {
    // "F11" is a divisor and must not be 0. Were it 0.8, a payment of 100 would gross up to 125.
    return rtl::TExact(GiftAidPayments()) / rtl::TExact(Engine.TVaria.F11);
}
double TOthouts::VCTAndEISSubscriptions() const {
    const TOutOther& o = Doc().Outgoings.OtherOutgoings;
    return rtl::ExactSum({o.EnterpriseAmount, o.TotalVentureCapitalTrust});
}
double TOthouts::DeathBenefitPayments() const {
    return Doc().Outgoings.OtherOutgoings.CompulsoryPaymentsToEmployerForDeathBenefits;
}
// The ceiling applies to the payments, before WidowsAndOrphansRelief takes its rate, so "C23" is
// not a limit on the relief itself.
double TOthouts::DeathBenefitPaymentsRelieved() const { return std::min(DeathBenefitPayments(), Engine.TVaria.C23); }
double TOthouts::WidowsAndOrphansRelief() const {
    return rtl::AtRate(DeathBenefitPaymentsRelieved(), Engine.TVaria.C9);
}
double TOthouts::DistributionsOnRedemption() const {
    return Doc().Outgoings.OtherOutgoings.QualifyingDistributionsOnRedemption;
}
double TOthouts::RedemptionReliefBase() const {
    return std::min(Engine.TDIVIDENDS.CompanyAndNonQualifyingGross(), Engine.TTAXBANDS.DividendsInHigherBand());
}
double TOthouts::RedemptionReliefLimit() const { return rtl::Times(RedemptionReliefBase(), Engine.TVaria.F23); }
// With dividends of 1,000, of which 600 lie in the higher band, and "F23" at 0.1, the limit is 60:
// distributions of 50 are relieved by 50, those of 80 by 60.
double TOthouts::RedemptionRelief() const { return std::min(DistributionsOnRedemption(), RedemptionReliefLimit()); }

}  // namespace engine
