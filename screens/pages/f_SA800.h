// The partnership return's page screens: the return SA800, the further
// trades' pages SA800TP and the full statement SA800PS, each with a
// selector over the partnership's trades.
#pragma once

#include "screens/pages/f_ListItemReturnForm.h"

// Printing shows other trades and partner pairs sheet by sheet; afterwards
// the screen shows again the trade chosen and the first pair.
class TfPartnershipTradeForm : public TfListItemReturnForm {
    Q_OBJECT
public:
    using TfListItemReturnForm::TfListItemReturnForm;
    void PrintPages(int First, int Last) override;
};

class TfSA800 : public TfPartnershipTradeForm {
    Q_OBJECT
public:
    using TfPartnershipTradeForm::TfPartnershipTradeForm;
    void FormCreate() override;
};

class TfSA800TP : public TfPartnershipTradeForm {
    Q_OBJECT
public:
    using TfPartnershipTradeForm::TfPartnershipTradeForm;
    void FormCreate() override;
};

class TfSA800PS : public TfPartnershipTradeForm {
    Q_OBJECT
public:
    using TfPartnershipTradeForm::TfPartnershipTradeForm;
    void FormCreate() override;
};
