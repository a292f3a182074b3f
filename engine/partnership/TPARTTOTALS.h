// Partnership return: the partnership statement. The partnership's totals
// under the statement's column names, the lines of each trade, each
// partner's share of every column, and whether the full statement pages
// are needed.
#pragma once

#include "engine/driver/NetTaxGross.h"
#include "engine/driver/TaxBase.h"

class TTrade;
class TPartner;
class TStatementItem;

namespace engine {

class TPARTTOTALS : public TStep {
public:
    using TStep::TStep;

    // The partnership's columns, in pounds.
    double UntaxedUKSavings() const;
    double UntaxedForeignSavings() const;
    double ForeignDividends() const;
    double OtherUntaxedIncome() const;            // savings other income: profit
    double LossFromOtherUntaxedUKIncome() const;  // savings other income: loss
    double OtherUntaxedForeignIncome() const;
    double IncomeFromOffshoreFunds() const;
    double ProfitLossOnPropertyInUK() const;      // negative for a loss
    double ProfitOnFurnishedHolLets() const;
    double LossOnFurnishedHolLets() const;
    double LossOnForeignLetProperty() const;
    double TaxedSavingsAtLowerRate() const;       // dividends, gross
    double TaxedSavingsAtHigherRate() const;      // taxed interest, gross
    // The other income received with UK tax deducted, as the return
    // declares it (DeclaredIncome): the statement, SA804 and the partners'
    // shares show this net, tax and gross.
    TNetTaxGross OtherTaxedIncomeDeclared() const;
    double OtherTaxedIncome() const;              // its gross
    // Tax on interest and other income, and on property income.
    double UKIncomeTax() const;
    double UKTaxCredits() const;
    double UKNotionalIncomeTax() const;
    double ForeignTaxPaid() const;
    // The proceeds of every chargeable asset disposed of.
    double ChargeableAssetsProceeds() const;
    // Whether the full statement is needed: the columns other than taxed
    // interest and UK tax, with the gross unit trust interest, FIRST option
    // bond and other taxed savings, add up to more than 0; or the UK
    // property result is not 0; or UK property, holiday lettings or property
    // abroad has rents. Interest taxed at source and shown on the return
    // itself needs no statement.
    bool StatementNeeded() const;

    // One trade's lines, as entered or computed for the trade.
    double TradeProfit(const TTrade& Trade) const;
    double TradeLoss(const TTrade& Trade) const;   // a positive amount
    double TradeAdjustmentOnTransition(const TTrade& Trade) const;
    double TradeCISDeductions(const TTrade& Trade) const;
    double TradeOtherTaxDeducted(const TTrade& Trade) const;
    double TradeCharges(const TTrade& Trade) const;

    // A partner's share of income as a fraction (25% is 0.25).
    double PartnerShareFraction(const TPartner& Partner) const;
    // Total x the partner's percentage / 100, exact.
    rtl::TExact ExactShareOf(const TPartner& Partner, double Total) const;
    // A partner's line for one trade, as entered (never apportioned).
    double ItemShareOfProfit(const TStatementItem& Item) const;
    double ItemAdjustmentOnTransition(const TStatementItem& Item) const;
    double ItemShareOfLoss(const TStatementItem& Item) const;
    double ItemSC60Deductions(const TStatementItem& Item) const;
    double ItemOtherTaxDeducted(const TStatementItem& Item) const;
    double ItemTradeCharges(const TStatementItem& Item) const;
    // The partner's share of the disposal proceeds, as entered.
    double PartnerChargeableAssetsShare(const TPartner& Partner) const;

    // A partner's share of each column: the amount entered on the partner
    // when above 0, else the share fraction times the partnership's column.
    double PartnerUntaxedUKSavings(const TPartner& Partner) const;
    double PartnerUntaxedForeignSavings(const TPartner& Partner) const;
    double PartnerForeignDividends(const TPartner& Partner) const;
    double PartnerOtherUntaxedIncome(const TPartner& Partner) const;
    double PartnerLossFromOtherUntaxedUKIncome(const TPartner& Partner) const;
    double PartnerOtherUntaxedForeignIncome(const TPartner& Partner) const;
    double PartnerIncomeFromOffshoreFunds(const TPartner& Partner) const;
    double PartnerProfitOnFurnishedHolLets(const TPartner& Partner) const;
    double PartnerLossOnFurnishedHolLets(const TPartner& Partner) const;
    double PartnerLossOnForeignLetProperty(const TPartner& Partner) const;
    double PartnerTaxedSavingsAtLowerRate(const TPartner& Partner) const;
    double PartnerTaxedSavingsAtHigherRate(const TPartner& Partner) const;
    double PartnerOtherTaxedIncome(const TPartner& Partner) const;
    double PartnerUKIncomeTax(const TPartner& Partner) const;
    double PartnerUKTaxCredits(const TPartner& Partner) const;
    double PartnerUKNotionalIncomeTax(const TPartner& Partner) const;
    double PartnerForeignTaxPaid(const TPartner& Partner) const;
    // The UK property column may be a loss: an entry on the partner counts
    // when it is not 0, a negative one included.
    double PartnerProfitLossOnPropertyInUK(const TPartner& Partner) const;

private:
    double PartnerShare(const TPartner& Partner, double Entered, double Total) const;
};

}  // namespace engine
