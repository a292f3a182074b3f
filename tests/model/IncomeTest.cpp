/*
 * Takes the whole income section through its file, export and XML forms and checks what survives
 * and in what order. Every case but the partnership one starts from FillIncome, whose values a
 * read can bring back; the section is then written, read into a second one and compared by dump
 * and by text. Order is checked against the parts written alone and joined, not against golden
 * files. The last case repeats the round trip inside a complete tax document.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "ModelHarness.h"
#include "model/Income.h"
#include "model/TaxDoc.h"

using namespace harness;

namespace {

// Every field distinct, except the two job benefits that a read always drops.
void FillIncome(TIncome& income) {
    int seed = 1;
    FillBlock(income, seed);
    // Runs after FillBlock, which would otherwise overwrite the zeros. A read loses these two
    // amounts, so with filled values left in them the dump comparisons below would fail.
    for (const auto& job : income.Employment.JobList) {
        job->FringeBenefits.OtherFringeBenefit.MobileTelephones = 0;
        job->FringeBenefits.OtherFringeBenefit.MileageAllowance = 0;
    }
}

}  // namespace

TEST(Income, RoundTripOfEveryField) {
    TIncome filled;
    FillIncome(filled);
    const std::string text = WriteBlock(filled);
    TIncome back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
    // The dump finds a field that writer and reader both skip: it holds a filled value on one side
    // and a start value on the other, while the two texts would still agree.
    EXPECT_EQ(DumpText(DumpBlock(back)), DumpText(DumpBlock(filled)));
    EXPECT_EQ(WriteBlock(back), text);
}

TEST(Income, VersionSevenHasNoLloydsBlock) {
    // Every part's gates at 8 together: gated fields (the whole Lloyd's tree
    // among them) keep their start values, all others survive.
    TIncome fresh, filled, back;
    FillIncome(filled);
    TTextWriter w;
    filled.WriteTextAsVersion(w, 7);
    EXPECT_EQ(w.Text().find("[Lloyds]"), std::string::npos);
    TTextReader r(w.Text());
    // The version has to match the 7 the text was written as; read as 8, the section would look
    // for lines that are not there.
    back.ReadText(r, 7.0);
    EXPECT_TRUE(r.Eof());
    // As harness::ExpectVersionGates, which fills without the job benefits rule.
    std::map<std::string, std::string> start;
    for (const auto& e : DumpBlock(fresh, 7)) start[e.Path] = e.Value;
    auto want = DumpBlock(filled, 7), got = DumpBlock(back, 7);
    ASSERT_EQ(got.size(), want.size());
    int gated = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].Path, want[i].Path);
        if (!want[i].Gated) {
            EXPECT_EQ(got[i].Value, want[i].Value) << want[i].Path;
            continue;
        }
        ++gated;
        std::string path = want[i].Path;
        // Filled lists may hold more entries than those of a new section. A path unknown to the
        // start values therefore falls back on the first entry: if it contains [2] and [1], both
        // become [0].
        if (!start.count(path)) path = std::regex_replace(path, std::regex(R"(\[[0-9]+\])"), "[0]");
        EXPECT_EQ(got[i].Value, start[path]) << want[i].Path << " should keep its start value";
    }
    // With no gated field at all, the loop would have proved nothing about start values.
    EXPECT_GT(gated, 0);
    const std::string newLloyds = WriteBlock(fresh.Lloyds);
    EXPECT_EQ(WriteBlock(back.Lloyds), newLloyds);
    // Written again, the file ends with the Lloyd's block of a new section.
    const std::string again = WriteBlock(back);
    // The section came from a version 7 text but is written in the current format, so its tail is
    // a full Lloyd's block holding start values.
    EXPECT_EQ(again.substr(again.size() - newLloyds.size()), newLloyds);
}

TEST(Income, HasPartnerships) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool has;
    } cases[] = {
        {"new section: one unnamed page", {""}, false},
        {"first page named", {"Smith & Jones"}, true},
        {"only a later page named", {"", "", "Later LLP"}, true},
        {"every page unnamed", {"", ""}, false},
        {"a name of one blank counts", {" "}, true},
    };
    for (const Case& c : cases) {
        TIncome income;
        income.PartnershipIncomeList.Clear();
        for (const std::string& n : c.names) {
            TIndPartner* p = income.PartnershipIncomeList.AddNew();
            p->Name = n;
            // Each page gets an amount, which shows that the name alone decides: two unnamed pages
            // with 100 each still give false.
            p->ShareOfProfit = 100;
        }
        EXPECT_EQ(income.HasPartnerships(), c.has) << c.what;
    }
}

TEST(Income, PartsInFileExportAndXmlOrder) {
    TIncome income;
    FillIncome(income);

    // File: other income before property, Lloyd's last.
    std::string file = WriteBlock(income);
    EXPECT_EQ(file.substr(0, 10), "[Income]\r\n");
    // Joining the parts written one by one makes this fail on a changed order and also on a stray
    // line between parts; the header is the only line the section adds itself.
    std::string expectedFile = "[Income]\r\n" + WriteBlock(income.Employment) + WriteBlock(income.SelfEmployment) +
                               WriteList(income.PartnershipIncomeList) + WriteBlock(income.Savings) +
                               WriteBlock(income.Foreign) + WriteBlock(income.Benefits) + WriteBlock(income.Pension) +
                               WriteBlock(income.OtherIncome) + WriteBlock(income.Property) + WriteBlock(income.Lloyds);
    EXPECT_EQ(file, expectedFile);

    // Export: the heading, then property before other income.
    TTextWriter partnerships;
    income.PartnershipIncomeList.ExportText(partnerships);
    std::string expectedExport = "INCOME DETAILS\r\n==============\r\n\r\n" + ExportBlock(income.Employment) +
                                 ExportBlock(income.SelfEmployment) + partnerships.Text() +
                                 ExportBlock(income.Savings) + ExportBlock(income.Foreign) +
                                 ExportBlock(income.Benefits) + ExportBlock(income.Pension) +
                                 ExportBlock(income.Property) + ExportBlock(income.OtherIncome) +
                                 ExportBlock(income.Lloyds);
    EXPECT_EQ(ExportBlock(income), expectedExport);

    // XML: the element "Income" with no values of its own, property before other income.
    TXMLObject root("Root");
    income.WriteXML(&root);
    TXMLObject* node = income.XMLNode;
    ASSERT_EQ(root.Children[0], node);
    EXPECT_EQ(node->Name, "Income");
    // Gathered after WriteXML, which sets these pointers. Comparing by address shows that each
    // part's own node is in its place, which a matching name would not.
    std::vector<TXMLObject*> expected = {
        income.Employment.XMLNode, income.SelfEmployment.XMLNode, income.PartnershipIncomeList.XMLNode,
        income.Savings.XMLNode,    income.Foreign.XMLNode,        income.Benefits.XMLNode,
        income.Pension.XMLNode,    income.Property.XMLNode,       income.OtherIncome.XMLNode,
        income.Lloyds.XMLNode};
    ASSERT_EQ(node->Children.Count(), static_cast<int>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(node->Children[static_cast<int>(i)], expected[i]) << i;
    }
    EXPECT_EQ(node->Children[8]->Name, "OtherIncome");
    EXPECT_EQ(node->Children[9]->Name, "Lloyds");
    EXPECT_EQ(node->Children[2]->Name, "PartnershipIncomeList");
}

TEST(Income, DocumentWithFilledIncomeRoundTrips) {
    TTaxDocument doc;
    FillIncome(doc.Income);
    TTextWriter w;
    doc.WriteText(w);
    const std::string text = w.TakeText();

    TTaxDocument back;
    TTextReader r(text);
    // No version is passed in at this level; a failed read shows in Ok, with its reason in
    // Message.
    TReadResult res = back.ReadText(r);
    ASSERT_TRUE(res.Ok) << res.Message;
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpBlock(back.Income)), DumpText(DumpBlock(doc.Income)));
    // Written again, the income block is the same lines (other sections'
    // empty dates come back as the blank date).
    TTextWriter again;
    back.WriteText(again);
    const std::string incomeBlock = WriteBlock(doc.Income);
    EXPECT_NE(text.find(incomeBlock), std::string::npos);
    EXPECT_NE(again.Text().find(incomeBlock), std::string::npos);

    // The document's export and XML carry the whole income block.
    TTextWriter exported;
    back.ExportText(exported);
    EXPECT_NE(exported.Text().find(ExportBlock(back.Income)), std::string::npos);
    back.RenderXML();
    ASSERT_NE(back.Income.XMLNode, nullptr);
    EXPECT_EQ(back.Income.XMLNode->Parent, back.XMLNode);
    EXPECT_EQ(back.Income.XMLNode->Children.Count(), 10);
    // Looked up by name from the root, a block nested inside Lloyd's must lead to the very node
    // that block holds.
    EXPECT_EQ(back.XMLRoot->FindNode("LloydsDeductions"), back.Income.Lloyds.LloydsDeductions.XMLNode);
}
