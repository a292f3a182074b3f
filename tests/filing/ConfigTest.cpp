// The configuration "BM2002FBI.INI", the ports of the endpoints and the
// rate table the program needs beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "filing/core/Constants.h"
#include "filing/core/FbiConfig.h"
#include "filing/windows/Startup.h"
#include "model/BM2001Cons.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "tests/filing/FilingTestEnv.h"
#include "tests/Unprivileged.h"

using namespace fbi;

namespace {

// Checks how settings are read and fall back to defaults, how a port is taken from an address, and
// when the rate table is accepted or refused. The settings tests build a TFbiConfig from text in
// memory or from files in a folder and compare its fields. The table tests put a BM2002.INI in a
// temporary folder and call OpenRateTable, which returns an empty string on success and otherwise
// the message to show. The engine and AppIniFile are shared by the whole process, so a test that
// opens a table releases them before another expects to find none.
TFbiConfig FromText(const std::string& Text) { return ReadFbiConfig(rtl::TIniFile::FromText(Text)); }

TEST(FbiConfig, MissingFileAndEmptyKeysTakeTheDefaults) {
    filingtest::TempFolder folder;
    const std::string dir = folder.Path("") + "/";
    // Both sources must give the same result: a folder with no file, and a text whose server keys
    // are empty or hold one blank. A blank value therefore counts as a key left out.
    for (const TFbiConfig& c : {ReadFbiConfigFile(dir), FromText("[Servers]\r\nLiveServer=\r\nTestServer= \r\n")}) {
        EXPECT_EQ(c.LiveServer, kDefaultLiveServer);
        EXPECT_EQ(c.TestServer, kDefaultTestServer);
        EXPECT_EQ(c.TPVSServer, kDefaultTPVSServer);
        EXPECT_FALSE(c.UseTestServer);
        EXPECT_EQ(c.HelpFileName, kDefaultHelpFileName);
        EXPECT_EQ(c.ServerURL(), kDefaultLiveServer);
    }
    // The defaults can reach no one.
    for (const char* url : {kDefaultLiveServer, kDefaultTestServer, kDefaultTPVSServer}) {
        const std::string u = url;
        const std::string host = u.substr(8, u.find('/', 8) - 8);
        // The size test asks for a name before the 8-character ending, and keeps the subtraction
        // from wrapping on a short host. The ".invalid" domain is reserved and never resolves.
        EXPECT_TRUE(host.size() > 8 && host.compare(host.size() - 8, 8, ".invalid") == 0) << u;
        EXPECT_EQ(PortOf(u), 443) << u;
    }
}

TEST(FbiConfig, TheInstalledFileIsReadAndNamesTheHelp) {
    const TFbiConfig c = ReadFbiConfigFile(BM_DATA_DIR "/");
    EXPECT_FALSE(c.UseTestServer);
    EXPECT_EQ(c.LiveServer, kDefaultLiveServer);
    EXPECT_EQ(c.HelpFileName, "FBIHelp");
    EXPECT_TRUE(rtl::FileExists(std::string(BM_DATA_DIR) + "/" + c.HelpFileName + "/1.html"));
}

// The user's own file, outside the program folder, wins key by key; the
// installed file, rewritten by every build, fills in the rest.
TEST(FbiConfig, TheUsersFileOverridesTheInstalledOneKeyByKey) {
    filingtest::TempFolder installed, user;
    const std::string dir = installed.Path("") + "/";
    installed.Write(kConfigFileName, "[Servers]\r\nLiveServer=https://live.example/x\r\nTestServer=https://t.example/x\r\n"
                                     "UseTestServer=0\r\n[HelpFile]\r\nHelpFileName=FBIHelp\r\n");
    // TestServer and UseTestServer stand in both files with different values, while LiveServer and
    // HelpFileName are only in the installed one, so each source has something to prove.
    const std::string mine =
        user.Write("mine.ini", "[Servers]\r\nTestServer=https://127.0.0.1:8443/x\r\nUseTestServer=1\r\nExtraCAFile=ca.pem\r\n");
    const TFbiConfig c = ReadFbiConfigFile(dir, mine);
    EXPECT_EQ(c.LiveServer, "https://live.example/x");
    EXPECT_EQ(c.TestServer, "https://127.0.0.1:8443/x");
    EXPECT_TRUE(c.UseTestServer);
    EXPECT_EQ(c.HelpFileName, "FBIHelp");
    EXPECT_EQ(c.ExtraCAFile, user.Path("ca.pem"));   // found beside the user's file
    // A user's file that does not exist is no error: the installed value, 0, stands.
    EXPECT_FALSE(ReadFbiConfigFile(dir, user.Path("none.ini")).UseTestServer);
}

TEST(FbiConfig, UseTestServerIsAnIntegerNonZeroIsTrue) {
    // Blanks around the number are ignored, but the rest must be an integer as a whole: "1.0" and
    // "x1" give false, and so do words such as "true".
    const struct {
        const char* Value;
        bool Test;
    } cases[] = {{"0", false}, {"1", true},     {"2", true},   {"-1", true}, {" 1 ", true},
                 {"", false},  {"true", false}, {"yes", false}, {"1.0", false}, {"x1", false}};
    for (const auto& k : cases) {
        const TFbiConfig c = FromText(std::string("[Servers]\r\nTestServer=https://t.example/submission/ggsubmission.asp\r\n"
                                                  "UseTestServer=") + k.Value + "\r\n");
        EXPECT_EQ(c.UseTestServer, k.Test) << "'" << k.Value << "'";
        EXPECT_EQ(c.ServerURL(), k.Test ? "https://t.example/submission/ggsubmission.asp" : kDefaultLiveServer);
    }
}

TEST(FbiConfig, ThePortComesFromTheAddress) {
    // Without a port the scheme decides, 443 or 80. A colon inside the brackets of an IPv6 host is
    // not a port mark. A port that is empty, not all digits or outside 1 to 65535 gives -1, not
    // the scheme's default, as does any other scheme or none.
    const struct {
        const char* Url;
        int Port;
    } cases[] = {
        {"https://gw.example/submission/ggsubmission.asp", 443},
        {"https://gw.example:8443/submission/ggsubmission.asp", 8443},
        {"HTTPS://gw.example", 443},
        {"http://127.0.0.1:5000/SA100/post.slt", 5000},
        {"http://gw.example/x", 80},
        {"https://user@gw.example:444/x", 444},
        {"https://[::1]:9443/x", 9443},
        {"https://[::1]/x", 443},
        {"https://gw.example:/x", -1},
        {"https://gw.example:70000/x", -1},
        {"https://gw.example:0/x", -1},
        {"https://gw.example:44a/x", -1},
        {"ftp://gw.example/x", -1},
        {"gw.example/x", -1},
    };
    for (const auto& k : cases) EXPECT_EQ(PortOf(k.Url), k.Port) << k.Url;
}

TEST(RateTable, MissingOrDamagedLeavesNoEngineAndSaysSo) {
    filingtest::TempFolder folder;
    const std::string dir = folder.Path("") + "/";
    EXPECT_EQ(OpenRateTable(dir), kNoRateTableMessage);
    EXPECT_FALSE(engine::EngineCreated());
    EXPECT_EQ(AppIniFile, nullptr);

    // A table without its variables: the engine's own message, and no engine.
    folder.Write("BM2002.INI", "[Variables]\r\nC9=0.22\r\n");
    const std::string problem = OpenRateTable(dir);
    EXPECT_NE(problem.find("submitting and printing are turned off"), std::string::npos) << problem;
    EXPECT_FALSE(engine::EngineCreated());

    // The installed table: an engine, and the file is never written.
    const std::string installed = rtl::ReadFileBytes(std::string(BM_DATA_DIR) + "/BM2002.INI");
    folder.Write("BM2002.INI", installed);
    // The same path has just failed twice, so this also shows that a failed attempt does not
    // prevent a later one.
    EXPECT_EQ(OpenRateTable(dir), "");
    EXPECT_TRUE(engine::EngineCreated());
    engine::FreeEngine();
    AppIniFile.reset();
    // Compared after the table object is gone, so a write made on its release would be noticed
    // too.
    EXPECT_EQ(rtl::ReadFileBytes(dir + "BM2002.INI"), installed);
}

}  // namespace

