// The IRmark: the box table, worked marks computed by hand from the
// formula, the error texts and the path-check trace.
#include <gtest/gtest.h>

#include <memory>

#include "filing/core/FileNames.h"
#include "filing/core/IRMark.h"
#include "model/XMLObject.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "tests/filing/FilingTestEnv.h"

using namespace fbi;

namespace {

// A submission skeleton: period end, the two UTR keys, an old mark, and
// below SA100 the boxes given as "path below SA100 = value".
struct TBoxValue {
    std::string Path;   // "MainReturn/IRToCalculateYourTax/TotalTaxDue"
    std::string Value;
};

std::unique_ptr<TXMLObject> Tree(const std::vector<TBoxValue>& Boxes, const std::string& PeriodEnd = "2002-04-05",
                                 const std::string& UTR = "1234567890") {
    auto root = std::make_unique<TXMLObject>("?xml", "", "version=\"1.0\"?");
    TXMLObject* m = root->AddChild("GovTalkMessage");
    TXMLObject* details = m->AddChild("GovTalkDetails");
    if (!UTR.empty()) details->AddChild("Keys")->AddChildWithAttributes("Key", UTR, "Type=\"UTR\"");
    details->AddChild("ChannelRouting")->AddChildWithAttributes("ID", "999999", "Type=\"IRmark\"");
    TXMLObject* envelope = m->AddChild("Body")->AddChild("IRenvelope");
    TXMLObject* header = envelope->AddChild("IRheader");
    if (!UTR.empty()) header->AddChild("Keys")->AddChildWithAttributes("Key", UTR, "Type = \"UTR\"");
    if (!PeriodEnd.empty()) header->AddChildWithValue("PeriodEnd", PeriodEnd);
    TXMLObject* sa100 = envelope->AddChild("SA100");
    for (const TBoxValue& b : Boxes) {
        TXMLObject* node = sa100;
        size_t start = 0;
        while (true) {
            const size_t slash = b.Path.find('/', start);
            const std::string name = b.Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (slash == std::string::npos) {
                node->AddChildWithValue(name, b.Value);
                break;
            }
            // Groups are shared by consecutive boxes, as the body builds them.
            TXMLObject* last = node->Children.Count() ? node->Children[node->Children.Count() - 1] : nullptr;
            node = last && last->Name == name ? last : node->AddChild(name);
            start = slash + 1;
        }
    }
    return root;
}

std::string Mark(const std::vector<TBoxValue>& Boxes, const std::string& PeriodEnd = "2002-04-05",
                 const std::string& UTR = "1234567890") {
    auto tree = Tree(Boxes, PeriodEnd, UTR);
    return ComputeIRmark(tree.get());
}

TEST(IRmark, TheBoxTableHas72RowsWithTheirPathsAndWeights) {
    const auto& rows = BoxTable();
    ASSERT_EQ(rows.size(), 72u);
    EXPECT_EQ(rows.front().Box, "10.1");
    EXPECT_EQ(rows.front().Weight, 1010);
    EXPECT_EQ(rows.front().ElementName, "BanksEtcReceivedGross");
    EXPECT_EQ(rows[21].Box, "15.10");
    EXPECT_EQ(rows[21].Weight, 1510);   // the same weight as 15.1, as the table gives it
    EXPECT_EQ(rows.back().Box, "9.35");
    EXPECT_EQ(ExpectedPath("9.35"), std::string(kSA100Path) + "<Nonresidence><AmountOfRelief>");
    EXPECT_EQ(ExpectedPath("3.83"), std::string(kSA100Path) +
                                        "<SelfEmployments><SelfEmployment><AdjustmentsForTaxableProfitOrLoss><NetProfit>");
    EXPECT_EQ(ExpectedPath("4.13"), std::string(kSA100Path) + "<Partnerships><Partnership><NetProfit>");
    EXPECT_EQ(ExpectedPath("no such box"), "");
    int underMainReturn = 0;
    for (const auto& r : rows) underMainReturn += ExpectedPath(r.Box).rfind(std::string(kSA100Path) + "<MainReturn>", 0) == 0;
    EXPECT_EQ(underMainReturn, 38);
}

// Worked by hand: P = 20020405, year 2002, UTR 1234567890.
// No boxes: (2 x 20020405 + 3 x (1234567890 + 2002)) x 100
//         = (40040810 + 3703709676) x 100 = 374375048600.
TEST(IRmark, WorkedMarks) {
    const std::string interest = "MainReturn/IncomeFromUKSavingsAndInvestments/Interest/BanksEtcReceivedGross";
    const std::string job = "Employments/Employment/Income/Money/P60";
    const struct {
        const char* Case;
        std::vector<TBoxValue> Boxes;
        const char* Mark;
    } cases[] = {
        {"no boxes", {}, "374375048600"},
        // + 100.00 x 1010 x 100 = 10100000
        {"one box", {{interest, "100.00"}}, "374385148600"},
        // a negative amount counts as positive: + 150.00 x 3830 x 100 = 57450000
        {"negative", {{"SelfEmployments/SelfEmployment/AdjustmentsForTaxableProfitOrLoss/NetProfit", "-150.00"}},
         "374432498600"},
        // every job adds: (1000 + 2000) x 1800 x 100 = 540000000
        {"two jobs", {{"Employments/Employment/Income/Money/P60", "1000.00"}}, nullptr},
        // a whole number is read as pennies: 25 counts as 0.25 -> + 0.25 x 1830 x 100 = 45750
        {"whole number", {{"MainReturn/IRToCalculateYourTax/TotalTaxDue", "25"}}, "374375094350"},
        // a box under another path adds nothing
        {"misplaced", {{"MainReturn/TaxableAmount", "500.00"}}, "374375048600"},
        // the repayment factor doubles the whole mark: 374385148600 x 2
        {"nominee", {{interest, "100.00"}, {"MainReturn/ClaimRepayment/PayDirectly/NomineesBankOrBuildingSoc", "yes"}},
         "748770297200"},
        {"not a nominee", {{interest, "100.00"}, {"MainReturn/ClaimRepayment/PayDirectly/NomineesBankOrBuildingSoc", "no"}},
         "374385148600"},
        {"nominee in capitals", {{"MainReturn/ClaimRepayment/PayDirectly/NomineesBankOrBuildingSoc", "YES"}},
         "748750097200"},
        // thousands commas and blanks go: 1,234.56 -> 123456 x 1010
        {"grouped", {{interest, " 1,234.56 "}}, "374499739160"},
    };
    for (const auto& k : cases) {
        if (!k.Mark) continue;
        EXPECT_EQ(Mark(k.Boxes), k.Mark) << k.Case;
    }
    // Two jobs: two Employment elements, each with its P60.
    auto tree = Tree({{job, "1000.00"}});
    TXMLObject* employments = tree->FindPath("SA100/Employments");
    TXMLObject* second = employments->AddChild("Employment")->AddChild("Income")->AddChild("Money");
    second->AddChildWithValue("P60", "2000.00");
    EXPECT_EQ(ComputeIRmark(tree.get()), "374915048600");
    // A different period end and UTR: (2 x 20030405 + 3 x (1 + 2003)) x 100 = 4006682200
    EXPECT_EQ(Mark({}, "2003-04-05", "0000000001"), "4006682200");
}

TEST(IRmark, TheOldMarkTakesNoPartAndTheLaterUTRKeyWins) {
    auto tree = Tree({});
    // The header key differs from the envelope key: the later one (IRheader) is used.
    tree->FindPath("GovTalkDetails/Keys/Key")->Value = "1";
    EXPECT_EQ(ComputeIRmark(tree.get()), "374375048600");
    // The key's own text is trimmed in the tree.
    tree->FindPath("IRheader/Keys/Key")->Value = " 1234567890\t";
    EXPECT_EQ(ComputeIRmark(tree.get()), "374375048600");
    EXPECT_EQ(tree->FindPath("IRheader/Keys/Key")->Value, "1234567890");
    TMark mark;
    mark.Root = tree.get();
    mark.Compute();
    EXPECT_EQ(mark.MarkInMessage, "999999");
    EXPECT_EQ(mark.Period, 2002);
    EXPECT_EQ(mark.PeriodEnd, 20020405);
}

TEST(IRmark, ErrorTexts) {
    EXPECT_EQ(Mark({}, "", ""), "? No Period End No UTR");
    // Both keys of the envelope are read, so both are named.
    EXPECT_EQ(Mark({}, "2002-04-05", "12345 ABC"), "?Invalid UTR number\r\nInvalid UTR number\r\n No UTR");
    EXPECT_EQ(Mark({}, "5 April 2002"), "?Invalid period end\r\n No Period End");
    EXPECT_EQ(Mark({{"MainReturn/IRToCalculateYourTax/TotalTaxDue", "12.5O"}}),
              "?Invalid number in element TotalTaxDue\r\n");
    // An empty period end counts as digits and reads as 0: (0 + 3 x UTR) x 100.
    EXPECT_EQ(Mark({}, "-"), "370370367000");
    // A digit run too long for 64 bits cannot be computed at all.
    EXPECT_THROW(Mark({}, "2002-04-05", "123456789012345678901"), rtl::EConvertError);
}

TEST(IRmark, TheTracePrintsEveryBoxElementFoundUnderAnotherPath) {
    EXPECT_TRUE(TraceRequested("TEST1"));
    EXPECT_TRUE(TraceRequested("test"));
    EXPECT_TRUE(TraceRequested("TeStX"));
    EXPECT_FALSE(TraceRequested("tes"));
    EXPECT_FALSE(TraceRequested(" test"));
    EXPECT_FALSE(TraceRequested(""));

    filingtest::TempFolder folder;
    const std::string file = folder.Path("IRDebug.txt");
    rtl::SaveFileAtomic(file, "from an earlier run\r\n");
    StartIRmarkTrace(file);
    EXPECT_TRUE(IRmarkTraceOn());
    Mark({{"MainReturn/TaxableAmount", "500.00"},
          {"MainReturn/IncomeFromUKSavingsAndInvestments/Interest/NationalSavings/TaxableAmount", "10.00"}});
    StopIRmarkTrace();
    EXPECT_FALSE(IRmarkTraceOn());
    EXPECT_EQ(rtl::ReadFileBytes(file),
              "Path check failed for Box 10.8 TaxableAmount\r\n"
              "Current path <?xml><GovTalkMessage><Body><IRenvelope><SA100><MainReturn><TaxableAmount>\r\n"
              "Check path   <?xml><GovTalkMessage><Body><IRenvelope><SA100><MainReturn><IncomeFromUKSavingsAndInvestments>"
              "<Interest><NationalSavings><TaxableAmount>\r\n");
}

}  // namespace
