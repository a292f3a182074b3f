// The self-employment section: every business the taxpayer carries on
// alone, with its accounts and its contractor deductions. Owned by the
// income section.
#pragma once

#include "model/Business.h"
#include "model/ModelBase.h"
#include "model/SubContractors.h"

// One business: its seven account blocks and its contractor deductions.
class TBusiness : public TBlock {
public:
    int ID = 0;   // set by nothing but ReadText
    TBusinessDetails BusinessDetails;   // its Name is the business name
    TBusinessIncome BusinessIncome;
    TBusinessAllowance BusinessAllowance;
    TBusinessLosses BusinessLosses;
    TBusinessNI BusinessNIC;
    TBusinessTaxableProfit BusinessTaxableProfit;
    TBusinessBalance BusinessBalanceSheet;
    TSubContractorList SubContractorList;   // from version 7

    TBusiness() { Clear(); }
    // Header, ID 0 and the seven account blocks cleared; the subcontractor
    // list is left as it is.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // Details, income, allowances, then the subcontractors; no heading of its own.
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TBusiness>;
class TBusinessList : public TItemList<TBusiness> {
public:
    TBusinessList() : TItemList("BusinessList", "NumberOfBusinesses") {}
};

class TSelfEmployment : public TBlock {
public:
    TBusinessList BusinessList;

    TSelfEmployment() { Clear(); }
    // Sets the header only; the businesses are kept.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The heading, then every business that has a name.
    void ExportText(TTextWriter& F) override;

    // True when some business has a name; the engine asks it whether the
    // self-employment pages are needed.
    bool HasBusinesses() const;
};
