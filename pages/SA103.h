// The self-employment pages SA103, four per business: the business details
// and capital allowances (page 1), the accounts (2), the taxable profit,
// losses and Class 4 (3), the balance sheet and additional information (4);
// and the Lloyd's underwriting pages SA103L.
#pragma once

#include "pages/ItemPages.h"

class TBusiness;

class TSA103Pages : public TItemPages {
public:
    TSA103Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page; with no business the
    // page stays empty.
    void FillPage(int Number, TPageValues& V) override;

    // The business shown; nullptr when the return has none.
    const TBusiness* Business() const;
    // The accounts are given in full: full details are not waived, and the
    // business has expenses or receipts at or over the turnover limit.
    bool FullAccounts(const TBusiness& B);
    // Only the simple figures are given: full details are not waived and
    // there are no expenses.
    bool BelowLimit(const TBusiness& B);

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;

private:
    void FillPage1(const TBusiness& B, TPageValues& V);
    void FillPage2(const TBusiness& B, TPageValues& V);
    void FillPage3(const TBusiness& B, TPageValues& V);
    void FillPage4(const TBusiness& B, TPageValues& V);
};

class TSA103LPages : public TReturnPages {
public:
    TSA103LPages(TTaxDocument& Document, engine::TBrenmor& Engine);
    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;
};
