// The working list of the foreign tax credit relief: one entry per foreign
// income item (two per named property), highest rate of foreign tax first.
// The engine builds it afresh at each calculation; it is never stored,
// exported or rendered.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct TForeignItem {
    std::string Country;
    double Income = 0;
    double ForeignTax = 0;
    // Foreign tax over the income it was paid on (0 for no income): the sort key.
    double ForeignTaxRatio = 0;
    bool ClaimsRelief = false;
    double Deductions = 0;
    int Kind = 0;   // 1 savings, 2 dividends, 3 non-savings income
    // Where the relief computation recorded the entry: the position it was
    // worked out from and that position without it (the same one for an
    // entry that does not claim or has no foreign tax, whose position stays
    // as it was), counted from 0 for the whole return's. The engine that
    // computed the relief holds each position's tax.
    int PositionWith = 0;
    int PositionWithout = 0;
};

// Owns its entries and, unlike the document's lists, starts empty. The
// entries live side by side in one block, in the order they were given out,
// and are kept when the list is emptied: filling the list again writes over
// them in place, front to back, where separate objects would each be a cold
// read.
class TForeignItemList {
public:
    TForeignItemList() = default;
    TForeignItemList(const TForeignItemList&) = delete;
    TForeignItemList& operator=(const TForeignItemList&) = delete;

    // The next entry to fill, not in the list until AddNewSorted. A kept
    // entry holds what it was last given: the caller sets every field. The
    // reference is good until the next NewEntry.
    TForeignItem& NewEntry() { return FUsed < FPool.size() ? FPool[FUsed++] : NewPoolEntry(); }
    // Puts the entries given out by NewEntry since the last call into the
    // list, in the order AddSorted gives them added one by one: one stable
    // sort of the list, where each insertion moved the entries after it.
    void AddNewSorted();
    // Takes the entry's values and inserts it before the first entry of a
    // lower ForeignTaxRatio, or at the end: descending order, and entries of
    // equal ratio stay in the order they were added.
    void AddSorted(std::unique_ptr<TForeignItem> Item);
    // Takes the values of every entry of Items (left empty) into the list in
    // the order AddSorted gives them added one by one.
    void AddAllSorted(std::vector<std::unique_ptr<TForeignItem>>& Items);
    // Empties the list and fills it with copies of Source's entries, every
    // field, in Source's order: a list in order already is not sorted again.
    void CopyOf(const TForeignItemList& Source);

    int Count() const { return static_cast<int>(FItems.size()); }
    // EListError "List index out of bounds (%d)" outside 0..Count()-1.
    TForeignItem* Items(int i) const;
    TForeignItem* operator[](int i) const { return Items(i); }
    // Empties the list, keeping its entries to be filled again: what was
    // read from it is stale from the next NewEntry on.
    void Clear();

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    // NewEntry when every kept entry is given out: one more in the block.
    TForeignItem& NewPoolEntry();

    // Entries given out: the first FUsed of FPool. The list's order is
    // FItems, which points into FPool and is moved with it when it grows.
    std::vector<TForeignItem> FPool;
    size_t FUsed = 0;
    std::vector<TForeignItem*> FItems;
};
