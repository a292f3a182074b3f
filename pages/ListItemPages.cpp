/*
 * Holds the indices of a form's items and the one the fills show, and builds the sheets for a page
 * range or for every item. SelectItem moves the return's list too; SelectSheet does not, so it
 * must come before the fill of its sheet.
 */
#include "pages/ListItemPages.h"

std::vector<std::string> TListItemPages::ItemNames() const {
    std::vector<std::string> out;
    out.reserve(FItems.size());
    for (int i : FItems) out.push_back(ItemName(i));
    return out;
}

void TListItemPages::SetItems(std::vector<int> Items) {
    FItems = std::move(Items);
    FItemIndex = FItems.empty() ? -1 : FItems.front();
}

void TListItemPages::SelectItem(int K) {
    if (K < 0 || K >= static_cast<int>(FItems.size())) return;
    FItemIndex = FItems[static_cast<size_t>(K)];
    MoveList(FItemIndex);
}

std::vector<TSheet> TListItemPages::Sheets(int First, int Last) {
    // With no item the pages print empty, as they show.
    std::vector<TSheet> out;
    for (int n = First; n <= Last; ++n) out.push_back({n, 0, FItemIndex});
    return out;
}

std::vector<TSheet> TListItemPages::AllSheets() {
    std::vector<TSheet> out;
    int copy = 0;
    for (int item : FItems) {
        // Items {4, 7} on a two-page form give copy 1 twice for item 4, then copy 2 twice for item
        // 7.
        ++copy;
        for (int n = 1; n <= PageCount; ++n) out.push_back({n, copy, item});
    }
    return out;
}

void TListItemPages::SelectSheet(const TSheet& Sheet) {
    if (Sheet.Item >= 0) FItemIndex = Sheet.Item;
}
