// Other income, trusts and estates: the trusts and estates with their rate
// bands, the totals per band, the other income items and their losses, and
// the older list of maintenance received under court orders.
#pragma once

#include "model/ModelBase.h"

class TTrust : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double IncomeReceived = 0;
    double TaxPaid = 0;
    double TaxableAmount = 0;
    // 0 savings (lower) rate, 1 basic rate, 2 rate applicable to trusts, 3 dividend rate
    int BasicRate = 0;

    TTrust() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

class TEstate : public TBlock {
public:
    int ID = 0;
    std::string Name;
    std::string Nature;
    double IncomeReceived = 0;
    double TaxPaid = 0;
    double TaxableAmount = 0;
    int BasicRate = 0;   // 0 savings (lower) rate, 1 basic rate, 2 dividend rate
    int Repayable = 0;   // 1: the tax is repayable

    TEstate() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// Its three amounts share one line, separated by Separator.
class TOtherIncomeItem : public TBlock {
public:
    int ID = 0;
    std::string Name;
    double TaxDeducted = 0;
    double NetAmount = 0;
    double GrossAmount = 0;
    std::string Separator = " ";   // set on creation, written between the amounts

    TOtherIncomeItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;

private:
    class TAmountsLine : public TCustomField {
    public:
        explicit TAmountsLine(TOtherIncomeItem& item) : I(item) {}
        void Read(TTextReader& F, TReadContext& ctx) override;
        void Write(TTextWriter& F) const override;
        void WriteXML(TXMLObject* Parent) const override;
        void Clear() override;
        void Fill(int& seed) override;
        std::string Dump() const override;
        void DescribeAmounts(TFieldVisitor& f) override;

    private:
        TOtherIncomeItem& I;
    };
    TAmountsLine FAmounts{*this};
};

// Kept from the files read and written back; no screen or engine step uses it.
class TMaintenanceIncomeItem : public TBlock {
public:
    int ID = 0;
    std::string OriginalOrder;   // starts as the blank date
    std::string SecondDate;
    double Amount = 0;
    double Amount8889 = 0;
    double Amount9798 = 0;
    int ClaimExemption = 0;      // 1: exemption claimed
    // The blank date takes the separator in force: a list builds its fresh
    // item at once.
    static constexpr bool StartFollowsSettings = true;

    TMaintenanceIncomeItem() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TTrust>;
class TTrustList : public TItemList<TTrust> {
public:
    TTrustList() : TItemList("TrustList", "NumberOfTrusts") {}
};

extern template class TItemList<TEstate>;
class TEstateList : public TItemList<TEstate> {
public:
    TEstateList() : TItemList("EstateList", "NumberOfEstates") {}
};

extern template class TItemList<TOtherIncomeItem>;
class TOtherIncomeItemList : public TItemList<TOtherIncomeItem> {
public:
    TOtherIncomeItemList() : TItemList("OtherIncomeItemList", "NumberOfOtherIncomeItems") {}
};

// Not rendered in the XML.
extern template class TItemList<TMaintenanceIncomeItem>;
class TMaintenanceIncomeItemList : public TItemList<TMaintenanceIncomeItem> {};

class TOtherIncome : public TBlock {
public:
    TTrustList TrustList;
    TEstateList EstateList;
    double EstForeignTax = 0;
    double TrstForeignTax = 0;
    TStringList EstAddInfo;
    double BRTrusts = 0;
    double ATTrusts = 0;
    double LRTrusts = 0;
    double DRTrusts = 0;
    double BREstates = 0;
    double LREstates = 0;
    double DREstates = 0;
    double NRBREstates = 0;
    double NRLREstates = 0;
    double NRDREstates = 0;
    TOtherIncomeItemList OtherIncomeItemList;
    double LossBroughtForward = 0;
    double LossUsedInTaxYear = 0;
    double LossSustainedInTaxYear = 0;
    TMaintenanceIncomeItemList MaintenanceIncomeItemList;

    TOtherIncome() { Clear(); }
    // The header, the memo and the fifteen amounts; the lists are left as they are.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
