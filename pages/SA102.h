// The share schemes pages SA102: page 1 sums up every kind of taxable
// event with the first company of each line; pages 2 and 3 show the
// details of one event (page 2 the options, page 3 the shares acquired and
// the all-employee plans); the additional information runs from page 3 on
// to page 4. Printing makes a page 2 for each option event and a page 3
// for each shares-acquired or all-employee event.
#pragma once

#include <array>

#include "model/ShareSchemes.h"
#include "pages/ItemPages.h"

class TSA102Pages : public TItemPages {
public:
    // Builds the list of events (those with a company) once; the first is
    // shown. The return's lists are left as they are.
    TSA102Pages(TTaxDocument& Document, engine::TBrenmor& Engine);

    // Page 1 sets every one of its boxes; pages 2 to 4 first empty theirs.
    void FillPage(int Number, TPageValues& V) override;

    // Page 1 once, page 2 for each event of kinds 1, 2, 3 and 5 (once for
    // the event shown when there is none), page 3 for each event of kinds 4
    // and 6 (likewise), page 4 once; every sheet is copy 1.
    std::vector<TSheet> Sheets(int First, int Last) override;
    std::vector<TSheet> AllSheets() override { return Sheets(1, PageCount); }

    // The items are the events; the screen opens on the first without
    // moving the return's lists, and choosing an event makes it current in
    // its own list of the return.
    void LoadItemList() override;

    const TTmpTaxableEventList& Events() const { return FEvents; }

    // One line of page 1: the first company that meets its condition, the
    // tick for unlisted shares and the engine's total.
    struct TLine {
        std::string Company;
        bool Unlisted = false;
        double Total = 0;
    };
    static constexpr int LineCount = 13;
    struct TSummary {
        std::array<TLine, LineCount> Lines;
        // The user's additional information, a line " - " and what the
        // lines had no room for: the companies of further events appended
        // to the last line, and a line for each further unapproved option
        // with tax credit relief.
        TStringList AdditionalInformation;
    };
    // Worked out afresh from the return at every call, so drawing page 1
    // again never repeats an entry.
    TSummary Summary() const;

protected:
    std::string ItemName(int ListIndex) const override;
    void MoveList(int ListIndex) override;
    void ItemShown() override { FEvents.CurrentIndex = ShownItem(); }

private:
    void FillPage1(TPageValues& V);
    void FillPage2(TPageValues& V);
    void FillPage3(TPageValues& V);
    void FillPage4(TPageValues& V);
    // Whether the copy of page 3 for the event shown carries the income tax
    // paid and the additional information.
    bool AdditionalInformationOnThisCopy() const;

    TTmpTaxableEventList FEvents;
    // For each scratch event, its kind and its index in its own list.
    std::vector<std::pair<int, int>> FSources;
};
