/*
 * Checks one partnership page and the list of pages: round trip, version gates, date expansion,
 * the test for full pages, and the export and XML text. The harness templates fill and compare a
 * page for the first two, while the later cases set a few fields by hand on a new page. Full
 * output is held in golden files, and the export lines that depend on deferment and memo are
 * checked one by one.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/IndPartnership.h"

using namespace harness;

TEST(IndPartnership, RoundTripOfEveryField) {
    ExpectRoundTrip<TIndPartner>();
    TIndPartnershipList list;
    int seed = 1;
    FillList(list, seed);
    std::string text = WriteList(list);
    TIndPartnershipList back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpList(back)), DumpText(DumpList(list)));
    // A read leaves the first page as the current one, however many pages it added.
    EXPECT_EQ(back.Current(), back[0]);
}

TEST(IndPartnership, VersionGates) {
    // Version 7: the two version-8 amounts are absent.
    ExpectVersionGates<TIndPartner>(7, TReadContext(7.0));
    // Below 7 (only reachable by a caller passing an old version): lines 1 to
    // 29 then the memo; below 6 also without the cash accounting adjustment.
    ExpectVersionGates<TIndPartner>(6, TReadContext(6.0));
    ExpectVersionGates<TIndPartner>(5, TReadContext(5.0));

    TIndPartner p;
    TTextWriter w;
    p.WriteTextAsVersion(w, 7);
    EXPECT_EQ(SplitLines(w.Text()).size(), 76u);   // header, 74 values, the memo's one line
    // The current format adds the two version-8 amounts to the 76 lines above: 76 + 2 = 78.
    EXPECT_EQ(SplitLines(WriteBlock(p)).size(), 78u);
}

TEST(IndPartnership, DatesAreNormalisedWithPivotOne) {
    TIndPartner p;
    p.DateAppointed = "12/05/98";
    p.DateLeft = "01/02/00";
    p.BasisPeriodStart = "";
    p.UntaxedBasisPeriodEnd = "06/04/2001";
    TIndPartner back;
    // Dates are expanded on reading. A two-digit year below the pivot of 1 goes to the 2000s, so
    // 00 becomes 2000 and 98 becomes 1998; a four-digit year stays, and an empty date turns into
    // the blank one.
    TTextReader r(WriteBlock(p));
    back.ReadText(r, 8.0);
    EXPECT_EQ(back.DateAppointed, "12/05/1998");
    EXPECT_EQ(back.DateLeft, "01/02/2000");
    EXPECT_EQ(back.BasisPeriodStart, "  /  /    ");
    EXPECT_EQ(back.UntaxedBasisPeriodEnd, "06/04/2001");
}

TEST(IndPartnership, NeedsFullPages) {
    struct Case {
        const char* what;
        void (*set)(TIndPartner&);
        bool full;
    } cases[] = {
        {"new page", [](TIndPartner&) {}, false},
        {"SIShare only", [](TIndPartner& p) { p.SIShare = 500; }, false},
        {"ShareOfProfit only", [](TIndPartner& p) { p.ShareOfProfit = 500; }, false},
        {"TAPShareOtherTaxDeducted only", [](TIndPartner& p) { p.TAPShareOtherTaxDeducted = 500; }, false},
        {"version-8 loss only", [](TIndPartner& p) { p.UKLandAndPropertyLossToSetAgainstOtherIncome = 500; }, false},
        {"literary averaging only", [](TIndPartner& p) { p.LiteraryAndArtisticAveraging = 500; }, false},
        {"a penny of dividend", [](TIndPartner& p) { p.DividendShare = 0.01; }, true},
        {"income cancelled by its adjustment",
         [](TIndPartner& p) {
             p.PIFIAllocatedIncome = 100;
             p.PIFIAdjustment = -100;
         },
         false},
        {"first land and property amount", [](TIndPartner& p) { p.AllocatedProfit = 1; }, true},
        {"last untaxed amount", [](TIndPartner& p) { p.PIUTOtherUKLossCarriedForward = 1; }, true},
        {"notional tax", [](TIndPartner& p) { p.TAPShareNotionalIncomeTax = 1; }, true},
        {"negative sum", [](TIndPartner& p) { p.OTIShare = -1; }, false},
    };
    // The answer follows a sum that must be above zero: 100 and -100 cancel to 0 and give false,
    // -1 gives false, and 0.01 is already enough. Some amounts, such as ShareOfProfit, do not
    // count, even at 500.
    for (const Case& c : cases) {
        TIndPartner p;
        c.set(p);
        EXPECT_EQ(p.NeedsFullPages(), c.full) << c.what;
    }
}

TEST(IndPartnership, GoldenExportAndXml) {
    TIndPartnershipList list;
    int seed = 1;
    FillBlock(*list[0], seed);
    // Set after FillBlock, which would overwrite it; the value 1 is the one that brings the NIC
    // line into the export.
    list[0]->DefermentApplies = 1;
    TIndPartner* unnamed = list.AddNew();
    // An unnamed page with an amount, placed between two others, so the golden files fix how such
    // a page comes out in both forms.
    unnamed->ShareOfProfit = 999;
    TIndPartner* third = list.AddNew();
    third->Name = "Second & Co";
    third->DefermentApplies = 2;
    third->ShareOfProfit = -1234.5;
    ExpectGolden([&] {
        TTextWriter w;
        list.ExportText(w);
        return w.TakeText();
    }(), "model/indpartnership.export.txt");
    ExpectGolden(XmlOf(list), "model/indpartnership.xml");
}

TEST(IndPartnership, ExportQuirks) {
    const std::string dashes(22, '-');
    struct Case {
        int deferment;
        TStringList memo;
        bool nicLine;
        std::vector<std::string> tail;   // the lines after the Class 4 line
    } cases[] = {
        {1, {}, true, {""}},
        {2, {}, false, {""}},
        {0, {"one", "two"}, false, {"", "Additional information", dashes, "one", "two", ""}},
        // An empty memo read back from a file holds one empty line.
        {0, {""}, false, {"", "Additional information", dashes, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deferment);
        TIndPartner p;
        p.Name = "P";
        p.DefermentApplies = c.deferment;
        // The number of memo lines decides, not their text: an empty list gives no heading, while
        // a list of one empty string gives the heading, the dashes and an empty line.
        p.AdditionalInfo = c.memo;
        auto lines = SplitLines(ExportBlock(p));
        ASSERT_GT(lines.size(), 27u);
        EXPECT_EQ(lines[25], "Any other tax deducted              : 0.00");
        EXPECT_EQ(lines[26] == "NIC Exception or deferment applies.", c.nicLine);
        // The NIC line, when present, takes index 26 and pushes the Class 4 line to 27. The size
        // check above covers both positions.
        long classFour = c.nicLine ? 27 : 26;
        EXPECT_EQ(lines[static_cast<size_t>(classFour)], "Adjustments to profit chargeable to Class 4 NICs: 0.00");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + classFour + 1, lines.end()), c.tail);
    }
}
