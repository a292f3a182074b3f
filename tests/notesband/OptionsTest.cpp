// The options in the emulated registry, and the hook that loads them when
// the library loads and saves them when it unloads.
#include "NotesbandTestEnv.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/Options.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <sys/wait.h>

using namespace jotband;

namespace {

class OptionsTest : public NotesbandTest {
protected:
    // The listing with the folders that vary from run to run masked.
    QString MaskedListing() const {
        QString text = Registry::Listing(CU);
        text.replace(TOptions::InstalledDataFolder(), QStringLiteral("<data>/"));
        text.replace(homeDir_, QStringLiteral("<home>"));
        return text;
    }
};

QString ReadFixture(const char* name) {
    QFile f(QStringLiteral(BM_FIXTURES "/notesband/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void WriteFixture(const char* name, const QString& text) {
    QFile f(QStringLiteral(BM_FIXTURES "/notesband/") + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly)) f.write(text.toUtf8());
}

}  // namespace

TEST_F(OptionsTest, AFirstLoadWritesEveryDefaultAndMakesTheNotesFolder) {
    TOptions o;
    EXPECT_EQ(o.FolderToStore, homeDir_ + "/Documents/My Notes/");
    EXPECT_TRUE(o.AppPath.endsWith("/jotwell/"));
    ASSERT_TRUE(o.Load());
    EXPECT_TRUE(QFileInfo(homeDir_ + "/Documents/My Notes").isDir());
    if (qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN")) WriteFixture("options-first-load.reg", MaskedListing());
    const QString golden = ReadFixture("options-first-load.reg");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(MaskedListing().toStdString(), golden.toStdString());
    // Nothing in the key changes when it is loaded again.
    const QString before = Registry::Listing(CU);
    ASSERT_TRUE(TOptions().Load());
    EXPECT_EQ(Registry::Listing(CU), before);
}

TEST_F(OptionsTest, StoredValuesWinOverDefaultsAndAMissingStoreIsMadeAgain) {
    const QString key = TOptions::Key();
    const QString store = dir_.filePath("elsewhere/Notes/");
    Registry::SetDword(CU, key, "notaddtolast", 0);  // not a value: a neighbour's typo is left alone
    Registry::SetDword(CU, key, "NOTEADDTOLAST", 0);
    Registry::SetDword(CU, key, "MarkBgColor", 0x00FF00);
    Registry::SetDword(CU, key, "ForceNewNoteMode", 0);
    Registry::SetString(CU, key, "DefFolder", "Travel\\Italy");
    Registry::SetString(CU, key, "FolderToStore", store);
    Registry::SetString(CU, key, "AppPath", "/opt/jotwell/");

    TOptions o;
    ASSERT_TRUE(o.Load());
    EXPECT_FALSE(o.NoteAddToLast);
    EXPECT_TRUE(o.NewNoteOnNewSite);
    EXPECT_EQ(o.MarkBgColor, 0x00FF00);
    EXPECT_EQ(o.ForceNewNoteMode, 0);
    EXPECT_EQ(o.DefFolder, "Travel\\Italy");
    EXPECT_EQ(o.AppPath, "/opt/jotwell/");
    EXPECT_EQ(o.FolderToStore, store);
    EXPECT_TRUE(QFileInfo(store).isDir());
    EXPECT_FALSE(QFileInfo(homeDir_ + "/Documents/My Notes").exists());
}

// The store's root as a page's readers ask for it: the registry's value
// now, else the default; the key is neither written nor the folder made.
TEST_F(OptionsTest, TheStoreRootIsTheRegistrysValueNowWithoutALoad) {
    EXPECT_EQ(TOptions::StoreRootNow(), homeDir_ + "/Documents/My Notes/");
    EXPECT_FALSE(Registry::Query(CU, TOptions::Key(), "FolderToStore"));
    EXPECT_FALSE(QFileInfo::exists(homeDir_ + "/Documents/My Notes"));
    Registry::SetString(CU, TOptions::Key(), "FolderToStore", "/elsewhere/Notes/");
    EXPECT_EQ(TOptions::StoreRootNow(), "/elsewhere/Notes/");
}

TEST_F(OptionsTest, SaveWritesAllButTheApplicationFolderAndLoadReadsItBack) {
    TOptions o;
    ASSERT_TRUE(o.Load());
    o.ConfirmDelNote = false;
    o.MarkColor = 0x0000FF;
    o.FromEmail = "me@example.invalid";
    o.FromName = QString::fromUtf8("Zo\xc3\xab \"Q\" Smith");
    o.AppPath = "/changed/";
    ASSERT_TRUE(o.Save());

    TOptions back;
    ASSERT_TRUE(back.Load());
    EXPECT_FALSE(back.ConfirmDelNote);
    EXPECT_EQ(back.MarkColor, 0x0000FF);
    EXPECT_EQ(back.FromEmail, o.FromEmail);
    EXPECT_EQ(back.FromName, o.FromName);
    EXPECT_EQ(back.AppPath, TOptions::InstalledDataFolder());
    EXPECT_EQ(Registry::Query(CU, TOptions::Key(), "UseTemplatesForReports"), (RegValue{RegValue::Type::Dword, {}, 0}));
}

TEST_F(OptionsTest, AValueOfTheWrongTypeEndsTheLoadWithALogLine) {
    InstallLog();
    Registry::SetString(CU, TOptions::Key(), "ShowHints", "yes");
    Registry::SetDword(CU, TOptions::Key(), "SaveImages", 0);
    TOptions o;
    EXPECT_FALSE(o.Load());
    RemoveLog();
    EXPECT_FALSE(o.SaveImages);   // read before the fault
    EXPECT_TRUE(o.ShowHints);     // the faulty value leaves the default
    EXPECT_FALSE(Registry::Query(CU, TOptions::Key(), "AppPath"));  // never reached
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(",Info: TOptions.Load,Msg: ")) << lines[0].toStdString();
}

TEST_F(OptionsTest, TheLibraryLoadsTheOptionsWhenLoadedAndSavesThemWhenUnloaded) {
    // The registration tool loads and unloads the library in its own process.
    const std::string command = BM_BIN_DIR "/jotband-reg /s '" BM_BIN_DIR "/libjotband.so' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(QFileInfo(homeDir_ + "/Documents/My Notes").isDir());
    const QStringList names = Registry::ValueNames(CU, TOptions::Key());
    EXPECT_EQ(names.size(), 27);  // the 26 options and the report flag that only Save writes
    EXPECT_TRUE(names.contains("UseTemplatesForReports"));
}
