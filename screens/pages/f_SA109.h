// The non-residence page screen: the two SA109 pages.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfSA109 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
