/*
 * Checks the benefits and pensions blocks through the outputs made from them: the saved text, read
 * back by file version, the export text and the XML. Golden files cover blocks with their fields
 * filled, and the other tests hold single rules with a few fields set by hand. Each test makes its
 * own objects, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/Benefits.h"

using namespace harness;

TEST(Benefits, RoundTripOfEveryField) {
    ExpectRoundTrip<TBenefits>();
    ExpectRoundTrip<TCurrentPension>();
    ExpectRoundTrip<TPensions>();
}

// A version-7 benefits block ends after TaxDeducted; the next save writes
// the bereavement allowance.
TEST(Benefits, BereavementAllowanceIsGatedAt8) {
    ExpectVersionGates<TBenefits>(7, TReadContext(7.0));
    TBenefits b;
    b.BereavementAllowance = 100;
    b.TaxDeducted = 9;
    TTextWriter w;
    b.WriteTextAsVersion(w, 7);
    // The 100 set above has no line in version 7, so the text ends with the six bytes of
    // TaxDeducted, "9.00" and its line end, and the allowance reads back as 0.
    EXPECT_EQ(w.Text().substr(w.Text().size() - 6), "9.00\r\n");
    TBenefits back;
    TTextReader r(w.Text());
    back.ReadText(r, 7.0);
    EXPECT_EQ(back.BereavementAllowance, 0);
    EXPECT_EQ(WriteBlock(back).substr(WriteBlock(back).size() - 12), "9.00\r\n0.00\r\n");
}

TEST(Benefits, GoldenExportAndXml) {
    TBenefits b;
    int seed = 1;
    FillBlock(b, seed);
    b.BereavementAllowance = 100;
    ExpectGolden(ExportBlock(b), "model/benefits.export.txt");
    ExpectGolden(XmlOf(b), "model/benefits.xml");

    TPensions p;
    FillBlock(p, seed);
    p.CurrentPensionList[0]->NameOfPayer = "A payer with a long name";   // pushes the amounts right
    // A new pensions block has one row. This second one is there only after FillBlock, so the
    // edits must follow it.
    p.CurrentPensionList[1]->NameOfPayer = "";
    p.CurrentPensionList[1]->NetAmount = -1234.5;
    ExpectGolden(ExportBlock(p), "model/pensions.export.txt");
    ExpectGolden(XmlOf(p), "model/pensions.xml");
}

TEST(Benefits, BereavementAllowanceIsTheSixthXmlChild) {
    TBenefits b;
    b.BereavementAllowance = 100;
    TXMLObject root("Root");
    b.WriteXML(&root);
    // The block hangs under the root as its first child. The ASSERT guards the indexes below,
    // where 5 is the sixth place.
    ASSERT_EQ(root.Children[0]->Children.Count(), 10);
    EXPECT_EQ(root.Children[0]->Children[4]->Name, "WidowedMotherAllowance");
    EXPECT_EQ(root.Children[0]->Children[5]->Name, "BereavementAllowance");
    EXPECT_EQ(root.Children[0]->Children[5]->Value, "100.00");
    EXPECT_EQ(root.Children[0]->Children[6]->Name, "InvalidCareAllowance");
}

TEST(Benefits, CarriedAmountsSurviveButAreNeitherExportedNorRendered) {
    TPensions p;
    p.CarriedAmount1 = 4321.5;
    p.CarriedAmount2 = 8765.25;
    TPensions back;
    TTextReader r(WriteBlock(p));
    back.ReadText(r, 8.0);
    EXPECT_EQ(back.CarriedAmount1, 4321.5);
    EXPECT_EQ(back.CarriedAmount2, 8765.25);
    EXPECT_EQ(WriteBlock(back), WriteBlock(p));
    for (const std::string& text : {ExportBlock(back), XmlOf(back)}) {
        // Searched with and without the thousands separator, as an amount could be written either
        // way.
        EXPECT_FALSE(Has(text, "4321") || Has(text, "4,321")) << text;
        EXPECT_FALSE(Has(text, "8765") || Has(text, "8,765")) << text;
        EXPECT_FALSE(Has(text, "CarriedAmount"));
    }
}

TEST(Benefits, NewPensionsListOneBlankRow) {
    TPensions p;
    const std::string text = ExportBlock(p);
    EXPECT_TRUE(Has(text,
                    "Name of payer   Net amount Tax deducted\r\n"
                    "-------------   ---------- ------------\r\n"
                    "                      0.00         0.00\r\n"
                    "\r\n"
                    "Exemption/deduction : 0.00\r\n\r\n"));
    EXPECT_TRUE(Has(XmlOf(p), "<NumberOfCurrentPensions>1</NumberOfCurrentPensions>"));
    // The count comes first, then the row's header and fields, so even a blank row is saved as an
    // entry.
    EXPECT_EQ(WriteList(p.CurrentPensionList),
              "1\r\n[Current Pension]\r\n0\r\n\r\n\r\n0\r\n0.00\r\n0.00\r\n0.00\r\n0.00\r\n");
}
