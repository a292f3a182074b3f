// Opening a return or a ready-made SA XML message in the filing session:
// where its files go, the version warning, the side file, the engine, and
// what a refused or damaged file leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "filing/core/FileNames.h"
#include "filing/core/Session.h"
#include "tests/filing/FilingTestEnv.h"

using namespace fbi;

namespace {

// Checks the rules for file paths and then TFilingSession::OpenFile, without any window. Each
// session test writes files to a temporary folder, opens them through a session bound to the
// fixture's engine, and reads the outcome from two places: the notices OpenFile returns and the
// session's own fields. The two must be read together, since a warning comes with an open document
// and an XML message can be refused with no notice at all. Several tests open a good return first,
// so that what a later open closes or keeps can be seen.
TEST(FileNames, BaseFileNameStripsTheFinalExtensionOnly) {
    // Only the last extension of the file name itself goes, whatever its capitals: r.tax.tax
    // becomes r.tax, and a dot in a folder's name is left alone.
    const struct {
        const char* Path;
        const char* Base;
    } cases[] = {
        {"/home/ann/x.tax", "/home/ann/x"},
        {"/home/ann/X.TAX", "/home/ann/X"},
        {"/home/ann/Smith 2002.Tax", "/home/ann/Smith 2002"},
        {"/home/ann/x", "/home/ann/x"},                         // no extension: beside it all the same
        {"/home/ann/x.tax.d/r.tax", "/home/ann/x.tax.d/r"},     // a folder holding ".tax"
        {"/home/ann/x.tax.d/r", "/home/ann/x.tax.d/r"},
        {"/home/ann/r.tax.tax", "/home/ann/r.tax"},
        {"/home/ann/message.xml", "/home/ann/message"},
        {"r.tax", "r"},
    };
    for (const auto& k : cases) EXPECT_EQ(BaseFileNameOf(k.Path), k.Base) << k.Path;
}

// The test looks at the end of the whole path without regard to capitals, so ".xml" inside a
// folder name or at the start of a longer extension does not count.
TEST(FileNames, OnlyAFinalXmlExtensionMakesAMessageFile) {
    EXPECT_TRUE(IsXmlMessagePath("/a/m.xml"));
    EXPECT_TRUE(IsXmlMessagePath("/a/m.XML"));
    EXPECT_FALSE(IsXmlMessagePath("/a/m.xml.d/r.tax"));
    EXPECT_FALSE(IsXmlMessagePath("/a/m.xmlx"));
    EXPECT_FALSE(IsXmlMessagePath("/a/r.tax"));
    EXPECT_FALSE(IsXmlMessagePath("/a.xml/r"));
}

TEST(FileNames, NumbersAsTheVersionWarningWritesThem) {
    EXPECT_EQ(FloatToStr(7.9), "7.9");
    // A whole number is written without a decimal part, so version 7.0 reads "7" in the warning.
    EXPECT_EQ(FloatToStr(7.0), "7");
    EXPECT_EQ(FloatToStr(7.25), "7.25");
}

TEST(FileNames, TheUserDataFolderIsOwnerOnly) {
    filingtest::TempFolder folder;
    const std::string home = folder.Path("data");
    // Points the data folder into the temporary one, so the test never touches the real user's
    // files.
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const std::string dir = UserDataFolder();
    // Removed before the checks, so that an ASSERT ending the test early cannot leave later tests
    // with a folder that is gone.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(dir, home + "/bm2002fbi/");
    struct stat st {};
    ASSERT_EQ(stat(dir.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds, leaving only the permissions to
    // compare.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

class OpeningTest : public ::testing::Test {
protected:
    // Every session made in a test shares this engine by raw pointer, so it must outlive them;
    // sessions are locals of the test body and go first.
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;

    // Both addresses are always configured, and TestMode alone decides which one is used.
    std::unique_ptr<TFilingSession> Session(bool TestMode = false) {
        TFbiConfig c;
        c.LiveServer = "https://live.example/submission/ggsubmission.asp";
        c.TestServer = "https://test.example/submission/ggsubmission.asp";
        c.UseTestServer = TestMode;
        return std::make_unique<TFilingSession>(c, &Engine);
    }
};

TEST_F(OpeningTest, AReturnOpensBoundToTheEngineWithItsDetails) {
    auto s = Session();
    EXPECT_FALSE(s->DocumentOpen);
    EXPECT_EQ(s->ServerURL, "https://live.example/submission/ggsubmission.asp");
    // The two values are set so that they can be recognised after the trip through the file, one
    // in a box and one deep in the document.
    const std::string path = Folder.Write("Smith 2002.tax", filingtest::ReturnText([](TTaxDocument& d) {
        d.CorrelationID = "C0FFEE";
        d.Income.Savings.LifeInsurance.DeficiencyRelief = 12;
    }));
    // Stands in for the report of an earlier session, which opening must clear.
    s->SessionReportLines = {"<p>old report</p>"};
    EXPECT_TRUE(s->OpenFile(path).empty());
    EXPECT_TRUE(s->DocumentOpen);
    EXPECT_FALSE(s->XMLMode);
    EXPECT_TRUE(s->SessionReportLines.empty());
    EXPECT_EQ(s->BaseFileName, Folder.Path("Smith 2002"));
    EXPECT_EQ(s->TaxpayerBox, "Mrs Ann Mary Smith");
    EXPECT_EQ(s->CurrentFileBox, path);
    EXPECT_EQ(s->CorrelationIDBox, "C0FFEE");
    // Only the length is checked, because the time depends on when the file was written.
    EXPECT_EQ(s->DateLastModifiedBox.size(), 19u) << s->DateLastModifiedBox;
    EXPECT_EQ(s->TaxDocument->Income.Savings.LifeInsurance.DeficiencyRelief, 12);
    // Compares addresses: the engine must compute from the very document the session holds, not
    // from a copy.
    EXPECT_EQ(Engine.Document, s->TaxDocument.get());
    EXPECT_EQ(Engine.SpouseDocument, nullptr);
}

TEST_F(OpeningTest, AnOlderVersionWarnsAndVersionEightDoesNot) {
    const struct {
        const char* Version;
        bool Warns;
    } cases[] = {{"7.9", true}, {"7", true}, {"8.0", false}, {"8", false}, {"8.5", false}};
    for (const auto& k : cases) {
        auto s = Session();
        // The limit is 8: files below it warn and still open, while 8 and above open silently.
        const std::string text = k.Warns ? filingtest::Version7Text(k.Version) : filingtest::ReturnText({}, k.Version);
        const auto notices = s->OpenFile(Folder.Write("v.tax", text));
        EXPECT_TRUE(s->DocumentOpen) << k.Version;
        ASSERT_EQ(notices.size(), k.Warns ? 1u : 0u) << k.Version;
        if (k.Warns) {
            EXPECT_EQ(notices[0].Kind, TNotice::Warning);
            // The text is built from the number, so "7" in the file is parsed to 7.0 and written
            // as "7" again.
            EXPECT_EQ(notices[0].Text, TFilingSession::OldVersionWarning(std::stod(k.Version)));
        }
    }
    EXPECT_EQ(TFilingSession::OldVersionWarning(7.9),
              "WARNING: You have opened a tax file created with version 7.9 of Brenmor. You can only sensibly use "
              "tax files created with Brenmor 2002 for filing this year. View the readme file in Brenmor 2002 for "
              "details on how to update this tax file.");
}

TEST_F(OpeningTest, OpeningDeletesTheTaxIsoFileAndNeverTheIsoFile) {
    auto s = Session();
    const std::string path = Folder.Write("r.tax", filingtest::ReturnText());
    // This name is the full path plus ".iso"; the next is the base name plus ".iso", and that file
    // must survive.
    Folder.Write("r.tax.iso", "stale");
    Folder.Write("r.iso", "keep");
    s->OpenFile(path);
    EXPECT_TRUE(s->DocumentOpen);
    EXPECT_FALSE(rtl::FileExists(Folder.Path("r.tax.iso")));
    EXPECT_TRUE(rtl::FileExists(Folder.Path("r.iso")));
}

TEST_F(OpeningTest, ARefusedDamagedOrMissingFileLeavesNothingOpenAndIsNotWritten) {
    const std::string good = Folder.Write("good.tax", filingtest::ReturnText([](TTaxDocument& d) { d.CorrelationID = "K1"; }));
    std::string damaged = filingtest::ReturnText();
    damaged.resize(damaged.size() / 2);
    const struct {
        const char* Name;
        std::string Text;
        const char* MessageStart;
    } cases[] = {
        {"old.tax", filingtest::ReturnText({}, "6.0"), "Cannot read - this file was created with version 6.0"},
        {"notreturn.tax", "hello\r\n8.0\r\n", TTaxDocument::NotValidMessage},
        {"damaged.tax", damaged, ""},
        {"badversion.tax", filingtest::ReturnText({}, "eight"), ""},
    };
    for (const auto& k : cases) {
        auto s = Session();
        // A good return is opened first, so that the checks below show it being closed and not
        // merely never opened.
        s->OpenFile(good);
        ASSERT_TRUE(s->DocumentOpen);
        const std::string path = Folder.Write(k.Name, k.Text);
        // The same kind of side file that a successful open deletes; a refused open has to leave
        // it.
        Folder.Write(std::string(k.Name) + ".iso", "side");
        const auto notices = s->OpenFile(path);
        EXPECT_FALSE(s->DocumentOpen) << k.Name;
        ASSERT_EQ(notices.size(), 1u) << k.Name;
        EXPECT_EQ(notices[0].Kind, TNotice::Error);
        // Searching backwards from position 0 can match only at the start, so this is a test for a
        // prefix.
        EXPECT_EQ(notices[0].Text.rfind(k.MessageStart, 0), 0u) << notices[0].Text;
        // The earlier return is closed too: no boxes, an empty document bound.
        EXPECT_EQ(s->CorrelationIDBox, "") << k.Name;
        EXPECT_EQ(s->TaxpayerBox, "");
        EXPECT_EQ(s->BaseFileName, "");
        EXPECT_EQ(s->TaxDocument->CorrelationID, "");
        // The session has replaced its document, so the engine must have been bound again;
        // otherwise it would still point at the closed one.
        EXPECT_EQ(Engine.Document, s->TaxDocument.get());
        // The file and its side file are left exactly as they were.
        EXPECT_EQ(rtl::ReadFileBytes(path), k.Text) << k.Name;
        EXPECT_TRUE(rtl::FileExists(path + ".iso")) << k.Name;
    }
    auto s = Session();
    const auto notices = s->OpenFile(Folder.Path("missing.tax"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].Text.find("missing.tax"), std::string::npos);
    EXPECT_FALSE(s->DocumentOpen);
}

// The first %s takes the message details and the second the contents of MainReturn, in the order
// of Message's parameters.
const char* const kMessage =
    "<?xml version=\"1.0\"?>\r\n<GovTalkMessage>\r\n\t<Header><MessageDetails>%s</MessageDetails></Header>\r\n"
    "\t<Body><IRenvelope><SA100><MainReturn>%s</MainReturn></SA100></IRenvelope></Body>\r\n</GovTalkMessage>\r\n";

std::string Message(const std::string& Details, const std::string& Main) {
    return rtl::Format(kMessage, Details, Main);
}

TEST_F(OpeningTest, XmlMessagesOpenInTestModeOnly) {
    const struct {
        const char* Case;
        bool TestMode;
        std::string Text;
        bool Open;
        const char* Notice;
        const char* Taxpayer;
        const char* Correlation;
    } cases[] = {
        {"outside test mode", false, Message("<CorrelationID>AB</CorrelationID>", "<FullName>Jo Bloggs</FullName>"),
         false, "", "", ""},
        {"no SA100", true, "<?xml version=\"1.0\"?>\r\n<GovTalkMessage><Body/></GovTalkMessage>", false,
         TFilingSession::NotSAMessage, "", ""},
        {"no FullName", true, Message("", "<Employment>no</Employment>"), false, "", "", ""},
        {"FullName only: the box keeps its text", true, Message("", "<FullName>Jo Bloggs</FullName>"), true, "",
         "Jo Bloggs", "K1"},
        {"FullName and CorrelationID", true,
         Message("<CorrelationID>AB12</CorrelationID>", "<FullName>Jo \xC3\xA9 Bloggs</FullName>"), true, "",
         "Jo \xE9 Bloggs", "AB12"},
        {"SA100 in other capitals", true,
         "<?xml version=\"1.0\"?>\r\n<m><sa100><FULLNAME>Jo</FULLNAME></sa100></m>", true, "", "Jo", "K1"},
    };
    // Its K1 is what the correlation box shows later if a message brings no CorrelationID of its
    // own.
    const std::string before = Folder.Write("before.tax", filingtest::ReturnText([](TTaxDocument& d) { d.CorrelationID = "K1"; }));
    for (const auto& k : cases) {
        auto s = Session(k.TestMode);
        s->OpenFile(before);
        const std::string path = Folder.Write("message.xml", k.Text);
        const auto notices = s->OpenFile(path);
        EXPECT_EQ(s->DocumentOpen, k.Open) << k.Case;
        // XMLMode goes with a successful open; a refused message must not leave the session in it.
        EXPECT_EQ(s->XMLMode, k.Open) << k.Case;
        if (*k.Notice) {
            ASSERT_EQ(notices.size(), 1u) << k.Case;
            EXPECT_EQ(notices[0].Text, k.Notice);
        } else {
            EXPECT_TRUE(notices.empty()) << k.Case;
        }
        if (k.Open) {
            // The name is held with one byte to a character: the two UTF-8 bytes C3 A9 in the file
            // come back as the single byte E9.
            EXPECT_EQ(s->TaxpayerBox, k.Taxpayer) << k.Case;
            EXPECT_EQ(s->CorrelationIDBox, k.Correlation) << k.Case;
            EXPECT_EQ(s->CurrentFileBox, path);
            EXPECT_EQ(s->BaseFileName, Folder.Path("message"));
            // Also runs for the message whose element is written sa100, so the search must ignore
            // capitals.
            EXPECT_NE(s->LoadedMessage->FindNode("SA100"), nullptr);
        } else {
            // The return opened before had a taxpayer, so a blank box shows that a refused message
            // closes that return too.
            EXPECT_EQ(s->TaxpayerBox, "") << k.Case;
        }
    }
}

}  // namespace
