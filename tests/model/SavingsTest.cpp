/*
 * These tests pin the three outward forms of the savings classes: the text file they are written
 * to and read from, the fixed-width export and the XML. Hand-filled fixtures feed the golden
 * tests, which compare export and XML with files under model/. Other tests write an object, in
 * places patch the text, read it back at version 8 and compare dumps or a second write, so a line
 * taken too many or too few shows up. TOtherSavings is a list with three totals of its own, so it
 * goes through the list helpers and has separate tests.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ModelHarness.h"
#include "model/Savings.h"

using namespace harness;

namespace {

std::string ExportOf(TBlock& b) { return ExportBlock(b); }

// Ends every line with CRLF, the last one included, as in a written file: Lines({"0", "next"})
// gives "0\r\nnext\r\n".
std::string Lines(std::initializer_list<std::string> lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// National Savings, unit trusts, dividends and other savings, as a screen
// would leave them.
void FillParts(TSavings& s) {
    TSavingsBonds& n = s.NationalSavings;
    n.OrdinaryAccount = 12.5;
    n.CapitalBonds = 1000;
    n.IncomeBonds = 250.75;
    n.DepositBond = 33.33;
    n.PensionersBond = 1234.56;
    n.FirstNetAmount = 80;
    n.FirstTaxDeducted = 20;
    n.FirstGrossAmount = 100;
    n.FixedRateSavingsBond = 45.1;

    TUnitTrusts& u = s.UnitTrusts;
    // Index 0 can be used before any AddNew because a new list already holds one empty item. The
    // ampersand is reserved in XML, so the golden also pins how it is rendered.
    u.UKDividendUnitsList[0]->Name = "Growth Fund & Co";
    u.UKDividendUnitsList[0]->Dividend = 120.5;
    u.UKDividendUnitsList[0]->TaxCredit = 13.39;
    TUKDividendUnit* big = u.UKDividendUnitsList.AddNew();
    big->ID = 2;
    // This name is 47 characters long, so the goldens show what becomes of a name longer than 32.
    big->Name = "A unit trust whose name runs past 32 characters";
    big->Dividend = 12345678.91;
    u.ForeignDividendUnitsList[0]->Name = "Overseas Income Trust";
    u.ForeignDividendUnitsList[0]->Dividend = 50;
    u.ForeignDividendUnitsList[0]->NotionalTax = 12.5;
    u.InterestDividendUnitsList[0]->Name = "Cash Fund";
    u.InterestDividendUnitsList[0]->AmountAfterTax = 80;
    u.InterestDividendUnitsList[0]->TaxDeducted = 20;
    // The fixture sets the totals itself and keeps them equal to the items: 120.50 + 12345678.91 =
    // 12345799.41. Change an item and its total has to be changed by hand, along with the golden
    // files.
    u.UKDividendTotalValue = 12345799.41;
    u.ForeignDividendTotalValue = 50;
    u.InterestIncomeTotalValue = 80;
    u.UKDividendTotalTax = 13.39;
    u.ForeignDividendTotalTax = 12.5;
    u.InterestIncomeTotalTax = 20;

    TDividends& d = s.Dividends;
    d.NQDistAmount = 100;
    d.NQDistNotionalTax = 11.11;
    d.LWOAmount = 2000;
    d.LWONotionalTax = 222.22;
    d.UKShareDividends[0]->Name = "Acme plc";
    d.UKShareDividends[0]->Value = 90;
    d.UKShareDividends[0]->Tax = 10;
    TDividend* beta = d.UKShareDividends.AddNew();
    beta->ID = 1;
    beta->Name = "Beta Holdings";
    beta->Value = 1800;
    beta->Tax = 200;
    d.UKStockDividends[0]->Name = "Gamma plc";
    d.UKStockDividends[0]->Value = 45;
    d.UKStockDividends[0]->Tax = 5;
    d.ForeignDividends[0]->Name = "Delta plc";
    d.ForeignDividends[0]->Value = 60;
    // A negative tax shows how the sign is laid out; ForeignTotalTax below repeats it.
    d.ForeignDividends[0]->Tax = -15;
    // 90 + 1800 = 1890, and the tax total below is 10 + 200 = 210.
    d.UKShareTotalValue = 1890;
    d.UKStockTotalValue = 45;
    d.ForeignTotalValue = 60;
    d.UKShareTotalTax = 210;
    d.UKStockTotalTax = 5;
    d.ForeignTotalTax = -15;

    TOtherSavings& o = s.OtherSavingsList;
    o[0]->Name = "Credit union";
    o[0]->Net = 80;
    o[0]->Tax = 20;
    o[0]->Gross = 100;
    o.OtherNetAmount = 80;
    o.OtherTaxDeducted = 20;
    o.OtherGrossAmount = 100;
}

void FillInterest(TInterest& i) {
    i.InterestGrossList[0]->Name = "Northern Bank";
    i.InterestGrossList[0]->Account = "12345678";
    i.InterestGrossList[0]->GrossAmountPaid = 150.25;
    TInterestGross* g = i.InterestGrossList.AddNew();
    g->ID = 1;
    // The name holds one byte above 127, an e acute in Latin-1, so the file must be compared byte
    // for byte. A hex escape runs on over any hex digits that follow; here the blank ends it.
    g->Name = "Caf\xe9 Building Society with a long name";
    g->Account = "ACC-9";
    g->GrossAmountPaid = 2.5;
    i.InterestNetList[0]->Name = "High Street Bank";
    i.InterestNetList[0]->Account = "87654321";
    i.InterestNetList[0]->InterestAfterTax = 80;
    i.InterestNetList[0]->TaxDeducted = 20;
    i.InterestNetList[0]->GrossAmountBeforeTax = 100;
    // 150.25 + 2.50 = 152.75, the two gross accounts above.
    i.InterestGrossTotal = 152.75;
    i.InterestNetTotal = 80;
}

void FillLifeInsurance(TLifeInsurance& l) {
    l.LifeInsuranceGains[0]->Policy = "Policy 123";
    l.LifeInsuranceGains[0]->Gain = 5000.5;
    l.LifeInsuranceGains[0]->NotionalTax = 1100.11;
    l.LifeInsuranceGains[0]->Duration = 7;
    l.LifeInsuranceGainsNoTax[0]->Policy = "Endowment X";
    l.LifeInsuranceGainsNoTax[0]->Gain = 2500;
    l.LifeInsuranceGainsNoTax[0]->Duration = 10;
    TLifeInsuranceGainNoTax* second = l.LifeInsuranceGainsNoTax.AddNew();
    second->ID = 1;
    second->Policy = "Whole life 44";
    // A loss in the second item puts a negative amount in a gain column.
    second->Gain = -12.5;
    second->Duration = 1;
    l.DeficiencyRelief = 300;
    // The section has ISA gain fields of its own, and the items of LifeInsuranceISAs have fields
    // with the same names. The values differ (400 against 1500.25) so that the goldens tell them
    // apart.
    l.ISAGainAmount = 400;
    l.ISAGainTaxDeducted = 88;
    l.ISAGainNumYears = 3;
    l.LifeInsuranceISAs[0]->ISAPolicy = "ISA policy 9";
    l.LifeInsuranceISAs[0]->ISAGainAmount = 1500.25;
    l.LifeInsuranceISAs[0]->ISAGainTaxDeducted = 330.06;
    l.LifeInsuranceISAs[0]->ISAGainNumYears = 4;
}

}  // namespace

// ------------------------------------------------------------------ round trip

template <class T>
class SavingsRoundTrip : public ::testing::Test {};
using SavingsClasses =
    ::testing::Types<TInterestGross, TInterestNet, TInterest, TSavingsBonds, TUKDividendUnit, TForeignDividendUnit,
                     TInterestDividendUnit, TUnitTrusts, TDividend, TDividends, TOtherSaving, TLifeInsuranceGain,
                     TLifeInsuranceGainNoTax, TLifeInsuranceISA, TLifeInsurance, TSavings>;
// The list holds the item classes as well as the blocks that contain them, so a fault in one item
// shows under its own type and not just inside TSavings. TOtherSavings is missing here because it
// is filled and written with the list helpers in the next test.
TYPED_TEST_SUITE(SavingsRoundTrip, SavingsClasses);

TYPED_TEST(SavingsRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(Savings, OtherSavingsListRoundTripKeepsItsTotals) {
    TOtherSavings list;
    int seed = 1;
    FillList(list, seed);
    std::string text = WriteList(list);
    TOtherSavings back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    // Being at the end proves that the totals were read too and that no line was left over.
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(DumpText(DumpList(back)), DumpText(DumpList(list)));
    // The totals are the last three lines, after the items.
    const std::string totals = FileAmount(list.OtherNetAmount) + "\r\n" + FileAmount(list.OtherTaxDeducted) + "\r\n" +
                               FileAmount(list.OtherGrossAmount) + "\r\n";
    // The file must end with exactly these three lines, in the order net, tax deducted, gross.
    // Text shorter than the totals would make substr throw, which also fails the test.
    EXPECT_EQ(text.substr(text.size() - totals.size()), totals);
    // Without this check, totals that FillList left at zero would still match themselves, and the
    // comparison above would prove little.
    EXPECT_NE(list.OtherNetAmount, 0);
}

// ----------------------------------------------------------------- version gates

TEST(Savings, VersionGates) {
    // Older layouts: National Savings without the fixed rate bond below 6;
    // life insurance without the section ISA gain below 6 and without the
    // ISA list below 7. The reader must then stand on the next block.
    ExpectVersionGates<TSavingsBonds>(5, TReadContext(5.0));
    // At version 6 just the ISA list is absent; at 5 the section ISA gain is absent as well, so
    // the two calls cover different layouts.
    ExpectVersionGates<TLifeInsurance>(6, TReadContext(6.0));
    ExpectVersionGates<TLifeInsurance>(5, TReadContext(5.0));
    // The whole section is checked too, because its parts follow one another in the file: a part
    // that reads one line too many at an old version shifts all the parts after it.
    ExpectVersionGates<TSavings>(5, TReadContext(5.0));
    ExpectVersionGates<TSavings>(6, TReadContext(6.0));
}

// -------------------------------------------------------------------- golden

TEST(Savings, GoldenPartsExportAndXml) {
    TSavings s;
    FillParts(s);
    // The order of the calls is the order of the text in the golden file. The other savings are
    // not exported here, as ExportOf takes a TBlock and they are a list; the section test below
    // exports a section with one of them filled.
    ExpectGolden(ExportOf(s.NationalSavings) + ExportOf(s.UnitTrusts) + ExportOf(s.Dividends),
                 "model/savings-parts.export.txt");
    ExpectGolden(XmlOf(s.NationalSavings) + XmlOf(s.UnitTrusts) + XmlOf(s.Dividends) + XmlOf(s.OtherSavingsList),
                 "model/savings-parts.xml");
}

TEST(Savings, GoldenLifeInsuranceExportAndXml) {
    TLifeInsurance l;
    FillLifeInsurance(l);
    ExpectGolden(ExportOf(l), "model/lifeinsurance.export.txt");
    ExpectGolden(XmlOf(l), "model/lifeinsurance.xml");
}

// The section frame: interest and other savings filled, the other parts new.
TEST(Savings, GoldenSectionExportAndXml) {
    TSavings s;
    FillInterest(s.Interest);
    s.OtherSavingsList[0]->Name = "Credit union";
    s.OtherSavingsList[0]->Net = 80;
    s.OtherSavingsList[0]->Tax = 20;
    s.OtherSavingsList[0]->Gross = 100;
    // 999 does not agree with the item's net of 80, so a total worked out from the items could not
    // pass for the stored one in the export.
    s.OtherSavingsList.OtherNetAmount = 999;
    ExpectGolden(ExportOf(s), "model/savings.export.txt");
    ExpectGolden(XmlOf(s), "model/savings.xml");
}

// ------------------------------------------------------------------- quirks

TEST(Savings, NewSectionFileReadsBackUnchanged) {
    TSavings s;
    std::string text = WriteBlock(s);
    // One empty gross item takes five lines after its count: header, ID, name, account and amount.
    // The net item has three amounts in place of one. The last two 0.00 lines are the gross and
    // net totals of the block, and the next header shows that nothing follows them.
    const std::string interest = Lines({"[Savings]", "[Interest]", "1", "[Interest Paid Gross]", "0", "", "", "0.00",
                                        "1", "[Interest Paid Net]", "0", "", "", "0.00", "0.00", "0.00", "0.00",
                                        "0.00", "[National Savings]"});
    EXPECT_EQ(text.substr(0, interest.size()), interest);
    TSavings back;
    TTextReader r(text);
    back.ReadText(r, 8.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(WriteBlock(back), text);
}

TEST(Savings, NewListsExportOneEmptyRow) {
    // Counts the places where the pattern stands at the start of a line, which is why CRLF is put
    // in front of it. The search moves on by one character and not by the match length, since the
    // CRLF that ends one row also starts the next and two equal rows in succession must both
    // count.
    auto count = [](const std::string& text, const std::string& line) {
        int n = 0;
        for (size_t p = text.find("\r\n" + line); p != std::string::npos; p = text.find("\r\n" + line, p + 1)) ++n;
        return n;
    };
    TInterest i;
    // A row is two columns of 32 and an amount of 10, with a blank between them. Two are expected,
    // as the gross and the net list each start with one empty item.
    EXPECT_EQ(count(ExportOf(i), std::string(32, ' ') + " " + std::string(32, ' ') + " " + "      0.00\r\n"), 2);

    TLifeInsurance l;
    std::string le = ExportOf(l);
    // The three lists give three rows: two with a single amount and one with two. As the pattern
    // is tied to the start of the line, the shorter one cannot match inside the longer row.
    EXPECT_EQ(count(le, std::string(32, ' ') + "     0.00        0\r\n"), 2);
    EXPECT_EQ(count(le, std::string(32, ' ') + "     0.00     0.00        0\r\n"), 1);
}

TEST(Savings, HeadersAreKeptAsReadAndNameTheElements) {
    struct Case {
        // A factory, not an object, because the test needs two new instances for a case: one to
        // write and one to read into.
        std::function<std::unique_ptr<TBlock>()> make;
        std::string fileHeader;
        std::string element;
    };
    std::vector<Case> cases = {
        {[] { return std::make_unique<TInterestGross>(); }, "[Old Gross Interest]", "\t<OldGrossInterest>"},
        {[] { return std::make_unique<TInterestNet>(); }, "[Net 2]", "\t<Net2>"},
        {[] { return std::make_unique<TDividend>(); }, "[Partnership Dividend]", "\t<PartnershipDividend>"},
        // The UK unit trust item keeps its fixed name whatever the header.
        {[] { return std::make_unique<TUKDividendUnit>(); }, "[Anything]",
         "\t<DividendDistributionFromUKAuthorisedUnitTrust>"},
    };
    for (const Case& c : cases) {
        auto fresh = c.make();
        std::string text = WriteBlock(*fresh);
        // This works because the header is the first thing WriteBlock puts out; the line end after
        // it is left in place.
        text.replace(0, fresh->Header.size(), c.fileHeader);
        auto back = c.make();
        TTextReader r(text);
        back->ReadText(r, 8.0);
        EXPECT_EQ(back->Header, c.fileHeader);
        EXPECT_EQ(WriteBlock(*back), text);
        // The element name is the header without its brackets and blanks: "[Old Gross Interest]"
        // becomes OldGrossInterest, and "[Net 2]" becomes Net2.
        EXPECT_EQ(XmlOf(*back).substr(0, c.element.size()), c.element) << c.fileHeader;
    }
}

TEST(Savings, OtherSavingsTotalsStandAfterTheItemsAndStayOutOfTheXml) {
    // A count of 0 leaves one fresh item and the totals are still read.
    TOtherSavings l;
    // The amounts differ, so a swapped pair would be noticed, and the line "next" stands in for
    // whatever follows the list in a file.
    TTextReader r(Lines({"0", "1.50", "2.50", "3.50", "next"}));
    l.ReadText(r, 8.0);
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.OtherNetAmount, 1.5);
    EXPECT_EQ(l.OtherTaxDeducted, 2.5);
    EXPECT_EQ(l.OtherGrossAmount, 3.5);
    EXPECT_EQ(r.ReadLine(), "next");
    std::string xml = XmlOf(l);
    EXPECT_NE(xml.find("\t<NumberOfOtherSavings>1</NumberOfOtherSavings>"), std::string::npos);
    EXPECT_NE(xml.find("\t<OtherSaving>"), std::string::npos);
    // Both the value as written in the file and the field name are looked for, so a total rendered
    // under another name would be caught as well.
    EXPECT_EQ(xml.find("1.50"), std::string::npos);
    EXPECT_EQ(xml.find("OtherNetAmount"), std::string::npos);
}

TEST(Savings, ShortNamesAreCutOnReadingTextNamesAreNot) {
    const std::string longName(300, 'n');
    {   // TDividend.Name is a short string: the rest of the line is skipped.
        TDividend d;
        d.Name = std::string(255, 'n');
        std::string text = WriteBlock(d);
        // The 300 characters are put into the text after writing, so the cut to 255 seen below is
        // the reader's work and not the writer's.
        text.replace(text.find(d.Name), d.Name.size(), longName);
        TDividend back;
        TTextReader r(text);
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.Name, std::string(255, 'n'));
        EXPECT_TRUE(r.Eof());
    }
    {   // The unit trust and interest names are text lines, kept whole.
        TUKDividendUnit u;
        u.Name = longName;
        TUKDividendUnit back;
        TTextReader r(WriteBlock(u));
        back.ReadText(r, 8.0);
        EXPECT_EQ(back.Name, longName);
    }
}

TEST(Savings, SectionISAYearsRenderAsAnAmountItemYearsAsAnInteger) {
    TLifeInsurance l;
    l.ISAGainNumYears = 3;
    l.LifeInsuranceISAs[0]->ISAGainNumYears = 3;
    std::string xml = XmlOf(l);
    // One tab would also match a deeper element, so the value tells the fields apart: the
    // section's 3 is rendered as 3.00 and the item's as 3.
    EXPECT_NE(xml.find("\t<ISAGainNumYears>3.00</ISAGainNumYears>"), std::string::npos);
    EXPECT_NE(xml.find("\t\t\t<ISAGainNumYears>3</ISAGainNumYears>"), std::string::npos);
}
