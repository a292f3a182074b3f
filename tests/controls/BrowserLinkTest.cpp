// Opening a web address through the desktop's opener "xdg-open": when it
// finds no browser it fails after it started, and the user is told then,
// with the address to copy.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Prompts.h"
#include "tests/QtTestEnv.h"

namespace {

// Runs the event loop until Done or Ms milliseconds have passed.
bool WaitFor(const std::function<bool()>& Done, int Ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!Done() && t.elapsed() < Ms) QTest::qWait(20);
    return Done();
}

// A PATH holding only a stand-in "xdg-open" that writes the address it was
// given beside itself and ends with Status; PATH comes back afterwards.
class TFakeOpener {
public:
    explicit TFakeOpener(int Status) : path_(qgetenv("PATH")) {
        QFile script(dir_.filePath("xdg-open"));
        script.open(QIODevice::WriteOnly);
        script.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > \"%1\"\nexit %2\n")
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
        ASSERT_TRUE(WaitFor([&] { return !opener.Asked().isEmpty(); }));
        EXPECT_EQ(opener.Asked(), "https://www.brenmor.example/help?topic=a%20b");
        WaitFor([&] { return !prompts.Asked.empty(); }, c.Told ? 5000 : 500);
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
    EXPECT_TRUE(WaitFor([&] { return seen; }));
    SetPrompts(nullptr);
}

}  // namespace
