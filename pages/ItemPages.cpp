/*
 * Keeps a form's list of item indices and the one item shown, and turns both into the sheets to
 * print. Choosing an item in the selector also moves the return's list, while selecting a sheet
 * changes only the item shown. Both go through ShowItem, so ItemShown runs on every change, even
 * when the same item is set again.
 */
#include "pages/ItemPages.h"

#include <algorithm>

std::vector<std::string> TItemPages::ItemNames() const {
    std::vector<std::string> out;
    out.reserve(FItems.size());
    for (int i : FItems) out.push_back(ItemName(i));
    return out;
}

int TItemPages::ShownPosition() const {
    const auto at = std::find(FItems.begin(), FItems.end(), FShown);
    return at == FItems.end() ? -1 : static_cast<int>(at - FItems.begin());
}

void TItemPages::SetItems(std::vector<int> Items) {
    FItems = std::move(Items);
    ShowItem(FItems.empty() ? -1 : FItems.front());
}

std::vector<int> TItemPages::AllOf(int Count) {
    std::vector<int> out;
    for (int i = 0; i < Count; ++i) out.push_back(i);
    return out;
}

void TItemPages::ShowItem(int Item) {
    FShown = Item;
    ItemShown();
}

void TItemPages::ChooseItem(int K) {
    // A place outside the list is ignored, so LoadItemList's choice of 0 does nothing on a form
    // without items: FShown stays -1 and MoveList is not called.
    if (K < 0 || K >= static_cast<int>(FItems.size())) return;
    ShowItem(FItems[static_cast<size_t>(K)]);
    MoveList(FShown);
}

std::vector<TSheet> TItemPages::Sheets(int First, int Last) {
    // With no item the pages print empty, as they show.
    std::vector<TSheet> out;
    for (int n = First; n <= Last; ++n) out.push_back({n, 0, FShown});
    return out;
}

std::vector<TSheet> TItemPages::AllSheets() {
    std::vector<TSheet> out;
    int copy = 0;
    for (int item : FItems) {
        ++copy;
        for (int n = 1; n <= PageCount; ++n) out.push_back({n, NumberItemCopies ? copy : 0, item});
    }
    return out;
}

std::vector<TSheet> TItemPages::SheetsPerItem(int Page, int FirstCopy) const {
    std::vector<TSheet> out;
    int copy = FirstCopy;
    // With three items, FirstCopy 3 gives copies 3, 4 and 5.
    for (int item : FItems) out.push_back({Page, FirstCopy > 0 ? copy++ : 0, item});
    return out;
}

void TItemPages::SelectSheet(const TSheet& Sheet) {
    if (Sheet.Item >= 0) ShowItem(Sheet.Item);
}
