// The trusts page screen: the two SA107 pages.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfSA107 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
