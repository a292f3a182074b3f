// The [Allowances] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TAllowances : public TBlock {
public:
    TAllowances() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Allowances]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
