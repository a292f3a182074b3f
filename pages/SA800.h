// The partnership return's own pages: the return SA800 (partnership
// details, questions, the first trade's accounts, the short statement and
// the closing page), SA800TP (the accounts of each further trade) and the
// base they share with the full statement SA800PS: a selector over the
// partnership's trades, and each partner's statement line for a trade.
#pragma once

#include <string>

#include "pages/ItemPages.h"

class TTrade;
class TPartner;
class TStatementItem;
class TPartnership;

namespace pagefmt {
// Money, zero shown as "£0.00": "£#,##0.00;£(#,##0.00);;".
std::string MZ(double Amount);
}  // namespace pagefmt

class TPartnershipTradePages : public TItemPages {
public:
    // FirstTrade: the trade the selector starts with (the return lists every
    // trade; the further trades' pages start at the second).
    TPartnershipTradePages(TTaxDocument& Document, engine::TBrenmor& Engine, int FirstTrade);

    TPartnership& Partnership() const;
    // The trade at Index of the trade list; nullptr when there is none.
    const TTrade* TradeAt(int Index) const;
    // The trade the fills show; nullptr when the selector is empty.
    const TTrade* ShownTrade() const { return TradeAt(ShownItem()); }
    int TradeCount() const;
    int PartnerCount() const;
    // The partner at Index of the partner list; nullptr beyond its end.
    const TPartner* PartnerAt(int Index) const;
    // The partner's statement line for the trade at TradeIndex; nullptr when
    // the partner holds no line at that place.
    static const TStatementItem* LineOf(const TPartner& Partner, int TradeIndex);
    // The trade gives full accounts: it has itemised expenses, or its
    // receipts are not below the limit for three-line accounts.
    bool FullPage(const TTrade& Trade) const;

    // The partner pair a statement page shows (0 on screen; set per sheet
    // while printing).
    int Pair() const { return FPair; }

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;

    int FPair = 0;
};

class TSA800Pages : public TPartnershipTradePages {
public:
    TSA800Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    void FillPage(int Number, TPageValues& V) override;
    // Pages 1 to 5 print for the first trade, page 6 once per trade, page 7
    // once per trade and pair of further partners, page 8 once.
    std::vector<TSheet> Sheets(int First, int Last) override;
    std::vector<TSheet> AllSheets() override { return Sheets(1, PageCount); }
    void SelectSheet(const TSheet& Sheet) override;

    // The sheets of page 7 per trade: ceil((partners - 1) / 2).
    int FurtherPairs() const;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillPage5(TPageValues& V);
    void FillPage6(TPageValues& V);
    void FillPage7(TPageValues& V);
    void FillPage8(TPageValues& V);
    // One partner's block of the short statement from box At: the seven
    // details, then the line's amounts (Interest: the interest and tax boxes
    // of the first trade).
    void FillPartnerBlock(const TPartner& P, int TradeIndex, int At, TPageValues& V);
};

class TSA800TPPages : public TPartnershipTradePages {
public:
    TSA800TPPages(TTaxDocument& Document, engine::TBrenmor& Engine);
    // The four pages of the trade shown; printing the whole form (the print
    // selection) prints them once per further trade, each a copy.
    void FillPage(int Number, TPageValues& V) override;
};

// Shared by the return and the further trades' pages.
namespace sa800 {
// The capital allowances (Boxes 0-9) and three-line accounts (10-12) of a
// trade from box At.
void FillAllowances(engine::TBrenmor& E, const TTrade& T, bool Full, int At, TPageValues& V);
// The income and expenses page of a trade.
void FillIncomeAndExpenses(engine::TBrenmor& E, const TTrade& T, bool Full, TPageValues& V);
// The balance sheet and capital account of a trade (17 boxes from At).
void FillBalanceSheet(const TTrade& T, int At, TPageValues& V);
}  // namespace sa800
