/*
 * Checks how trades, partners and their statement items survive the trip to text and back, and how
 * they look as export text and XML. The tests fill a block or list, write it, and read the text
 * again under a TReadContext, whose version, partnership flag and old-layout flag decide which
 * lines the reader expects. Where a layout lacks some lines, the test cuts them from the split
 * text before joining it again, so a reader that takes one line too many or too few falls out of
 * step and fails on a later field or on the end of the text. The last test compares complete
 * output with stored golden files.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/PartnershipTrades.h"
#include "model/Partners.h"

using namespace harness;

namespace {

// The counterpart of SplitLines: the last line gets its line end too, so {"2", "a"} becomes
// "2\r\na\r\n" and an edited list of lines can go straight into a TTextReader.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Filled, written, read back into a fresh list with the context: every
// field equal, the reader at the end, the first item current.
template <class L>
void ExpectListRoundTrip(TReadContext ctx) {
    L list;
    int seed = 1;
    FillList(list, seed);
    std::string text = WriteList(list);
    L back;
    TTextReader r(text);
    back.ReadText(r, ctx);
    // Field values alone would not show lines left over after the last item, so the position of
    // the reader is checked as well.
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
    EXPECT_EQ(DumpText(DumpList(back)), DumpText(DumpList(list)));
    EXPECT_EQ(back.CurrentIndex, 0);
    // Compares pointers: the current item must be the very object at index 0, not an equal one.
    EXPECT_EQ(back.Current(), back[0]);
}

}  // namespace

TEST(PartnershipTrades, RoundTripOfEveryField) {
    const TReadContext partnership = Context(8.0, true);
    {
        SCOPED_TRACE("TTrade");
        ExpectRoundTrip<TTrade>(partnership);
        // At version 8 the nine answers are read with or without a partnership, so the same trade
        // must come back whole in both contexts.
        ExpectRoundTrip<TTrade>(Context(8.0, false));
    }
    {
        SCOPED_TRACE("TStatementItem");
        ExpectRoundTrip<TStatementItem>(partnership);
    }
    {
        SCOPED_TRACE("TPartner");
        // Needs the partnership context: without it the reader leaves out the extension that
        // WriteBlock puts at the end of a partner, and the lines would not match.
        ExpectRoundTrip<TPartner>(partnership);
    }
    {
        SCOPED_TRACE("TTradeList");
        ExpectListRoundTrip<TTradeList>(partnership);
    }
    {
        SCOPED_TRACE("TPartnerList");
        ExpectListRoundTrip<TPartnerList>(partnership);
    }
    {
        SCOPED_TRACE("TStatementItemList");
        ExpectListRoundTrip<TStatementItemList>(partnership);
    }
}

TEST(PartnershipTrades, VersionGates) {
    ExpectVersionGates<TTrade>(7, Context(7.0, true));
    // Older layouts, read by the classes though the document refuses them.
    ExpectVersionGates<TTrade>(5, Context(5.0, true));
    ExpectVersionGates<TStatementItem>(5, Context(5.0, true));
}

// The version 5 writer puts out the nine answers without knowing the context, so for the one case
// that does not read them the test removes them by hand.
TEST(PartnershipTrades, NineAnswersReadFromVersion6OrInAPartnership) {
    // Lines 4 to 12 of a trade block (after header, TradeID and BusinessName).
    struct Case {
        double Version;
        bool Partnership;
        // Whether the reader takes the nine answer lines; false just for version 5 outside a
        // partnership, since either version 6 or a partnership is enough.
        bool Reads;
    } cases[] = {
        {5.0, false, false},
        {5.0, true, true},
        {6.0, false, true},
        {8.0, false, true},
        {8.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.Version << " partnership " << c.Partnership);
        TTrade filled;
        int seed = 1;
        FillBlock(filled, seed);
        TTextWriter w;
        filled.WriteTextAsVersion(w, c.Version);
        auto lines = SplitLines(w.Text());
        // Indexes 0 to 2 are the header, TradeID and BusinessName. The range 3 up to but not
        // including 12 is the nine answers.
        if (!c.Reads) lines.erase(lines.begin() + 3, lines.begin() + 12);
        TTrade back;
        TTextReader r(JoinLines(lines));
        TReadContext ctx = Context(c.Version, c.Partnership);
        back.ReadText(r, ctx);
        EXPECT_TRUE(r.Eof());
        TTrade fresh;
        // Answers that were not read must keep the values of a new trade, so the expected side
        // changes with the case.
        const TTrade& want = c.Reads ? filled : fresh;
        EXPECT_EQ(back.FullDetailsNotRequired, want.FullDetailsNotRequired);
        EXPECT_EQ(back.AccountsDontRun, want.AccountsDontRun);
        EXPECT_EQ(back.AccountingDateChanged, want.AccountingDateChanged);
        EXPECT_EQ(back.SecondChange, want.SecondChange);
        EXPECT_EQ(back.AccountingPeriodStart, want.AccountingPeriodStart);
        EXPECT_EQ(back.AccountingPeriodEnd, want.AccountingPeriodEnd);
        EXPECT_EQ(back.DateCommenced, want.DateCommenced);
        EXPECT_EQ(back.DateCeased, want.DateCeased);
        EXPECT_EQ(back.FiguresProvisional, want.FiguresProvisional);
        // BusinessName stands before the nine answers and the next three values come after them.
        // They match the filled trade in all cases, which shows that the reader picked up again at
        // the right line.
        EXPECT_EQ(back.BusinessName, filled.BusinessName);
        EXPECT_EQ(back.Turnover, filled.Turnover);
        EXPECT_EQ(back.Drawings, filled.Drawings);
        EXPECT_EQ(back.SubContractorList.Count(), 2);
    }
}

// The extension is read when three things hold together: version 7 or later, a partnership, and
// not the old layout. The last four cases each break exactly one of them.
TEST(PartnershipTrades, PartnerExtensionNeedsTheNewerPartnershipLayout) {
    struct Case {
        double Version;
        bool Partnership, OldLayout, Reads;
    } cases[] = {
        {8.0, true, false, true},
        {7.0, true, false, true},
        {7.0, true, true, false},
        {8.0, true, true, false},
        {8.0, false, false, false},
        {6.0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.Version << " partnership " << c.Partnership
                                        << " old layout " << c.OldLayout);
        // Two partners, so a misread extension would swallow the second one.
        TPartnerList filled;
        int seed = 1;
        FillList(filled, seed);
        // A list's text starts with the number of its items, here the two partners added below.
        std::vector<std::string> lines{"2"};
        for (int i = 0; i < 2; ++i) {
            // WriteBlock takes no context and puts out the extension in all cases, so it has to be
            // cut off where the reader will not expect it.
            auto block = SplitLines(WriteBlock(*filled[i]));
            if (!c.Reads) block.resize(block.size() - 22);   // the extension is the last 22 lines
            lines.insert(lines.end(), block.begin(), block.end());
        }
        // A sentinel after the list. If the reader stopped early or ran on, the ReadLine below
        // would return something else.
        lines.push_back("next block");
        TPartnerList back;
        TTextReader r(JoinLines(lines));
        TReadContext ctx = Context(c.Version, c.Partnership, c.OldLayout);
        back.ReadText(r, ctx);
        EXPECT_EQ(r.ReadLine(), "next block");
        // Stops the test here on a wrong count, because the loop below indexes both partners.
        ASSERT_EQ(back.Count(), 2);
        TPartner fresh;
        for (int i = 0; i < 2; ++i) {
            const TPartner& got = *back[i];
            const TPartner& want = c.Reads ? *filled[i] : fresh;
            EXPECT_EQ(got.PartnerName, filled[i]->PartnerName);
            // The statement items are written before the extension, so they must arrive in all
            // cases. The second item is compared because it is reached only if the first one took
            // the right number of lines.
            EXPECT_EQ(got.PartnershipStatementItemList.Count(), 2);
            EXPECT_EQ(got.PartnershipStatementItemList[1]->TradeCharges,
                      filled[i]->PartnershipStatementItemList[1]->TradeCharges);
            // These five fields belong to the extension: they hold the filled values when it is
            // read and a new partner's values otherwise.
            EXPECT_EQ(got.ShareOfDisposalOfChargeableAssets, want.ShareOfDisposalOfChargeableAssets);
            EXPECT_EQ(got.PartnersPCShareOfIncome, want.PartnersPCShareOfIncome);
            EXPECT_EQ(got.ReturnPeriodBegins, want.ReturnPeriodBegins);
            EXPECT_EQ(got.ReturnPeriodEnds, want.ReturnPeriodEnds);
            EXPECT_EQ(got.LossOnForeignLetProperty, want.LossOnForeignLetProperty);
        }
    }
}

TEST(PartnershipTrades, NewBlocksHaveTheirLayout) {
    // A trade: 79 lines of its own, with a list of one empty subcontractor (5 lines).
    TTradeList trades;
    // Nothing is added to the list: a new one already holds one trade, and that trade one
    // subcontractor.
    auto lines = SplitLines(WriteList(trades));
    // 1 line for the number of trades, 79 for the trade and 5 for the subcontractor make 85,
    // indexes 0 to 84.
    ASSERT_EQ(lines.size(), 1u + 79u + 5u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "[Trade]");
    // The trade starts at index 1, so this count is its 62nd line. The subcontractor takes 63 to
    // 67, and the remaining 17 lines of the trade run from 68 to 84, which gives 62 + 17 = 79.
    EXPECT_EQ(lines[62], "1");   // the subcontractor count after DeductionsMadeByContractors
    EXPECT_EQ(lines[63], "[Subcontractor]");
    EXPECT_EQ(lines.back(), "");   // TradeDescription
    std::string xml = XmlOf(trades);
    EXPECT_NE(xml.find("<NumberOfTrades>1</NumberOfTrades>"), std::string::npos);
    auto xmlLines = SplitLines(xml);
    EXPECT_EQ(xmlLines[2], "\t\t<Trade>");
    // The order differs between the two forms: TradeDescription is the last line of the text but
    // the third child in the XML.
    EXPECT_EQ(xmlLines[5], "\t\t\t<TradeDescription></TradeDescription>");   // third child

    // A partner: nine lines, one statement item of 12 lines, 22 lines of extension.
    TPartner partner;
    lines = SplitLines(WriteBlock(partner));
    // 9 + 1 + 12 + 22 = 44 lines. The item count is at index 9, the statement item at 10 to 21 and
    // the extension at 22 to 43.
    ASSERT_EQ(lines.size(), 9u + 1u + 12u + 22u);
    EXPECT_EQ(lines[9], "1");
    EXPECT_EQ(lines[10], "[StatementItem]");
    // The line after the item's header is its TradeDescription, which is "0" and not empty for a
    // new item.
    EXPECT_EQ(lines[11], "0");
    EXPECT_EQ(lines[22], "0.00");   // first line of the extension
}

TEST(PartnershipTrades, StatementItemAlwaysNamesATrade) {
    struct Case {
        const char* Line;
        const char* Read;
    } cases[] = {{"", "0"}, {"2", "2"}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        TStatementItem item;
        item.TradeDescription = c.Line;
        TStatementItem back;
        TTextReader r(WriteBlock(item));
        back.ReadText(r, 8.0);
        EXPECT_TRUE(r.Eof());
        EXPECT_EQ(back.TradeDescription, c.Read);
        // Index 0 is the header, so index 1 is the description. Writing the item again must give
        // the same value, so an empty description has become "0" for good.
        EXPECT_EQ(SplitLines(WriteBlock(back))[1], c.Read);
    }
    // A description longer than a short string is cut to 255 characters.
    TStatementItem item;
    item.TradeDescription = std::string(300, '7');
    TStatementItem back;
    TTextReader r(WriteBlock(item));
    back.ReadText(r, 8.0);
    EXPECT_EQ(back.TradeDescription, std::string(255, '7'));
}

// A flag prints its line for the value 1. The last case sets FiguresIncludeVAT to 2 and expects no
// line for it.
TEST(PartnershipTrades, TradeExportFlags) {
    struct Case {
        int Include, Exclude, Foreign;
        std::vector<std::string> Lines;
    } cases[] = {
        {0, 0, 0, {}},
        {1, 1, 0, {"Figures include VAT", "Figures exclude VAT"}},
        {2, 1, 1, {"Figures exclude VAT", "Foreign tax deducted"}},
    };
    for (const auto& c : cases) {
        TTrade t;
        t.FiguresIncludeVAT = c.Include;
        t.FiguresExcludeVAT = c.Exclude;
        t.HadForeignTaxDeducted = c.Foreign;
        auto lines = SplitLines(ExportBlock(t));
        // After the ten fixed lines, the flag lines, then the empty line and "Expenses".
        std::vector<std::string> flags(lines.begin() + 10, lines.begin() + 10 + c.Lines.size());
        EXPECT_EQ(flags, c.Lines);
        // The slice above takes just as many lines as expected, so an extra flag line would go
        // unnoticed there. This check and the next catch it: with two flags, index 12 must be
        // empty and 13 must be "Expenses".
        EXPECT_EQ(lines[10 + c.Lines.size()], "");
        EXPECT_EQ(lines[11 + c.Lines.size()], "Expenses");
    }
}

// The first address line carries the label, the others are indented by 15 spaces, and an empty
// line closes the address. An empty address leaves that one empty line and no label.
TEST(PartnershipTrades, PartnerExportAddress) {
    struct Case {
        TStringList Address;
        std::vector<std::string> Lines;
    } cases[] = {
        {{}, {""}},
        {{"1 Mill Lane", "Upton", "Kent"},
         {"Address           : 1 Mill Lane", std::string(15, ' ') + "Upton", std::string(15, ' ') + "Kent", ""}},
    };
    for (const auto& c : cases) {
        TPartner p;
        p.Address = c.Address;
        auto lines = SplitLines(ExportBlock(p));
        std::vector<std::string> got(lines.begin() + 4, lines.begin() + 4 + c.Lines.size());
        EXPECT_EQ(got, c.Lines);
        // Shows that the address took no further lines: the postcode is at index 5 for the empty
        // address and at 8 for the one of three lines.
        EXPECT_EQ(lines[4 + c.Lines.size()], "Postcode          : ");
    }
}

TEST(PartnershipTrades, GoldenExportAndXml) {
    TTradeList trades;
    TTrade& t = *trades[0];
    t.TradeID = 1;
    // The ampersand has to be escaped in XML but not in plain text, so the golden files hold both
    // forms of the name.
    t.BusinessName = "Green & Partners";
    t.TradeDescription = "Market gardening";
    t.FullDetailsNotRequired = 1;
    t.AccountingPeriodStart = "01/01/2001";
    t.AccountingPeriodEnd = "31/12/2001";
    t.FiguresProvisional = 1;
    t.Turnover = 182500.4;
    t.AdjustmentOnTransFromCashAcc = 1500;
    t.GoodsTaken = 320;
    t.OtherIncomeProfits = 45.5;
    t.DeductionsFromNetProfit = -80;
    t.FiguresIncludeVAT = 1;
    t.HadForeignTaxDeducted = 1;
    t.OverallTotalExpenses = 0;
    t.DisMotorExpenses = 400;
    t.DisAdvertising = 1250.75;
    t.CostOfSales = 60000;
    t.MotorExpenses = 3200;
    t.Advertising = 1250.75;
    t.DepreciationLossProfitOnSale = -210;
    t.CapMotorCars = 1800;
    t.CapOther = 25;
    t.BalOtherPlant = 600;
    t.DeductionsMadeByContractors = 540;
    t.SubContractorList[0]->ID = 1;
    t.SubContractorList[0]->Contractor = "Brick & Sons";
    t.SubContractorList[0]->Deduction = 300;
    TSubContractor* s = t.SubContractorList.AddNew();
    s->ID = 2;
    s->Contractor = "Roof Co";
    s->Deduction = 240;
    t.TradeCharges = 99.99;
    t.AnyOtherTaxDeducted = 12;
    t.PlantMachineryEtc = 25000;
    t.BankBuildingSocBalances = 1234567.8;
    t.TradeCreditors = 4100;
    t.NetProfitLoss = -3500.5;
    t.Drawings = 18000;
    // The literal is split after \xA3 because a hex escape takes in all the hex digits that
    // follow, and the 4 of "4,000" would become part of it.
    t.AddInfo = {"Glasshouse rebuilt after storm damage", "Insurance claim \xA3" "4,000"};
    // The second trade sets three fields and leaves the others as they start. It appears in the
    // XML file; the export below covers the first trade alone.
    TTrade* second = trades.AddNew();
    second->TradeID = 2;
    second->BusinessName = "Green & Partners (shop)";
    second->Turnover = 9000;

    TTextWriter w;
    t.ExportText(w);
    ExpectGolden(w.Text(), "model/trade.export.txt");
    ExpectGolden(XmlOf(trades), "model/tradelist.xml");

    TPartnerList partners;
    TPartner& p = *partners[0];
    p.PartnerID = 1;
    p.PartnerName = "Alice Green";
    p.Address = {"1 Mill Lane", "Upton", "Kent"};
    p.Postcode = "CT1 1AA";
    p.TaxReference = "1234567890";
    p.NINumber = "AB123456C";
    p.DateAppointed = "06/04/2001";
    p.ShareOfDisposalOfChargeableAssets = 2500;
    p.TaxedSavingsAtLowerRate = 120.5;
    p.UKIncomeTax = 24.1;
    p.ForeignTaxPaid = 3;
    p.PartnersPCShareOfIncome = 50;
    p.ReturnPeriodBegins = "01/01/2001";
    p.ReturnPeriodEnds = "31/12/2001";
    p.UntaxedUKSavings = 310;
    p.LossFromOtherUntaxedUKIncome = -45;
    p.ProfitLossOnPropertyInUK = 1200;
    p.LossOnForeignLetProperty = 75.25;
    // The first statement item keeps its starting TradeDescription, while the second names trade
    // "1", so the golden files show both.
    TStatementItem& si = *p.PartnershipStatementItemList[0];
    si.ShareOfProfit = 45000;
    si.SC60Deductions = 270;
    si.TradeCharges = 50;
    TStatementItem* si2 = p.PartnershipStatementItemList.AddNew();
    si2->TradeDescription = "1";
    si2->ShareOfLoss = 1200.5;
    si2->AdjustmentOnTransFromCashAcc = 750;
    TPartner* q = partners.AddNew();
    q->PartnerID = 2;
    q->PartnerName = "Bob Green";

    TTextWriter pw;
    p.ExportText(pw);
    ExpectGolden(pw.Text(), "model/partner.export.txt");
    ExpectGolden(XmlOf(partners), "model/partnerlist.xml");
}
