// The partnership return's supplementary pages: land and property SA801,
// foreign income SA802 (with a selector over the foreign properties and
// three lists paged in sheets), chargeable assets SA803 (paged in sheets
// of seven) and savings SA804.
#pragma once

#include "pages/ItemPages.h"

class TSA801Pages : public TReturnPages {
public:
    TSA801Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;
};

class TSA802Pages : public TItemPages {
public:
    TSA802Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;

    // Items a sheet: savings and dividends on page 1, properties on page 4.
    static constexpr int SavingsRows = 4, DividendRows = 6, PropertyRows = 6;
    // Page 1 in as many sheets as its longer list needs, page 3 once per
    // property, page 4 in sheets of six properties; each at least once.
    std::vector<TSheet> Sheets(int First, int Last) override;
    std::vector<TSheet> AllSheets() override { return Sheets(1, PageCount); }
    void SelectSheet(const TSheet& Sheet) override;
    // The sheet a paged list shows (0 on screen).
    int SheetIndex() const { return FSheet; }

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;

private:
    int SheetsFor(int Page) const;
    int FSheet = 0;
};

class TSA803Pages : public TReturnPages {
public:
    TSA803Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;
    static constexpr int AssetRows = 7;
    std::vector<TSheet> Sheets(int First, int Last) override;
    void SelectSheet(const TSheet& Sheet) override;
    int SheetIndex() const { return FSheet; }

private:
    int FSheet = 0;
};

class TSA804Pages : public TReturnPages {
public:
    TSA804Pages(TTaxDocument& Document, engine::TBrenmor& Engine);
    void FillPage(int Number, TPageValues& V) override;
};
