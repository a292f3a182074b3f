// The share schemes page screen: the four SA102 pages, pages 2 and 3 for
// the taxable event chosen in the selector.
#pragma once

#include "screens/pages/ItemReturnForm.h"

class TfSA102 : public TfItemReturnForm {
    Q_OBJECT
public:
    using TfItemReturnForm::TfItemReturnForm;
    void FormCreate() override;

protected:
    bool PageShowsItem(int Number) const override { return Number == 2 || Number == 3; }
};
