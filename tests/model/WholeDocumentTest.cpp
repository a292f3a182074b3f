// Whole ".tax" files: the five fixtures, the load routine, the older
// partner layout, and damaged files.
#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

#include "DocumentBuilder.h"
#include "ModelHarness.h"
#include "model/BM2001Cons.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

using namespace harness;

namespace {

const std::string kDocuments = std::string(BM_FIXTURES) + "/model/documents/";

struct TFixture {
    const char* Name;
    bool Partnership;     // the "+" marker
    bool Items;           // additional data items
    const char* Version;  // the version line written
    bool OldLayout;       // the older partner layout
};

const TFixture kFixtures[] = {
    {"personal-v8", false, false, "8.0", false},
    {"partnership-v8", true, false, "8.0", false},
    {"partnership-v7-newer-layout", true, false, "7.0", false},
    {"partnership-v7-older-layout", true, false, "7.0", true},
    {"personal-v8-with-items", false, true, "8.0", false},
};

std::unique_ptr<TTaxDocument> Load(const std::string& text) {
    TLoadResult r = LoadTaxDocumentText(text);
    EXPECT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
    return std::move(r.Document);
}

// A document with every section filled with distinct values, as a file
// would hold it after one save (values the readers change on reading, such
// as annuity lenders, are already changed). Lists keep one item, which keeps
// the tests of every truncation quick, except that the partnership has two
// partners and two interest items, so that each layout has a partner that
// is followed by another and one that is followed by the interest list.
std::unique_ptr<TTaxDocument> FilledDocument(bool partnership, bool items) {
    TTaxDocument d;
    int seed = 1;
    d.CorrelationID = "2A3F0C1D9E8B7A6F5E4D3C2B1A0F9E8D";
    TBlock* sections[] = {&d.PersonalDetails, &d.Income, &d.Outgoings, &d.Allowances, &d.CapitalGains,
                          &d.OtherInformation};
    for (TBlock* s : sections) FillBlock(*s, seed, 1);
    if (partnership) {
        d.PersonalDetails.Header = "[Personal Details+]";
        FillBlock(d.Partnership, seed, 1);
        FillBlock(*d.Partnership.PartnershipPartnerList.AddNew(), seed, 1);
        FillBlock(*d.Partnership.PartnershipInterestNetList.AddNew(), seed, 1);
    }
    if (items) d.AdditionalDataItems = {"<Item>one</Item>", "", "item three & more"};
    return Load(docs::Write(d));
}

std::string BuildFixture(const TFixture& f) {
    auto d = FilledDocument(f.Partnership, f.Items);
    if (std::string(f.Version) == "8.0") return docs::Write(*d);
    return docs::WriteAsLayout(*d, f.Version, 7.0, f.OldLayout);
}

std::string FixtureText(const TFixture& f) { return rtl::ReadFileBytes(kDocuments + f.Name + ".tax"); }

std::vector<size_t> LineEnds(const std::string& text) {
    std::vector<size_t> ends;
    for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ends.push_back(p + 2);
    return ends;
}

// The text with line n (0-based) replaced.
std::string WithLine(const std::string& text, size_t n, const std::string& line) {
    const auto ends = LineEnds(text);
    const size_t start = n == 0 ? 0 : ends[n - 1];
    return text.substr(0, start) + line + "\r\n" + text.substr(ends[n]);
}

size_t IndexOfLine(const std::string& text, const std::string& line, size_t from = 0) {
    const auto ends = LineEnds(text);
    size_t start = 0;
    for (size_t i = 0; i < ends.size(); start = ends[i++])
        if (i >= from && text.compare(start, ends[i] - 2 - start, line) == 0 && ends[i] - 2 - start == line.size())
            return i;
    ADD_FAILURE() << "no line " << line;
    return 0;
}

// Loads, and whatever the outcome, checks it is whole: a document only with
// success, a message otherwise; a loaded document can be saved.
TLoadStatus LoadChecked(const std::string& text, const std::string& what, bool save = true) {
    TLoadResult r = LoadTaxDocumentText(text);
    if (r.Ok()) {
        EXPECT_NE(r.Document, nullptr) << what;
        if (r.Document && save) {
            TTextWriter w;
            r.Document->WriteText(w);
            EXPECT_FALSE(w.Text().empty()) << what;
        }
    } else {
        EXPECT_EQ(r.Document, nullptr) << what;
        EXPECT_FALSE(r.Message.empty()) << what;
    }
    return r.Status;
}

}  // namespace

