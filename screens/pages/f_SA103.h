// The self-employment page screen (one set of four pages per business,
// chosen in the selector) and the Lloyd's page screen.
#pragma once

#include "screens/pages/f_ListItemReturnForm.h"

class TfSA103 : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};

class TfSA103L : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
