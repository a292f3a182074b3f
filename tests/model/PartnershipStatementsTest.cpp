// The partners' statement items kept one per trade, in trade order and
// keyed by position: mending a drifted statement, adding and deleting
// trades, and the partner that replaces the last one deleted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/PartnershipStatements.h"

namespace {

// A partnership of Trades trades and one partner per entry of Profits, each
// partner holding one statement item per profit (keyed by position).
void Build(TPartnership& P, int Trades, const std::vector<std::vector<double>>& Profits) {
    // Reset leaves one trade in the list, which is why the loop that adds trades starts at 1.
    // Together with the Clear calls below it lets a test call Build again on the same partnership.
    P.TradeList.Reset();
    for (int t = 1; t < Trades; ++t) P.TradeList.AddNew();
    for (int t = 0; t < Trades; ++t) P.TradeList[t]->TradeDescription = "Trade " + std::to_string(t);
    P.PartnershipPartnerList.Clear();
    for (const std::vector<double>& profits : Profits) {
        TPartner& partner = *P.PartnershipPartnerList.AddNew();
        TStatementItemList& items = partner.PartnershipStatementItemList;
        // A new partner may come with an item of its own. Clearing it makes the item count equal
        // the number of profits given, so a test can make a partner too short or too long for the
        // trades.
        items.Clear();
        for (size_t i = 0; i < profits.size(); ++i) {
            TStatementItem& s = *items.AddNew();
            s.TradeDescription = std::to_string(i);
            s.ShareOfProfit = profits[i];
        }
        items.CurrentIndex = 0;
    }
    P.PartnershipPartnerList.CurrentIndex = 0;
}

// Returns the keys in list order, so comparing with 0, 1, 2 checks the count, the order and the
// numbering at once.
std::vector<std::string> Keys(const TPartner& Partner) {
    std::vector<std::string> v;
    for (const auto& s : Partner.PartnershipStatementItemList) v.push_back(s->TradeDescription);
    return v;
}

std::vector<double> Profits(const TPartner& Partner) {
    std::vector<double> v;
    for (const auto& s : Partner.PartnershipStatementItemList) v.push_back(s->ShareOfProfit);
    return v;
}

// The list must hold partner I. The reference points into the list, so it is no longer usable once
// that partner is deleted.
TPartner& PartnerAt(TPartnership& P, int I) { return *P.PartnershipPartnerList[I]; }

using Keys_ = std::vector<std::string>;
using Profits_ = std::vector<double>;

TEST(NormaliseStatements, MendsADriftedStatementWithoutLosingAFigure) {
    struct Case {
        const char* Name;
        int Trades;
        std::vector<std::string> KeysIn;   // one item per key, its profit its position + 1
        int CurrentIn;
        Keys_ KeysOut;
        Profits_ ProfitsOut;
        int CurrentOut;
    };
    const Case cases[] = {
        {"a partner short of items is padded at the end", 3, {"0"}, 0, {"0", "1", "2"}, {1, 0, 0}, 0},
        {"keys that are not positions become positions", 2, {"Joinery", "7"}, 1, {"0", "1"}, {1, 2}, 1},
        {"a key out of order keeps the item's place", 2, {"1", "0"}, 0, {"0", "1"}, {1, 2}, 0},
        {"an item past the last trade with a figure is kept", 1, {"0", "1"}, 1, {"0", "1"}, {1, 2}, 1},
        {"a current index off the list becomes the first", 2, {"0", "1"}, 5, {"0", "1"}, {1, 2}, 0},
        {"no items at all", 2, {}, -1, {"0", "1"}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPartnership p;
        // The inner braces give one partner without items, and not an empty partner list. The
        // case's own items are then added by hand, because Build would number the keys properly.
        Build(p, c.Trades, {{}});
        TStatementItemList& items = PartnerAt(p, 0).PartnershipStatementItemList;
        for (size_t i = 0; i < c.KeysIn.size(); ++i) {
            TStatementItem& s = *items.AddNew();
            s.TradeDescription = c.KeysIn[i];
            // The profit marks where an item came from, and 0 marks padding. For keys 1, 0 the
            // profits stay 1, 2 while the keys become 0, 1: position decides, and the old key is
            // overwritten rather than used for sorting.
            s.ShareOfProfit = static_cast<double>(i + 1);
        }
        // Goes in as given, even 5 or -1, which no list here can satisfy. An index that is in
        // range must survive, and one that is not becomes 0.
        items.CurrentIndex = c.CurrentIn;
        NormaliseStatements(p);
        EXPECT_EQ(Keys(PartnerAt(p, 0)), c.KeysOut);
        EXPECT_EQ(Profits(PartnerAt(p, 0)), c.ProfitsOut);
        EXPECT_EQ(items.CurrentIndex, c.CurrentOut);
    }
}

TEST(NormaliseStatements, DropsOnlyEmptyItemsPastTheLastTradeAndFollowsTheCurrentItem) {
    TPartnership p;
    // One trade and three items: item 0 belongs to the trade, item 1 is empty and goes, item 2 is
    // kept for its flag. It moves up to place 1, takes key 1, and the current index follows it
    // from 2 to 1.
    Build(p, 1, {{5, 0, 0}});
    TStatementItemList& items = PartnerAt(p, 0).PartnershipStatementItemList;
    items[2]->LossForeignTax = 1;   // a flag is a figure too
    items.CurrentIndex = 2;
    NormaliseStatements(p);
    EXPECT_EQ(Keys(PartnerAt(p, 0)), (Keys_{"0", "1"}));
    EXPECT_EQ(items[1]->LossForeignTax, 1);
    EXPECT_EQ(items.CurrentIndex, 1) << "the current item moved with its place";
}

TEST(NormaliseStatements, GivesEmptyListsAnItemAndCurrentIndexesInRange) {
    TPartnership p;
    // No profits at all means no partner, so the normalising has to create one before it can give
    // it items.
    Build(p, 2, {});
    p.TradeList.CurrentIndex = 9;
    NormaliseStatements(p);
    ASSERT_EQ(p.PartnershipPartnerList.Count(), 1);
    EXPECT_EQ(p.PartnershipPartnerList.CurrentIndex, 0);
    EXPECT_EQ(Keys(PartnerAt(p, 0)), (Keys_{"0", "1"}));
    EXPECT_EQ(p.TradeList.CurrentIndex, 0);

    // With the trades gone, one empty trade is put back. The partner's two items are both empty,
    // so the one beyond that trade is dropped.
    p.TradeList.Clear();
    NormaliseStatements(p);
    EXPECT_EQ(p.TradeList.Count(), 1);
    EXPECT_EQ(Keys(PartnerAt(p, 0)), Keys_{"0"}) << "the empty second item goes with its trade";
}

TEST(StatementTrades, AddingATradeGivesEveryPartnerItsItemAsCurrent) {
    TPartnership p;
    Build(p, 2, {{10, 20}, {30, 40}});
    // The new trade is added at the end and becomes current, and each partner's current item moves
    // to the same position, 2, so trade and item stay matched.
    AppendTrade(p);
    EXPECT_EQ(p.TradeList.Count(), 3);
    EXPECT_EQ(p.TradeList.CurrentIndex, 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Keys(PartnerAt(p, i)), (Keys_{"0", "1", "2"}));
        EXPECT_EQ(PartnerAt(p, i).PartnershipStatementItemList.CurrentIndex, 2);
        EXPECT_EQ(PartnerAt(p, i).PartnershipStatementItemList[2]->ShareOfProfit, 0);
    }
    EXPECT_EQ(Profits(PartnerAt(p, 1)), (Profits_{30, 40, 0}));
}

TEST(StatementTrades, AddingATradeMendsAShortPartnerFirst) {
    TPartnership p;
    Build(p, 2, {{10, 20}, {30}});
    // The second partner has one item for two trades. It is padded to 30, 0 before the new item is
    // added, giving 30, 0, 0; without the padding the new item would stand at the place of trade
    // 1.
    AppendTrade(p);
    EXPECT_EQ(Profits(PartnerAt(p, 1)), (Profits_{30, 0, 0}));
    EXPECT_EQ(PartnerAt(p, 1).PartnershipStatementItemList.CurrentIndex, 2);
}

TEST(StatementTrades, AnItemKeptPastTheLastTradeStaysBehindANewTrade) {
    TPartnership p;
    Build(p, 1, {{10, 99}});
    // The 99 sits at position 1 with no trade behind it. The new trade takes position 1, so its
    // empty item is inserted there and 99 moves to 2. Simply appending the item would have tied 99
    // to the new trade.
    AppendTrade(p);
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{10, 0, 99}));
    EXPECT_EQ(Keys(PartnerAt(p, 0)), (Keys_{"0", "1", "2"}));
}

