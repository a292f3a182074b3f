/*
 * Checks that the other income section and its item blocks keep their values through text, and
 * pins their export and XML to golden files. The typed suite and the version check rely on the
 * harness to fill and compare whole blocks. The remaining tests set fields by hand, because they
 * need particular inputs: unusual bands, three amounts on one line, short years and blank dates.
 * Each test builds its own blocks, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/OtherIncome.h"

using namespace harness;

namespace {

// The fixture is empty; it exists so that one test body can run once for each class listed below.
// A new block class joins the round trip by being added to that list.
template <class T>
class OtherIncomeRoundTrip : public ::testing::Test {};

using OtherIncomeClasses = ::testing::Types<TTrust, TEstate, TOtherIncomeItem, TMaintenanceIncomeItem, TOtherIncome>;
TYPED_TEST_SUITE(OtherIncomeRoundTrip, OtherIncomeClasses);

}  // namespace

TYPED_TEST(OtherIncomeRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(OtherIncome, VersionGatesAtSix) {
    // The three dividend rate totals came with version 6.
    ExpectVersionGates<TOtherIncome>(5, TReadContext(5.0));
}

// The rows cover bands 0 to 3 and one value beyond them, with band 0 used twice, so the golden
// files also fix what happens to an unusual band and to two trusts in the same one.
TEST(OtherIncome, GoldenExportAndXml) {
    TOtherIncome o;
    struct TrustRow {
        const char* name;
        int band;
        double income;
    } trusts[] = {{"Savings Trust", 0, 100}, {"Basic Trust", 1, 220.5}, {"Discretionary Trust", 2, 340},
                  {"Dividend Trust", 3, 90}, {"Odd band trust", 4, 1}, {"Second Savings Trust", 0, -5}};
    o.TrustList.Clear();
    int id = 1;
    for (const TrustRow& t : trusts) {
        TTrust* item = o.TrustList.AddNew();
        // The counter runs on into the estates: trusts take 1 to 6 and estates 7 to 13.
        item->ID = id++;
        item->Name = t.name;
        item->BasicRate = t.band;
        item->IncomeReceived = t.income;
        item->TaxPaid = t.income / 10;
        item->TaxableAmount = t.income * 1.25;
    }
    struct EstateRow {
        const char* name;
        int band;
        int repayable;
    } estates[] = {{"A Basic", 1, 1}, {"B Savings", 0, 1}, {"C Dividend", 2, 1}, {"D NR Basic", 1, 0},
                   {"E NR Savings", 0, 0}, {"F NR Dividend", 2, 0}, {"G Odd repayable", 1, 2}};
    o.EstateList.Clear();
    for (const EstateRow& e : estates) {
        TEstate* item = o.EstateList.AddNew();
        item->ID = id++;
        item->Name = e.name;
        item->Nature = "rents";
        item->BasicRate = e.band;
        item->Repayable = e.repayable;
        // id has already moved on here, so the first estate has ID 7 and income 1008. The
        // differing incomes tell the estate rows apart.
        item->IncomeReceived = 1000 + id;
        item->TaxPaid = 200;
        item->TaxableAmount = 1250;
    }
    o.EstForeignTax = 12.5;
    o.TrstForeignTax = 7;
    o.EstAddInfo = {"Estate note", "second line"};
    // The ten stored values are 1 to 10, unrelated to the rows above, so two swapped fields would
    // change the golden text.
    o.BRTrusts = 1;
    o.ATTrusts = 2;
    o.LRTrusts = 3;
    o.DRTrusts = 4;
    o.BREstates = 5;
    o.LREstates = 6;
    o.DREstates = 7;
    o.NRBREstates = 8;
    o.NRLREstates = 9;
    o.NRDREstates = 10;
    o.OtherIncomeItemList[0]->Name = "Casual commission";
    o.OtherIncomeItemList[0]->TaxDeducted = 10;
    o.OtherIncomeItemList[0]->NetAmount = 8;
    o.OtherIncomeItemList[0]->GrossAmount = 2;
    TMaintenanceIncomeItem* m = o.MaintenanceIncomeItemList.AddNew();   // the first stays blank: no row
    m->OriginalOrder = "01/02/1990";
    m->Amount8889 = 1800;
    m->Amount9798 = 1900;
    m->ClaimExemption = 1;
    m = o.MaintenanceIncomeItemList.AddNew();
    m->OriginalOrder = "03/04/1991";
    m->ClaimExemption = 2;
    m = o.MaintenanceIncomeItemList.AddNew();
    m->OriginalOrder = "";
    o.LossBroughtForward = 300;
    o.LossUsedInTaxYear = 100;
    o.LossSustainedInTaxYear = 50;
    ExpectGolden(ExportBlock(o), "model/otherincome.export.txt");
    ExpectGolden(XmlOf(o), "model/otherincome.xml");
}

TEST(OtherIncome, ThreeAmountsShareOneLine) {
    TOtherIncomeItem item;
    item.TaxDeducted = 10;
    item.NetAmount = 8;
    item.GrossAmount = 2;
    // An untouched item has ID 0 and an empty name line; the amounts share the last line with two
    // decimals each, in the order tax, net, gross.
    EXPECT_EQ(WriteBlock(item), "[Other Income Item]\r\n0\r\n\r\n10.00 8.00 2.00\r\n");

    struct Case {
        const char* line;
        double tax, net, gross;
    } cases[] = {
        {"10.00 8.00 2.00", 10, 8, 2},
        {"  -1.5   2e3 0.01 trailing words", -1.5, 2000, 0.01},
        {"12345678.91 0 1234567890.12", 12345678.91, 0, 1234567890.12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TOtherIncomeItem back;
        TTextReader r(std::string("[Other Income Item]\r\n4\r\nSource\r\n") + c.line + "\r\nnext\r\n");
        back.ReadText(r, 8.0);
        EXPECT_DOUBLE_EQ(back.TaxDeducted, c.tax);
        EXPECT_DOUBLE_EQ(back.NetAmount, c.net);
        EXPECT_DOUBLE_EQ(back.GrossAmount, c.gross);
        // Getting "next" shows that the three amounts took exactly one line and the trailing words
        // went with it.
        EXPECT_EQ(r.ReadLine(), "next");
    }
    // A word in place of the second number makes the read throw instead of leaving a zero.
    TOtherIncomeItem bad;
    TTextReader r("[Other Income Item]\r\n4\r\nSource\r\n1.00 x 2.00\r\n");
    EXPECT_THROW(bad.ReadText(r, 8.0), rtl::EInOutError);
}

// A two-digit year comes back with its century, 98 as 1998 and 00 as 2000, while a four-digit year
// is unchanged. An empty date comes back as blanks around the two separators.
TEST(OtherIncome, MaintenanceDatesAndBlankRows) {
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {{"12/05/98", "12/05/1998"}, {"12/05/00", "12/05/2000"}, {"", "  /  /    "}, {"01/02/1990", "01/02/1990"}};
    for (const Case& c : cases) {
        TMaintenanceIncomeItem m;
        m.OriginalOrder = c.stored;
        m.SecondDate = c.stored;
        // The amount shows that the date handling does not disturb the item's other values.
        m.Amount = 42;
        TMaintenanceIncomeItem back;
        TTextReader r(WriteBlock(m));
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.OriginalOrder, c.read) << c.stored;
        EXPECT_EQ(back.SecondDate, c.read) << c.stored;
        EXPECT_EQ(back.Amount, 42);
    }
    // A new section's one maintenance item holds the blank date: the block
    // prints its two head lines and no row.
    TOtherIncome o;
    EXPECT_EQ(o.MaintenanceIncomeItemList[0]->OriginalOrder, "  /  /    ");
    auto lines = SplitLines(ExportBlock(o));
    auto at = std::find(lines.begin(), lines.end(), "Maintenance details");
    // Fatal, because the lines below step forward from this position.
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 3), "Original order Amount 88-89 Amount 97-98 Claim exemption");
    EXPECT_EQ(*(at + 4), "-------------- ------------ ------------ ---------------");
    // The empty line straight after the rule shows that no row was printed.
    EXPECT_EQ(*(at + 5), "");
    EXPECT_EQ(*(at + 6), "Other income details");
}
