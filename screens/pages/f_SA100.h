// The SA100 page screen: the twelve pages of the main tax return.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfSA100 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
