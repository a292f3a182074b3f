// The foreign pages SA106. Pages 1 to 3 and 5 are tables of foreign items,
// one row per item; a list with more items than its rows prints its page
// again as further copies that carry the next items (the screen shows the
// first rows of each list). Page 4 shows one overseas property, chosen in
// the screen's selector, and prints once per property.
#pragma once

#include "model/Foreign.h"
#include "pages/ItemPages.h"

class TSA106Pages : public TItemPages {
public:
    TSA106Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Each fill first empties every box of its page.
    void FillPage(int Number, TPageValues& V) override;

    // Table pages: one sheet per copy, numbered from 1; page 4: one sheet per
    // property, its copy number the property's position plus 2 (so the
    // printed titles of page 4 go on from the copies of the table pages).
    std::vector<TSheet> Sheets(int First, int Last) override;
    std::vector<TSheet> AllSheets() override { return Sheets(1, PageCount); }
    void SelectSheet(const TSheet& Sheet) override;
    void EndSheets() override { FCopy = 0; }
    // The copies printing page Number makes.
    int Copies(int Number) const;

    // The items are the overseas properties, by name; the one shown fills
    // page 4 (and page 5 when it is the only one). Showing a property
    // returns the table pages to their first copy.

    // One table of items: its first box, boxes per row and rows per copy.
    struct TTable {
        int First, PerRow, Rows;
    };
    static const TTable A, B, C, D, E, F, G, H, I, J;
    // The copies a list of Count items needs: at least 1.
    static int CopiesOf(int Count, const TTable& T);

    // Page 5's additional information: the user's lines, the property lines
    // and the built lines for several life insurance gains and for
    // chargeable premiums.
    std::string AdditionalInformation() const;

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;
    void ItemShown() override { FCopy = 0; }

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillPage4(TPageValues& V);
    void FillPage5(TPageValues& V);
    const TForeignProperty* Property() const;
    // Calls Row(item, first box of its row) for the items of list L that the
    // copy being drawn carries.
    template <class List, class RowFn>
    void Rows(const List& L, const TTable& T, RowFn Row) const;

    int FCopy = 0;   // the copy of the table pages being drawn, from 0
};
