// The [Income] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TIncome : public TBlock {
public:
    TIncome() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Income]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
