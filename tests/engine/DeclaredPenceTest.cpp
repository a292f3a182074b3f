// Incomes declared in whole pence give the figures DeclaredIncome gives in
// pounds, bit for bit, whichever road an entry takes: pence, or pounds for
// an amount with a fraction of a penny, a 0 of either sign, or an income
// declared as 0.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/savings/DeclaredPence.h"

namespace {

using engine::TNetTaxGross;

void ExpectSame(const TNetTaxGross& Got, const TNetTaxGross& Want) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Got.Net), std::bit_cast<std::uint64_t>(Want.Net)) << Got.Net << " " << Want.Net;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Got.Tax), std::bit_cast<std::uint64_t>(Want.Tax)) << Got.Tax << " " << Want.Tax;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Got.Gross), std::bit_cast<std::uint64_t>(Want.Gross))
        << Got.Gross << " " << Want.Gross;
}

// Net, tax and gross as entered.
const TNetTaxGross kEntries[] = {
    {800, 200, 0},           {0, 200, 1000},       {800, 200, 1000.01},    {0, 300, 100},
    {0, 0, 0},               {0, -0.0, -0.0},      {-50, 20, 0},           {-50, -20, 0},
    {0, -20, 0},             {0.1, 0.2, 0},        {100.005, 20, 0},       {0, 20.125, 0},
    {0, 0, 9999999999.99},   {0, 99999999.99, 0},  {-99999999.99, 0, 0},   {1e-3, 0, 0},
    {0, 0, -99999999.99},    {12.34, 5.66, -0.0},  {0, -0.0, 0},           {-0.0, 0, 0},
};

TEST(DeclaredPence, EachEntryAsDeclaredIncomeGivesIt) {
    for (const TNetTaxGross& e : kEntries) {
        SCOPED_TRACE(testing::Message() << e.Net << " " << e.Tax << " " << e.Gross);
        ExpectSame(engine::DeclaredInPence(e.Net, e.Tax, e.Gross), engine::DeclaredIncome(e.Net, e.Tax, e.Gross));
        ExpectSame(engine::DeclaredInPence(e.Tax, e.Gross), engine::DeclaredIncome(e.Tax, e.Gross));
    }
}

TEST(DeclaredPence, ListTotalsAsTheEntriesAddedInPounds) {
    struct Entry {
        TNetTaxGross Entered;
    };
    const auto total = [](const std::vector<std::unique_ptr<Entry>>& List) {
        return engine::DeclaredTotal(List, [](const Entry& E) { return E.Entered; });
    };
    const auto added = [](const std::vector<std::unique_ptr<Entry>>& List) {
        TNetTaxGross sum;
        for (const auto& e : List) sum += engine::DeclaredIncome(e->Entered.Net, e->Entered.Tax, e->Entered.Gross);
        return sum;
    };
    std::vector<std::unique_ptr<Entry>> list;
    ExpectSame(total(list), added(list));
    // Whole pence only, then every kind of entry (a fraction of a penny
    // among them sends the list down the road in pounds).
    for (const TNetTaxGross& e : kEntries) {
        list.push_back(std::make_unique<Entry>(Entry{e}));
        SCOPED_TRACE(list.size());
        ExpectSame(total(list), added(list));
    }
}

}  // namespace
