// Which local files a note shows, opened or edited: its own pictures folder
// reached without a link, nothing else local; a report its notes' pictures;
// and a page of the store read as a note is.
#include "notesband/browser/NotePictures.h"

#include "notesband/browser/HtmlDocument.h"
#include "notesband/store/Options.h"
#include "tests/notesband/NotesbandTestEnv.h"
#include "tests/notesband/OpenWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

using namespace jotband;

namespace {

class NotePicturesTest : public NotesbandTest {
protected:
    void SetUp() override {
        NotesbandTest::SetUp();
        root_ = dir_.filePath("store") + u'/';
        outside_ = dir_.filePath("outside") + u'/';
        Touch(root_ + "Web/Note.html");
        Touch(root_ + "Web/Note.files/pic.png");
        Touch(root_ + "Web/Note.files/sub/deep.png");
        Touch(root_ + "Web/beside.png");
        Touch(root_ + "Web/Other.html");
        Touch(root_ + "Web/Other.files/pic.png");
        Touch(root_ + "Web/Upper.HTML");
        Touch(root_ + "Web/Upper.files/pic.png");
        Touch(outside_ + "pic.png");
        QDir().mkpath(root_ + "Web/Note.files/folder");
        // Links in the pictures folder, and a pictures folder that is a link.
        Link(outside_ + "pic.png", root_ + "Web/Note.files/linked.png");
        Link(outside_, root_ + "Web/Note.files/out");
        Touch(root_ + "Web/Linked.html");
        Link(outside_, root_ + "Web/Linked.files");
        Link(root_ + "Web/Other.files/pic.png", root_ + "Web/Note.files/inside.png");
    }
    static void Touch(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    static void Link(const QString& target, const QString& link) {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    }
    QString root_, outside_;
};

TEST_F(NotePicturesTest, ANoteShowsItsOwnPicturesReachedWithoutALink) {
    const QString note = root_ + "Web/Note.html";
    const std::pair<QString, bool> cases[] = {
        {root_ + "Web/Note.files/pic.png", true},
        {root_ + "Web/Note.files/sub/deep.png", true},
        {root_ + "Web/Note.files//pic.png", true},
        {root_ + "Web/Note.files/missing.png", false},
        {root_ + "Web/Note.files/folder", false},
        {root_ + "Web/Note.files", false},
        {root_ + "Web/Note.files/linked.png", false},  // a link to outside
        {root_ + "Web/Note.files/inside.png", false},  // a link to another note's
        {root_ + "Web/Note.files/out/pic.png", false},
        {root_ + "Web/Note.files/../Other.files/pic.png", false},
        {root_ + "Web/Note.files/sub/../pic.png", false},
        {root_ + "Web/Other.files/pic.png", false},
        {root_ + "Web/beside.png", false},
        {root_ + "Web/Note.html", false},
        {outside_ + "pic.png", false},
        {root_ + "Web/note.files/pic.png", false},
    };
    for (const auto& [file, shown] : cases) EXPECT_EQ(IsNotePicture(root_, note, file), shown) << file.toStdString();
    // A note whose pictures folder is a link shows none of it; a note named
    // "x.HTML" has its pictures in "x.files".
    EXPECT_FALSE(IsNotePicture(root_, root_ + "Web/Linked.html", root_ + "Web/Linked.files/pic.png"));
    EXPECT_TRUE(IsNotePicture(root_, root_ + "Web/Upper.HTML", root_ + "Web/Upper.files/pic.png"));
    // The store reached through a link to it is the store.
    const QString through = dir_.filePath("to-store");
    Link(dir_.filePath("store"), through);
    EXPECT_TRUE(IsNotePicture(through, note, root_ + "Web/Note.files/pic.png"));
    EXPECT_TRUE(IsNotePicture(through, through + "/Web/Note.html", through + "/Web/Note.files/pic.png"));
    EXPECT_FALSE(IsNotePicture(through, note, root_ + "Web/Note.files/linked.png"));
    EXPECT_TRUE(IsInStore(through, root_ + "Web/Note.files/linked.png"));
    EXPECT_FALSE(IsInStore(root_, outside_ + "pic.png"));
}

TEST_F(NotePicturesTest, QuietPagesShowTheirNotesPicturesAlone) {
    Registry::SetString(CU, TOptions::Key(), "FolderToStore", root_);
    const QUrl note = QUrl::fromLocalFile(root_ + "Web/Note.html");
    const QUrl report = QUrl::fromLocalFile(dir_.filePath("runtime/jotband/tmprep.html"));
    const struct {
        QUrl page;
        QString file;
        bool shown;
    } cases[] = {
        {note, root_ + "Web/Note.files/pic.png", true},
        {note, root_ + "Web/Other.files/pic.png", false},
        {note, root_ + "Web/Note.files/linked.png", false},
        {note, outside_ + "pic.png", false},
        {report, root_ + "Web/Note.files/pic.png", true},
        {report, root_ + "Web/Other.files/sub/../pic.png", false},
        {report, root_ + "Web/Other.files/pic.png", true},
        {report, root_ + "Web/Note.files/out/pic.png", false},
        {report, root_ + "Web/Linked.files/pic.png", false},
        {report, root_ + "Web/beside.png", false},
        {report, outside_ + "pic.png", false},
        // A folder the store takes for pictures in any case ("x.FILES") is
        // no note's own: nothing below it is, not a pictures folder in it either.
        {report, root_ + "Web/Kept.FILES/pic.png", false},
        {report, root_ + "Web/Kept.FILES/Inner.files/pic.png", false},
        {QUrl("http://example.com/page"), root_ + "Web/Note.files/pic.png", false},
        // The page itself: a note reached through real folders, a report.
        {note, root_ + "Web/Note.html", true},
        {report, report.toLocalFile(), true},
        {QUrl::fromLocalFile(root_ + "Away/Note.html"), root_ + "Away/Note.html", false},
        {QUrl::fromLocalFile(root_ + "Web/Away.html"), root_ + "Web/Away.html", false},
        {QUrl::fromLocalFile(root_ + "Web/../Web/Note.html"), root_ + "Web/../Web/Note.html", false},
    };
    Link(outside_, root_ + "Away");
    Touch(outside_ + "Note.html");
    Touch(root_ + "Web/Kept.html");
    Touch(root_ + "Web/Kept.FILES/pic.png");
    Touch(root_ + "Web/Kept.FILES/Inner.files/pic.png");
    Link(outside_ + "Note.html", root_ + "Web/Away.html");
    for (const auto& c : cases)
        EXPECT_EQ(QuietPageShowsFile(c.page, QUrl::fromLocalFile(c.file)), c.shown)
            << c.page.toString().toStdString() << " " << c.file.toStdString();
}

// A page of the store is read from the store's root through real folders,
// as every note is: through a link at a folder of the store, the page's
// folder or the page itself nothing is opened. A page elsewhere (the
// user's own) is read where it is.
TEST_F(NotePicturesTest, APageOfTheStoreIsReadFromTheStoresRoot) {
    Registry::SetString(CU, TOptions::Key(), "FolderToStore", root_);
    const auto write = [](const QString& path, const QByteArray& text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(outside_ + "A/B/page.html", "<p>OUTSIDE</p>");
    write(root_ + "In/B/page.html", "<p>INSIDE</p>");
    Link(outside_ + "A", root_ + "Linked");
    QDir().mkpath(root_ + "Folder");
    Link(outside_ + "A/B", root_ + "Folder/B");
    QDir().mkpath(root_ + "File/B");
    Link(outside_ + "A/B/page.html", root_ + "File/B/page.html");
    OpenWatch watch({outside_ + "A", outside_ + "A/B"});
    for (const char* through : {"Linked", "Folder", "File"}) {
        EXPECT_EQ(ReadPage(root_ + through + "/B/page.html"), std::nullopt) << through;
        HtmlDocument document;
        EXPECT_FALSE(document.LoadFile(root_ + through + "/B/page.html")) << through;
        EXPECT_FALSE(document.DocumentHtml().contains("OUTSIDE"));
    }
    EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
    EXPECT_EQ(ReadPage(root_ + "In/B/page.html"), QByteArray("<p>INSIDE</p>"));
    EXPECT_EQ(ReadPage(outside_ + "A/B/page.html"), QByteArray("<p>OUTSIDE</p>"));
}

}  // namespace
