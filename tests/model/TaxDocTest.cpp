/*
 * Exercises a whole tax document: writing it, reading it back, exporting it as text and saving it
 * as XML. Most tests build a document in memory, turn it into text with Write, sometimes change
 * the first two lines or use the version 7 layout, and then read that text into a fresh document.
 * ReadText reports refusals through its result, while a version line that is not a number raises
 * an exception. One test replaces the clock and has to put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DocumentBuilder.h"
#include "ModelHarness.h"
#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"

using namespace rtl;

namespace {
using docs::Write;

// The lines of a new document's file with the header, version line and
// correlation identifier replaced.
std::string WithFrame(const std::string& body, const std::string& header, const std::string& version) {
    std::string text = body;
    // The inner find ends line one and the outer find ends line two, so the kept text starts at
    // line three, the correlation identifier. The body needs at least two line breaks.
    auto firstTwo = text.find("\r\n", text.find("\r\n") + 2) + 2;
    return header + "\r\n" + version + "\r\n" + text.substr(firstTwo);
}

// The text with every blank-date line emptied: an empty Date line is read
// back as the blank date and written so from then on.
std::string BlankDatesEmptied(const std::string& text) {
    const std::string blank = "\r\n" + BlankDate() + "\r\n";
    std::string s = text;
    // The search resumes at p + 2, on the second line break just written, because two blank-date
    // lines in a row share the break between them. Resuming after it would miss the second date.
    for (size_t p = s.find(blank); p != std::string::npos; p = s.find(blank, p + 2)) s.replace(p, blank.size(), "\r\n\r\n");
    return s;
}

// The document in the version-7 layout: every section without its lines
// gated at 8, and no additional data items.
std::string WriteAsVersion7(TTaxDocument& d) {
    TTextWriter w;
    w.WriteLine(d.Header);
    w.WriteLine("7.0");
    w.WriteLine(d.CorrelationID);
    TBlock* sections[] = {&d.PersonalDetails, &d.Income,           &d.Outgoings,  &d.Allowances,
                          &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
    for (TBlock* b : sections) b->WriteTextAsVersion(w, 7.0);
    return w.TakeText();
}
}  // namespace

TEST(TaxDocument, NewDocumentRoundTrip) {
    TTaxDocument d;
    std::string text = Write(d);
    EXPECT_EQ(text.substr(0, 21), "[Tax Document]\r\n8.0\r\n");
    TTaxDocument back;
    TTextReader r(text);
    TReadResult res = back.ReadText(r);
    EXPECT_TRUE(res.Ok);
    EXPECT_TRUE(r.Eof());
    EXPECT_FALSE(back.OldVersion);
    EXPECT_FALSE(back.PartnershipDocument);
    const std::string again = Write(back);
    // A few dates start as the blank date; compare with blank dates emptied on both sides.
    EXPECT_EQ(BlankDatesEmptied(again), BlankDatesEmptied(text));
    TTaxDocument third;
    TTextReader r2(again);
    EXPECT_TRUE(third.ReadText(r2).Ok);
    EXPECT_EQ(Write(third), again);
    // The empty additional data items end the file as one terminator line.
    EXPECT_EQ(text.substr(text.size() - 3), std::string(1, static_cast<char>(255)) + "\r\n");
    // A terminator alone reads back as one empty line, not as an empty list.
    EXPECT_EQ(back.AdditionalDataItems, TStringList{""});
}

TEST(TaxDocument, VersionsAndRefusals) {
    TTaxDocument fresh;
    fresh.AdditionalDataItems = {"item one", "item two"};
    const std::string v8 = Write(fresh);
    const std::string v7 = WriteAsVersion7(fresh);
    // The version counts as a number: from 8 on a file is current, from 7 up to 8 it is old but
    // readable, as 7.99 shows, and 6.0 is refused. The refused file still sets OldVersion.
    struct Case {
        const char* version;
        bool ok;
        bool oldVersion;
        const char* message;
    } cases[] = {
        {"8.0", true, false, ""},
        {"8.5", true, false, ""},
        {"7", true, true, ""},
        {"7.99", true, true, ""},
        {"6.0", false, true, "Cannot read - this file was created with version 6.0 of Brenmor"},
    };
    for (const Case& c : cases) {
        // A version-7 file lacks the lines gated at 8 and the additional data items.
        std::string text = WithFrame(c.oldVersion ? v7 : v8, "[Tax Document]", c.version);
        TTaxDocument d;
        TTextReader r(text);
        TReadResult res = d.ReadText(r);
        EXPECT_EQ(res.Ok, c.ok) << c.version;
        EXPECT_EQ(res.Message, c.message) << c.version;
        EXPECT_EQ(d.OldVersion, c.oldVersion) << c.version;
        // Version keeps the program's own value, not the one read, so saving an old file writes it
        // as 8.0.
        EXPECT_EQ(d.Version, "8.0") << c.version;
        if (c.ok) {
            // A version-7 personal file is read up to its partnership block, which nothing follows.
            if (c.oldVersion) {
                EXPECT_EQ(r.PeekLine(), "[Partnership]") << c.version;
            } else {
                EXPECT_TRUE(r.Eof()) << c.version;
            }
            EXPECT_EQ(d.AdditionalDataItems.size(), c.oldVersion ? 0u : 2u) << c.version;
            EXPECT_EQ(Write(d).substr(0, 21), "[Tax Document]\r\n8.0\r\n");
        }
    }
}

TEST(TaxDocument, BadHeaderAndBadVersionLine) {
    TTaxDocument fresh;
    const std::string v8 = Write(fresh);
    {
        TTaxDocument d;
        // The header must match exactly, so one trailing blank is enough to refuse the file, yet
        // the line read stays in Header.
        TTextReader r(WithFrame(v8, "[Tax Document] ", "8.0"));
        TReadResult res = d.ReadText(r);
        EXPECT_FALSE(res.Ok);
        EXPECT_EQ(res.Message, "This file is not a valid Brenmor 2002 or 2001 file");
        EXPECT_EQ(d.Header, "[Tax Document] ");
    }
    {
        TTaxDocument d;
        TTextReader r(WithFrame(v8, "[Tax Document]", "eight"));
        try {
            d.ReadText(r);
            FAIL();
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), "'eight' is not a valid floating point value");
        }
    }
}

TEST(TaxDocument, PersonalVersion8FileReadsItsItemsPastThePartnershipBlock) {
    TTaxDocument d;
    d.AdditionalDataItems = {"extra"};
    d.CorrelationID = "ABC123";
    TTaxDocument back;
    TTextReader r(Write(d));
    ASSERT_TRUE(back.ReadText(r).Ok);
    EXPECT_EQ(back.AdditionalDataItems, TStringList{"extra"});
    EXPECT_EQ(back.CorrelationID, "ABC123");
    EXPECT_FALSE(back.PartnershipDocument);
}

TEST(TaxDocument, PartnershipMarkerIsReadFromThePersonalDetailsHeader) {
    TTaxDocument d;
    // The plus sign in this header is what marks the file; the flag itself is not set here, so it
    // must come from reading.
    d.PersonalDetails.Header = "[Personal Details+]";
    TTaxDocument back;
    TTextReader r(Write(d));
    ASSERT_TRUE(back.ReadText(r).Ok);
    EXPECT_TRUE(back.PartnershipDocument);
    EXPECT_EQ(back.PersonalDetails.Header, "[Personal Details+]");
    back.RenderXML();
    EXPECT_EQ(back.XMLNode->Children[3]->Name, "PersonalDetails");
}

TEST(TaxDocument, CorrelationIdCannotBreakTheFileLayout) {
    TTaxDocument d;
    // CR and LF each become one blank, which gives the two blanks expected below. Written as they
    // are, they would push B onto a line of its own and shift every line after it.
    d.CorrelationID = "A\r\nB";
    TTaxDocument back;
    TTextReader r(Write(d));
    ASSERT_TRUE(back.ReadText(r).Ok);
    EXPECT_TRUE(r.Eof());
    EXPECT_EQ(back.CorrelationID, "A  B");
}

TEST(TaxDocument, ExportFrameIsDatedToday) {
    SetClock([] { return EncodeDate(2002, 5, 31); });
    TTaxDocument d;
    TTextWriter w;
    d.ExportText(w);
    // Clears the fixed date as soon as the export is done, so later tests do not run on it.
    SetClock(nullptr);
    // The 58 characters are the 51 of the title line, its line break and the first five dashes.
    EXPECT_EQ(w.Text().substr(0, 58), "Brenmor 2002 - ASCII Export File - Dated 31/05/2002\r\n-----");
    EXPECT_NE(w.Text().find(std::string(49, '-') + "\r\n\r\n"), std::string::npos);
}

TEST(TaxDocument, SaveXMLFileIsWellFormedAndRepeatable) {
    auto dir = std::filesystem::temp_directory_path() / "bm_taxdoc_xml";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "doc.xml").string();
    TTaxDocument d;
    d.Title = "/home/me/Smith & Co <2002>.tax";
    d.AdditionalDataItems = {"one"};
    d.SaveXMLFile(path);
    std::string first = ReadFileBytes(path);
    // Saving again to the same path must replace the content, not append to it or to the tree it
    // is made from.
    d.SaveXMLFile(path);
    EXPECT_EQ(ReadFileBytes(path), first);
    EXPECT_EQ(first.substr(0, 40), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    EXPECT_NE(first.find("\t<TaxDocument>\r\n\t\t<Title>/home/me/Smith &amp; Co &lt;2002&gt;.tax</Title>"),
              std::string::npos);
    EXPECT_NE(first.find("\t\t<AdditionalDataItems>\r\n\t\t\t<AdditionalDataItem>one</AdditionalDataItem>"),
              std::string::npos);
    // The tree itself keeps raw values for its other callers.
    EXPECT_EQ(d.XMLNode->FindNode("Title")->Value, d.Title);
    std::filesystem::remove_all(dir);
}