TEST(WholeDocuments, FixturesAreWhatTheBuildersMake) {
    for (const TFixture& f : kFixtures) {
        SCOPED_TRACE(f.Name);
        ExpectGolden(BuildFixture(f), std::string("model/documents/") + f.Name + ".tax");
    }
}

TEST(WholeDocuments, EachLoadsAndWritesBackTheVersion8Layout) {
    rtl::SetClock([] { return rtl::EncodeDate(2002, 6, 30); });
    for (const TFixture& f : kFixtures) {
        SCOPED_TRACE(f.Name);
        const std::string input = FixtureText(f);
        TLoadResult r = LoadTaxDocumentFile(kDocuments + f.Name + ".tax");
        ASSERT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
        TTaxDocument& d = *r.Document;
        EXPECT_EQ(r.OldPartnerLayout, f.OldLayout);
        EXPECT_EQ(d.PartnershipDocument, f.Partnership);
        EXPECT_EQ(d.OldVersion, std::string(f.Version) != "8.0");
        EXPECT_EQ(d.Version, "8.0");
        const std::string saved = docs::Write(d);
        if (std::string(f.Version) == "8.0") {
            EXPECT_TRUE(saved == input) << "not written back byte for byte";
        } else {
            ExpectGolden(saved, std::string("model/documents/") + f.Name + ".saved.tax");
        }
        // The saved file is stable (once the dates a version-7 file lacked
        // have come back as the blank date).
        auto again = Load(saved);
        ASSERT_NE(again, nullptr);
        const std::string second = docs::Write(*again);
        if (std::string(f.Version) == "8.0") {
            EXPECT_TRUE(second == saved);
        }
        auto third = Load(second);
        ASSERT_NE(third, nullptr);
        EXPECT_TRUE(docs::Write(*third) == second);
        // It renders and exports.
        EXPECT_NO_THROW(d.RenderXML());
        EXPECT_EQ(d.XMLNode->Name, "TaxDocument");
        TTextWriter e;
        EXPECT_NO_THROW(d.ExportText(e));
        for (const char* heading : {"Brenmor 2002 - ASCII Export File - Dated 30/06/2002", "RELIEFS DETAILS",
                                    "ALLOWANCES DETAILS", "PARTNERSHIP DETAILS"})
            EXPECT_NE(e.Text().find(heading), std::string::npos) << heading;
    }
    rtl::SetClock(nullptr);
}

// Opening reads into the items a new document starts with; reading into a
// document the ordinary way builds every item anew. Both must end alike,
// also for older files whose gated fields keep their start values.
TEST(WholeDocuments, OpeningEndsAsAnOrdinaryReadDoes) {
    for (const TFixture& f : kFixtures) {
        SCOPED_TRACE(f.Name);
        const std::string text = FixtureText(f);
        TLoadResult opened = LoadTaxDocumentText(text);
        ASSERT_TRUE(opened.Ok()) << opened.Message;
        TTaxDocument plain;
        TTextReader reader(text);
        ASSERT_TRUE(plain.ReadText(reader, opened.OldPartnerLayout).Ok);
        TTaxDocument& d = *opened.Document;
        std::pair<TBlock*, TBlock*> sections[] = {
            {&d.PersonalDetails, &plain.PersonalDetails}, {&d.Income, &plain.Income},
            {&d.Outgoings, &plain.Outgoings},             {&d.Allowances, &plain.Allowances},
            {&d.CapitalGains, &plain.CapitalGains},       {&d.OtherInformation, &plain.OtherInformation},
            {&d.Partnership, &plain.Partnership}};
        for (auto [a, b] : sections) {
            EXPECT_EQ(DumpText(DumpBlock(*a)), DumpText(DumpBlock(*b))) << a->Header;
            EXPECT_EQ(XmlOf(*a), XmlOf(*b)) << a->Header;
        }
    }
}

