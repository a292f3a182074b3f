// The [Other Information] section of the tax document.
#pragma once

#include "model/ModelBase.h"

class TOtherInformation : public TBlock {
public:
    TOtherInformation() { Clear(); }
    void Clear() override {
        ClearFields();
        Header = "[Other Information]";
    }
    void DescribeFields(TFieldVisitor& f) override {}
    void ExportText(TTextWriter& F) override {}
};
