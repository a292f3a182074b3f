/*
 * Collects the partnership's totals from the other steps and the document, then divides them among
 * the partners. Most partner methods pair the amount entered on the partner with the matching
 * column and let PartnerShare choose between them; the UK property column has its own test because
 * it can be negative. Lines for a single trade and the share of disposal proceeds are handed back
 * without apportionment. The methods here keep no results, so a column is worked again each time a
 * partner's share of it is asked for.
 */
#include "engine/partnership/TPARTTOTALS.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

double TPARTTOTALS::UntaxedUKSavings() const { return Engine.TPARTINTEREST.UntaxedUKSavings(); }
double TPARTTOTALS::UntaxedForeignSavings() const { return Engine.TPARTFOREIGNNOUKTAX.ForeignSavings(); }
double TPARTTOTALS::ForeignDividends() const { return Engine.TPARTFOREIGNNOUKTAX.ForeignDividends(); }

double TPARTTOTALS::OtherUntaxedIncome() const {
    return parts::PartnershipSavings(Doc()).PartnershipSavingsOtherIncome.OIProfit;
}

double TPARTTOTALS::LossFromOtherUntaxedUKIncome() const {
    return parts::PartnershipSavings(Doc()).PartnershipSavingsOtherIncome.OILoss;
}

double TPARTTOTALS::OtherUntaxedForeignIncome() const { return Engine.TPARTFOREIGNNOUKTAX.OtherForeignIncome(); }
double TPARTTOTALS::IncomeFromOffshoreFunds() const { return parts::PartnershipForeign(Doc()).DisposalOfOffshoreFunds; }
// This signed result already contains the holiday lettings profit, which ProfitOnFurnishedHolLets
// shows again by itself. The two columns overlap, so adding them does not give an income figure.
double TPARTTOTALS::ProfitLossOnPropertyInUK() const { return Engine.TPARTOTHERRENTALS.ProfitOrLoss(); }
double TPARTTOTALS::ProfitOnFurnishedHolLets() const { return Engine.TPARTHOLLETS.Profit(); }
double TPARTTOTALS::LossOnFurnishedHolLets() const { return Engine.TPARTHOLLETS.Loss(); }
double TPARTTOTALS::LossOnForeignLetProperty() const { return Engine.TPARTFOREIGNPROPERTY.NetLoss(); }
double TPARTTOTALS::TaxedSavingsAtLowerRate() const { return Engine.TPARTDIVIDENDS.TotalGross(); }
double TPARTTOTALS::TaxedSavingsAtHigherRate() const { return Engine.TPARTINTEREST.TaxedInterestGross(); }

TNetTaxGross TPARTTOTALS::OtherTaxedIncomeDeclared() const {
    const TPOtherIncome& o = parts::PartnershipSavings(Doc()).PartnershipSavingsOtherIncome;
    // The order is net, tax, gross. All three are plain amounts, so a swapped pair would still
    // compile and give a wrong declaration.
    return DeclaredIncome(o.OIINetTotal, o.OIITaxTotal, o.OIIGrossTotal);
}

double TPARTTOTALS::OtherTaxedIncome() const { return OtherTaxedIncomeDeclared().Gross; }

// The taxes as the savings pages and the property page show them, added.
double TPARTTOTALS::UKIncomeTax() const {
    // The property tax is read straight from the document, since TPARTOTHERRENTALS does not offer
    // it. The other two come from the steps that declare the matching income, so tax and gross
    // stay in line.
    return rtl::AddPence({Engine.TPARTINTEREST.TaxDeducted(), OtherTaxedIncomeDeclared().Tax,
                          parts::PartnershipProperty(Doc()).OPTaxDeducted});
}

double TPARTTOTALS::UKTaxCredits() const { return Engine.TPARTDIVIDENDS.TaxCredits(); }
double TPARTTOTALS::UKNotionalIncomeTax() const { return Engine.TPARTDIVIDENDS.NotionalTax(); }
double TPARTTOTALS::ForeignTaxPaid() const { return Engine.TPARTFOREIGNNOUKTAX.TotalForeignTax(); }

double TPARTTOTALS::ChargeableAssetsProceeds() const {
    TTotal sum;
    for (const auto& a : parts::Partnership(Doc()).PartnershipCGTAssetList) sum += a->DisposalProceeds;
    return sum;
}

