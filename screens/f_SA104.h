// The partnership page screens: the short pages SA104 and the full pages
// SA104F, each listing in its selector only the partnerships of its kind.
#pragma once

#include "screens/f_ItemReturnForm.h"

class TfSA104 : public TfItemReturnForm {
    Q_OBJECT
public:
    using TfItemReturnForm::TfItemReturnForm;
    void FormCreate() override;
};

class TfSA104F : public TfItemReturnForm {
    Q_OBJECT
public:
    using TfItemReturnForm::TfItemReturnForm;
    void FormCreate() override;
};
