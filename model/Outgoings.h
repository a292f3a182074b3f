// The [Outgoings] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TOutgoings : public TBlock {
public:
    TOutgoings() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Outgoings]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
