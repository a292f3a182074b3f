// The [Personal Details] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TPersonalDetails : public TBlock {
public:
    TPersonalDetails() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Personal Details]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
    std::string ElementName() const override { return StripChars(Header, "+[] "); }

protected:
    // A "+" anywhere in the header marks a partnership document.
    void AfterRead(TReadContext& ctx) override { ctx.PartnershipDocument = Header.find('+') != std::string::npos; }
};
