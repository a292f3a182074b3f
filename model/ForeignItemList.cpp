#include "model/ForeignItemList.h"

#include <algorithm>

#include "rtl/SysUtils.h"

TForeignItem& TForeignItemList::NewPoolEntry() {
    if (FPool.size() == FPool.capacity() && !FItems.empty()) {
        // Growing moves the entries: the list's order is kept by place.
        std::vector<size_t> at(FItems.size());
        for (size_t i = 0; i < FItems.size(); ++i) at[i] = static_cast<size_t>(FItems[i] - FPool.data());
        FPool.emplace_back();
        for (size_t i = 0; i < FItems.size(); ++i) FItems[i] = FPool.data() + at[i];
    } else {
        FPool.emplace_back();
    }
    return FPool[FUsed++];
}

void TForeignItemList::CopyOf(const TForeignItemList& Source) {
    if (&Source == this) return;
    Clear();
    FPool.reserve(Source.FItems.size());
    for (const TForeignItem* i : Source.FItems) NewEntry() = *i;
    // Given out in Source's order: the list is the entries in place.
    FItems.reserve(FUsed);
    for (size_t i = 0; i < FUsed; ++i) FItems.push_back(&FPool[i]);
}

void TForeignItemList::AddSorted(std::unique_ptr<TForeignItem> Item) {
    TForeignItem& entry = NewEntry();
    entry = std::move(*Item);
    // The list is in descending order: a binary search finds the first entry
    // of a lower ratio, past every entry of an equal one. Moving the pointers
    // up is a block copy, where the scan compared entry by entry.
    const double k = entry.ForeignTaxRatio;
    auto at = std::partition_point(FItems.begin(), FItems.end(),
                                   [k](const TForeignItem* i) { return !(i->ForeignTaxRatio < k); });
    FItems.insert(at, &entry);
}

void TForeignItemList::AddAllSorted(std::vector<std::unique_ptr<TForeignItem>>& Items) {
    for (auto& item : Items) NewEntry() = std::move(*item);
    Items.clear();
    AddNewSorted();
}

void TForeignItemList::AddNewSorted() {
    FItems.reserve(FUsed);
    for (size_t i = FItems.size(); i < FUsed; ++i) FItems.push_back(&FPool[i]);
    // The list is in descending order, so added one by one each entry would
    // go after every entry of a higher or equal ratio: that is the list and
    // the new entries, in their order, by descending ratio, and of equal
    // ratios the earlier first.
    const auto higher = [](const TForeignItem* a, const TForeignItem* b) {
        return a->ForeignTaxRatio > b->ForeignTaxRatio;
    };
    if (std::is_sorted(FItems.begin(), FItems.end(), higher)) return;
    // The lists of a return come in long runs of one ratio: the longest run
    // in order is kept, the rest sorted on its own and merged into it, by
    // ratio and then by place.
    struct TKeyed {
        double Ratio;
        size_t At;
    };
    const auto before = [](const TKeyed& a, const TKeyed& b) {
        return a.Ratio > b.Ratio || (a.Ratio == b.Ratio && a.At < b.At);
    };
    const size_t n = FItems.size();
    std::vector<TKeyed> keys(n);
    size_t runStart = 0, longestStart = 0, longestEnd = 0;
    for (size_t i = 0; i < n; ++i) {
        keys[i] = {FItems[i]->ForeignTaxRatio, i};
        if (i > 0 && keys[i - 1].Ratio < keys[i].Ratio) runStart = i;
        if (i + 1 - runStart > longestEnd - longestStart) {
            longestStart = runStart;
            longestEnd = i + 1;
        }
    }
    std::vector<TKeyed> rest(keys.begin(), keys.begin() + longestStart);
    rest.insert(rest.end(), keys.begin() + longestEnd, keys.end());
    std::sort(rest.begin(), rest.end(), before);
    std::vector<TForeignItem*> sorted;
    sorted.reserve(n);
    auto run = keys.begin() + longestStart;
    const auto runEnd = keys.begin() + longestEnd;
    auto other = rest.begin();
    while (run != runEnd || other != rest.end()) {
        const bool fromRun = other == rest.end() || (run != runEnd && before(*run, *other));
        sorted.push_back(FItems[(fromRun ? run++ : other++)->At]);
    }
    FItems.swap(sorted);
}

TForeignItem* TForeignItemList::Items(int i) const {
    if (i < 0 || i >= Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", i));
    return FItems[static_cast<size_t>(i)];
}

void TForeignItemList::Clear() {
    FItems.clear();
    FUsed = 0;
}
