// The fill code of a form shown one item of a list at a time and printed
// once per item (a job, a share scheme event, a business, a partnership, a
// trade, an overseas property): the page screen's selector lists the
// form's items, the fills show the chosen one, and printing goes through
// every item.
#pragma once

#include <string>
#include <vector>

#include "engine/driver/DeclaredRecords.h"
#include "pages/ReturnPages.h"

class TItemPages : public TReturnPages {
public:
    using TReturnPages::TReturnPages;

    // The form's items as indices into the return's list, in list order.
    const std::vector<int>& Items() const { return FItems; }
    // The selector's texts, one per item.
    std::vector<std::string> ItemNames() const;
    // The list index of the item the fills show; -1 when the form has none.
    int ShownItem() const { return FShown; }
    // The selector's place of the item shown; -1 when it is none of them.
    int ShownPosition() const;
    // Shows the item at list index Item without moving the return's list.
    void ShowItem(int Item);
    // Shows the form's K-th item (0-based) and makes it the current item of
    // the return's list, as choosing it in the selector does.
    void ChooseItem(int K);
    // The page screen opens: by default on the first item, which becomes
    // the current item of the return's list as well.
    virtual void LoadItemList() { ChooseItem(0); }

    // Pages First to Last of the item shown (empty pages when there is none).
    std::vector<TSheet> Sheets(int First, int Last) override;
    // Every page of every item, in list order, each item a copy.
    std::vector<TSheet> AllSheets() override;
    // Shows the sheet's item for the fill; the return's list is not moved,
    // so printing leaves the item shown and the list's current item as they
    // were.
    void SelectSheet(const TSheet& Sheet) override;

protected:
    // Lists the items; a form's constructor calls it and shows the first.
    void SetItems(std::vector<int> Items);
    // Items 0 to Count - 1 of a list.
    static std::vector<int> AllOf(int Count);
    // The items of a list the return declares (engine::Declared), as the
    // SA100 counts and the body files them: a blank record is not printed.
    template <class List>
    static std::vector<int> DeclaredOf(const List& L) {
        std::vector<int> out;
        for (int i = 0; i < L.Count(); ++i)
            if (engine::Declared(*L[i])) out.push_back(i);
        return out;
    }
    virtual std::string ItemName(int ListIndex) const = 0;
    // Moves the return's list to the item.
    virtual void MoveList(int ListIndex) = 0;
    // Called after the item shown is set (a form that keeps state per item
    // resets it here).
    virtual void ItemShown() {}
    // One sheet of Page per item, in list order; the copies are numbered
    // from FirstCopy, or all 0 when FirstCopy is 0.
    std::vector<TSheet> SheetsPerItem(int Page, int FirstCopy) const;
    // Whether AllSheets numbers each item's copy (from 1) or leaves it 0.
    bool NumberItemCopies = true;

private:
    std::vector<int> FItems;
    int FShown = -1;
};