// The sum serves only as a test for something to report. It mixes incomes, losses, credits and
// proceeds, and counts the holiday profit twice, so it has no meaning as an amount.
bool TPARTTOTALS::StatementNeeded() const {
    const TPARTINTEREST& interest = Engine.TPARTINTEREST;
    // Seventeen columns (taxed interest and UK tax are not among them), then
    // the taxed savings that the return itself has no box for.
    const double sum = rtl::ExactSum({UntaxedUKSavings(),
                                      UntaxedForeignSavings(),
                                      ForeignDividends(),
                                      OtherUntaxedIncome(),
                                      LossFromOtherUntaxedUKIncome(),
                                      OtherUntaxedForeignIncome(),
                                      IncomeFromOffshoreFunds(),
                                      ProfitLossOnPropertyInUK(),
                                      ProfitOnFurnishedHolLets(),
                                      LossOnFurnishedHolLets(),
                                      LossOnForeignLetProperty(),
                                      TaxedSavingsAtLowerRate(),
                                      OtherTaxedIncome(),
                                      UKTaxCredits(),
                                      UKNotionalIncomeTax(),
                                      ForeignTaxPaid(),
                                      ChargeableAssetsProceeds(),
                                      interest.UnitTrustInterestGross(),
                                      interest.FirstOptionGross(),
                                      interest.OtherSavingsGross()});
    // A property loss lowers the sum and could hide other entries: savings of 500 with a loss of
    // 800 sum to -300, yet the result is not 0, so the statement is needed. The rents are tested
    // as well because expenses can cancel them: property income of 3,000 with expenses of 3,000
    // leaves a result of 0 but still calls for the statement.
    return sum > 0 || ProfitLossOnPropertyInUK() != 0 || Engine.TPARTOTHERRENTALS.Income() > 0 ||
           Engine.TPARTHOLLETS.Income() > 0 || Engine.TPARTFOREIGNPROPERTY.TotalRents() > 0;
}

// Profit and loss come from the same signed trade result, so at most one of these two is above 0
// for a given trade.
double TPARTTOTALS::TradeProfit(const TTrade& t) const { return Engine.TPARTTRADE.Profit(t); }
double TPARTTOTALS::TradeLoss(const TTrade& t) const { return Engine.TPARTTRADE.Loss(t); }
double TPARTTOTALS::TradeAdjustmentOnTransition(const TTrade& t) const { return t.AdjustmentOnTransFromCashAcc; }
double TPARTTOTALS::TradeCISDeductions(const TTrade& t) const { return t.DeductionsMadeByContractors; }
double TPARTTOTALS::TradeOtherTaxDeducted(const TTrade& t) const { return t.AnyOtherTaxDeducted; }
double TPARTTOTALS::TradeCharges(const TTrade& t) const { return t.TradeCharges; }

// This is an ordinary floating-point division. The shares of the columns do not use it; they go
// through ExactShareOf, so changing one does not change the other.
double TPARTTOTALS::PartnerShareFraction(const TPartner& p) const { return p.PartnersPCShareOfIncome / 100; }

double TPARTTOTALS::ItemShareOfProfit(const TStatementItem& i) const { return i.ShareOfProfit; }
double TPARTTOTALS::ItemAdjustmentOnTransition(const TStatementItem& i) const { return i.AdjustmentOnTransFromCashAcc; }
double TPARTTOTALS::ItemShareOfLoss(const TStatementItem& i) const { return i.ShareOfLoss; }
double TPARTTOTALS::ItemSC60Deductions(const TStatementItem& i) const { return i.SC60Deductions; }
double TPARTTOTALS::ItemOtherTaxDeducted(const TStatementItem& i) const { return i.OtherTaxDeducted; }
double TPARTTOTALS::ItemTradeCharges(const TStatementItem& i) const { return i.TradeCharges; }

// A blank share stays as it is: unlike the columns below, it is not filled in from the partner's
// percentage of ChargeableAssetsProceeds.
double TPARTTOTALS::PartnerChargeableAssetsShare(const TPartner& p) const {
    return p.ShareOfDisposalOfChargeableAssets;
}

// A partner's share of a total, when not entered, is the percentage of it,
// worked exactly.
double TPARTTOTALS::PartnerShare(const TPartner& p, double entered, double total) const {
    // An entered 0 cannot be told from a blank, and a negative entry is passed over too. With a
    // 25% share of 1,000, an entry of 300 gives 300, while an entry of 0 gives 250. The result is
    // not rounded to pence here: 33.33% of 100.01 comes to 33.333333.
    return entered > 0 ? entered : ExactShareOf(p, total).ToDouble();
}

rtl::TExact TPARTTOTALS::ExactShareOf(const TPartner& p, double total) const {
    // Each operand is made exact before the arithmetic, so no rounding enters between the division
    // and the multiplication; callers convert to double once, at the end. The sign of the total is
    // kept: 50% of -1,000 is -500.
    return rtl::TExact(p.PartnersPCShareOfIncome) / rtl::TExact(100) * rtl::TExact(total);
}

