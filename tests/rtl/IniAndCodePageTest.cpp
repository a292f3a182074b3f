#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <sys/stat.h>

#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "tests/Unprivileged.h"

using namespace rtl;

TEST(IniFile, ReadsAndWritesKeepingOrderAndComments) {
    auto dir = std::filesystem::temp_directory_path() / "bm_ini_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "test.ini").string();
    SaveFileAtomic(path, "; leading comment\r\n[Variables]\r\n; rate note\r\nA1 = 10 \r\nb2=\"quoted\"\r\n\r\n[Other]\r\nx=1\r\n");
    {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("variables", "a1", ""), "10");
        EXPECT_EQ(ini.ReadInteger("Variables", "A1", 0), 10);
        EXPECT_EQ(ini.ReadString("Variables", "B2", ""), "quoted");
        EXPECT_EQ(ini.ReadFloat("Variables", "missing", 2.5), 2.5);
        EXPECT_EQ(ini.ReadInteger("Variables", "B2", -1), -1);   // not a number: the default
        EXPECT_TRUE(ini.ValueExists("Other", "X"));
        EXPECT_FALSE(ini.SectionExists("None"));
        EXPECT_EQ(ini.ReadSection("Variables"), (std::vector<std::string>{"A1", "b2"}));
        ini.WriteString("Variables", "C3", "new");
        ini.WriteInteger("Other", "x", 2);
        ini.WriteFloat("New", "f", 0.1);
    }
    EXPECT_EQ(ReadFileBytes(path),
              "; leading comment\r\n[Variables]\r\n; rate note\r\nA1 = 10 \r\nb2=\"quoted\"\r\nC3=new\r\n\r\n"
              "[Other]\r\nx=2\r\n[New]\r\nf=0.1\r\n");
    TIniFile again(path);
    again.DeleteKey("Variables", "c3");
    again.EraseSection("Other");
    EXPECT_EQ(again.ReadSections(), (std::vector<std::string>{"Variables", "New"}));
    std::filesystem::remove_all(dir);
}

TEST(CodePage, Windows1252RoundTrip) {
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\xA3" "5 \x80"), "\xC2\xA3" "5 \xE2\x82\xAC");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82\xAC \xE4\xB8\xAD"), "\x80 ?");   // euro kept, a CJK character cannot be held
    EXPECT_TRUE(IsCp1252Representable("caf\xC3\xA9"));
    EXPECT_FALSE(IsCp1252Representable("\xE4\xB8\xAD"));
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");   // truncated sequence
    // Over-long forms, surrogates and code points beyond Unicode are malformed,
    // never the character they mimic ("<" written in two, three and four bytes).
    for (const char* bad : {"\xC0\xBC", "\xE0\x80\xBC", "\xF0\x80\x80\xBC", "\xC1\xBF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
        const std::string decoded = Utf8ToCp1252(bad);
        EXPECT_EQ(decoded.find_first_not_of('?'), std::string::npos) << decoded;
        EXPECT_FALSE(IsCp1252Representable(bad));
    }
    EXPECT_EQ(Utf8ToCp1252("\xC0\xBC" "a\xC2\xA3"), "??a\xA3");   // what follows is read as it is
}

