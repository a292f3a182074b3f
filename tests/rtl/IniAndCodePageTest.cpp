#include <gtest/gtest.h>

#include <filesystem>

#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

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
