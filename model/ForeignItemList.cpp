#include "model/ForeignItemList.h"

#include "rtl/SysUtils.h"

void TForeignItemList::AddSorted(std::unique_ptr<TForeignItem> Item) {
    const double k = Item->ForeignTaxRatio;
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i]->ForeignTaxRatio < k) {
            FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(i), std::move(Item));
            return;
        }
    }
    FItems.push_back(std::move(Item));
}

TForeignItem* TForeignItemList::Items(int i) const {
    if (i < 0 || i >= Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", i));
    return FItems[static_cast<size_t>(i)].get();
}

void TForeignItemList::Clear() {
    while (!FItems.empty()) FItems.pop_back();
}
