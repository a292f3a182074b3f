// The full partnership statement SA800PS: page 1 the partnership's results
// for a trade (and, on the first trade's sheet, its other income and tax),
// page 2 two partners' shares a sheet. Both pages stay empty unless the
// partnership has income other than trading profits.
#pragma once

#include "pages/SA800.h"

class TSA800PSPages : public TPartnershipTradePages {
public:
    TSA800PSPages(TTaxDocument& Document, engine::TBrenmor& Engine);

    void FillPage(int Number, TPageValues& V) override;
    // Page 1 once per trade; page 2 once per trade and pair of partners.
    std::vector<TSheet> Sheets(int First, int Last) override;
    std::vector<TSheet> AllSheets() override { return Sheets(1, PageCount); }
    void SelectSheet(const TSheet& Sheet) override;

    // The sheets of page 2 per trade: ceil(partners / 2).
    int Pairs() const;

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPartner(const TPartner& P, int TradeIndex, bool Second, TPageValues& V);
};
