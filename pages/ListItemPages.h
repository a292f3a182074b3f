// A form whose pages repeat per item of one of the return's lists (a
// business, a partnership): the page screen's selector lists the form's
// items, the fills show the chosen one, and printing all of the form prints
// its pages once per item.
#pragma once

#include <string>
#include <vector>

#include "pages/ReturnPages.h"

class TListItemPages : public TReturnPages {
public:
    using TReturnPages::TReturnPages;

    // The form's items as indices into the return's list, in list order.
    const std::vector<int>& Items() const { return FItems; }
    // The selector's texts, one per item.
    std::vector<std::string> ItemNames() const;
    // The list index of the item the fills show; -1 when the form has none.
    int ItemIndex() const { return FItemIndex; }
    // Shows the form's K-th item (0-based) and makes it the current item of
    // the return's list, as choosing it in the selector does.
    void SelectItem(int K);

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
    virtual std::string ItemName(int ListIndex) const = 0;
    // Moves the return's list to the item.
    virtual void MoveList(int ListIndex) = 0;

private:
    std::vector<int> FItems;
    int FItemIndex = -1;
};
