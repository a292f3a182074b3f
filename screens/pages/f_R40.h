// The page screens of the forms beside the personal return: the repayment
// claim R40, the capital gains notice R40CG and the claim to reduce
// payments on account SA303.
#pragma once

#include "screens/pages/f_TaxReturnForm.h"

class TfR40 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};

class TfR40CG : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};

class TfSA303 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
