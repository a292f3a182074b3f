#include "model/ForeignItemList.h"

#include <algorithm>

#include "rtl/SysUtils.h"

void TForeignItemList::AddSorted(std::unique_ptr<TForeignItem> Item) {
    // The list is in descending order: a binary search finds the first entry
    // of a lower ratio, past every entry of an equal one. Moving the pointers
    // up is a block copy, where the scan compared entry by entry.
    const double k = Item->ForeignTaxRatio;
    auto at = std::partition_point(FItems.begin(), FItems.end(),
                                   [k](const std::unique_ptr<TForeignItem>& i) { return !(i->ForeignTaxRatio < k); });
    FItems.insert(at, std::move(Item));
}

TForeignItem* TForeignItemList::Items(int i) const {
    if (i < 0 || i >= Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", i));
    return FItems[static_cast<size_t>(i)].get();
}

void TForeignItemList::Clear() {
    while (!FItems.empty()) FItems.pop_back();
}

void TForeignItemList::MoveItemsTo(std::vector<std::unique_ptr<TForeignItem>>& Spare) {
    while (!FItems.empty()) {
        Spare.push_back(std::move(FItems.back()));
        FItems.pop_back();
    }
}
