// The single-instance hand-over between two endpoints in one process, and
// what the running instance does with a handed-over file.
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include "shell/Instance.h"
#include "tests/WaitUntil.h"
#include "tests/shell/ShellTestEnv.h"

namespace {

// A channel name of its own in the test's folder.
QString ChannelIn(const QTemporaryDir& Folder) { return Folder.filePath("bm2002-test.instance"); }

class TInstanceTest : public TShellTest {};

TEST_F(TInstanceTest, ChannelCarriesAbsolutePathsOnlyWhenGiven) {
    TInstanceServer server(ChannelIn(Folder));
    ASSERT_TRUE(server.Listen());
    QSignalSpy received(&server, &TInstanceServer::FileHandedOver);

    // No argument: the later start ends and nothing arrives; what comes
    // first is the next start's name.
    EXPECT_TRUE(HandOverToRunningInstance(server.Name(), QString()));

    // A relative name arrives made absolute against the sender's folder.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Folder.path()));
    EXPECT_TRUE(HandOverToRunningInstance(server.Name(), "returns/../Smith 2002.tax"));
    QDir::setCurrent(here);
    ASSERT_TRUE(testwait::Until([&] { return received.count() > 0; }));
    EXPECT_EQ(received.at(0).at(0).toString(), QDir(Folder.path()).filePath("Smith 2002.tax"));

    // Two starts in quick succession: both names arrive.
    EXPECT_TRUE(HandOverToRunningInstance(server.Name(), Folder.filePath("a.tax")));
    EXPECT_TRUE(HandOverToRunningInstance(server.Name(), Folder.filePath("b.tax")));
    ASSERT_TRUE(testwait::Until([&] { return received.count() >= 3; }));
    ASSERT_EQ(received.count(), 3);
    EXPECT_EQ(received.at(1).at(0).toString(), Folder.filePath("a.tax"));
    EXPECT_EQ(received.at(2).at(0).toString(), Folder.filePath("b.tax"));
}

TEST_F(TInstanceTest, FirstInstanceIsFoundOnlyWhileListening) {
    const QString name = ChannelIn(Folder);
    EXPECT_FALSE(HandOverToRunningInstance(name, "x.tax", 300));
    {
        TInstanceServer first(name);
        ASSERT_TRUE(first.Listen());
        TInstanceServer second(name);
        EXPECT_FALSE(second.Listen()) << "a second listener on a live channel";
    }
    // A socket file left behind by an instance that crashed is cleared.
    QFile stale(name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    TInstanceServer next(name);
    EXPECT_TRUE(next.Listen());
}

TEST_F(TInstanceTest, HandedOverFilesOpenOnceAndMissingOnesOpenEmpty) {
    TInstanceServer server(ChannelIn(Folder));
    ASSERT_TRUE(server.Listen());
    QObject::connect(&server, &TInstanceServer::FileHandedOver, Main.get(), &TMainForm::HandOver);
    const QString smith = WriteReturn("Smith 2002.tax");

    ASSERT_TRUE(HandOverToRunningInstance(server.Name(), smith));
    ASSERT_TRUE(testwait::Until([&] { return !Main->DocumentWindows().empty(); }));
    ASSERT_EQ(Main->DocumentWindows().size(), 1u);
    TMDIChild* window = Main->DocumentWindows()[0];
    EXPECT_EQ(window->Caption(), smith);
    EXPECT_EQ(window->Document()->PersonalDetails.SurName, "Smith");

    // The same file again, spelt another way: refused.
    Prompted->MessageAnswers = {mrOk};
    ASSERT_TRUE(HandOverToRunningInstance(server.Name(), Folder.filePath("sub/../Smith 2002.tax")));
    ASSERT_TRUE(testwait::Until([&] { return !Messages().isEmpty(); }));
    EXPECT_EQ(Messages(), QStringList{"This file is already open"});
    EXPECT_EQ(Main->DocumentWindows().size(), 1u);

    // A file that does not exist: an empty window bearing its name, and no file yet.
    const QString missing = Folder.filePath("Jones 2002.tax");
    ASSERT_TRUE(HandOverToRunningInstance(server.Name(), missing));
    ASSERT_TRUE(testwait::Until([&] { return Main->DocumentWindows().size() >= 2; }));
    ASSERT_EQ(Main->DocumentWindows().size(), 2u);
    TMDIChild* empty = Main->ActiveChild();
    EXPECT_EQ(empty->Caption(), missing);
    EXPECT_EQ(empty->Document()->PersonalDetails.SurName, "");
    EXPECT_FALSE(empty->Modified());
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

TEST_F(TInstanceTest, AnEmptyNameIsIgnoredAndARelativeOneReported) {
    Main->HandOver("");
    EXPECT_TRUE(Prompted->Asked.empty());
    // Only an absolute name means the same file to the sender and to us.
    Prompted->MessageAnswers = {mrOk};
    Main->HandOver("Smith 2002.tax");
    EXPECT_TRUE(Main->DocumentWindows().empty());
    EXPECT_TRUE(Main->StartPageVisible());
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages()[0].contains("not a full path"));
    EXPECT_EQ(Prompted->Unexpected, 0);
}

}  // namespace
