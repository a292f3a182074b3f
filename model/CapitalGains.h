// The [Capital Gains] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TCapitalGains : public TBlock {
public:
    TCapitalGains() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Capital Gains]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
