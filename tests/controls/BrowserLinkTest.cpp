// Opening a web address through the desktop's opener "xdg-open": when it
// finds no browser it fails after it started, and the user is told then,
// with the address to copy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Prompts.h"
#include "tests/QtTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

// A PATH holding only a stand-in "xdg-open" that writes its process number
// and the address it was given beside itself and ends with Status; PATH
// comes back afterwards.
class TFakeOpener {
public:
    explicit TFakeOpener(int Status) : path_(qgetenv("PATH")) {
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write(QString("#!/bin/sh\necho $$ > \"%1\"\nprintf '%s' \"$1\" > \"%2\"\nexit %3\n")
                         .arg(dir_.filePath("pid"))
                         .arg(dir_.filePath("asked"))
                         .arg(Status)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8());
    }
    ~TFakeOpener() { qputenv("PATH", path_); }
    QString Asked() const {
        QFile f(dir_.filePath("asked"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The opener has ended and the program has seen it end: its process is
    // reaped (and so gone) only as the program takes its exit status.
    bool Reaped() const {
        QFile f(dir_.filePath("pid"));
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray pid = f.readAll().trimmed();
        return !pid.isEmpty() && !QFileInfo::exists("/proc/" + QString::fromLatin1(pid));
    }

private:
    QByteArray path_;
    QTemporaryDir dir_;
};

TEST(OpenInBrowser, AnOpenerThatFindsNoBrowserIsToldWithTheAddressToCopy) {
    const QString address = "https://www.brenmor.example/help?topic=a b";
    struct TCase {
        int Status;   // 3: no browser or tool found; 4: the opening failed
        bool Told;
    };
    for (const TCase c : {TCase{3, true}, TCase{4, true}, TCase{0, false}}) {
        SCOPED_TRACE(c.Status);
        TScriptedPrompts prompts;
        prompts.MessageAnswers = {mrOk};
        TFakeOpener opener(c.Status);
        EXPECT_TRUE(OpenInBrowser(nullptr, address));
        ASSERT_TRUE(testwait::Until([&] { return opener.Reaped(); }));
        EXPECT_EQ(opener.Asked(), "https://www.brenmor.example/help?topic=a%20b");
        ASSERT_EQ(prompts.Asked.size(), c.Told ? 1u : 0u);
        if (c.Told) {
            EXPECT_TRUE(prompts.Asked[0].Text.startsWith("No web browser is set up"));
            EXPECT_TRUE(prompts.Asked[0].Text.endsWith("\n" + address)) << prompts.Asked[0].Text.toStdString();
        }
    }
}

// The message as the user sees it: the address can be selected to copy it
// (pictured when BM_PNG_DIR is set).
TEST(OpenInBrowser, TheMessageLetsTheAddressBeCopied) {
    const QString address = "https://www.brenmor.example/";
    TFakeOpener opener(3);
    bool seen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || seen) return;
        seen = true;
        EXPECT_TRUE(box->text().endsWith(address));
        EXPECT_TRUE(box->textInteractionFlags() & Qt::TextSelectableByMouse);
        if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty())
            box->grab().save(dir + "/link-failure.png");
        box->close();
    });
    poll.start();
    TQtPrompts real;
    SetPrompts(&real);
    OpenInBrowser(nullptr, address);
    EXPECT_TRUE(testwait::Until([&] { return seen; }));
    SetPrompts(nullptr);
}

}  // namespace
