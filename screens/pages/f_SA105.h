// The land and property page screen: the two SA105 pages.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfSA105 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
