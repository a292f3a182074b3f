// The partnership statement: every partner, the partner's share of each
// trade (one statement item per trade, in trade-list order) and, in the
// newer layout, the partner's shares of the partnership's other income.
#pragma once

#include "model/ModelBase.h"

// A partner's share of one trade's results.
class TStatementItem : public TBlock {
public:
    // The trade's index in the partnership's trade list as decimal text;
    // "0" for the first trade, and an empty line reads as "0".
    std::string TradeDescription;
    double ShareOfProfit = 0;
    double AdjustmentOnTransFromCashAcc = 0;   // from version 6
    int ProfitForeignTax = 0;
    double ShareOfLoss = 0;
    int LossForeignTax = 0;
    double UKTaxedInterest = 0;
    double SC60Deductions = 0;
    double OtherTaxDeducted = 0;
    double IncomeTaxDeducted = 0;
    double TradeCharges = 0;

    TStatementItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

protected:
    void AfterRead(TReadContext& ctx) override;
};

extern template class TItemList<TStatementItem>;
class TStatementItemList : public TItemList<TStatementItem> {
public:
    TStatementItemList() : TItemList("PartnershipStatementItemList", "NumberOfPartnershipStatementItems") {}
};

class TPartner : public TBlock {
public:
    int PartnerID = 0;   // set by nothing but ReadText
    std::string PartnerName;   // a partner without a name is not exported
    TStringList Address;
    std::string Postcode;
    std::string TaxReference;
    std::string NINumber;
    std::string DateAppointed;
    std::string DateLeft;
    TStatementItemList PartnershipStatementItemList;
    // The extension: read only from version 7, in a partnership document of
    // the newer partner layout; always written.
    double ShareOfDisposalOfChargeableAssets = 0;
    double TaxedSavingsAtLowerRate = 0;
    double TaxedSavingsAtHigherRate = 0;
    double OtherTaxedIncome = 0;
    double UKIncomeTax = 0;
    double UKTaxCredits = 0;
    double UKNotionalIncomeTax = 0;
    double ForeignTaxPaid = 0;
    double PartnersPCShareOfIncome = 0;
    double UntaxedUKSavings = 0;
    double UntaxedForeignSavings = 0;
    double ForeignDividends = 0;
    double OtherUntaxedIncome = 0;
    double LossFromOtherUntaxedUKIncome = 0;
    double OtherUntaxedForeignIncome = 0;
    double IncomeFromOffshoreFunds = 0;
    std::string ReturnPeriodBegins;
    std::string ReturnPeriodEnds;
    double ProfitLossOnPropertyInUK = 0;
    double ProfitOnFurnishedHolLetsInUK = 0;
    double LossOnFurnishedHolLetsInUK = 0;
    double LossOnForeignLetProperty = 0;

    TPartner() { Clear(); }
    // Header set, every other field zero or empty; the statement items are
    // left as they are.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Written whatever the name; the partnership export picks the partners
    // that have one. Ends without an empty line.
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TPartner>;
class TPartnerList : public TItemList<TPartner> {
public:
    TPartnerList() : TItemList("PartnershipPartnerList", "NumberOfPartnershipPartners") {}
};
