/*
 * Exercises the capital gains section of the tax model through the shared harness: writing and
 * reading back, golden files, queries, copying, export text and date reading. The typed suite runs
 * one round trip for each class in its list, while the other tests build their own sections or
 * assets and share no state. FillCapitalGains supplies the one richly filled section behind the
 * golden export and XML. The remaining tests are mostly tables of small cases, each run on a fresh
 * object so that one case can't colour the next.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/CapitalGains.h"

using namespace harness;

namespace {

// The fixture holds nothing; it exists so that the typed test below is instantiated once for each
// class in the list. A further class is covered by adding it to that list.
template <class T>
class CapitalGainsRoundTrip : public ::testing::Test {};

using CapitalGainsClasses = ::testing::Types<TCGTAllowableExpense, TCGTAsset, TCGTCloggedLoss, TCGTLoss,
                                             TAttributedGain, TCapitalGains>;
// The type list goes in through an alias because the macro would split a list written in place at
// its commas. The suite has to be declared before the first TYPED_TEST that uses it.
TYPED_TEST_SUITE(CapitalGainsRoundTrip, CapitalGainsClasses);

// Expects a newly built section: it writes to element 0 of each list without adding it, so those
// lists must already hold an item. Only the second expense and the second asset are added. The
// values end up in the golden files, so changing one here means changing the expected output too.
void FillCapitalGains(TCapitalGains& cg) {
    cg.DisposedOfHome = 1;
    cg.DisposedOverLimit = 1;
    cg.GainsOverLimit = 1;
    cg.AddLiabilityOffShore = 125.5;
    cg.AprilRPI = 173.1;
    cg.MarchRPI = 172.2;

    TCGTAsset* a = cg.CGTAssetList[0];
    a->ID = 1;
    a->Description = "1000 shares in Acme plc";
    a->FiguresEstimated = 1;
    a->TypeOfAsset = 0;
    a->AddInfo = {"Bought in two lots", "Bed and breakfast rules do not apply"};
    a->ReasonForEstimate = {"Valued at 31 March 1982", "by the district valuer"};
    a->CG34Submitted = 1;
    a->PurchaserConnected = 1;
    a->NatureOfConnection = {"Sold to my brother"};
    a->BusinessAsset = 1;
    a->PrivateUsePC = 12.5;
    a->ReliefsBeingClaimed = 1;
    // The literal is split after \xA3 because a hex escape takes in every hex digit that follows,
    // and the 2 of 2,000 would become part of it.
    a->TypeOfRelief = {"Roll-over relief", "\xA3" "2,000 claimed"};
    a->AmountOfRelief = 2000;
    a->DisposalProceeds = 15000;
    a->DateOfAcquisition = "01/06/1990";
    a->DateOfDisposal = "05/06/2001";
    a->GainLoss = 4321.99;
    a->InitialValue = 9000;
    a->CGTAllowableExpenseList[0]->ID = 1;
    a->CGTAllowableExpenseList[0]->DateIncurred = "05/06/2001";
    a->CGTAllowableExpenseList[0]->Amount = 1234.5;
    TCGTAllowableExpense* e = a->CGTAllowableExpenseList.AddNew();
    e->DateIncurred = "01/06/1990";
    e->Amount = 12345678.91;
    a->PropertyAddress = {"Not exported"};
    a->CloggedLoss = 1;
    a->AmountOfCloggedLossUsed = 50;

    // A second asset with none of the optional lines; a type out of range.
    TCGTAsset* b = cg.CGTAssetList.AddNew();
    b->Description = "Painting";
    b->TypeOfAsset = 4;
    // FiguresEstimated is left unset on this asset, so the memo has text while the flag that lets
    // it be printed is off.
    b->ReasonForEstimate = {"not printed: no estimate"};
    b->DisposalProceeds = 250.5;
    b->GainLoss = -1500;
    b->DateOfAcquisition = "12/12/1999";
    b->DateOfDisposal = "01/02/2002";

    TCGTLoss& l = cg.CapitalLosses;
    l.UnusedLossesLastYear = 1000;
    l.UnusedLossesOfEarlierYears = 2000;
    l.UsedAgainstEarlierYearsGains = 300;
    l.UsedAgainstIncome = 400;
    l.UsedAgainstIncomeLastYear = 500;
    l.IncomeLosses = 600;
    l.AddInfo = {"Losses agreed with the Revenue"};
    l.CGTCloggedLossesList[0]->BroughtForward = 700;
    l.CGTCloggedLossesList[0]->UsedThisYear = 70;

    cg.AttributedGainList[0]->ID = 1;
    cg.AttributedGainList[0]->Source = "The Smith Settlement";
    cg.AttributedGainList[0]->Amount = 800;
    cg.AddInfo = {"Section notes, line one", "line two"};
    cg.AttributedGainsUK = 800;
    cg.AttributedGainsNonUK = 900;
}

}  // namespace

TYPED_TEST(CapitalGainsRoundTrip, EveryFieldSurvivesWritingAndReading) {
    ExpectRoundTrip<TypeParam>();
    // No line is gated at 8: a version-7 file has every line.
    ExpectRoundTrip<TypeParam>(TReadContext(7.0));
}

TEST(CapitalGains, NewSectionFileAndExport) {
    TCapitalGains cg;
    EXPECT_EQ(cg.TotalDisposalProceeds(), 0);
    EXPECT_FALSE(cg.AnyReliefClaimed());
    ExpectGolden(WriteBlock(cg), "model/capitalgains.new.tax");
    ExpectGolden(ExportBlock(cg), "model/capitalgains.new.export.txt");
}

TEST(CapitalGains, GoldenExportAndXml) {
    TCapitalGains cg;
    FillCapitalGains(cg);
    ExpectGolden(ExportBlock(cg), "model/capitalgains.export.txt");
    ExpectGolden(XmlOf(cg), "model/capitalgains.xml");
}

TEST(CapitalGains, Queries) {
    struct Case {
        std::vector<double> proceeds;
        std::vector<int> reliefs;
        double total;
        bool anyRelief;
    } cases[] = {
        {{0}, {0}, 0, false},
        {{1000.00, 250.50}, {0, 0}, 1250.50, false},
        {{1000, -200}, {2, 0}, 800, false},    // only the value 1 claims relief
        {{1, 2, 3}, {0, 0, 1}, 6, true},
    };
    for (const Case& c : cases) {
        TCapitalGains cg;
        for (size_t i = 0; i < c.proceeds.size(); ++i) {
            // A new section already holds one asset, so the first case value goes into that one
            // and only later values add assets.
            TCGTAsset* a = i == 0 ? cg.CGTAssetList[0] : cg.CGTAssetList.AddNew();
            a->DisposalProceeds = c.proceeds[i];
            a->ReliefsBeingClaimed = c.reliefs[i];
        }
        EXPECT_DOUBLE_EQ(cg.TotalDisposalProceeds(), c.total);
        EXPECT_EQ(cg.AnyReliefClaimed(), c.anyRelief);
    }
    TCapitalGains empty;
    // Clearing removes even the starting asset, so both queries run over a list with no items.
    empty.CGTAssetList.Clear();
    EXPECT_EQ(empty.TotalDisposalProceeds(), 0);
    EXPECT_FALSE(empty.AnyReliefClaimed());
}

TEST(CapitalGains, AssignMakesADeepCopyWithoutWorkingValues) {
    TCGTAsset source;
    int seed = 1;
    FillBlock(source, seed);   // every stored field, two expenses
    // Comes on top of the two filled expenses, which is why the copy is later expected to hold
    // exactly 3.
    source.CGTAllowableExpenseList.AddNew()->Amount = 3;
    source.Header = "[Odd Asset]";
    source.TaperPercent = 75;
    source.TaperedGain = 1;
    source.AllocYearLosses = source.AllocIncomeLosses = 2;
    source.AllocLossesLastYear = source.AllocLossesEarlierYears = 3;
    source.SplitForPrivateUse = 1;
    TXMLObject root("Root");
    // Rendering comes before the copy, so the null check on XMLNode is made against a source that
    // has already been through WriteXML.
    source.WriteXML(&root);

    TCGTAsset copy;
    copy.TaperPercent = 50;   // a stale working value goes too
    copy.SplitForPrivateUse = 1;
    // The copy has expenses of its own before Assign. The count of 3 afterwards shows that they
    // are replaced, not added to.
    copy.CGTAllowableExpenseList.AddNew();
    copy.Assign(source);

    EXPECT_EQ(DumpText(DumpBlock(copy)), DumpText(DumpBlock(source)));
    EXPECT_EQ(WriteBlock(copy), WriteBlock(source));
    ASSERT_EQ(copy.CGTAllowableExpenseList.Count(), 3);
    EXPECT_EQ(copy.CGTAllowableExpenseList.Current(), copy.CGTAllowableExpenseList[0]);
    for (int i = 0; i < 3; ++i) EXPECT_NE(copy.CGTAllowableExpenseList[i], source.CGTAllowableExpenseList[i]);
    // Carrying the source's working values over would give 75 + 1 + 2 + 2 + 3 + 3 = 86, and
    // keeping the stale TaperPercent would give 50.
    EXPECT_EQ(copy.TaperPercent + copy.TaperedGain + copy.AllocYearLosses + copy.AllocIncomeLosses +
                  copy.AllocLossesLastYear + copy.AllocLossesEarlierYears,
              0);
    EXPECT_EQ(copy.SplitForPrivateUse, 0);
    EXPECT_EQ(copy.XMLNode, nullptr);

    // The copy's expenses are its own: changing or freeing them leaves the source alone.
    const std::string before = WriteBlock(source);
    copy.CGTAllowableExpenseList[0]->Amount = 999;
    copy.CGTAllowableExpenseList.Clear();
    copy.Description = "changed";
    EXPECT_EQ(WriteBlock(source), before);

    // Assigning an asset to itself keeps its expenses.
    source.Assign(source);
    EXPECT_EQ(WriteBlock(source), before);
}

// Each case changes the first asset of a new section and then exports the whole section, not just
// the asset. A string listed as absent must therefore not occur in any other part of the section's
// text either.
TEST(CapitalGains, AssetExportLines) {
    struct Case {
        const char* name;
        void (*set)(TCGTAsset&);
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"type out of range", [](TCGTAsset& a) { a.TypeOfAsset = 4; }, {}, {"shares", "Land and", "Other type"}},
        {"type 3", [](TCGTAsset& a) { a.TypeOfAsset = 3; }, {"\r\nOther type of asset\r\n"}, {}},
        {"reason without estimate", [](TCGTAsset& a) { a.ReasonForEstimate = {"R1"}; }, {},
         {"Estimate/valuation used", "Reason for estimate", "R1"}},
        {"reason repeats its first line",
         [](TCGTAsset& a) {
             a.FiguresEstimated = 1;
             // The first line follows the label and is then printed again with the rest of the
             // memo. The indent of 21 is the length of "Reason for estimate: ", so the lines stand
             // under each other.
             a.ReasonForEstimate = {"R1", "R2"};
         },
         {"Estimate/valuation used\r\nReason for estimate: R1\r\n" + std::string(21, ' ') + "R1\r\n" +
          std::string(21, ' ') + "R2\r\n"},
         {}},
        {"estimate with an empty reason memo", [](TCGTAsset& a) { a.FiguresEstimated = 1; },
         {"Estimate/valuation used\r\n"}, {"Reason for estimate"}},
        {"flag 2 is not 1",
         [](TCGTAsset& a) {
             a.FiguresEstimated = a.CG34Submitted = a.PurchaserConnected = a.BusinessAsset = 2;
             a.ReliefsBeingClaimed = 2;
         },
         {}, {"Estimate", "CG34", "Purchaser", "business", "Reliefs"}},
        {"expense row",
         [](TCGTAsset& a) {
             a.CGTAllowableExpenseList[0]->DateIncurred = "05/06/2001";
             a.CGTAllowableExpenseList[0]->Amount = 1234.5;
         },
         {"05/06/2001    " + std::string(" ") + "     1234.50\r\n\r\n\r\n"}, {}},
    };
    for (const Case& c : cases) {
        TCapitalGains cg;
        c.set(*cg.CGTAssetList[0]);
        std::string text = ExportBlock(cg);
        for (const auto& s : c.present) EXPECT_NE(text.find(s), std::string::npos) << c.name << ": " << s;
        for (const auto& s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << c.name << ": " << s;
    }
}

// A two-digit year below the pivot falls in the 2000s and the others in the 1900s: 00 becomes
// 2000, but 01 is already 1901. Four-digit years pass unchanged. The same rule is checked for both
// asset dates and the expense date.
TEST(CapitalGains, DatesAreReadWithPivotOne) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"05/06/00", "05/06/2000"},
        {"05/06/01", "05/06/1901"},
        {"05/06/99", "05/06/1999"},
        {"05/06/2001", "05/06/2001"},
    };
    for (const Case& c : cases) {
        TCGTAsset a;
        a.DateOfAcquisition = a.DateOfDisposal = c.line;
        a.CGTAllowableExpenseList[0]->DateIncurred = c.line;
        TCGTAsset back;
        TTextReader r(WriteBlock(a));
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.DateOfAcquisition, c.expected);
        EXPECT_EQ(back.DateOfDisposal, c.expected);
        EXPECT_EQ(back.CGTAllowableExpenseList[0]->DateIncurred, c.expected);
    }
}
