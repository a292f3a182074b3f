// Gains on UK life insurance policies and on insurance ISAs that have become
// void, with the deficiency relief claimed: the last part of the savings
// section.
#pragma once

#include "model/ModelBase.h"

// A gain on a policy with notional tax.
class TLifeInsuranceGain : public TBlock {
public:
    int ID = 0;
    std::string Policy;
    double Gain = 0;
    double NotionalTax = 0;
    int Duration = 0;   // complete years held

    TLifeInsuranceGain() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// A gain on a policy without notional tax.
class TLifeInsuranceGainNoTax : public TBlock {
public:
    int ID = 0;
    std::string Policy;
    double Gain = 0;
    int Duration = 0;

    TLifeInsuranceGainNoTax() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

// A gain on an insurance ISA that has become void. Its amounts come before
// the policy name in the file.
class TLifeInsuranceISA : public TBlock {
public:
    int ID = 0;
    double ISAGainAmount = 0;
    double ISAGainTaxDeducted = 0;
    std::string ISAPolicy;
    int ISAGainNumYears = 0;

    TLifeInsuranceISA() { Clear(); }
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
};

extern template class TItemList<TLifeInsuranceGain>;
class TLifeInsuranceGains : public TItemList<TLifeInsuranceGain> {
public:
    TLifeInsuranceGains() : TItemList("LifeInsuranceGains", "NumberOfLifeInsuranceGains") {}
};

extern template class TItemList<TLifeInsuranceGainNoTax>;
class TLifeInsuranceGainsNoTax : public TItemList<TLifeInsuranceGainNoTax> {
public:
    TLifeInsuranceGainsNoTax() : TItemList("LifeInsuranceGainsNoTax", "NumberOfLifeInsuranceGainsNoTax") {}
};

extern template class TItemList<TLifeInsuranceISA>;
class TLifeInsuranceISAs : public TItemList<TLifeInsuranceISA> {
public:
    TLifeInsuranceISAs() : TItemList("LifeInsuranceISAs", "NumberOfLifeInsuranceISAs") {}
};

class TLifeInsurance : public TBlock {
public:
    TLifeInsuranceGains LifeInsuranceGains;
    TLifeInsuranceGainsNoTax LifeInsuranceGainsNoTax;
    double DeficiencyRelief = 0;
    // One void-ISA gain kept at section level (from version 6); the screen
    // edits the list below instead, but these are kept and rendered.
    double ISAGainAmount = 0;
    double ISAGainTaxDeducted = 0;
    int ISAGainNumYears = 0;   // rendered in the XML as an amount ("3.00")
    TLifeInsuranceISAs LifeInsuranceISAs;   // from version 7

    TLifeInsurance() { Clear(); }
    // The header and the section-level values; the lists are left alone.
    void Clear() override;
    void DescribeFields(TFieldVisitor& f) override;
    // The deficiency relief and the rows of the three lists.
    void ExportText(TTextWriter& F) override;
};
