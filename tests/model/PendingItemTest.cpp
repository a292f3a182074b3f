// A list's fresh item is built only when something needs it: these tests
// watch the building through an item class that counts it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/OtherIncome.h"
#include "tests/model/ModelHarness.h"

namespace {

struct TCounted : TBlock {
    static inline int Built = 0;
    static inline int Freed = 0;
    int ID = 0;
    TCounted() {
        ++Built;
        Clear();
    }
    ~TCounted() override { ++Freed; }
    void Clear() override {
        ClearFields();
        Header = "[Counted]";
    }
    void DescribeFields(TFieldVisitor& f) override { f.Int("ID", ID); }
};

class TCountedList : public TItemList<TCounted> {
public:
    TCountedList() : TItemList("CountedList", "NumberOfCounted") {}
};

class PendingItem : public ::testing::Test {
protected:
    void SetUp() override { TCounted::Built = TCounted::Freed = 0; }
};

void Read(TListBase& l, const std::string& text, bool fresh) {
    TTextReader r(text);
    TReadContext ctx(8.0);
    ctx.FreshTarget = fresh;
    l.ReadText(r, ctx);
}

}  // namespace

// Counted and current like a built item; built once, by the first use, and
// every use after sees that same object.
TEST_F(PendingItem, IsBuiltOnceByItsFirstUse) {
    {
        TCountedList l;
        EXPECT_EQ(l.Count(), 1);
        EXPECT_EQ(l.CurrentIndex, 0);
        EXPECT_EQ(TCounted::Built, 0);
        TCounted* first = l.Current();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(TCounted::Built, 1);
        EXPECT_EQ(l.Current(), first);
        EXPECT_EQ(l[0], first);
        EXPECT_EQ(&l.BlockAt(0), first);
        EXPECT_EQ(l.begin()->get(), first);
        EXPECT_EQ(l.end() - l.begin(), 1);
        EXPECT_EQ(TCounted::Built, 1);
        EXPECT_THROW(l.Items(1), rtl::EListError);
    }
    EXPECT_EQ(TCounted::Freed, 1);

    // Whatever first needs the object builds it, and only it.
    struct Case {
        const char* Name;
        void (*Use)(TCountedList&);
        int Count;      // after the use
        int Built;      // items built by it
        int FirstID;    // of item 0, when there is one
    };
    const Case cases[] = {
        {"AddNew", [](TCountedList& l) { l.AddNew()->ID = 2; }, 2, 2, 0},
        {"Add", [](TCountedList& l) { l.Add(std::make_unique<TCounted>())->ID = 2; }, 2, 2, 0},
        {"AddBlock", [](TCountedList& l) { l.AddBlock(); }, 2, 2, 0},
        {"Insert at 0", [](TCountedList& l) {
             auto item = std::make_unique<TCounted>();
             item->ID = 3;
             l.Insert(0, std::move(item));
         }, 2, 2, 3},
        {"Extract", [](TCountedList& l) { EXPECT_EQ(l.Extract(0)->ID, 0); }, 0, 1, -1},
        {"Delete(0)", [](TCountedList& l) { l.Delete(0); }, 0, 0, -1},
        {"Delete(1)", [](TCountedList& l) { EXPECT_THROW(l.Delete(1), rtl::EListError); }, 1, 0, 0},
        {"RemoveLastBlock", [](TCountedList& l) { l.RemoveLastBlock(); }, 0, 0, -1},
        {"Clear", [](TCountedList& l) { l.Clear(); }, 0, 0, -1},
        {"Reset", [](TCountedList& l) { l.Reset(); }, 1, 0, 0},
        {"Write", [](TCountedList& l) { EXPECT_EQ(harness::WriteList(l), "1\r\n[Counted]\r\n0\r\n"); }, 1, 1, 0},
        {"XML", [](TCountedList& l) { EXPECT_NE(harness::XmlOf(l).find("<Counted>"), std::string::npos); }, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TCounted::Built = TCounted::Freed = 0;
        {
            TCountedList l;
            c.Use(l);
            EXPECT_EQ(l.Count(), c.Count);
            EXPECT_EQ(TCounted::Built, c.Built);
            if (c.Count > 0) {
                EXPECT_EQ(l[0]->ID, c.FirstID);
            } else {
                EXPECT_EQ(l.Current(), nullptr);
            }
        }
        EXPECT_EQ(TCounted::Freed, TCounted::Built);
    }

    // A list cleared and reset holds one pending item again, which a new
    // item after it builds first in its place.
    TCounted::Built = 0;
    TCountedList l;
    l.Clear();
    EXPECT_EQ(l.CurrentIndex, -1);
    l.Reset();
    EXPECT_EQ(l.CurrentIndex, 0);
    EXPECT_EQ(TCounted::Built, 0);
    TCounted* second = l.AddNew();
    EXPECT_EQ(TCounted::Built, 2);
    EXPECT_EQ(l[1], second);
    EXPECT_NE(l.Current(), second);
}

// Reading into a fresh target reads the first item into the list's own one
// (the object a caller may already hold); a count of 0 leaves one fresh
// item, built only when used.
TEST_F(PendingItem, ReadingKeepsTheFreshItemForTheFirst) {
    const std::string two = "2\r\n[Counted]\r\n5\r\n[Counted]\r\n6\r\n";
    {
        TCountedList l;
        Read(l, two, true);
        EXPECT_EQ(TCounted::Built, 2);
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0]->ID, 5);
        EXPECT_EQ(l[1]->ID, 6);
    }
    {
        TCountedList l;
        TCounted* held = l.Current();
        Read(l, two, true);
        EXPECT_EQ(l[0], held);
        EXPECT_EQ(held->ID, 5);
    }
    TCounted::Built = 0;
    for (bool fresh : {true, false}) {
        TCountedList l;
        Read(l, "0\r\n", fresh);
        EXPECT_EQ(l.Count(), 1) << fresh;
        EXPECT_EQ(l.CurrentIndex, 0) << fresh;
        EXPECT_EQ(TCounted::Built, 0) << fresh;
        // Not a fresh target: the list's items are freed first.
        l.Current();
        const int freed = TCounted::Freed;
        Read(l, two, false);
        EXPECT_EQ(TCounted::Built, 3) << fresh;
        EXPECT_EQ(TCounted::Freed, freed + 1) << fresh;
        EXPECT_EQ(l[0]->ID, 5);
        TCounted::Built = 0;
    }
}

// An item whose start values follow the settings in force is built with
// its list, as it was before lists built their items on demand.
TEST(PendingItemSettings, AnItemThatFollowsTheSettingsIsBuiltWithItsList) {
    const char saved = rtl::FormatSettings().DateSeparator;
    rtl::FormatSettings().DateSeparator = '-';
    TMaintenanceIncomeItemList made, reset, read;
    reset.Clear();
    reset.Reset();
    Read(read, "0\r\n", false);
    rtl::FormatSettings().DateSeparator = saved;
    for (TMaintenanceIncomeItemList* l : {&made, &reset, &read}) EXPECT_EQ(l->Current()->OriginalOrder, "  -  -    ");
}
