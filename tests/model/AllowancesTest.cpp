/*
 * Checks the allowances section in its three written forms: the file text, which is read back and
 * varies with the file version, the export text and the XML. Helpers of the harness render a block
 * or compare it with a golden file. One test fills nearly the whole section for the golden files;
 * the others change a few fields from their start values and look for pieces of the output. Each
 * test builds its own objects, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "ModelHarness.h"
#include "model/Allowances.h"

using namespace harness;

// The fixture is empty, as it only carries the type: the typed test below runs once for each class
// in the list, the nested parts as well as the whole section.
template <class T>
class AllowancesRoundTrip : public ::testing::Test {};
using AllowancesClasses = ::testing::Types<TMarriedAll, TTransAll, TBlindAll, TAgedAll, TAdditionalAll, TWidowsAll,
                                           TTaxCreditChild, TTaxCreditWorkingFamily, TTaxCreditsAll, TAllowances>;
TYPED_TEST_SUITE(AllowancesRoundTrip, AllowancesClasses);

TYPED_TEST(AllowancesRoundTrip, EveryFieldSurvives) { ExpectRoundTrip<TypeParam>(); }

TEST(Allowances, Version7FileLeavesTheLinesOfVersion8AtTheirStartValues) {
    // The section holds every gate at 8 of its two blocks: the married couple's
    // previous marriage, the children's tax credit claim and each child's
    // childcare flag.
    ExpectVersionGates<TAllowances>(7, TReadContext(7.0));
    ExpectVersionGates<TTaxCreditsAll>(7, TReadContext(7.0));
}

TEST(Allowances, GoldenExportAndXml) {
    TAllowances a;
    TMarriedAll& m = a.MarriedCouplesAllowance;
    m.DateOfMarriage = "12/08/2001";
    m.StoredText = "kept in the file only";
    m.WifeDateOfBirth = "01/01/1935";
    m.WifeTaxRef = "W123";
    // None starts at 1, so it has to be cleared when another allocation is chosen; otherwise two
    // allocation flags would be set at once.
    m.None = 0;
    m.AllToSpouse = 1;
    m.HusbandName = "John Smith";
    m.HusbandTaxRef = "H456";
    m.UserHasSurplus = 1;
    m.AmountOfSurplus = 1234.5;
    m.SeparatedButSupporting = 1;
    m.SpouseName = "Mary Smith";
    m.SpouseTaxRef = "S789";
    m.NoSurplus = 0;
    m.DateOfBirthOfPreviousWife = "02/02/1930";
    m.DateOfMarriageToPreviousSpouse = "03/03/1960";
    TTransAll& t = a.TransitionalAllowance;
    t.ClaimTransitional = 1;
    t.AddInfo = {"First line", "Second line"};
    t.SurplusTransferred = 10;
    t.TransPrev = 20;
    t.PersPrev = 30;
    TBlindAll& b = a.BlindAllowance;
    b.DateOfRegistration = "05/05/2001";
    b.SurplusAmount = 400;
    b.NameOfAuthority = "Leeds City Council";
    b.SurpToSpouse = 1;
    b.NoSurplus = 0;
    a.AgeRelatedAllowance.MarriedAge2 = 1;
    TAdditionalAll& ad = a.AdditionalAllowance;
    ad.ChildName = "Tom Smith";
    ad.ChildDoB = "04/04/1990";
    ad.ChildLivesWithYou = 1;
    ad.InstitutionName = "Leeds Grammar";
    ad.OtherClaimant = {"Ann Other", "1 High Street"};
    ad.PercentageEntitled = 60;
    ad.NumberDaysWithYou = 200;
    ad.NumberDaysWithOther = 165;
    ad.WifeIncapacitatedThisYear = 1;
    ad.WifeIncapacitatedNextYear = 1;
    ad.SharingClaim = 1;
    a.WidowsAllowance.DateOfHusbandsDeath = "09/09/2000";
    a.WidowsAllowance.ClaimAllowance = 1;
    TTaxCreditsAll& tc = a.AllowancesTaxCredits;
    // A new tax credits part already holds a first child entry, so index 0 can be filled without
    // AddNew.
    tc.TaxCreditChildren[0]->ChildName = "Tom Smith";
    tc.TaxCreditChildren[0]->ChildDateOfBirth = "04/04/1990";
    tc.TaxCreditChildren[0]->InFullTimeEducation = 1;
    tc.TaxCreditChildren[0]->NumDaysWithYou = 365;
    tc.TaxCreditChildren[0]->PaidChildCare = 1;
    TTaxCreditWorkingFamily& wf = tc.TaxCreditWorkingFamily;
    wf.LivingWithAPartner = 1;
    wf.HoursWorkedByYou = 38;
    wf.HoursWorkedByPartner = 16;
    wf.AmountPaidPerWeekForChildcare = 45.5;
    wf.NumberOfChildrenInChildcare = 1;
    wf.AmountOfCapital = 1234.5;
    wf.NetWeeklyIncome = 321;
    wf.DateOfClaim = "06/04/2001";
    tc.StoredAmount = 9.99;
    tc.StoredInteger4 = 4;
    tc.DateOfBirthOfChildClaimedFor = "04/04/1990";
    tc.OwnChild = 1;
    tc.ChildLivedWithYouThroughOutTaxYear = 1;
    tc.AmountOfCreditYouAreClaiming = 1234.5;
    tc.LivingWithPartnerForPartOfTaxYear = 1;
    tc.PartnersSurname = "Smith";
    tc.PartnersNINumber = "AB123456C";
    tc.HigherIncomeHadBy = 1;
    tc.CreditDividedEqually = 1;
    tc.YourShareOfClaim = -5;
    tc.UserToHaveSurplus = 1;
    tc.AmountOfSurplusYouCanHave = 12345678.91;
    a.EligibleForWFTC = 1;
    a.EligibleForCTC = 1;
    ExpectGolden(ExportBlock(a), "model/allowances.export.txt");
    ExpectGolden(XmlOf(a), "model/allowances.xml");
    // The amounts of the claim are written by "0.00;-0.00;0.00".
    const std::string text = WriteBlock(tc);
    // Line ends on both sides make this match whole lines: 1234.5 must stand as 1234.50 with no
    // thousands separator, and -5 as -5.00 with a minus sign, not brackets.
    EXPECT_NE(text.find("\r\n1234.50\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n-5.00\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n12345678.91\r\n"), std::string::npos);
}

TEST(Allowances, NewSectionStartValuesAndExport) {
    TAllowances a;
    EXPECT_EQ(a.AdditionalAllowance.PercentageEntitled, 100);
    EXPECT_EQ(a.MarriedCouplesAllowance.None, 1);
    EXPECT_EQ(a.BlindAllowance.NoSurplus, 1);
    // The three stored integers start at 1, after the working family's date.
    EXPECT_NE(WriteBlock(a.AllowancesTaxCredits).find("\r\n\r\n1\r\n1\r\n1\r\n0.00\r\n0\r\n\r\n0\r\n"),
              std::string::npos);
    const std::string e = ExportBlock(a);
    // With None at 1 the allocation is this single line. The surplus transfer, the age-related
    // part and the shared claim have nothing chosen, and their headings are left out with them.
    EXPECT_NE(e.find("\r\n\r\nNo allocation of MCA\r\n\r\nTRANSITIONAL"), std::string::npos);
    EXPECT_EQ(e.find("Transfer surplus"), std::string::npos);
    EXPECT_EQ(e.find("AGE RELATED"), std::string::npos);
    EXPECT_EQ(e.find("Shared claims"), std::string::npos);
}

TEST(Allowances, ExportChoices) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer; a case that captured
        // something would not compile.
        void (*set)(TAllowances&);
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {"surplus from spouse whatever UserHasSurplus holds",
         [](TAllowances& a) {
             a.MarriedCouplesAllowance.NoSurplus = 0;
             a.MarriedCouplesAllowance.UserHasSurplus = 0;
         },
         {"Transfer surplus MCA from spouse\r\nAmount of surplus MCA to transfer : 0.00\r\n"},
         {"MCA to spouse"}},
        {"only the chosen allocation",
         [](TAllowances& a) {
             a.MarriedCouplesAllowance.None = 0;
             a.MarriedCouplesAllowance.DivideEqually = 1;
         },
         {"\r\n\r\nAllocation of MCA divided equally\r\n\r\n"},
         {"No allocation", "MCA to you", "MCA to spouse"}},
        {"widow's claim between underline and date",
         [](TAllowances& a) { a.WidowsAllowance.ClaimAllowance = 1; },
         {"------\r\nClaim widow's bereavement allowance\r\nDate of husband's death : \r\n"},
         {}},
        {"single over 75 wins over married",
         [](TAllowances& a) {
             // Two flags that contradict each other: the export follows the single one and prints
             // neither "Married" nor "Under 75", so the single flags take precedence.
             a.AgeRelatedAllowance.SingleAge2 = 1;
             a.AgeRelatedAllowance.MarriedAge1 = 1;
         },
         {"-\r\nSingle\r\nOver 75\r\n\r\n"},
         {"Married", "Under 75"}},
        {"no shared claim lines without SharingClaim",
         [](TAllowances& a) { a.AdditionalAllowance.OtherClaimant = {"Someone"}; },
         {},
         {"Shared claims", "Someone", "My share"}},
        {"blind surplus from spouse",
         [](TAllowances& a) { a.BlindAllowance.NoSurplus = 0; },
         {"Transfer surplus from spouse\r\nAmount transferred from spouse : 0.00\r\n"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh section for each case, so each setter works from the start values and no choice
        // carries over to the next.
        TAllowances a;
        c.set(a);
        const std::string e = ExportBlock(a);
        for (const char* s : c.present) EXPECT_NE(e.find(s), std::string::npos) << s;
        for (const char* s : c.absent) EXPECT_EQ(e.find(s), std::string::npos) << s;
    }
    // The memo that is not exported without a shared claim is still rendered.
    TAllowances a;
    // Only the export depends on SharingClaim; the XML holds the memo with the flag unset too, so
    // the two outputs differ for the same data.
    a.AdditionalAllowance.OtherClaimant = {"Someone"};
    EXPECT_NE(XmlOf(a).find("<OtherClaimant>\r\n"), std::string::npos);
}

TEST(TaxCredits, QueriesAndFixedExport) {
    TTaxCreditsAll tc;
    // An entry exists from the start, yet a new part reports no children; adding a second one with
    // a name turns the answer to true.
    EXPECT_FALSE(tc.TaxCreditChildren.HasChildren());
    tc.TaxCreditChildren.AddNew()->ChildName = "Second";
    EXPECT_TRUE(tc.TaxCreditChildren.HasChildren());
    tc.TaxCreditChildren.Clear();
    EXPECT_FALSE(tc.TaxCreditChildren.HasChildren());
    // The export is the same three lines whatever the part holds.
    const std::string fixed = "TAX CREDITS\r\n-----------\r\n\r\n";
    EXPECT_EQ(ExportBlock(tc), fixed);
    int seed = 1;
    // The part was as good as empty for the first comparison and is filled for the second, so a
    // field that found its way into the export would fail here.
    FillBlock(tc, seed);
    EXPECT_EQ(ExportBlock(tc), fixed);
}

TEST(TaxCredits, ChildHeaderOfAnyLengthIsKeptWhole) {
    TTaxCreditChild c;
    // 298 letters and two brackets make the 300 characters expected after reading.
    c.Header = "[" + std::string(298, 'C') + "]";
    TTaxCreditChild back;
    TTextReader r(WriteBlock(c));
    back.ReadText(r, 8.0);
    // Being at the end shows that the reader took all the lines the writer produced and left none
    // over.
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.Header.size(), 300u);
    // The XML tag is the header without its brackets, and find returns 1 because one character
    // stands before the "<".
    EXPECT_EQ(XmlOf(back).find("<" + std::string(298, 'C') + ">\r\n"), 1u);
}