// The entry and the column passed on must belong to the same heading, as nothing checks the
// pairing. The column is worked even when the entry wins, because both arguments are evaluated
// before the call.
double TPARTTOTALS::PartnerUntaxedUKSavings(const TPartner& p) const {
    return PartnerShare(p, p.UntaxedUKSavings, UntaxedUKSavings());
}

double TPARTTOTALS::PartnerUntaxedForeignSavings(const TPartner& p) const {
    return PartnerShare(p, p.UntaxedForeignSavings, UntaxedForeignSavings());
}

double TPARTTOTALS::PartnerForeignDividends(const TPartner& p) const {
    return PartnerShare(p, p.ForeignDividends, ForeignDividends());
}

double TPARTTOTALS::PartnerOtherUntaxedIncome(const TPartner& p) const {
    return PartnerShare(p, p.OtherUntaxedIncome, OtherUntaxedIncome());
}

// Loss columns also go through PartnerShare, so an entered loss counts only as a positive amount;
// one entered with a minus sign gives way to the percentage.
double TPARTTOTALS::PartnerLossFromOtherUntaxedUKIncome(const TPartner& p) const {
    return PartnerShare(p, p.LossFromOtherUntaxedUKIncome, LossFromOtherUntaxedUKIncome());
}

double TPARTTOTALS::PartnerOtherUntaxedForeignIncome(const TPartner& p) const {
    return PartnerShare(p, p.OtherUntaxedForeignIncome, OtherUntaxedForeignIncome());
}

double TPARTTOTALS::PartnerIncomeFromOffshoreFunds(const TPartner& p) const {
    return PartnerShare(p, p.IncomeFromOffshoreFunds, IncomeFromOffshoreFunds());
}

double TPARTTOTALS::PartnerProfitOnFurnishedHolLets(const TPartner& p) const {
    return PartnerShare(p, p.ProfitOnFurnishedHolLetsInUK, ProfitOnFurnishedHolLets());
}

double TPARTTOTALS::PartnerLossOnFurnishedHolLets(const TPartner& p) const {
    return PartnerShare(p, p.LossOnFurnishedHolLetsInUK, LossOnFurnishedHolLets());
}

double TPARTTOTALS::PartnerLossOnForeignLetProperty(const TPartner& p) const {
    return PartnerShare(p, p.LossOnForeignLetProperty, LossOnForeignLetProperty());
}

double TPARTTOTALS::PartnerTaxedSavingsAtLowerRate(const TPartner& p) const {
    return PartnerShare(p, p.TaxedSavingsAtLowerRate, TaxedSavingsAtLowerRate());
}

// Taxed interest is shared out like the other columns although StatementNeeded leaves it out of
// its sum.
double TPARTTOTALS::PartnerTaxedSavingsAtHigherRate(const TPartner& p) const {
    return PartnerShare(p, p.TaxedSavingsAtHigherRate, TaxedSavingsAtHigherRate());
}

double TPARTTOTALS::PartnerOtherTaxedIncome(const TPartner& p) const {
    return PartnerShare(p, p.OtherTaxedIncome, OtherTaxedIncome());
}

// The percentage applies to the combined tax on interest, other income and property, not to each
// tax separately. An amount entered on the partner therefore has to cover all three.
double TPARTTOTALS::PartnerUKIncomeTax(const TPartner& p) const {
    return PartnerShare(p, p.UKIncomeTax, UKIncomeTax());
}

double TPARTTOTALS::PartnerUKTaxCredits(const TPartner& p) const {
    return PartnerShare(p, p.UKTaxCredits, UKTaxCredits());
}

double TPARTTOTALS::PartnerUKNotionalIncomeTax(const TPartner& p) const {
    return PartnerShare(p, p.UKNotionalIncomeTax, UKNotionalIncomeTax());
}

double TPARTTOTALS::PartnerForeignTaxPaid(const TPartner& p) const {
    return PartnerShare(p, p.ForeignTaxPaid, ForeignTaxPaid());
}

double TPARTTOTALS::PartnerProfitLossOnPropertyInUK(const TPartner& p) const {
    // PartnerShare would not do here, as it ignores negative entries: with a 50% share of 1,000,
    // an entry of -200 must give -200, not 500. An entry of 0 still falls back to the percentage.
    return p.ProfitLossOnPropertyInUK != 0 ? p.ProfitLossOnPropertyInUK
                                           : ExactShareOf(p, ProfitLossOnPropertyInUK()).ToDouble();
}

}  // namespace engine