TEST(StatementTrades, DeletingATradeTakesItsItemAndRenumbers) {
    TPartnership p;
    Build(p, 3, {{10, 20, 30}});
    p.TradeList.CurrentIndex = 1;
    PartnerAt(p, 0).PartnershipStatementItemList.CurrentIndex = 2;
    // The middle item, 20, leaves with its trade, and the last item is renumbered from 2 to 1. The
    // current item goes to 0 like the current trade; it does not stay with the 30 it pointed at.
    DeleteTrade(p, 1);
    EXPECT_EQ(p.TradeList.Count(), 2);
    EXPECT_EQ(p.TradeList[1]->TradeDescription, "Trade 2");
    EXPECT_EQ(p.TradeList.CurrentIndex, 0);
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{10, 30}));
    EXPECT_EQ(Keys(PartnerAt(p, 0)), (Keys_{"0", "1"}));
    EXPECT_EQ(PartnerAt(p, 0).PartnershipStatementItemList.CurrentIndex, 0);
}

TEST(StatementTrades, DeletingATradeOfAShortPartnerMovesNoOtherFigure) {
    TPartnership p;
    Build(p, 3, {{10, 20, 30}, {5}});
    // The second partner holds only the item of trade 0. Its 5 must stay although the deleted
    // trade had no item there, and the missing item of trade 1 is filled in as 0.
    DeleteTrade(p, 2);
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{10, 20}));
    EXPECT_EQ(Profits(PartnerAt(p, 1)), (Profits_{5, 0}));
}

