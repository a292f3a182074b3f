/*
 * Checks the report helpers against a scratch folder: the template names listed from an
 * application folder, and the personal folder worked out from the HOME and XDG_CONFIG_HOME
 * variables, which ScopedEnv redirects for the length of the test.
 */
#include "NotesbandTestEnv.h"

#include "notesband/ReportUtils.h"

#include <QDir>
#include <QFile>

using namespace jotband;

namespace {

// Sets an environment variable for one test and puts the old value back.
struct ScopedEnv {
    // The old value is read in the initializers, before qputenv replaces it. Only the pointer to
    // name is kept, so it must outlive the object, as a string literal does.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() {
        // had_ tells an unset variable from an empty one; qgetenv gives an empty array for both.
        if (had_) qputenv(name_, old_); else qunsetenv(name_);
    }
    const char* name_;
    QByteArray old_;
    bool had_;
};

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
    Touch("app/Templates/two.parts.html");
    Touch("app/Templates/old.htm");
    Touch("app/Templates/readme.txt");
    Touch("app/Templates/Deeper/Nested.html");
    QDir().mkpath(dir_.filePath("app/Templates/folder.html"));
    Touch("app/Root.html");  // beside the templates, not among them

    // Only the last extension is cut, so "two.parts.html" gives "two.parts". The .HTML file
    // counts, while .htm, the nested file and the folder named folder.html do not.
    const QStringList expected{"Plain", "Simple", "two.parts"};
    EXPECT_EQ(GetCurTemplates(dir_.filePath("app/")), expected);
    EXPECT_EQ(GetCurTemplates(dir_.filePath("app")), expected);
}

TEST_F(ReportUtilsTemplatesTest, AMissingOrEmptyTemplatesFolderGivesNoNames) {
    EXPECT_TRUE(GetCurTemplates(dir_.filePath("nowhere/")).isEmpty());
    QDir().mkpath(dir_.filePath("app/Templates"));
    EXPECT_TRUE(GetCurTemplates(dir_.filePath("app/")).isEmpty());
}

TEST_F(ReportUtilsTemplatesTest, ThePersonalFolderIsTheDesktopsDocumentsFolder) {
    ScopedEnv home("HOME", QFile::encodeName(dir_.path()));
    ScopedEnv config("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath("config")));

    EXPECT_EQ(GetPersonalFolder(), dir_.filePath("Documents"));  // no user-dirs.dirs
    QDir().mkpath(dir_.filePath("config"));
    QFile dirs(dir_.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers/\"\n");
    dirs.close();
    // $HOME is expanded and the trailing slash dropped.
    EXPECT_EQ(GetPersonalFolder(), dir_.filePath("Papers"));
    EXPECT_EQ(GetSpecialFolderLocation(CSIDL_PERSONAL), GetPersonalFolder());
    EXPECT_EQ(GetSpecialFolderLocation(0x2B), QString());  // a folder this desktop has no counterpart for
}
