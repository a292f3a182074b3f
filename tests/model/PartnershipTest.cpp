/*
 * Checks the whole partnership block, above all which of its fields a file may contain. The file
 * version and the layout are separate matters: the version decides on single lines, while the
 * layout and the partnership marker decide on a whole extension of the block and of each partner.
 * The layout test compares dumps field by field, and two path helpers tell it which fields belong
 * to the extension and where to find their start value. The other tests cover golden output, the
 * text of a new block and the repair of an empty partner list.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "DocumentBuilder.h"
#include "ModelHarness.h"
#include "model/Partnership.h"

using namespace harness;

namespace {

// A later list item starts as the first item of a new block.
std::string FirstItem(const std::string& path) {
    // Every numeric index becomes 0, so /22:[1]/9 turns into /22:[0]/9. This is needed because a
    // new block has one item per list, and the path of a second item would not occur in its dump.
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        out += path[i];
        if (path[i] == '[' && i + 1 < path.size() && std::isdigit(static_cast<unsigned char>(path[i + 1]))) {
            out += '0';
            // Steps to just before the closing bracket, so that the loop's own increment lands on
            // it and copies it. An index of several digits is thus replaced by a single 0. The
            // path must have that closing bracket.
            i = path.find(']', i) - 1;
        }
    }
    return out;
}

// A dump path of the partnership's extension or of a partner's.
bool IsExtension(const std::string& path) {
    if (path.empty() || path[0] != '/') return false;
    // The number after the slash is the field's place in the block, and stoi stops at the first
    // character that is not a digit. Top-level fields from 24 on belong to the extension.
    if (std::stoi(path.substr(1)) >= 24) return true;
    const std::string partners = "/22:[";
    if (path.compare(0, partners.size(), partners) != 0) return false;
    // Skips the partner's index and the two characters after it to reach the partner's own field
    // number. For /22:[1]/9 it reads 9, which is extension; for /22:[1]/8 it reads 8, which is
    // not. Inserting a field in either class shifts these limits.
    const size_t field = path.find("]/") + 2;
    return std::stoi(path.substr(field)) >= 9;
}

}  // namespace

template <class T>
class PartnershipRoundTrip : public ::testing::Test {};
using PartnershipClasses = ::testing::Types<TPartnershipProperty, TPCGTAsset, TPInterestNet, TPartnership>;
TYPED_TEST_SUITE(PartnershipRoundTrip, PartnershipClasses);

// The context carries the partnership marker, without which the reader would skip the extension
// and the trip would lose fields.
TYPED_TEST(PartnershipRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(Context(8.0, true)); }

TEST(Partnership, Version7FileLeavesTheLinesOfVersion8AtTheirStartValues) {
    ExpectVersionGates<TPartnership>(7, Context(7.0, true));
}

TEST(Partnership, ExtensionIsReadOnlyInTheNewerLayoutOfAPartnershipDocument) {
    struct Case {
        const char* name;
        TReadContext ctx;
        bool writtenWithExtension;
        bool extensionRead;
    };
    // The extension is read only when the marker is set and the older layout flag is not. The
    // third case shows that version 8 alone does not bring it in.
    const Case cases[] = {
        {"newer layout, version 7", Context(7.0, true), true, true},
        {"older layout, version 7", Context(7.0, true, true), false, false},
        {"older layout flag on a version 8 file", Context(8.0, true, true), false, false},
        {"no partnership marker", Context(7.0, false), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPartnership filled;
        int seed = 1;
        FillBlock(filled, seed);
        // The last argument asks for the older layout, hence the negation. The text has to match
        // what the context tells the reader, or the two would get out of step and the end-of-text
        // check would fail.
        const std::string text = docs::WriteBlockAsLayout(filled, c.ctx.Version, !c.writtenWithExtension);
        TPartnership back;
        TTextReader r(text);
        // The cases are const, so ReadText gets a copy of the context.
        TReadContext ctx = c.ctx;
        back.ReadText(r, ctx);
        EXPECT_TRUE(r.Eof());
        EXPECT_EQ(back.PartnershipName, filled.PartnershipName);
        EXPECT_EQ(back.PartnershipInterestNetList[1]->GrossAmount, filled.PartnershipInterestNetList[1]->GrossAmount);
        // Fields from the agent's name on, and each partner's from the share
        // of disposals on, are the extensions: read, or left as a new block
        // has them, as are the lines the file's version lacks.
        TPartnership fresh;
        std::map<std::string, std::string> want, start;
        // Keyed by path, so a field can be looked up although the dumps are of different length. A
        // path missing from a map yields an empty string, which then fails the comparison unless
        // the value is empty too.
        for (const auto& e : DumpBlock(filled)) want[e.Path] = e.Value;
        for (const auto& e : DumpBlock(fresh)) start[e.Path] = e.Value;
        int extensionFields = 0;
        for (const auto& e : DumpBlock(back, c.ctx.Version)) {
            const bool extension = IsExtension(e.Path);
            extensionFields += extension;
            // A field keeps its start value for either of two reasons: the version has no line for
            // it, or it is in an extension that was not read. All other fields must hold what was
            // filled in.
            const bool keepsStart = e.Gated || (extension && !c.extensionRead);
            EXPECT_EQ(e.Value, keepsStart ? start[FirstItem(e.Path)] : want[e.Path]) << e.Path;
        }
        // Guards the path helpers: if the dump's path format changed and nothing matched any more,
        // the loop could not tell an extension from the rest.
        EXPECT_GT(extensionFields, 100);
        // Written back, the block has the whole newer layout.
        TPartnership again;
        // However the block was read, it is written in full, so this second reading needs the
        // newer context even where the first used the older one.
        TTextReader r2(WriteBlock(back));
        TReadContext newer = Context(8.0, true);
        again.ReadText(r2, newer);
        EXPECT_TRUE(r2.Eof());
        EXPECT_EQ(again.PartnershipInterestNetList.Count(), 2);
        EXPECT_EQ(again.AgentName, back.AgentName);
        EXPECT_EQ(again.PartnershipSavings.PartnershipSavingsOtherIncome.OILoss,
                  back.PartnershipSavings.PartnershipSavingsOtherIncome.OILoss);
    }
}

TEST(Partnership, GoldenExportAndXml) {
    TPartnership p;
    p.PartnershipName = "Smith & Jones";
    p.Address = {"1 High Street", "Leeds", "West Yorkshire"};
    p.PostCode = "LS1 1AA";
    p.TaxReference = "12345 67890";
    p.TaxInspector = "HM Inspector";
    p.TaxOfficeAddress = {"Tax Office", "Leeds"};
    p.TaxOfficePostcode = "LS2 2BB";
    p.DateOfIssue = "06/04/2002";
    p.TaxOfficePhone = "0113 000000";
    p.OfficialUse = "OU";
    p.ReceivedAnyOtherIncome = 1;
    p.UKTaxedInterest = 800;
    p.IncomeTaxDeducted = 200;
    p.DetailsWrong = 1;
    p.TelephoneNumber = "0113 111111";
    p.AgentPhone = "0113 222222";
    p.FiguresProvisional = 1;
    p.AddInfo = {"Figures for the second trade are estimates."};
    p.NumberOfPartners = 2;
    p.Capacity = "Executor";
    // Each of the trade and partner lists gets one item that is exported and one that is not,
    // because it lacks the description or the name the export goes by.
    p.TradeList[0]->BusinessName = "Smith & Jones Builders";
    p.TradeList[0]->TradeDescription = "Builders";
    p.TradeList.AddNew()->BusinessName = "Not exported: no description";
    p.PartnershipPartnerList[0]->PartnerName = "John Smith";
    p.PartnershipPartnerList[0]->PartnersPCShareOfIncome = 50;
    p.PartnershipPartnerList.AddNew()->Postcode = "Not exported: no name";
    p.PartnershipInterestNetList[0]->Name = "Northern Bank";
    p.PartnershipInterestNetList[0]->Account = "1234";
    p.PartnershipInterestNetList[0]->NetAmount = 800;
    p.PartnershipInterestNetList[0]->TaxDeducted = 200;
    p.PartnershipInterestNetList[0]->GrossAmount = 1000;
    p.AgentName = "A. Accountant";
    p.AgentAddress = {"2 Low Street"};
    p.AgentPostcode = "LS3 3CC";
    p.IncludesACompany = 1;
    p.CompletedOnBehalfOfEEIG = 1;
    p.CGTAddInfo = {"Shares sold in two lots"};
    TPCGTAsset& a = *p.PartnershipCGTAssetList[0];
    a.ID = 1;
    a.Description = "Yard at 3 Mill Lane";
    a.QuotedShares = 2;   // exported as "false"
    a.DisposalProceeds = 125000;
    // Three lines of notes, while the second asset below has none, so the goldens hold both forms.
    a.FurtherInformation = {"Sold at auction", "to a neighbour", "in May 2001"};
    p.PartnershipCGTAssetList.AddNew()->QuotedShares = 1;
    TPartnershipProperty& pp = p.PartnershipProperty;
    pp.ReturnPeriodBegins = "06/04/2001";
    pp.ReturnPeriodEnds = "05/04/2002";
    double v = 1;
    // Gives each amount its own value in list order, 100.5 for FHIncome, 200.5 for FHTotal and so
    // on to 2700.5 for OPPooledExpenses, so two swapped fields show up in the golden files.
    // Reordering this list changes those files.
    for (double* x : {&pp.FHIncome, &pp.FHTotal, &pp.FHRentRates, &pp.FHRepairs, &pp.FHFinanceCharges, &pp.FHLegalCosts,
                      &pp.FHServicesCosts, &pp.FHOtherExpenses, &pp.FHPrivateUse, &pp.FHBalancingCharges,
                      &pp.FHCapitalAllowances, &pp.OPIncome, &pp.OPChargeablePremiums, &pp.OPReversePremiums,
                      &pp.OPTaxDeducted, &pp.OPTotal, &pp.OPRentRates, &pp.OPRepairs, &pp.OPFinanceCharges,
                      &pp.OPLegalCosts, &pp.OPServicesCosts, &pp.OPOtherExpenses, &pp.OPPrivateUse,
                      &pp.OPBalancingCharges, &pp.OPCapitalAllowances, &pp.OPWearAndTear, &pp.OPPooledExpenses})
        *x = 100 * v++ + 0.5;
    pp.OPAllowancesCoverFlatsOverShops = 1;
    ExpectGolden(ExportBlock(p), "model/partnership.export.txt");
    ExpectGolden(XmlOf(p), "model/partnership.xml");
}

TEST(Partnership, NewBlockExportAndItsQuirks) {
    TPartnership p;
    const std::string e = ExportBlock(p);
    // Compares everything before the first Telephone. If that word were missing, find would return
    // npos and the whole text would be compared, which fails as well.
    EXPECT_EQ(e.substr(0, e.find("Telephone")),
              "PARTNERSHIP DETAILS\r\n-------------------\r\n\r\nName             : \r\nPostcode          : \r\n"
              "Partnership was involved in trade/profession in the tax year\r\n");
    // No trade and no partner, then the one empty asset and the property.
    EXPECT_EQ(e.find("TRADE DETAILS"), std::string::npos);
    EXPECT_EQ(e.find("PARTNER DETAILS"), std::string::npos);
    EXPECT_NE(e.find("Official use      : \r\n\r\n\r\n\r\nCapital gains on assets\r\n" + std::string(23, '-') +
                     "\r\nDescription  \t\t\t: \r\nQuoted shares\t\t\t: false\r\nDisposal proceeds\t\t: 0.00\r\n\r\n"
                     "Partnership Property\r\n"),
              std::string::npos);
    EXPECT_NE(e.find("Allowances don't cover flats over shops\r\n"), std::string::npos);
}

TEST(Partnership, AnEmptiedPartnerListGetsOnePartnerWhenWrittenOrRendered) {
    for (int render = 0; render < 2; ++render) {
        // Built anew on each pass, since writing or rendering changes the block: the first pass
        // would leave a partner behind and the second would prove nothing.
        TPartnership p;
        p.PartnershipPartnerList.Clear();
        if (render)
            XmlOf(p);
        else
            WriteBlock(p);
        // An ASSERT and not an EXPECT, because the lines below read item 0. The added partner must
        // be complete, with its header and one statement item.
        ASSERT_EQ(p.PartnershipPartnerList.Count(), 1);
        EXPECT_EQ(p.PartnershipPartnerList.CurrentIndex, 0);
        EXPECT_EQ(p.PartnershipPartnerList[0]->Header, "[Partner]");
        EXPECT_EQ(p.PartnershipPartnerList[0]->PartnershipStatementItemList.Count(), 1);
    }
    // The two interest lists of the same name stay apart.
    static_assert(!std::is_same_v<TPrtners::TPInterestNetList, PSavings::TPInterestNetList>);
    TPartnership p;
    // Both lists share a name but sit at different levels, and their items carry different
    // headers, so code using one must not take items meant for the other.
    EXPECT_EQ(p.PartnershipInterestNetList[0]->Header, "[Partnership Interest Paid Net]");
    EXPECT_EQ(p.PartnershipSavings.PartnershipInterest.PartnershipInterestNetList[0]->Header, "[Interest Paid Net]");
}
