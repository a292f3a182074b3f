// The [Income] section of the tax document: a container of the ten parts of
// the return that hold income. File order puts other income before
// property; the export and the XML put property first.
#pragma once

#include "model/Benefits.h"
#include "model/Employment.h"
#include "model/Foreign.h"
#include "model/IndPartnership.h"
#include "model/Lloyds.h"
#include "model/ModelBase.h"
#include "model/OtherIncome.h"
#include "model/Property.h"
#include "model/Savings.h"
#include "model/SelfEmployment.h"

class TIncome : public TBlock {
public:
    TEmployment Employment;
    TSelfEmployment SelfEmployment;
    TIndPartnershipList PartnershipIncomeList;
    TSavings Savings;
    TForeign Foreign;
    TBenefits Benefits;
    TPensions Pension;
    TOtherIncome OtherIncome;
    TProperty Property;
    TLLoyds Lloyds;   // read from version 8; a version-7 file has no Lloyd's block

    TIncome() { Clear(); }
    // The header only; the parts keep their values.
    void Clear() override { Header = "[Income]"; }
    void DescribeFields(TFieldVisitor& f) override;
    void ExportText(TTextWriter& F) override;
    void WriteXML(TXMLObject* Parent) override;

    // True when any partnership page has a name.
    bool HasPartnerships() const;
};
