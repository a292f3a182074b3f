/*
 * Checks the subcontractor list by sending it through its text, export and XML forms and comparing
 * the results with exact strings, golden files or dumps of the values. A new list already holds
 * one item, so the tests fill index 0 directly and call AddNew from the second item on. The last
 * two tests use the same list type to pin down general list behaviour: odd counts in a file,
 * bounds, ownership and order under edits.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/SubContractors.h"

using namespace harness;

TEST(SubContractors, RoundTripOfEveryField) {
    ExpectRoundTrip<TSubContractor>();
    TSubContractorList list;
    int seed = 1;
    FillList(list, seed);
    std::string text = WriteList(list);
    TSubContractorList back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpList(back)), DumpText(DumpList(list)));
    // Reading must leave the first item current, so Current and index 0 give the same pointer.
    EXPECT_EQ(back.CurrentIndex, 0);
    EXPECT_EQ(back.Current(), back[0]);
}

TEST(SubContractors, GoldenExportAndXml) {
    TSubContractorList list;
    list[0]->Contractor = "Brick & Sons";
    // The three amounts differ in shape: 1234.5 passes a thousand, -0.5 is negative with no whole
    // part, and 12345678.91 has eight digits before the point. The empty name in the second item
    // covers a blank line in the text form.
    list[0]->Deduction = 1234.5;
    TSubContractor* second = list.AddNew();
    second->ID = 7;
    second->Contractor = "";
    second->Deduction = -0.5;
    TSubContractor* third = list.AddNew();
    third->Contractor = "Large Builders plc";
    third->Deduction = 12345678.91;
    TTextWriter w;
    list.ExportText(w);
    ExpectGolden(w.Text(), "model/subcontractors.export.txt");
    ExpectGolden(XmlOf(list), "model/subcontractors.xml");
    ExpectGolden(WriteList(list), "model/subcontractors.tax");
}

TEST(SubContractors, NewListExportsOneEmptyContractor) {
    TSubContractorList list;
    TTextWriter w;
    list.ExportText(w);
    EXPECT_EQ(w.Text(), "Contractor   : \r\nDeduction    : 0.00\r\n\r\n");
    // The count comes first, then for each item the header, ID, contractor and deduction; the
    // export above leaves out the count, header and ID.
    EXPECT_EQ(WriteList(list), "1\r\n[Subcontractor]\r\n0\r\n\r\n0.00\r\n");
}

TEST(SubContractors, LongNamesStayWhole) {
    TSubContractorList list;
    list[0]->Contractor = std::string(300, 'c');
    TSubContractorList back;
    TTextReader r(WriteList(list));
    back.ReadText(r, 8.0);
    EXPECT_EQ(back[0]->Contractor.size(), 300u);
    EXPECT_NE(XmlOf(back).find(std::string(300, 'c')), std::string::npos);
}

TEST(ItemLists, CountsThatCannotBeReadAreMended) {
    {   // A count of 0 leaves one fresh item, current.
        TSubContractorList l;
        TTextReader r("0\r\nnext\r\n");
        l.ReadText(r, 8.0);
        EXPECT_EQ(l.Count(), 1);
        EXPECT_EQ(l.CurrentIndex, 0);
        EXPECT_EQ(l[0]->Header, "[Subcontractor]");
        // No block may be read for the fresh item, or this line would already be gone.
        EXPECT_EQ(r.ReadLine(), "next");
    }
    {   // An emptied list is written as one fresh item, never as 0.
        TSubContractorList l;
        l.Clear();
        EXPECT_EQ(WriteList(l), "1\r\n[Subcontractor]\r\n0\r\n\r\n0.00\r\n");
    }
    {   // A huge count runs into the end of the text: an error, not a loop.
        TSubContractorList l;
        TTextReader r("2000000000\r\n[Subcontractor]\r\n1\r\nA\r\n2.00\r\n");
        EXPECT_THROW(l.ReadText(r, 8.0), rtl::EInOutError);
    }
    {   // Three items: three blocks, the first current.
        TSubContractorList l;
        l.AddNew();
        l.AddNew();
        std::string text = WriteList(l);
        EXPECT_EQ(text.substr(0, 3), "3\r\n");
        TSubContractorList back;
        TTextReader r(text);
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.Count(), 3);
        EXPECT_EQ(back.Current(), back[0]);
    }
    TSubContractorList l;
    EXPECT_THROW(l.Items(1), rtl::EListError);
    try {
        l.Items(5);
    } catch (const rtl::EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
}

// A list keeps its first item in place and its items in a vector from the
// second on: every edit keeps the order across that change, in both ways.
TEST(ItemLists, EditsKeepTheOrderAcrossTheFirstAndSecondItem) {
    TSubContractorList l;
    auto ids = [&] {
        std::string s;
        for (const auto& item : l) s += std::to_string(item->ID) + " ";
        return s;
    };
    l[0]->ID = 1;
    l.AddNew()->ID = 2;
    EXPECT_EQ(ids(), "1 2 ");
    auto three = std::make_unique<TSubContractor>();
    three->ID = 3;
    l.Insert(0, std::move(three));
    EXPECT_EQ(ids(), "3 1 2 ");
    // Extract passes ownership to the caller, so this item outlives the deletions below and can go
    // back in later. The list is now 3 and 2, which makes index 1 the item with ID 2.
    std::unique_ptr<TSubContractor> one = l.Extract(1);
    EXPECT_EQ(one->ID, 1);
    l.Delete(1);
    EXPECT_EQ(ids(), "3 ");
    EXPECT_EQ(l.Count(), 1);
    l.Delete(0);
    EXPECT_EQ(l.Count(), 0);
    EXPECT_EQ(ids(), "");
    l.Insert(0, std::move(one));
    l.AddNew()->ID = 4;
    EXPECT_EQ(ids(), "1 4 ");
    l.RemoveLastBlock();
    l.RemoveLastBlock();
    l.RemoveLastBlock();   // nothing left: nothing happens
    EXPECT_EQ(l.Count(), 0);
    l.Reset();
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Current(), l[0]);
    EXPECT_EQ(l[0]->ID, 0);
}
