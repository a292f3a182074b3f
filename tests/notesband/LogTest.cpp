/*
 * These tests write entries through LogError, Trace and Guarded, then read the log back and
 * compare whole lines, counts or fragments. The fixture installs the log after the base set-up and
 * removes it before the base tear-down, so each test starts with it installed; two tests remove
 * and reinstall it themselves. An entry has one of two shapes, depending on whether it is logged
 * while an exception is being handled.
 */
#include "NotesbandTestEnv.h"

#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"

#include <QRegularExpression>

#include <exception>
#include <thread>
#include <unistd.h>

using namespace jotband;

namespace {

// Checks the shape alone, digits in their places with three for the fraction, not that the time is
// real.
const QString kStamp = QStringLiteral(R"(\[\d\d\.\d\d\.\d\d \d\d:\d\d:\d\d\.\d\d\d\])");

// Anchored at both ends, so a line with text of another entry before or after it does not match.
QRegularExpression Exact(const QString& pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

class LogTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        InstallLog();
    }
    void TearDown() override {
        RemoveLog();
        NotesbandTest::TearDown();
    }
};

// Raises the error a case names and logs it inside the handler.
void LogInside(const QString& routine, const std::function<void()>& raise) {
    try {
        raise();
    } catch (...) {
        // Only the routine is passed; the message expected in the line has to come from the
        // exception being handled, so this call must stay inside the catch.
        LogError(routine);
    }
}

}  // namespace

TEST_F(LogTest, LinesInsideAndOutsideAnErrorHaveTheirFormats) {
    struct Case {
        std::function<void()> log;
        QString pattern;
    };
    // Plain lines carry the kernel's id of the calling thread; error lines have none.
    const QString tid = QString::number(::gettid());
    // The rows run in order and row i is matched with line i. A ComError must show a nonzero
    // address, which the lookahead (?!00000000) demands, while the other errors show zeros. A line
    // break in a message becomes a space, keeping one entry on one line, and a thrown int has no
    // message to give, hence "unknown error".
    const Case cases[] = {
        {[] { LogError("TMainBand.GetWindow: no site"); }, kStamp + " " + tid + ": TMainBand\\.GetWindow: no site"},
        {[] { Trace("traced at level 3", 3); }, kStamp + " " + tid + ": traced at level 3"},
        {[] { LogInside("TJotnoteAddDlg.Show", [] { throw std::runtime_error("boom"); }); },
         kStamp + ",Info: TJotnoteAddDlg\\.Show,Msg: boom,ExptAdrs: \\$00000000"},
        {[] { LogInside("TToolBand.AddKeys", [] { throw ComError(E_FAIL, "Registry locked"); }); },
         kStamp + ",Info: TToolBand\\.AddKeys,Msg: Registry locked,ExptAdrs: \\$(?!00000000)[0-9A-F]{8}"},
        {[] { LogInside("TfrmMain.Load", [] { throw std::runtime_error("line one\nline two"); }); },
         kStamp + ",Info: TfrmMain\\.Load,Msg: line one line two,ExptAdrs: \\$00000000"},
        {[] { LogInside("X.Y", [] { throw 42; }); }, kStamp + ",Info: X\\.Y,Msg: unknown error,ExptAdrs: \\$00000000"},
    };
    for (const Case& c : cases) c.log();
    const QStringList lines = LogLines();
    // Stops the test on a mismatch, as the loop below indexes lines by case.
    ASSERT_EQ(lines.size(), std::size(cases)) << LogText().toStdString();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(Exact(cases[i].pattern).match(lines[i]).hasMatch()) << lines[i].toStdString();
    EXPECT_TRUE(LogText().endsWith("\r\n"));
}

