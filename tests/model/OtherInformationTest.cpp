/*
 * Checks the other information section: round trips, reading of older layouts, start values and
 * golden files. Older layouts are made by writing a filled block as an earlier version and reading
 * it back at that version. Fields the layout lacks must then equal their start values, and the
 * others the filled ones.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/OtherInformation.h"

using namespace harness;

TEST(OtherInformation, RoundTripOfEveryField) {
    ExpectRoundTrip<TTaxAlreadyPaid>();
    ExpectRoundTrip<TTaxOtherMatters>();
    ExpectRoundTrip<TTaxRefund>();
    ExpectRoundTrip<TOtherInformation>();
}

// Only SentToNomineeAccount is gated at 8; a version-7 file leaves it at 0.
TEST(OtherInformation, VersionGates) {
    ExpectVersionGates<TTaxRefund>(7, TReadContext(7.0));
    ExpectVersionGates<TOtherInformation>(7, TReadContext(7.0));
}

TEST(OtherInformation, OlderLayoutsKeepStartValues) {
    // Version 6: the student loan and losses lines are not read, the
    // payments on account and nominee lines are.
    TOtherInformation filled;
    // Starting at 1 gives filled whole numbers of at least 1, so the zeros expected below cannot
    // be mistaken for filled values.
    int seed = 1;
    FillBlock(filled, seed);
    TTextWriter w;
    filled.WriteTextAsVersion(w, 6);
    TOtherInformation back;
    TTextReader r(w.Text());
    back.ReadText(r, 6.0);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.NeedToMakeStudentLoanRepayments, 0);
    EXPECT_EQ(back.AmountOfStudentLoanRepayment, 0);
    EXPECT_EQ(back.ClaimingReliefForTradingOrCapitalLosses, 0);
    EXPECT_EQ(back.TaxRefund.SentToNomineeAccount, 0);
    EXPECT_EQ(back.POAAlreadyMade, filled.POAAlreadyMade);
    EXPECT_EQ(back.TaxAlreadyPaid.SecondPOA, filled.TaxAlreadyPaid.SecondPOA);
    EXPECT_EQ(back.TaxRefund.NomineeIsAgent, filled.TaxRefund.NomineeIsAgent);
    EXPECT_EQ(back.OtherTaxMatters.CollectPAYE, filled.OtherTaxMatters.CollectPAYE);

    // Version 5: no payments on account and no nominee lines; start values kept.
    TTextWriter w5;
    // The same filled block is written again, so both versions are judged against one set of
    // values.
    filled.WriteTextAsVersion(w5, 5);
    TOtherInformation back5;
    TTextReader r5(w5.Text());
    back5.ReadText(r5, 5.0);
    EXPECT_TRUE(r5.Eof());
    EXPECT_EQ(back5.TaxAlreadyPaid.FirstPOA, 0);
    EXPECT_EQ(back5.TaxRefund.SentToNominee, 0);
    EXPECT_EQ(back5.TaxRefund.SentToYou, filled.TaxRefund.SentToYou);
}

// Below version 6 a stored 0 is read as 1 and the nonzero values 1 and 2 as 0; from 6 on the
// number is kept. The 5.99 row holds the boundary. The version is given only to the reader, so the
// stored line is the same in each case.
TEST(OtherInformation, CollectPayeIsTurnedRoundBelowVersion6) {
    struct Case {
        double version;
        int stored, read;
    } cases[] = {{5, 0, 1}, {5, 1, 0}, {5, 2, 0}, {5.99, 0, 1}, {6, 0, 0}, {6, 1, 1}, {8, 2, 2}};
    for (const Case& c : cases) {
        TTaxOtherMatters m;
        m.CollectPAYE = c.stored;
        TTextReader r(WriteBlock(m));
        TTaxOtherMatters back;
        back.ReadText(r, c.version);
        EXPECT_EQ(back.CollectPAYE, c.read) << c.version << " " << c.stored;
    }
}

TEST(OtherInformation, StartValuesAndNoExport) {
    TOtherInformation o;
    EXPECT_EQ(o.OtherTaxMatters.CalculateTax, 1);
    EXPECT_EQ(o.TaxRefund.SentToYou, 1);
    EXPECT_EQ(o.TaxRefund.SentToOther, 0);
    // Clear restores the start values of each part.
    o.OtherTaxMatters.CalculateTax = 0;
    o.OtherTaxMatters.Clear();
    EXPECT_EQ(o.OtherTaxMatters.CalculateTax, 1);
    // The section clears only its own numbers.
    o.ReducedPOA = 5;
    o.TaxRefund.SortCode = "12-34-56";
    o.Clear();
    EXPECT_EQ(o.ReducedPOA, 0);
    EXPECT_EQ(o.TaxRefund.SortCode, "12-34-56");

    int seed = 1;
    // Filling first means the export is checked on a block that has data, not on one that is
    // merely blank.
    FillBlock(o, seed);
    EXPECT_EQ(ExportBlock(o), "");
}

// Both golden files come from one fill. Adding or moving a declared field renumbers those after
// it, so expect many changed lines in both.
TEST(OtherInformation, GoldenXmlAndFile) {
    TOtherInformation o;
    int seed = 1;
    FillBlock(o, seed);
    ExpectGolden(XmlOf(o), "model/other-information.xml");
    ExpectGolden(WriteBlock(o), "model/other-information.tax");
}