// Error messages join file names and the system's reasons (UTF-8) with
// text read from a return (Windows-1252): each part reads as written.
TEST(CodePage, MessagesOfBothKindsReadAsWritten) {
    const struct {
        const char* What;
        std::string Message;
        std::string Utf8;
        std::string Cp1252;
    } cases[] = {
        {"a file name in UTF-8", "Cannot save file \"/home/r\xC3\xA9gis/\xC2\xA3 2002.tax\". Permission denied",
         "Cannot save file \"/home/r\xC3\xA9gis/\xC2\xA3 2002.tax\". Permission denied",
         "Cannot save file \"/home/r\xE9gis/\xA3 2002.tax\". Permission denied"},
        {"a return's text in Windows-1252", "'\xA3" "5' is not a valid integer value",
         "'\xC2\xA3" "5' is not a valid integer value", "'\xA3" "5' is not a valid integer value"},
        {"both in one message", "/d/\xC3\xA9.tax could not be opened: '\xA3\x80' is not a valid integer value",
         "/d/\xC3\xA9.tax could not be opened: '\xC2\xA3\xE2\x82\xAC' is not a valid integer value",
         "/d/\xE9.tax could not be opened: '\xA3\x80' is not a valid integer value"},
        {"a name Windows-1252 cannot hold", "/d/\xE4\xB8\xAD.tax", "/d/\xE4\xB8\xAD.tax", "/d/?.tax"},
        {"a sequence cut short", "\xC3", "\xC3\x83", "\xC3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(MessageToUtf8(c.Message), c.Utf8);
        EXPECT_EQ(MessageToCp1252(c.Message), c.Cp1252);
    }
}

// A save through a symbolic link writes the file it leads to; links that
// lead round in a circle are refused, one that leads nowhere names the file
// the save makes.
TEST(SaveFileAtomic, TheTargetOfASaveThroughLinks) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bm_links_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    std::filesystem::create_directory(dir / "store");
    SaveFileAtomic((dir / "store" / "r.tax").string(), "old");
    std::filesystem::create_symlink("store/r.tax", dir / "rel.tax");
    std::filesystem::create_symlink(dir / "store" / "r.tax", dir / "abs.tax");
    std::filesystem::create_symlink("rel.tax", dir / "twice.tax");
    std::filesystem::create_symlink("store/new.tax", dir / "dangling.tax");
    std::filesystem::create_symlink("b.tax", dir / "a.tax");
    std::filesystem::create_symlink("a.tax", dir / "b.tax");
    const struct {
        const char* Name;
        std::filesystem::path Target;
    } cases[] = {
        {"plain", dir / "plain.tax"},
        {"rel", dir / "store/r.tax"},
        {"abs", dir / "store" / "r.tax"},
        {"twice", dir / "store/r.tax"},
        {"dangling", dir / "store/new.tax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(std::filesystem::path(SaveTarget((dir / (std::string(c.Name) + ".tax")).string())), c.Target);
    }
    try {
        SaveTarget((dir / "a.tax").string());
        ADD_FAILURE() << "a circle of links is refused";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("Too many levels of symbolic links"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

// A save cut short (the program killed, the machine off) leaves its hidden
// temporary copy beside the document. The next save of that document
// removes such copies once they are an hour old; newer ones may belong to a
// save still running, and other names are not ours.
TEST(SaveFileAtomic, TheNextSaveRemovesOldLeftoverCopies) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bm_leftovers_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    auto make = [&](const std::string& name, std::chrono::minutes age) {
        const auto p = dir / name;
        std::ofstream(p) << "partial";
        std::filesystem::last_write_time(p, std::filesystem::file_time_type::clock::now() - age);
    };
    using std::chrono::minutes;
    make(".return.tax.a1B2c3", minutes(120));     // left by a save cut short: removed
    make(".return.tax.ZZZZZZ", minutes(61));      // removed
    make(".return.tax.q9Q9q9", minutes(5));       // perhaps a save in progress: kept
    make(".return.tax.a1B2c3d", minutes(120));    // not the pattern: kept
    make(".return.tax.a1-2c3", minutes(120));     // kept
    make(".return.tax.swp", minutes(120));        // another program's: kept
    make(".other.tax.a1B2c3", minutes(120));      // another document's: kept
    make("return.tax.a1B2c3", minutes(120));      // not hidden: kept
    std::filesystem::create_directory(dir / ".return.tax.dirdir");
    std::filesystem::last_write_time(dir / ".return.tax.dirdir", std::filesystem::file_time_type::clock::now() - minutes(120));

    SaveFileAtomic((dir / "return.tax").string(), "whole");

    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) left.insert(e.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"return.tax", ".return.tax.q9Q9q9", ".return.tax.a1B2c3d",
                                           ".return.tax.a1-2c3", ".return.tax.swp", ".other.tax.a1B2c3",
                                           "return.tax.a1B2c3", ".return.tax.dirdir"}));
    EXPECT_EQ(ReadFileBytes((dir / "return.tax").string()), "whole");
    std::filesystem::remove_all(dir);
}

// What a save cannot do says what the user has to see to: a read-only file
// is left as it was (the rename would replace it all the same), a folder
// nothing can be created in is named as the folder, and a folder opened as
// a file is called a folder.
TEST(SaveFileAtomic, RefusalsNameTheirRealCause) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bm_refusals_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    const std::filesystem::path dir = tmpl;
    auto messageOf = [](const std::function<void()>& act) -> std::string {
        try {
            act();
        } catch (const EFileError& e) {
            return e.what();
        }
        return "";
    };

    const std::string kept = (dir / "kept.tax").string();
    SaveFileAtomic(kept, "old");
    ::chmod(kept.c_str(), 0444);
    EXPECT_TRUE(FileIsReadOnly(kept));
    std::string message = messageOf([&] { SaveFileAtomic(kept, "new"); });
    EXPECT_NE(message.find("read-only"), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(kept), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);   // no temporary left behind
    EXPECT_FALSE(FileIsReadOnly((dir / "none.tax").string()));

    message = messageOf([&] { ReadFileBytes(dir.string()); });
    EXPECT_NE(message.find("It is a folder"), std::string::npos) << message;

    // A folder the user may not write: run as an ordinary user, whom the
    // mode bits bind.
    const std::filesystem::path locked = dir / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(dir.c_str(), 0755);
    ::chmod(locked.c_str(), 0555);
    const std::string target = (locked / "return.tax").string();
    const auto refused = testenv::RunUnprivileged([&] { return messageOf([&] { SaveFileAtomic(target, "x"); }); });
    std::filesystem::remove_all(dir);
    if (!refused) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_NE(refused->find("no file can be created in the folder \"" + locked.string() + "\""), std::string::npos)
        << *refused;
    EXPECT_NE(refused->find("Permission denied"), std::string::npos) << *refused;
}

TEST(SaveFileAtomic, ReplacesWholeOrLeavesTheOldFile) {
    auto dir = std::filesystem::temp_directory_path() / "bm_atomic_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "a.tax").string();
    SaveFileAtomic(path, "first");
    SaveFileAtomic(path, "second");
    EXPECT_EQ(ReadFileBytes(path), "second");
    EXPECT_THROW(SaveFileAtomic((dir / "missing" / "b.tax").string(), "x"), EFileError);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);   // no temporary left behind
    std::filesystem::remove_all(dir);
    EXPECT_EQ(ChangeFileExt("/a/b.tax", ".xml"), "/a/b.xml");
    EXPECT_EQ(ExtractFileName("/a/b.tax"), "b.tax");
    EXPECT_EQ(ExtractFilePath("/a/b.tax"), "/a/");
}
