// The partnership return's supplementary page screens: land and property
// SA801, foreign income SA802 (with a selector over the foreign
// properties), chargeable assets SA803 and savings SA804.
#pragma once

#include "screens/pages/f_ListItemReturnForm.h"

class TfSA801 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};

class TfSA802 : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void FormCreate() override;
};

class TfSA803 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
    // Afterwards the screen shows again the first sheet of assets.
    void PrintPages(int First, int Last) override;
};

class TfSA804 : public TfTaxReturnForm {
    Q_OBJECT
public:
    using TfTaxReturnForm::TfTaxReturnForm;
    void FormCreate() override;
};
