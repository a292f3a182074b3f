// Keeping the partnership statement in step with the trades: every partner
// holds one statement item per trade, in trade order, the item at position
// i belonging to the trade at position i and keyed "i". The return pages
// read a partner's share of a trade by position, so these routines never
// move an item to another position except when its trade goes.
#pragma once

#include "model/Partnership.h"

// Mends a partnership whose statement has drifted from its trades (a file
// written otherwise, a partner made with a single item): the trade and
// partner lists get an item when empty and a current index in range; each
// partner's items keep their order, get fresh items up to one per trade and
// keys equal to their positions (whatever a key held before, a number or
// not). An item beyond the last trade is kept while it holds a figure and
// dropped when it holds none; each partner's current item stays the same
// item, or the first when that item was dropped or the index was off.
void NormaliseStatements(TPartnership& P);

// Appends a new empty trade and makes it current; every partner gets a new
// statement item for it, which becomes the partner's current item.
void AppendTrade(TPartnership& P);

// Removes the trade at Index with every partner's statement item for it.
// A trade list left empty gets one new empty trade, and each partner a new
// item for it. The first trade and every partner's first item become
// current.
void DeleteTrade(TPartnership& P, int Index);

// Appends a new partner holding one empty statement item per trade, makes
// it current, and its first item its current item.
TPartner& AppendPartner(TPartnership& P);

// Removes the partner at Index; the list left empty gets a new partner made
// as AppendPartner makes one. The first partner becomes current.
void DeletePartner(TPartnership& P, int Index);

// The partner's current statement item, or nullptr when its index is off.
TStatementItem* CurrentStatementItem(TPartner& Partner);
