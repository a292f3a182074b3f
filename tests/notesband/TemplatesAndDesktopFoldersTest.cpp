/*
 * Checks, on files the tests make themselves, which names are offered as templates and where the
 * documents folder is taken to be. The fixture only creates files; each test then compares the
 * store's answer with what lies on disk.
 */
#include "NotesbandTestEnv.h"

#include "notesband/store/DesktopShell.h"
#include "notesband/store/NoteStore.h"

#include <QDir>
#include <QFile>

using namespace jotband;

namespace {

class ReportUtilsTemplatesTest : public NotesbandTest {
protected:
    void Touch(const QString& relative) {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
};

}  // namespace

TEST_F(ReportUtilsTemplatesTest, ListsTheHtmlFilesOfTheTemplatesFolderWithoutExtension) {
    Touch("app/Templates/Simple.html");
    Touch("app/Templates/Plain.HTML");
    // Only the last extension is cut off, so this one is offered as "two.parts".
    Touch("app/Templates/two.parts.html");
    Touch("app/Templates/old.htm");
    Touch("app/Templates/readme.txt");
    Touch("app/Templates/Deeper/Nested.html");
    QDir().mkpath(dir_.filePath("app/Templates/folder.html"));
    Touch("app/Root.html");  // beside the templates, not among them

    const QStringList expected{"Plain", "Simple", "two.parts"};
    // Names come sorted, not in the order of creation, and a missing slash at the end of the path
    // changes nothing.
    EXPECT_EQ(GetCurTemplates(dir_.filePath("app/")), expected);
    EXPECT_EQ(GetCurTemplates(dir_.filePath("app")), expected);
}

TEST_F(ReportUtilsTemplatesTest, AMissingOrEmptyTemplatesFolderGivesNoNames) {
    EXPECT_TRUE(GetCurTemplates(dir_.filePath("nowhere/")).isEmpty());
    QDir().mkpath(dir_.filePath("app/Templates"));
    EXPECT_TRUE(GetCurTemplates(dir_.filePath("app/")).isEmpty());
}

TEST_F(ReportUtilsTemplatesTest, ThePersonalFolderIsTheDesktopsDocumentsFolder) {
    EXPECT_EQ(GetPersonalFolder(), homeDir_ + "/Documents");  // no user-dirs.dirs
    QDir().mkpath(homeDir_ + "/.config");
    QFile dirs(homeDir_ + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    dirs.close();
    // The second call sees the file written since the first. $HOME is replaced and the slash at
    // the end dropped.
    EXPECT_EQ(GetPersonalFolder(), homeDir_ + "/Papers");
    EXPECT_EQ(GetSpecialFolderLocation(CSIDL_PERSONAL), GetPersonalFolder());
    EXPECT_EQ(GetSpecialFolderLocation(0x2B), QString());  // a folder this desktop has no counterpart for
}
