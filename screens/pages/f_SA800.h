// The partnership return's page screens: the return SA800, the further
// trades' pages SA800TP and the full statement SA800PS, each with a
// selector over the partnership's trades.
#pragma once

#include "screens/pages/f_ListItemReturnForm.h"

class TfSA800 : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};

class TfSA800TP : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};

class TfSA800PS : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};