TEST(WholeDocuments, WhatEachLayoutCarries) {
    auto v8 = Load(FixtureText(kFixtures[1]));
    auto newer = Load(FixtureText(kFixtures[2]));
    auto older = Load(FixtureText(kFixtures[3]));
    auto items = Load(FixtureText(kFixtures[4]));
    ASSERT_TRUE(v8 && newer && older && items);
    // The newer layout of version 7 has the extensions but not the lines of 8.
    EXPECT_EQ(newer->Partnership.AgentName, v8->Partnership.AgentName);
    EXPECT_EQ(newer->Partnership.PartnershipPartnerList[1]->LossOnForeignLetProperty,
              v8->Partnership.PartnershipPartnerList[1]->LossOnForeignLetProperty);
    EXPECT_TRUE(newer->Partnership.TaxOfficePostcode.empty());
    EXPECT_TRUE(newer->AdditionalDataItems.empty());
    // The older layout has neither; what follows the partners still reads.
    EXPECT_TRUE(older->Partnership.AgentName.empty());
    EXPECT_EQ(older->Partnership.PartnershipPartnerList.Count(), 2);
    EXPECT_EQ(older->Partnership.PartnershipPartnerList[1]->LossOnForeignLetProperty, 0);
    EXPECT_EQ(older->Partnership.PartnershipInterestNetList[1]->GrossAmount,
              v8->Partnership.PartnershipInterestNetList[1]->GrossAmount);
    // A personal file of version 8 reads its items past the partnership block.
    EXPECT_EQ(items->AdditionalDataItems, (TStringList{"<Item>one</Item>", "", "item three & more"}));
    EXPECT_FALSE(items->PartnershipDocument);
    EXPECT_TRUE(items->Partnership.PartnershipName.empty());
}

TEST(WholeDocuments, ProgramWideFlagsFollowTheLastSuccessfulLoad) {
    ASSERT_TRUE(LoadTaxDocumentText(FixtureText(kFixtures[3])).Ok());
    EXPECT_TRUE(PartnershipDocument);
    EXPECT_TRUE(OldPartnerLayout);
    // A failed load leaves them as they were.
    EXPECT_FALSE(LoadTaxDocumentText("[Tax Document]\r\nseven\r\n").Ok());
    EXPECT_TRUE(PartnershipDocument);
    EXPECT_TRUE(OldPartnerLayout);
    ASSERT_TRUE(LoadTaxDocumentText(FixtureText(kFixtures[0])).Ok());
    EXPECT_FALSE(PartnershipDocument);
    EXPECT_FALSE(OldPartnerLayout);
}

TEST(WholeDocuments, OnePartnerFileInTheOlderLayoutOpens) {
    auto d = Load(FixtureText(kFixtures[1]));
    ASSERT_NE(d, nullptr);
    d->Partnership.PartnershipPartnerList.Delete(1);
    for (bool old : {true, false}) {
        SCOPED_TRACE(old ? "older layout" : "newer layout");
        TLoadResult r = LoadTaxDocumentText(docs::WriteAsLayout(*d, "7.0", 7.0, old));
        ASSERT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
        EXPECT_EQ(r.OldPartnerLayout, old);
        EXPECT_EQ(r.Document->Partnership.PartnershipPartnerList.Count(), 1);
        EXPECT_EQ(r.Document->Partnership.PartnershipInterestNetList.Count(), 2);
        EXPECT_EQ(r.Document->Partnership.PartnershipInterestNetList[1]->Name,
                  d->Partnership.PartnershipInterestNetList[1]->Name);
    }
}

