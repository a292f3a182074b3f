// The desktop's locale never reaches a file: the program started under
// C.UTF-8, en_US.UTF-8 and de_DE.UTF-8 opens a return, saves it, exports it
// as text and XML, saves a new return and reads a typed date, and every
// file is the same byte for byte. Each start is a process of its own (the
// locale is taken when the application starts), running the real start-up
// of bm2002 with scripted prompts.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <locale.h>

#include "shell/Instance.h"
#include "shell/Startup.h"
#include "controls/EntryFields.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

const char* const kOutVariable = "BM_SESSION_OUT";
const char* const kInVariable = "BM_SESSION_IN";
const QStringList kOutputs = {"saved.tax", "new.tax", "export.txt", "export.xml", "typed.txt"};

bool LocaleInstalled(const char* Name) {
    locale_t l = newlocale(LC_ALL_MASK, Name, static_cast<locale_t>(nullptr));
    if (!l) return false;
    freelocale(l);
    return true;
}

QByteArray ReadAll(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first line where two files differ, for the failure message.
std::string FirstDifference(const QByteArray& A, const QByteArray& B) {
    const QList<QByteArray> a = A.split('\n'), b = B.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        if (a.value(i) != b.value(i))
            return "line " + std::to_string(i + 1) + ": \"" + a.value(i).trimmed().toStdString() + "\" against \"" +
                   b.value(i).trimmed().toStdString() + "\"";
    return "no line differs";
}

// A return with full dates, a date in the short form the reader widens,
// and empty dates.
void WriteInput(const QString& Path) {
    TTaxDocument doc;
    doc.PersonalDetails.FirstNames = "Ann Mary";
    doc.PersonalDetails.SurName = "Smith";
    doc.PersonalDetails.DateOfBirth = "12/03/50";
    TJob* job = doc.Income.Employment.JobList.Items(0);
    job->JobEmployer = "Acme Widgets Ltd";
    job->JobDateStarted = "06/04/2001";
    job->JobDateFinished = "  /  /    ";
    rtl::TTextWriter w;
    doc.WriteText(w);
    rtl::SaveFileAtomic(QFile::encodeName(Path).toStdString(), w.Text());
}

}  // namespace

TEST(SessionLocale, FilesAreTheSameUnderEveryDesktopLocale) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString input = folder.filePath("Smith 2002.tax");
    WriteInput(input);

    const QStringList locales = {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"};
    for (const QString& name : locales) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(LocaleInstalled(name.toLatin1().constData()))
            << "the locale is not generated on this machine; tools/install-deps.sh generates it";
        // Every start writes to the same place (the XML export holds the
        // return's path); the files are then moved aside.
        const QString out = folder.filePath("work");
        ASSERT_TRUE(QDir().mkpath(out));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LANGUAGE");
        env.insert("LC_ALL", name);
        env.insert("LANG", name);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert(kOutVariable, out);
        env.insert(kInVariable, input);
        // A runtime folder of its own, so no running bm2002 is reached.
        env.insert("XDG_RUNTIME_DIR", out);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_also_run_disabled_tests", "--gtest_filter=SessionLocale.DISABLED_StartSaveAndExport"});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        ASSERT_TRUE(QDir().mkpath(folder.filePath(name)));
        for (const QString& file : kOutputs) {
            EXPECT_TRUE(QFile::rename(out + "/" + file, folder.filePath(name + "/" + file))) << file.toStdString();
        }
        QDir(out).removeRecursively();
    }

    // United Kingdom dates with "/" wherever a date is written.
    const QByteArray saved = ReadAll(folder.filePath("C.UTF-8/saved.tax"));
    EXPECT_TRUE(saved.contains("\r\n12/03/1950\r\n"));
    EXPECT_TRUE(saved.contains("\r\n06/04/2001\r\n"));
    EXPECT_TRUE(saved.contains("\r\n  /  /    \r\n"));
    EXPECT_FALSE(saved.contains("\r\n          \r\n")) << "an empty date is never ten blanks";
    EXPECT_TRUE(ReadAll(folder.filePath("C.UTF-8/new.tax")).contains("\r\n  /  /    \r\n"));
    EXPECT_TRUE(ReadAll(folder.filePath("C.UTF-8/export.txt")).contains("Dated 30/06/2002"));
    EXPECT_EQ(ReadAll(folder.filePath("C.UTF-8/typed.txt")), "06/04/2001|30/11/2001|1234.56");

    for (const QString& file : kOutputs) {
        const QByteArray reference = ReadAll(folder.filePath("C.UTF-8/" + file));
        EXPECT_FALSE(reference.isEmpty()) << file.toStdString();
        for (const QString& name : locales.mid(1)) {
            const QByteArray other = ReadAll(folder.filePath(name + "/" + file));
            EXPECT_TRUE(other == reference) << file.toStdString() << " differs under " << name.toStdString()
                                            << ", " << FirstDifference(other, reference);
        }
    }
}

// One start of the program, run by the test above in a process of its own.
TEST(SessionLocale, DISABLED_StartSaveAndExport) {
    const QString out = qEnvironmentVariable(kOutVariable);
    const QString input = qEnvironmentVariable(kInVariable);
    ASSERT_FALSE(out.isEmpty());
    rtl::SetClock([] { return rtl::EncodeDate(2002, 6, 30); });
    TScriptedPrompts prompts;
    TInstanceServer channel(QDir(out).filePath("bm2002.instance"));
    ASSERT_TRUE(channel.Listen());

    bool ran = false;
    QTimer::singleShot(0, [&] {
        ran = true;
        TMainForm& main = *MainForm;
        main.HandOver(input);
        ASSERT_NE(main.ActiveChild(), nullptr) << "the return did not open";
        prompts.FileAnswers = {out + "/saved.tax", out + "/export.txt", out + "/export.xml"};
        main.FileSaveAs();
        main.ExportToASCII();
        main.SaveAsXML();
        main.FileNew();
        prompts.FileAnswers = {out + "/new.tax"};
        main.FileSaveAs();

        // A date typed into a date field, and an amount read back.
        TDateField typed;
        typed.setText("06042001");
        const std::string first = typed.DateText();
        typed.SetDate(rtl::EncodeDate(2001, 11, 30));
        QFile f(out + "/typed.txt");
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray::fromStdString(first + "|" + typed.DateText() + "|" +
                                              rtl::FloatToFixed(rtl::StrToFloat("1234.56"))));
        EXPECT_EQ(prompts.Unexpected, 0);
        QApplication::quit();
    });
    EXPECT_EQ(RunFirstInstance(*qApp, channel, QString()), 0);
    EXPECT_TRUE(ran);
    rtl::SetClock({});
}
