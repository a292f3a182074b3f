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

void TForeignItemList::AddAllSorted(std::vector<std::unique_ptr<TForeignItem>>& Items) {
    // The list is in descending order, so added one by one each entry would
    // go after every entry of a higher or equal ratio: that is the list and
    // the new entries, in their order, sorted stably by descending ratio.
    // The lists of the return come in long runs of one ratio, so the runs
    // already in order are merged, two by two, on copies of the keys.
    FItems.reserve(FItems.size() + Items.size());
    for (auto& item : Items) FItems.push_back(std::move(item));
    Items.clear();
    struct TKeyed {
        double Ratio;
        TForeignItem* Item;
    };
    const size_t n = FItems.size();
    std::vector<TKeyed> from(n), to(n);
    std::vector<size_t> runs{0};   // where each run starts, then n
    for (size_t i = 0; i < n; ++i) {
        from[i] = {FItems[i]->ForeignTaxRatio, FItems[i].get()};
        if (i > 0 && from[i - 1].Ratio < from[i].Ratio) runs.push_back(i);
    }
    runs.push_back(n);
    if (runs.size() <= 2) return;   // one run: in order already
    const auto higher = [](const TKeyed& a, const TKeyed& b) { return a.Ratio > b.Ratio; };
    while (runs.size() > 2) {
        // Of two equal keys std::merge takes the first run's first.
        std::vector<size_t> merged{0};
        size_t k = 0;
        for (; k + 2 < runs.size(); k += 2) {
            std::merge(from.begin() + runs[k], from.begin() + runs[k + 1], from.begin() + runs[k + 1],
                       from.begin() + runs[k + 2], to.begin() + runs[k], higher);
            merged.push_back(runs[k + 2]);
        }
        if (k + 1 < runs.size()) {   // an odd run out
            std::copy(from.begin() + runs[k], from.begin() + runs[k + 1], to.begin() + runs[k]);
            merged.push_back(runs[k + 1]);
        }
        from.swap(to);
        runs.swap(merged);
    }
    for (auto& item : FItems) item.release();
    for (size_t i = 0; i < n; ++i) FItems[i].reset(from[i].Item);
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
