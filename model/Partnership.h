// The [Partnership] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TPartnership : public TBlock {
public:
    TPartnership() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Partnership]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
