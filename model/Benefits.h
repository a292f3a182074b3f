// The taxable state benefits and the pensions of the income section, with
// the list of other pensions and retirement annuities. The income section
// owns both blocks and writes them inline in its own block.
#pragma once

#include "model/ModelBase.h"

class TBenefits : public TBlock {
public:
    std::string BenefitOffice;           // file and XML only
    double Unemployment = 0;             // file and XML only
    double JobSeekers = 0;
    double TaxableIncomeSupport = 0;     // file and XML only
    double WidowedMotherAllowance = 0;
    double InvalidCareAllowance = 0;
    double SSP_SMP = 0;
    double IncGross = 0;                 // taxable Incapacity Benefit
    double TaxDeducted = 0;              // from the Incapacity Benefit
    double BereavementAllowance = 0;     // from version 8

    TBenefits() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;

protected:
    // The bereavement allowance stands beside the widowed mother's allowance.
    const std::vector<std::string>* XmlOrder() const override;
};

// One other pension or retirement annuity.
class TCurrentPension : public TBlock {
public:
    int ID = 0;                     // set only by reading
    std::string NameOfPayer;        // Short
    std::string AddressOfPayer;     // file and XML only
    int Foreign = 0;                // file and XML only
    double GrossAmount = 0;
    double TaxDeducted = 0;
    double NetAmount = 0;           // no screen sets it
    double ExemptAmount = 0;

    TCurrentPension() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// No export of its own: TPensions writes the pensions as a table.
extern template class TItemList<TCurrentPension>;
class TCurrentPensionList : public TItemList<TCurrentPension> {
public:
    TCurrentPensionList() : TItemList("CurrentPensionList", "NumberOfCurrentPensions") {}
};

class TPensions : public TBlock {
public:
    double StatePension = 0;
    double WidowsPension = 0;
    double IDBPension = 0;          // industrial death benefit pension
    double RefundNet = 0;           // refund of surplus AVCs received
    double RefundNotionalTax = 0;
    // Two amounts the file carries: kept and written back unchanged, with
    // no XML element and no export line.
    double CarriedAmount1 = 0;
    double CarriedAmount2 = 0;
    double Exemption = 0;           // file, export and XML only
    TCurrentPensionList CurrentPensionList;

    TPensions() { Clear(); }
    // Sets the header and the amounts; the pension list is left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
};
