// The capital gains page screen: the eight SA108 pages.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfSA108 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