// Text a user typed that looks like the older partner layout: a statement
// item's header and its eleven lines, then what follows a partner's items
// in that layout (the next partner, or the interest list's count and its
// first item). Only the structure of a partnership block read from a file
// older than version 8 tells the layout; typed text never does.
TEST(WholeDocuments, TypedTextThatLooksLikeTheOlderLayoutChangesNothing) {
    const TStringList eleven = {"0", "1.00", "2.00", "0", "3.00", "0", "4.00", "5.00", "6.00", "7.00", "8.00"};
    TStringList nextPartner = {"[StatementItem]"};
    nextPartner.insert(nextPartner.end(), eleven.begin(), eleven.end());
    TStringList interestList = nextPartner;
    nextPartner.push_back("[Partner]");
    interestList.push_back("2");
    interestList.push_back("[Partnership Interest Paid Net]");
    // Not the memo's last line, which carries the terminator.
    nextPartner.push_back("and so on");
    interestList.push_back("and so on");

    struct Case {
        const char* name;
        bool partnership;
        const char* version;     // the version line written
        bool olderLayout;        // the layout of the file
        std::function<void(TTaxDocument&, const TStringList&)> type;
    };
    const Case cases[] = {
        {"partnership memo, version 8", true, "8.0", false,
         [](TTaxDocument& d, const TStringList& t) { d.Partnership.AddInfo = t; }},
        {"additional data items, version 8 partnership", true, "8.0", false,
         [](TTaxDocument& d, const TStringList& t) { d.AdditionalDataItems = t; }},
        {"additional data items, version 8 personal", false, "8.0", false,
         [](TTaxDocument& d, const TStringList& t) { d.AdditionalDataItems = t; }},
        {"partnership memo, version 7 newer layout", true, "7.0", false,
         [](TTaxDocument& d, const TStringList& t) { d.Partnership.AddInfo = t; }},
        {"partnership memo, version 7 older layout", true, "7.0", true,
         [](TTaxDocument& d, const TStringList& t) { d.Partnership.AddInfo = t; }},
        {"a partner's address, version 7 newer layout", true, "7.0", false,
         [](TTaxDocument& d, const TStringList& t) { d.Partnership.PartnershipPartnerList[0]->Address = t; }},
        {"a partner's address, version 7 older layout", true, "7.0", true,
         [](TTaxDocument& d, const TStringList& t) { d.Partnership.PartnershipPartnerList[0]->Address = t; }},
    };
    for (const Case& c : cases) {
        for (const TStringList* typed : {&nextPartner, &interestList}) {
            SCOPED_TRACE(std::string(c.name) + (typed == &nextPartner ? ", next partner" : ", interest list"));
            auto d = FilledDocument(c.partnership, false);
            ASSERT_NE(d, nullptr);
            c.type(*d, *typed);
            const bool v8 = std::string(c.version) == "8.0";
            const std::string text = v8 ? docs::Write(*d) : docs::WriteAsLayout(*d, c.version, 7.0, c.olderLayout);
            OldPartnerLayout = !c.olderLayout;   // whatever the last file was
            TLoadResult r = LoadTaxDocumentText(text);
            if (!r.Ok()) {
                ADD_FAILURE() << r.Message << " at line " << r.Line;
                continue;
            }
            EXPECT_EQ(r.OldPartnerLayout, c.olderLayout);
            EXPECT_EQ(OldPartnerLayout, c.olderLayout);
            // Every value kept: written again in the file's own layout, the
            // document gives the file back; saved and reopened, it keeps it.
            TTaxDocument& back = *r.Document;
            EXPECT_TRUE((v8 ? docs::Write(back) : docs::WriteAsLayout(back, c.version, 7.0, c.olderLayout)) == text);
            // (A file below version 8 is stable from its second save, once the
            // dates it lacked have come back as the blank date.)
            std::string saved = docs::Write(back);
            for (int save = 0; save < 2; ++save) {
                TLoadResult again = LoadTaxDocumentText(saved);
                ASSERT_TRUE(again.Ok()) << again.Message << " at line " << again.Line;
                EXPECT_FALSE(again.OldPartnerLayout);
                const std::string next = docs::Write(*again.Document);
                if (v8 || save == 1) {
                    EXPECT_TRUE(next == saved);
                }
                saved = next;
            }
        }
    }
}