TEST_F(LogTest, TheGuardLogsClassAndMethodAndAnswersItsFailure) {
    // The third argument is what a failure answers; without it the answer is E_FAIL, as in the
    // next call. A body that returns normally keeps its own result, or S_OK if it returns nothing,
    // and logs no line, so four calls leave two lines.
    EXPECT_EQ(Guarded("TRarezuvoPrefs.Show", [] { throw std::logic_error("no dialog"); }, S_OK), S_OK);
    EXPECT_EQ(Guarded("ComServer.DllRegisterServer", [] { throw RegistryError("disk full"); }), E_FAIL);
    EXPECT_EQ(Guarded("A.B", [] { return S_FALSE; }), S_FALSE);
    EXPECT_EQ(Guarded("A.C", [] {}), S_OK);
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].contains(",Info: TRarezuvoPrefs.Show,Msg: no dialog,ExptAdrs: $"));
    EXPECT_TRUE(lines[1].contains(",Info: ComServer.DllRegisterServer,Msg: disk full,"));
}

TEST_F(LogTest, EightThreadsWriteWholeLines) {
    constexpr int kThreads = 8;
    constexpr int kLines = 300;
    // Long lines give interleaved writes more room to show.
    const QString filler(200, u'#');
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is copied because the loop changes it; filler is shared by reference and outlives the
        // threads, which are joined below.
        threads.emplace_back([t, &filler] {
            for (int i = 0; i < kLines; ++i) {
                const QString text = QString("t%1 n%2 ").arg(t).arg(i) + filler;
                // Odd i gives a plain line, even i an error line, so both shapes compete for the
                // file.
                if (i % 2)
                    LogError(text);
                else
                    LogInside(text, [&] { throw std::runtime_error(text.toStdString()); });
            }
        });
    }
    for (auto& th : threads) th.join();

    const QRegularExpression plain = Exact(kStamp + " \\d+: t\\d n\\d+ #{200}");
    // \1 demands the same text in Info and Msg, so a line joined from two threads' entries counts
    // as torn.
    const QRegularExpression error = Exact(kStamp + ",Info: (t\\d n\\d+ #{200}),Msg: \\1,ExptAdrs: \\$[0-9A-F]{8}");
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), kThreads * kLines);
    int torn = 0;
    for (const QString& line : lines)
        if (!plain.match(line).hasMatch() && !error.match(line).hasMatch()) ++torn;
    EXPECT_EQ(torn, 0);
}

TEST_F(LogTest, ALogThatCannotBeWrittenLosesTheLineSilently) {
    QDir().mkpath(logDir_ + "/DEBUG.LOG");  // a folder where the file should be
    // An exception escaping either call would fail the test; both shapes are tried.
    LogError("lost");
    LogInside("Lost.Too", [] { throw std::runtime_error("x"); });
    EXPECT_TRUE(QFileInfo(logDir_ + "/DEBUG.LOG").isDir());
}

TEST_F(LogTest, NothingIsWrittenWhileTheLogIsNotInstalled) {
    RemoveLog();
    LogError("before install");
    EXPECT_FALSE(QFile::exists(logDir_ + "/DEBUG.LOG"));
    InstallLog();
    LogError("after install");
    // One line, not two: the earlier one was dropped, not held back until the installation.
    EXPECT_EQ(LogLines().size(), 1);
}

namespace {
// A terminate handler must not return, so it aborts; its text on stderr is what the death test
// looks for.
[[noreturn]] void PreviousHandler() {
    std::fputs("previous handler ran\n", stderr);
    std::abort();
}
}  // namespace

TEST_F(LogTest, AnErrorNobodyCaughtIsLoggedAndThePreviousHandlerStillRuns) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child keeps this test's folders
    // The handler is set between RemoveLog and InstallLog so that the log finds it as the previous
    // one. The throw happens on a thread of its own, where nothing catches it and std::terminate
    // runs; thrown directly in the statement, it would be caught by the test framework.
    EXPECT_DEATH(
        {
            RemoveLog();
            std::set_terminate(&PreviousHandler);
            InstallLog();
            std::thread([] { throw std::out_of_range("index 7 of 3"); }).join();
        },
        "previous handler ran");
    // The child wrote this line before it died; the parent reads it from the folder they share.
    const QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(",Info: System Error on std::out_of_range,Msg: index 7 of 3,ExptAdrs: $"))
        << lines[0].toStdString();
}