TEST(StatementTrades, DeletingTheOnlyTradeLeavesOneEmptyTradeAndItem) {
    TPartnership p;
    Build(p, 1, {{10}, {20}});
    // The list is never left empty: a blank trade takes the place of the deleted one, and each
    // partner's figure is replaced by an empty item.
    DeleteTrade(p, 0);
    EXPECT_EQ(p.TradeList.Count(), 1);
    EXPECT_EQ(p.TradeList[0]->TradeDescription, "");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Keys(PartnerAt(p, i)), Keys_{"0"});
        EXPECT_EQ(Profits(PartnerAt(p, i)), Profits_{0});
    }
}

TEST(StatementTrades, DeletingOutOfRangeChangesNothing) {
    TPartnership p;
    Build(p, 2, {{10, 20}});
    // With two trades, 2 is the first index past the end and -1 the last one before the start, so
    // both edges are covered.
    DeleteTrade(p, 2);
    DeleteTrade(p, -1);
    EXPECT_EQ(p.TradeList.Count(), 2);
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{10, 20}));
}

TEST(StatementPartners, ANewPartnerHoldsOneItemPerTrade) {
    TPartnership p;
    Build(p, 3, {{10, 20, 30}});
    // The returned reference is the partner inside the list and not a copy, as the address check
    // shows. The new partner becomes current, but its own current item is the first one, unlike
    // after AppendTrade.
    TPartner& added = AppendPartner(p);
    EXPECT_EQ(&added, &PartnerAt(p, 1));
    EXPECT_EQ(p.PartnershipPartnerList.CurrentIndex, 1);
    EXPECT_EQ(Keys(added), (Keys_{"0", "1", "2"}));
    EXPECT_EQ(Profits(added), (Profits_{0, 0, 0}));
    EXPECT_EQ(added.PartnershipStatementItemList.CurrentIndex, 0);
}

TEST(StatementPartners, TheLastPartnerDeletedIsReplacedByOneItemPerTrade) {
    TPartnership p;
    Build(p, 2, {{10, 20}});
    PartnerAt(p, 0).PartnerName = "John Miller";
    DeletePartner(p, 0);
    ASSERT_EQ(p.PartnershipPartnerList.Count(), 1);
    EXPECT_EQ(PartnerAt(p, 0).PartnerName, "");
    EXPECT_EQ(Keys(PartnerAt(p, 0)), (Keys_{"0", "1"}));
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{0, 0}));
    EXPECT_EQ(p.PartnershipPartnerList.CurrentIndex, 0);

    Build(p, 2, {{10, 20}, {30, 40}});
    p.PartnershipPartnerList.CurrentIndex = 1;
    // The current partner was at 1 and moves to 0 when the one before it goes, so the index
    // changes while the partner it names stays the same.
    DeletePartner(p, 0);
    ASSERT_EQ(p.PartnershipPartnerList.Count(), 1);
    EXPECT_EQ(Profits(PartnerAt(p, 0)), (Profits_{30, 40}));
    EXPECT_EQ(p.PartnershipPartnerList.CurrentIndex, 0);
}

}  // namespace