// A file below version 8 whose partnership block reads in either layout
// (here: damaged so that it reads in neither) is reported by the reading
// that came furthest, so the message points at the damage itself.
TEST(WholeDocuments, ADamagedOlderLayoutFileNamesItsOwnDamage) {
    auto d = Load(FixtureText(kFixtures[1]));
    ASSERT_NE(d, nullptr);
    const std::string older = docs::WriteAsLayout(*d, "7.0", 7.0, true);
    // The interest list's last amount, near the end of the file.
    const auto ends = LineEnds(older);
    const size_t last = ends.size() - 1;
    TLoadResult r = LoadTaxDocumentText(WithLine(older, last, "ninety"));
    EXPECT_EQ(r.Status, TLoadStatus::Error);
    EXPECT_EQ(r.Message, "Invalid numeric input");
    EXPECT_EQ(r.Line, static_cast<int>(last) + 1);
}

TEST(WholeDocuments, EveryTruncationIsRefusedOrLoadsWhole) {
    // A cut text ends before its reader does, or before the terminator of the
    // closing additional-data block, and is refused as damaged: only a whole
    // text loads, and a whole text of version 8 is written back as it was.
    // Fixtures that begin alike share their first cuts: each text is loaded once.
    std::unordered_set<size_t> tried;
    for (const TFixture& f : kFixtures) {
        SCOPED_TRACE(f.Name);
        const std::string text = FixtureText(f);
        const auto ends = LineEnds(text);
        const bool v8 = std::string(f.Version) == "8.0";
        // The closing block: its items (three, the last ending in its
        // terminator), or the terminator alone.
        const size_t closing = ends.size() - (f.Items ? 3 : 1);
        for (size_t n = 0; n <= ends.size(); ++n) {
            const std::string cut = text.substr(0, n == 0 ? 0 : ends[n - 1]);
            if (!tried.insert(std::hash<std::string>()(cut)).second) continue;
            const std::string what = "cut after line " + std::to_string(n);
            TLoadResult r = LoadTaxDocumentText(cut);
            if (n < ends.size()) {
                EXPECT_FALSE(r.Ok()) << what;
                EXPECT_EQ(r.Document, nullptr) << what;
                EXPECT_FALSE(r.Message.empty()) << what;
                if (v8 && n >= closing) {
                    EXPECT_EQ(r.Message, kEndsEarlyMessage) << what;
                }
            } else {
                ASSERT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
                if (v8) {
                    EXPECT_TRUE(docs::Write(*r.Document) == text);
                }
            }
            if (HasFailure()) return;
        }
    }
}

