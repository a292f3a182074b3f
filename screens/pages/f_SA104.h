// The partnership page screens: the short pages SA104 and the full pages
// SA104F, each listing in its selector only the partnerships of its kind.
#pragma once

#include "screens/pages/f_ListItemReturnForm.h"

class TfSA104 : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};

class TfSA104F : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};
