// The employment page screens: SA101, the two pages of the job chosen in
// the employer selector, and SA101M, the ministers' two pages.
#pragma once

#include "screens/pages/ItemReturnForm.h"

class TfSA101 : public TfItemReturnForm {
    Q_OBJECT
public:
    using TfItemReturnForm::TfItemReturnForm;
    void FormCreate() override;
};

class TfSA101M : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