namespace {

// The table is there but cannot be read: said so, with the reason, never
// that it is missing, and the program goes on without the engine.
TEST(RateTable, AnUnreadableTableIsNamedWithItsReason) {
    filingtest::TempFolder folder;
    const std::string dir = folder.Path("") + "/";
    const std::string installed = rtl::ReadFileBytes(std::string(BM_DATA_DIR) + "/BM2002.INI");

    // A folder bearing the table's name exists but cannot be read as a file, which needs no change
    // of user.
    std::filesystem::create_directory(dir + "BM2002.INI");
    std::string problem = OpenRateTable(dir);
    EXPECT_NE(problem.find("\"BM2002.INI\" cannot be read"), std::string::npos) << problem;
    EXPECT_EQ(problem.find("same directory"), std::string::npos) << problem;
    EXPECT_FALSE(engine::EngineCreated());
    // The folder must go before a file of the same name can be written.
    std::filesystem::remove(dir + "BM2002.INI");

    // Mode 000, as an ordinary user: root would read it all the same.
    folder.Write("BM2002.INI", installed);
    ::chmod(folder.Path("").c_str(), 0755);
    ::chmod((dir + "BM2002.INI").c_str(), 0);
    // The folder itself was given mode 0755 so that an ordinary user can pass through it, which
    // leaves the table's own mode as the reason for the refusal. The message is returned and
    // checked outside.
    const auto unreadable = testenv::RunUnprivileged([&] {
        std::string text = OpenRateTable(dir);
        AppIniFile.reset();
        engine::FreeEngine();
        return text;
    });
    if (!unreadable) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_NE(unreadable->find("\"BM2002.INI\" cannot be read"), std::string::npos) << *unreadable;
    EXPECT_NE(unreadable->find("Permission denied"), std::string::npos) << *unreadable;
    EXPECT_NE(unreadable->find("submitting and printing are turned off"), std::string::npos) << *unreadable;
}

// The RPI months are part of the table: one left out or not a number keeps
// the engine from starting, with the section and key named.
TEST(RateTable, AnRPITableCutShortIsRefused) {
    filingtest::TempFolder folder;
    const std::string dir = folder.Path("") + "/";
    const std::string installed = rtl::ReadFileBytes(std::string(BM_DATA_DIR) + "/BM2002.INI");
    const size_t section = installed.find("[RPI - 1990]");
    ASSERT_NE(section, std::string::npos);
    // The search starts at the 1990 section because other sections may have a "Jun=" of their own.
    const size_t june = installed.find("Jun=", section);
    // If nothing were found, substr would copy the whole file and the table would not be cut at
    // all.
    ASSERT_NE(june, std::string::npos);
    // Everything from "Jun=" on is dropped, later sections included, so June is the first month
    // missing and the one the message must name.
    folder.Write("BM2002.INI", installed.substr(0, june));
    const std::string problem = OpenRateTable(dir);
    EXPECT_NE(problem.find("\"Jun\" is missing from section [RPI - 1990]"), std::string::npos) << problem;
    EXPECT_FALSE(engine::EngineCreated());
    AppIniFile.reset();
}

}  // namespace
