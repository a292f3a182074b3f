// Deductions made by contractors under the construction industry scheme,
// one item per contractor; owned by a self-employed business and by a
// partnership trade.
#pragma once

#include "model/ModelBase.h"

class TSubContractor : public TBlock {
public:
    int ID = 0;
    std::string Contractor;
    double Deduction = 0;

    TSubContractor() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};

extern template class TItemList<TSubContractor>;
class TSubContractorList : public TItemList<TSubContractor> {
public:
    TSubContractorList() : TItemList("SubContractorList", "NumberOfSubcontractors") {}
    // Every item in list order, with no heading and no test of the name.
    void ExportText(TTextWriter& F) override;
};
