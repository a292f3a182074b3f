/*
 * Checks the personal details block and the non-residence block inside it: their text form in the
 * current and older layouts, their export text and their XML. Most tests set some fields, write
 * the block and read it into a new one through ReadBack, because reading also does work of its
 * own: it widens two-digit years, builds UserName and sets the partnership marker in the context
 * from the header. The export tests skip the reading and look for whole lines in the output.
 * Stored golden files hold the complete output for a filled block.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModelHarness.h"
#include "model/PersonalDetails.h"

using namespace harness;

namespace {

// Reads text written by `written` into a fresh block with the given version.
std::unique_ptr<TPersonalDetails> ReadBack(TPersonalDetails& written, TReadContext& ctx) {
    // The text comes from WriteBlock, which uses the current layout, so the callers pass a version
    // 8 context. It is taken by reference because the read writes its partnership marker there for
    // the caller to look at.
    auto back = std::make_unique<TPersonalDetails>();
    TTextReader r(WriteBlock(written));
    back->ReadText(r, ctx);
    EXPECT_TRUE(r.Eof());
    return back;
}

// Compares whole lines, leading spaces included, so a longer line that merely contains the text
// does not count.
bool HasLine(const std::string& text, const std::string& line) {
    auto lines = SplitLines(text);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every field set, every conditional export line switched on.
void FillPersonalDetails(TPersonalDetails& p) {
    p.Title = "Mr";
    p.FirstNames = "John Paul";
    p.SurName = "Smith";
    p.DateOfBirth = "12/05/1948";
    p.NINumber = "AB123456C";
    p.Address = {"1 High Street", "Lower Barton", "Kent"};
    p.PostCode = "TN1 2AB";
    p.Telephone = "01234 567890";
    p.FaxNumber = "01234 567891";
    p.EmailAddress = "john@example.org";
    p.SpouseDateOfBirth = "01/02/1950";
    p.TaxInspector = "Tonbridge";
    p.TaxOfficeAddress = {"Revenue House", "Tonbridge"};
    p.TaxReference = "123/S4567";
    p.DateOfIssue = "06/04/2002";
    p.Male = 1;
    p.Female = 0;
    // Codes into the marital status names: 3 is "Divorced" and 1 is "Married". One of the two
    // being 1 is what brings out the line with the spouse's date of birth.
    p.EndOfYearStatus = 3;
    p.StartOfYearStatus = 1;
    p.IncorrectDetails = 1;
    p.AgentsPhoneNumber = "020 7946 0000";
    p.AgentsAddress = {"Agents & Co", "2 Low Road"};
    p.AgentsPostCode = "EC1 1AA";
    p.TaxOfficePhone = "01732 000000";
    p.PersonalRep = "Jane Smith";
    p.AgentsReference = "JS/01";
    p.UTR = "1234567890";
    p.SignerSignatory = "J. Smith";
    p.SignerAddress = {"1 High Street"};
    p.SignerPostCode = "TN1 2AB";
    p.AgentsName = "Agents & Co";
    p.AgentsFaxNumber = "020 7946 0001";
    p.AgentsEmailAddress = "tax@agents.example";
    p.EmployersPAYERef = "123/A456";
    p.LloydsMembershipNumber = "L9876";
    // A reference into p, so the assignments below fill the nested block in place.
    TNonResidence& n = p.NonResidence;
    n.ClaimingNonRes = 1;
    n.DaysInUKInTaxYear = 45;
    n.ResidentLastYear = 1;
    n.DaysInUKSince95 = 300;
    n.CountryNationality = "France";
    n.CountryResidence = "Spain";
    n.ReliefUnderDTA = 1234.5;
    n.IncomeForWhichReliefClaimed = 10000;
    n.ClaimingUKAllowances = 1;
    n.ClaimingUKAllowancesOther = 1;
    n.ClaimingSplitYear = 1;
    n.DateOfArrival = "01/07/2001";
    n.DateOfDeparture = "15/03/2002";
    n.ClaimingNotOrd = 1;
    n.NotOrdLastYear = 1;
    // The two intention answers use different codes: 0 is exported as "No" and 2 as "Not
    // applicable".
    n.IntendToStay = 0;
    n.IntendToLiveOutside = 2;
    n.ClaimingNonDom = 1;
    n.GivenFullFacts = 1;
    n.BeenRelevantChange = 1;
    n.ClaimingResidentOutsideUK = 1;
    n.ResidentCountry = "Spain";
    n.RegardedAsResident = 0;
    n.AmountOfRelief = -12.25;
    n.AmountOfIncome = 12345678.91;
    n.AddInfo = {"Left the UK on 15 March.", "Second line"};
}

}  // namespace

TEST(PersonalDetails, RoundTripOfEveryField) {
    ExpectRoundTrip<TPersonalDetails>();
    ExpectRoundTrip<TNonResidence>();
}

TEST(PersonalDetails, VersionGates) {
    for (double v : {7.0, 6.0, 5.0}) ExpectVersionGates<TPersonalDetails>(v, TReadContext(v));
    // The fields each older layout lacks, as the file tables give them.
    const std::vector<std::string> at8 = {"FaxNumber",  "EmailAddress",    "SignerSignatory",    "SignerAddress",
                                          "SignerPostCode", "AgentsName", "AgentsFaxNumber", "AgentsEmailAddress",
                                          "EmployersPAYERef", "LloydsMembershipNumber"};
    TPersonalDetails p;
    // The names are compared in order as well, so moving a gated field within the block also fails
    // here.
    EXPECT_EQ(GatedNames(p, 7), at8);
    // Version 6 lacks the ten fields above and three more, PostCode, AgentsAddress and
    // AgentsPostCode, each listed at its place in the block.
    EXPECT_EQ(GatedNames(p, 6), (std::vector<std::string>{"PostCode", "FaxNumber", "EmailAddress", "AgentsAddress",
                                                          "AgentsPostCode", "SignerSignatory", "SignerAddress",
                                                          "SignerPostCode", "AgentsName", "AgentsFaxNumber",
                                                          "AgentsEmailAddress", "EmployersPAYERef",
                                                          "LloydsMembershipNumber"}));
    EXPECT_EQ(GatedNames(p, 5).front(), "Title");
    TNonResidence n;
    // The non-residence block has no gated fields even at version 5, so its lines are the same in
    // the layouts tested.
    EXPECT_TRUE(GatedNames(n, 5).empty());
    // Written again after a version-7 read, the missing lines stand as empty
    // lines (the signer's address as one terminator line).
    TPersonalDetails filled;
    int seed = 1;
    FillBlock(filled, seed);
    TTextWriter w;
    filled.WriteTextAsVersion(w, 7);
    TPersonalDetails back;
    TTextReader r(w.Text());
    back.ReadText(r, 7.0);
    std::string again = WriteBlock(back);
    // The end of the additional information, then the eight version-8 fields.
    std::string tail = "\xFF\r\n" "\r\n" "\xFF\r\n" "\r\n\r\n\r\n\r\n\r\n\r\n";
    // After the \xFF line that ends the additional information come an empty SignerSignatory, the
    // \xFF line of an empty SignerAddress and six empty lines from SignerPostCode to
    // LloydsMembershipNumber: 1 + 1 + 6 = 8 fields. FaxNumber and EmailAddress were also absent,
    // but they stand earlier in the block and so are not part of this tail.
    EXPECT_EQ(again.substr(again.size() - tail.size()), tail);
}

TEST(PersonalDetails, GoldenFileExportAndXml) {
    TPersonalDetails p;
    FillPersonalDetails(p);
    ExpectGolden(WriteBlock(p), "model/personaldetails.tax");
    ExpectGolden(ExportBlock(p), "model/personaldetails.export.txt");
    // Rendered after a read, so that UserName is built.
    TReadContext ctx(8.0);
    auto back = ReadBack(p, ctx);
    ExpectGolden(XmlOf(*back), "model/personaldetails.xml");
}

// A plus sign anywhere in the header marks a partnership document: the cases put it at the end, at
// the start and in the middle.
TEST(PersonalDetails, PartnershipMarkerComesFromTheHeader) {
    struct Case {
        const char* header;
        bool partnership;
    } cases[] = {
        {"[Personal Details]", false},
        {"[Personal Details+]", true},
        {"+[Personal Details]", true},
        {"[Personal +Details]", true},
    };
    for (const Case& c : cases) {
        TPersonalDetails p;
        p.Header = std::string(c.header);
        // Set at every read: a marker left from an earlier file does not stick.
        TReadContext ctx(8.0);
        // Starts from the opposite of the expected value, so the read has to assign the marker
        // both ways. A reader that could only switch it on would fail the first case.
        ctx.PartnershipDocument = !c.partnership;
        auto pback = ReadBack(p, ctx);
        TPersonalDetails& back = *pback;
        EXPECT_EQ(ctx.PartnershipDocument, c.partnership) << c.header;
        // The header is written back with its plus sign where it was; the 2 added to its length
        // covers the line end.
        EXPECT_EQ(WriteBlock(back).substr(0, back.Header.size() + 2), std::string(c.header) + "\r\n");
        // The XML element has a fixed name that does not follow the header. The 20 characters are
        // a tab, the 17 of the tag and the line end.
        EXPECT_EQ(XmlOf(back).substr(0, 20), "\t<PersonalDetails>\r\n") << c.header;
    }
}

TEST(PersonalDetails, DatesAndUserNameAfterReading) {
    struct Case {
        const char* stored;
        const char* read;
    } cases[] = {
        {"12/05/98", "12/05/1998"}, {"12/05/00", "12/05/2000"}, {"12/05/19", "12/05/1919"},
        {"12/05/1998", "12/05/1998"}, {"", "  /  /    "},
    };
    for (const Case& c : cases) {
        TPersonalDetails p;
        // The same stored text goes into all five dates, two of them in the nested block, so a
        // date left out of the conversion shows up. For two-digit years, 98 becomes 1998, 00
        // becomes 2000 and 19 becomes 1919; an empty date becomes blanks around the separators.
        p.DateOfBirth = p.SpouseDateOfBirth = p.DateOfIssue = c.stored;
        p.NonResidence.DateOfArrival = p.NonResidence.DateOfDeparture = c.stored;
        TReadContext ctx(8.0);
        auto pback = ReadBack(p, ctx);
        TPersonalDetails& back = *pback;
        for (const std::string* d : {&back.DateOfBirth, &back.SpouseDateOfBirth, &back.DateOfIssue,
                                     &back.NonResidence.DateOfArrival, &back.NonResidence.DateOfDeparture})
            EXPECT_EQ(*d, c.read) << c.stored;
    }
    {   // A two-digit year that is not a number stops the read.
        TPersonalDetails p;
        p.DateOfIssue = "12/05/ab";
        TPersonalDetails back;
        TTextReader r(WriteBlock(p));
        // The error must leave ReadText itself, so a caller has to be ready for a read that ends
        // partway through the block.
        EXPECT_THROW(back.ReadText(r, 8.0), rtl::EConvertError);
    }
    struct Name {
        const char* first;
        const char* sur;
        const char* user;
    } names[] = {{"John", "Smith", "John Smith"}, {"", "Smith", " Smith"}, {"John", "", "John "}, {"", "", " "}};
    for (const Name& n : names) {
        TPersonalDetails p;
        p.FirstNames = n.first;
        p.SurName = n.sur;
        TReadContext ctx(8.0);
        auto pback = ReadBack(p, ctx);
        TPersonalDetails& back = *pback;
        // The two names are joined with one space that stays even when a name is empty: "" and
        // "Smith" give " Smith", and two empty names give a single space.
        EXPECT_EQ(back.UserName, n.user);
        // The XML must keep those outer spaces too, so the name is searched for together with its
        // tags.
        EXPECT_NE(XmlOf(back).find(std::string("\t<UserName>") + n.user + "</UserName>"), std::string::npos);
    }
}

TEST(PersonalDetails, MaritalStatusLines) {
    struct Case {
        int start, end;
        const char* startName;
        const char* endName;
        // True when at least one of the two codes is 1, "Married". The other code does not matter,
        // not even one outside the table such as 1000000.
        bool spouseLine;
    } cases[] = {
        {0, 0, "Single", "Single", false},  {1, 2, "Married", "Separated", true},
        {3, 4, "Divorced", "Widowed", false}, {4, 1, "Widowed", "Married", true},
        // Codes outside the table show no name.
        {5, -1, "", "", false},             {1000000, 1, "", "Married", true},
    };
    for (const Case& c : cases) {
        TPersonalDetails p;
        p.StartOfYearStatus = c.start;
        p.EndOfYearStatus = c.end;
        // Set in all cases, so when the spouse line is absent the reason is the status and not an
        // empty date.
        p.SpouseDateOfBirth = "01/02/1950";
        std::string text = ExportBlock(p);
        EXPECT_TRUE(HasLine(text, std::string(" as at 06/04/1999 : ") + c.startName)) << c.start;
        EXPECT_TRUE(HasLine(text, std::string(" as at 05/04/2000 : ") + c.endName)) << c.end;
        EXPECT_EQ(HasLine(text, " spouse's date of birth  : 01/02/1950"), c.spouseLine) << c.start << "/" << c.end;
    }
}

TEST(PersonalDetails, NonResidenceExportCases) {
    {   // Nothing claimed: the heading, its underline and two empty lines.
        TNonResidence n;
        EXPECT_EQ(ExportBlock(n), "NON_RESIDENCE DETAILS\r\n=====================\r\n\r\n\r\n");
        // Additional information prints even with nothing claimed. Its section comes before the
        // final empty line.
        n.AddInfo = {"note"};
        EXPECT_EQ(ExportBlock(n),
                  "NON_RESIDENCE DETAILS\r\n=====================\r\n\r\n"
                  "Additional information\r\n----------------------\r\nnote\r\n\r\n");
    }
    // The answer lines: "No", "Yes", "Not applicable", and none for another value.
    struct Case {
        int value;
        const char* answer;
    } cases[] = {{0, "No"}, {1, "Yes"}, {2, "Not applicable"}, {3, nullptr}, {-1, nullptr}};
    for (const Case& c : cases) {
        TNonResidence n;
        // With nothing claimed the export has no questions at all, so one claim is switched on to
        // bring them out.
        n.ClaimingNotOrd = 1;
        n.IntendToStay = c.value;
        n.IntendToLiveOutside = 1;
        auto lines = SplitLines(ExportBlock(n));
        auto q = std::find(lines.begin(), lines.end(), "Intended to stay for at least three years:");
        // The next check dereferences q + 1, so the test must stop here if the question was not
        // found.
        ASSERT_NE(q, lines.end());
        // An answer stands on the line after its question. For a value without an answer, such as
        // 3 or -1, that line is already the next question.
        EXPECT_EQ(*(q + 1), c.answer ? c.answer : "Intend to live outside the UK permanently:") << c.value;
    }
}