TEST(WholeDocuments, SingleLineCorruptionsLoadOrFailClearly) {
    const std::string v8 = FixtureText(kFixtures[1]);
    const std::string ff(1, '\xFF');
    const size_t lenders = IndexOfLine(v8, "[Mortgages]") + 2;   // the lender count
    const size_t memo = IndexOfLine(v8, "[Transitional Allowance]") + 2;
    struct Case {
        const char* name;
        std::string text;
        TLoadStatus status;   // Error also stands for "Refused or Error"
        const char* message;  // empty: any
    };
    std::string crOnly = v8;
    for (size_t p; (p = crOnly.find("\r\n")) != std::string::npos;) crOnly.erase(p + 1, 1);
    std::string lfOnly = v8;
    for (size_t p; (p = lfOnly.find("\r\n")) != std::string::npos;) lfOnly.erase(p, 1);
    const Case cases[] = {
        {"empty file", "", TLoadStatus::Refused, "This file is not a valid Brenmor 2002 or 2001 file"},
        {"not a return", "Hello\r\n", TLoadStatus::Refused, "This file is not a valid Brenmor 2002 or 2001 file"},
        {"a word in the version line", WithLine(v8, 1, "eight"), TLoadStatus::Error,
         "'eight' is not a valid floating point value"},
        {"a word in a number line", WithLine(v8, lenders, "several"), TLoadStatus::Error, "Invalid numeric input"},
        {"a huge count", WithLine(v8, lenders, "2000000000"), TLoadStatus::Error, ""},
        {"a huge count at the end", v8.substr(0, LineEnds(v8)[lenders - 1]) + "2000000000\r\n", TLoadStatus::Error,
         "Read beyond end of file"},
        {"a count beyond 32 bits", WithLine(v8, lenders, "99999999999"), TLoadStatus::Error, "Invalid numeric input"},
        {"a negative count", WithLine(v8, lenders, "-5"), TLoadStatus::Error, ""},
        {"a word in a date", WithLine(v8, 7, "06/06/ab"), TLoadStatus::Error, "'ab' is not a valid integer value"},
        {"byte 255 in the header", WithLine(v8, 0, "[Tax Document]" + ff), TLoadStatus::Refused, ""},
        {"byte 255 alone on a number line", WithLine(v8, lenders, ff), TLoadStatus::Error, "Invalid numeric input"},
        {"byte 255 ending a memo's first line", WithLine(v8, memo, "Memo#" + ff), TLoadStatus::Error, ""},
        {"byte 255 inside a text line", WithLine(v8, 2, "AB" + ff + "CD"), TLoadStatus::Ok, ""},
        {"CR without LF everywhere", crOnly, TLoadStatus::Ok, ""},
        {"LF without CR everywhere", lfOnly, TLoadStatus::Ok, ""},
        {"CR inside a text line", WithLine(v8, 2, "AB\rCD"), TLoadStatus::Error, ""},
        {"NUL bytes in a line", WithLine(v8, 2, std::string("A\0B", 3)), TLoadStatus::Ok, ""},
        {"binary junk", std::string(4096, '\xFF'), TLoadStatus::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLoadResult r = LoadTaxDocumentText(c.text);
        const TLoadStatus s = LoadChecked(c.text, c.name);
        if (c.status == TLoadStatus::Error) {
            EXPECT_NE(s, TLoadStatus::Ok);
        } else {
            EXPECT_EQ(s, c.status) << r.Message << " at line " << r.Line;
        }
        if (*c.message) {
            EXPECT_EQ(r.Message, c.message);
        }
        if (r.Status == TLoadStatus::Error && std::string(c.name).find("version") == std::string::npos &&
            std::string(c.name) != "empty file") {
            EXPECT_GT(r.Line, 2);
        }
    }
}

TEST(WholeDocuments, FilesThatCannotBeOpened) {
    TLoadResult r = LoadTaxDocumentFile(kDocuments + "no-such-file.tax");
    EXPECT_EQ(r.Status, TLoadStatus::Error);
    EXPECT_EQ(r.Document, nullptr);
    EXPECT_NE(r.Message.find("no-such-file.tax"), std::string::npos) << r.Message;
    r = LoadTaxDocumentFile(kDocuments);   // a folder
    EXPECT_NE(r.Status, TLoadStatus::Ok);
    EXPECT_EQ(r.Document, nullptr);
}

TEST(WholeDocuments, AFileCutShortIsRefusedAsDamaged) {
    // A file cut off in the middle, as a save that ran out of disk space
    // leaves it: every later line would read as empty and every amount as 0.
    const std::string v8 = FixtureText(kFixtures[0]);
    const auto ends = LineEnds(v8);
    const size_t half = ends.size() / 2;
    TLoadResult r = LoadTaxDocumentText(v8.substr(0, ends[half - 1]));
    EXPECT_EQ(r.Status, TLoadStatus::Error);
    EXPECT_EQ(r.Message, kEndsEarlyMessage);
    EXPECT_EQ(r.Line, static_cast<int>(half) + 1);
    EXPECT_EQ(r.Document, nullptr);
    // The same text without its last line break is whole and loads.
    EXPECT_TRUE(LoadTaxDocumentText(v8.substr(0, v8.size() - 2)).Ok());
}

// Every figure within the range the fields take opens, at its edges and in
// any form the reader takes; one outside it is refused when the file is read,
// naming the figure, the screen and entry it belongs to, and its line.
TEST(WholeDocuments, AFigureOutsideTheRangeIsRefusedByItsScreenAndEntry) {
    TTaxDocument d;
    d.Income.Employment.JobList.AddNew()->JobGrossIncome = 4321.87;
    TOtherIncomeItem& other = *d.Income.OtherIncome.OtherIncomeItemList.AddNew();
    other.TaxDeducted = 1.25;
    other.NetAmount = 3.75;
    other.GrossAmount = 5;
    d.Income.SelfEmployment.BusinessList.Current()->BusinessAllowance.CapAllTotal = 9.75;
    const std::string text = docs::Write(d);
    const size_t pay = IndexOfLine(text, "4321.87");
    const size_t amounts = IndexOfLine(text, "1.25 3.75 5.00");
    const size_t total = IndexOfLine(text, "9.75");
    const std::string job = "\"Taxable income (Q1.8)\" on the screen \"Income and tax paid\" (record 2)";
    const std::string row = "\"Amount before tax\" on the screen \"All other income\" (row 2)";
    const std::string more = " is more than the program takes (at most 9,999,999,999.99)";
    const std::string less = " is less than the program takes (at least -99,999,999.99)";
    struct Case {
        size_t Line;
        const char* Text;
        std::string Message;   // empty: the file opens
    } cases[] = {
        {pay, "9999999999.99", ""},
        {pay, "150000000.00", ""},
        {pay, "1234567890.12", ""},
        {pay, "-99999999.99", ""},
        {pay, "9.99999999999E9", ""},
        {pay, "10000000000.00", "The amount 10,000,000,000.00 in " + job + more},
        {pay, "9999999999.995", "The amount 10,000,000,000.00 in " + job + more},
        {pay, "1e17", "The amount 100,000,000,000,000,000.00 in " + job + more},
        {pay, "1e300", "The amount 1.00000000000000E+300 in " + job + more},
        {pay, "-100000000.00", "The amount -100,000,000.00 in " + job + less},
        {amounts, "1.25 3.75 9999999999.99", ""},
        {amounts, "1.25 3.75 1e10", "The amount 10,000,000,000.00 in " + row + more},
        // A total the program keeps of four fields reads back whatever they hold.
        {total, "39999999999.96", ""},
        {total, "39999999999.97",
         "The amount 39,999,999,999.97 in CapAllTotal (kept with the screen \"Capital allowances\", which does not "
         "show it)" + more},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const TLoadResult r = LoadTaxDocumentText(WithLine(text, c.Line, c.Text));
        if (c.Message.empty()) {
            EXPECT_TRUE(r.Ok()) << r.Message;
            continue;
        }
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.Document, nullptr);
        // The line is told as for any figure the reader cannot take.
        EXPECT_EQ(r.Line, LoadTaxDocumentText(WithLine(text, c.Line, "no amount")).Line);
        EXPECT_EQ(r.Message, c.Message);
    }
}
