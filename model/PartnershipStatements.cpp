/*
 * Keeps the trade list and each partner's statement items matched by position while trades and
 * partners come and go. The trade routines normalise first, so that one index means the same trade
 * in the trade list and in each partner's items, then edit both at that index and renumber the
 * keys. The partner routines work on whole partners, and removing one ends with a normalising
 * pass. They share no state beyond the partnership's lists and the current indexes of those lists.
 */
#include "model/PartnershipStatements.h"

#include <memory>
#include <string>

namespace {

// A loss or negative adjustment counts as much as a profit, since the test is for non-zero. The
// key is left out of the test, so a numbered but otherwise zero item may be dropped.
bool HoldsFigure(const TStatementItem& S) {
    return S.ShareOfProfit != 0 || S.AdjustmentOnTransFromCashAcc != 0 || S.ShareOfLoss != 0 ||
           S.UKTaxedInterest != 0 || S.SC60Deductions != 0 || S.OtherTaxDeducted != 0 ||
           S.IncomeTaxDeducted != 0 || S.TradeCharges != 0 || S.ProfitForeignTax != 0 || S.LossForeignTax != 0;
}

void Renumber(TStatementItemList& Items) {
    for (int i = 0; i < Items.Count(); ++i) Items[i]->TradeDescription = std::to_string(i);
}

// Index of Item in Items, or -1.
int IndexOf(const TStatementItemList& Items, const TStatementItem* Item) {
    if (!Item) return -1;
    for (int i = 0; i < Items.Count(); ++i)
        if (Items[i] == Item) return i;
    return -1;
}

template <class List>
void EnsureCurrent(List& L) {
    // Filled before the index is checked, so that index 0 exists when the next line falls back to
    // it.
    if (L.Count() == 0) L.AddNew();
    if (L.CurrentIndex < 0 || L.CurrentIndex >= L.Count()) L.CurrentIndex = 0;
}

void NormalisePartner(TStatementItemList& Items, int Trades) {
    // Remembered by address because deletions shift indexes. It is only compared later, not read
    // through, as the item may be gone by then. A fresh item cannot take over its address: when
    // the loop deletes, at least Trades items remain and none are added.
    const TStatementItem* current = Items.Current();
    // Items past the last trade: kept while they hold a figure.
    for (int i = Items.Count() - 1; i >= Trades; --i)
        if (!HoldsFigure(*Items[i])) Items.Delete(i);
    while (Items.Count() < Trades) Items.AddNew();
    // Closes gaps in the keys. With 2 trades and 4 items, where item 2 is zero and item 3 holds a
    // figure, item 3 moves to position 2 and is now keyed "2".
    Renumber(Items);
    const int at = IndexOf(Items, current);
    Items.CurrentIndex = at >= 0 ? at : 0;
}

}  // namespace

void NormaliseStatements(TPartnership& P) {
    EnsureCurrent(P.TradeList);
    EnsureCurrent(P.PartnershipPartnerList);
    const int trades = P.TradeList.Count();
    for (auto& partner : P.PartnershipPartnerList) NormalisePartner(partner->PartnershipStatementItemList, trades);
}

void AppendTrade(TPartnership& P) {
    NormaliseStatements(P);
    // Taken before the new trade is added, so the old count is the new trade's index.
    const int n = P.TradeList.Count();
    P.TradeList.AddNew();
    P.TradeList.CurrentIndex = n;
    for (auto& partner : P.PartnershipPartnerList) {
        TStatementItemList& items = partner->PartnershipStatementItemList;
        // Before any item kept past the last trade, so that position n is the new trade's.
        items.Insert(n, std::make_unique<TStatementItem>());
        // Items from n onwards have moved up. With 2 trades and one kept extra item, the new item
        // is keyed "2" and the extra one goes from "2" to "3".
        Renumber(items);
        items.CurrentIndex = n;
    }
}

void DeleteTrade(TPartnership& P, int Index) {
    NormaliseStatements(P);
    TTradeList& trades = P.TradeList;
    // An index out of range deletes nothing, but the lists have already been normalised.
    if (Index < 0 || Index >= trades.Count()) return;
    trades.Delete(Index);
    const bool emptied = trades.Count() == 0;
    if (emptied) trades.AddNew();
    trades.CurrentIndex = 0;
    for (auto& partner : P.PartnershipPartnerList) {
        TStatementItemList& items = partner->PartnershipStatementItemList;
        // Normalised: every partner holds an item for each trade.
        items.Delete(Index);
        // Inserted at the front, not appended, because a kept extra item may have slid into
        // position 0 and would otherwise pass for the new trade's item.
        if (emptied) items.Insert(0, std::make_unique<TStatementItem>());
        Renumber(items);
        items.CurrentIndex = 0;
    }
}

TPartner& AppendPartner(TPartnership& P) {
    TPartnerList& partners = P.PartnershipPartnerList;
    TPartner& partner = *partners.AddNew();
    TStatementItemList& items = partner.PartnershipStatementItemList;
    // An empty trade list counts as one trade, matching the single trade that normalising would
    // add.
    const int trades = P.TradeList.Count() > 0 ? P.TradeList.Count() : 1;
    while (items.Count() < trades) items.AddNew();
    Renumber(items);
    items.CurrentIndex = 0;
    partners.CurrentIndex = partners.Count() - 1;
    return partner;
}

void DeletePartner(TPartnership& P, int Index) {
    TPartnerList& partners = P.PartnershipPartnerList;
    if (Index >= 0 && Index < partners.Count()) partners.Delete(Index);
    if (partners.Count() == 0) AppendPartner(P);
    partners.CurrentIndex = 0;
    // Runs last, so it also covers a partner just made above and gives an empty trade list its
    // first trade.
    NormaliseStatements(P);
}

TStatementItem* CurrentStatementItem(TPartner& Partner) { return Partner.PartnershipStatementItemList.Current(); }
