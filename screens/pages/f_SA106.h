// The foreign page screen: the five SA106 pages, page 4 for the overseas
// property chosen in the selector.
#pragma once

#include "screens/pages/ItemReturnForm.h"

class TfSA106 : public TfItemReturnForm {
    Q_OBJECT
public:
    using TfItemReturnForm::TfItemReturnForm;
    void FormCreate() override;

protected:
    bool PageShowsItem(int Number) const override { return Number == 4 || Number == 5; }
};
