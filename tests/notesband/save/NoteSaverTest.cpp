// Saving a note from the in-process browser into a store of its own, the
// pictures fetched from a loopback server; and the HTML text helpers.
// SaveWindowsTest.cpp has what a save shows on the desktop.
#include "notesband/browser/HtmlDocument.h"
#include "notesband/save/KeptNote.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/store/NoteStore.h"
#include "tests/notesband/FileSizeLimit.h"
#include "tests/notesband/KillAtStep.h"
#include "tests/notesband/NoteChanges.h"
#include "tests/notesband/PipeWatch.h"
#include "tests/notesband/save/SaveFixture.h"
#include "tests/WaitUntil.h"

// The program's application: where the program has windows (the folders
// dialog and the save's own windows beside these tests), a QApplication.
#ifdef BM_TEST_WINDOWS
#include "tests/notesband/NotesbandQtApp.h"

#include <QApplication>
#include <QMessageBox>
#else
#include "tests/notesband/NotesbandCoreApp.h"
#endif

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <condition_variable>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace jotband;

namespace {

class NoteSaverTest : public ::testing::Test, public SaveFixture {
protected:
    // The editor showing html at the page address.
    HtmlBrowser& Editor(const QString& html) {
        editor_.SetHtml(html, PageUrl());
        return editor_;
    }
    // The note without its info block, lines ended by LF as they were given.
    QString Note(const QString& folderAndTitle) {
        const ByteLines lines = ReadByteLines(Read(store + folderAndTitle + QStringLiteral(".html")));
        return QString::fromUtf8((lines.value(1) == kInfoBegin ? lines.mid(4) : lines).join('\n'));
    }
    // The last error told, as the desktop shows it, into BM_RENDER_DIR
    // (a program without windows draws nothing).
    void RenderError(const QString& file) {
#ifdef BM_TEST_WINDOWS
        const QString out = qEnvironmentVariable("BM_RENDER_DIR");
        if (out.isEmpty() || errors.isEmpty()) return;
        const qsizetype colon = errors.last().indexOf(u':');
        QMessageBox box(QMessageBox::Critical, errors.last().left(colon), errors.last().mid(colon + 1));
        box.show();
        QApplication::processEvents();
        QDir().mkpath(out);
        EXPECT_TRUE(box.grab().save(out + "/" + file));
#else
        (void)file;
#endif
    }
    // The edit e of Trips\Trip, showing its stored picture, saved; told
    // takes what the user is told of a note changed meanwhile.
    bool SaveEditedTrip(TNoteSaveFields e, QString& told) {
        errors.clear();
        told.clear();
        hooks.noteChanged = [&told](const QString& text) { told = text; };
        editor_.SetHtml("<p>edited <img src=\"Trip.files\\stored.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
        const bool saved = SaveNote(&editor_, e, hooks);
        hooks.noteChanged = nullptr;
        return saved;
    }
    // The edit f of Trips\<title>, refused for its note changed since it
    // was opened, then kept as a new note as the capture dialog keeps it
    // (held: what it held of the note's pictures): whether it was kept.
    bool KeptAsNew(TNoteSaveFields& f, const QString& title, const jotband::HeldPictures& held) {
        QString told;
        hooks.noteChanged = [&told](const QString& text) { told = text; };
        errors.clear();
        const TNoteSaveFields start = f;
        const bool refused = !SaveNote(nullptr, f, hooks) && told.contains("was changed after it was opened for editing");
        EXPECT_TRUE(refused) << told.toStdString();
        f = start;
        PlaceKeptNote(f, OpenedNote{"Trips", title, start.OpenedStamp, StampOf(store + "Trips")}, held, false);
        const bool kept = refused && SaveNote(nullptr, f, hooks);
        hooks.noteChanged = nullptr;
        return kept;
    }
    // The note Trips\Trip opened for editing, as it is now, title and
    // folder unchanged.
    TNoteSaveFields EditedTrip() const { return Edited("Trips", "Trip"); }
    TNoteSaveFields Edited(const QString& folder, const QString& title) const {
        TNoteSaveFields f = Fields(title);
        f.Folder = folder;
        f.NewNote = false;
        f.LoadedTitle = title;
        f.LoadedFolder = folder;
        f.OpenedStamp = ContentStampOf(store + folder + "/" + title + ".html");
        return f;
    }
    HtmlBrowser editor_;
};

TEST_F(NoteSaverTest, ACaptureBecomesANoteWithItsPicturesStored) {
    TNoteSaveFields f = Fields("Trip");
    ASSERT_TRUE(SaveNote(&Editor(Page()), f, hooks));
    CheckCapture(f);
    EXPECT_EQ(server.requests("/pic.png"), 1);
    EXPECT_EQ(server.requests("/missing.png"), 1);
    EXPECT_EQ(server.requests("/stored.png"), 1);  // another title's folder is not the note's
}

TEST_F(NoteSaverTest, TakenNamesGetTheNextNumber) {
    // A second capture titled Trip: "Trip" is taken by a note, "Trip-1" by
    // a pictures folder, whatever it holds.
    Write(store + "Trips/Trip.html", "first");
    Write(store + "Trips/Trip-1.files/pic.png", "");
    TNoteSaveFields f = Fields("Trip");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\">"), f, hooks));
    EXPECT_EQ(f.Title, "Trip-2");
    EXPECT_EQ(Read(store + "Trips/Trip.html"), QByteArray("first"));
    EXPECT_TRUE(Note("Trips/Trip-2").contains("src=\"Trip-2.files\\pic.png\" alt=\"a\""));
    EXPECT_EQ(Read(store + "Trips/Trip-2.files/pic.png"), Picture());
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/pic.png"), QByteArray());
    // In the note's own pictures folder, a picture stored empty leaves its
    // name to the next.
    Write(store + "Trips/Trip.files/pic.png", "");
    TNoteSaveFields e = EditedTrip();
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\">"), e, hooks));
    EXPECT_TRUE(Note("Trips/Trip").contains("src=\"Trip.files\\pic-1.png\" alt=\"a\""));
    EXPECT_EQ(Read(store + "Trips/Trip.files/pic-1.png"), Picture());
    EXPECT_EQ(Read(store + "Trips/Trip.files/pic.png"), QByteArray());
}

TEST_F(NoteSaverTest, ANoteThatCannotBeReplacedFailsAndStaysAsItWas) {
    // The note being edited is a directory: it can be neither deleted nor
    // replaced, whoever runs the test.
    Write(store + "Trips/Trip.html/keep", "kept");
    TNoteSaveFields f = EditedTrip();
    EXPECT_FALSE(SaveNote(&Editor("<p>new text</p>"), f, hooks));
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\n"
                                  "The note cannot be written: a folder stands there."});
    EXPECT_EQ(Read(store + "Trips/Trip.html/keep"), QByteArray("kept"));
    EXPECT_EQ(QDir(store + "Trips").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"Trip.html"});  // no temporary file left behind
}

TEST_F(NoteSaverTest, AnEditedNoteIsRewrittenUnderItsOwnName) {
    Write(store + "Trips/Trip.html", "old");
    TNoteSaveFields f = EditedTrip();
    ASSERT_TRUE(SaveNote(&Editor("<p>new text</p>"), f, hooks));
    EXPECT_EQ(f.Title, "Trip");
    EXPECT_TRUE(Note("Trips/Trip").contains("<BODY>\n<p>new text</p>\n</BODY>"));
}

// An edit that renames a note whose picture is a style's background, onto
// a title that is taken: the style leads to the picture under the title the
// note takes, its characters written whole (Latin-1, CJK, and outside the
// Basic Multilingual Plane).
TEST_F(NoteSaverTest, AnEditThatRenamesANoteTakesItsStyleBackgroundsAlong) {
    const struct {
        QString from, to;
    } cases[] = {
        {"Tea", "Cake"},
        {"\u00dcn\u00ef \u65e5\u672c", "\u65e5\u672c trip"},
        {"Caf\u00e9 \U0001F334", "\U0001F370 Cake"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        errors.clear();
        Write(store + "Trips/" + c.from + ".html", "<html><body><p>tea</p></body></html>");
        Write(store + "Trips/" + c.from + ".files/bg.png", "BACKGROUND");
        Write(store + "Trips/" + c.to + ".html", "taken");
        TNoteSaveFields f = Edited("Trips", c.from);
        f.TitleText = c.to;
        editor_.SetHtml("<p style=\"background:url('" + c.from + ".files/bg.png') no-repeat\">tea</p>",
                        QUrl::fromLocalFile(store + "Trips/").toString());
        ASSERT_TRUE(SaveNote(&editor_, f, hooks));
        EXPECT_EQ(f.Title, c.to + "-1");
        const QString note = Note("Trips/" + c.to + "-1");
        EXPECT_TRUE(note.contains("style=\"background:url('" + c.to + "-1.files/bg.png') no-repeat\"")) << note.toStdString();
        EXPECT_EQ(Read(store + "Trips/" + c.to + "-1.files/bg.png"), "BACKGROUND");
        EXPECT_EQ(Read(store + "Trips/" + c.to + ".html"), "taken");
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

// An edit kept as a new note, its note having changed meanwhile: every
// reference the one reader finds to the opened note's pictures (a picture,
// a style's background, a background attribute, a style sheet of its look)
// leads into the new note's own pictures folder, each picture taken from
// the first source that has it; one that none has is named, and never
// refers to the other note's pictures.
TEST_F(NoteSaverTest, AnEditKeptAsANewNoteTakesEveryPictureFromTheFirstSourceThatHasIt) {
    Write(store + "Trips/Trip.html", "<html><body><p>theirs</p></body></html>");
    Write(store + "Trips/Trip.files/a.png", "THEIRS-A");
    Write(store + "Held/a.png", "HELD-A");
    for (const char* name : {"a.png", "b.png", "c.png"}) Write(store + "Now/Trip.files/" + name, QByteArray("NOW-") + name[0]);
    TNoteSaveFields f = Fields("Trip");
    f.LoadedTitle = "Trip";
    f.LoadedFolder = "Trips";
    f.MayMakeFolder = false;
    f.OpenedPictures = PicturesFolder{"Trip", store + "Trips/Trip.files"};
    f.PictureSources = {store + "Held/", store + "Now/Trip.files/"};
    f.Look.Head = "<style>h1 { background: url(\"Trip.files/d.png\") }</style>";
    editor_.SetHtml("<p>mine <img src=\"Trip.files\\a.png\"></p><div style=\"background-image: url('Trip.files/b.png')\">b</div>"
                    "<table background=\"Trip.files/c.png\"><tr><td>c</td></tr></table>",
                    QUrl::fromLocalFile(store + "Trips/").toString());
    ASSERT_TRUE(SaveNote(&editor_, f, hooks));
    EXPECT_EQ(f.Title, "Trip-1");
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/a.png"), "HELD-A");
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/b.png"), "NOW-b");
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/c.png"), "NOW-c");
    EXPECT_EQ(QDir(store + "Trips/Trip-1.files").entryList(QDir::Files), QStringList({"a.png", "b.png", "c.png"}));
    const QByteArray note = Read(store + "Trips/Trip-1.html");
    auto referred = [&](const QString& title) {
        QStringList names;
        WithPictureRefs(note, PicturesFolder{title, store + "Trips/" + title + ".files"}, [&](const PictureRef& ref) {
            names << ref.Name;
            return QString();
        });
        names.sort();
        return names;
    };
    EXPECT_EQ(referred("Trip-1"), QStringList({"a.png", "b.png", "c.png", "d.png"})) << note.toStdString();
    EXPECT_EQ(referred("Trip"), QStringList()) << note.toStdString();
    EXPECT_EQ(errors, QStringList{"Pictures not kept:Trip.files/d.png: there is no such file in the notes store"});
    EXPECT_EQ(Read(store + "Trips/Trip.files/a.png"), "THEIRS-A");
}

// An edit saved under another title and folder is moved there as a whole:
// the note with its pictures, its references following their new name, its
// date kept, under the first free name; nothing is left where it was.
TEST_F(NoteSaverTest, AnEditUnderAnotherTitleAndFolderIsMovedThereWithItsPictures) {
    const QDateTime when(QDate(2002, 3, 4), QTime(10, 20, 30));
    Write(store + "Trips/Trip.html", "<html><body><p>old</p></body></html>");
    ASSERT_TRUE(SaveNodeToXML(store + "Trips/Trip.html", "Trip", "Trip page", PageUrl(), when, "kept"));
    Write(store + "Trips/Trip.files/stored.png", "OLD");
    Write(store + "Later/Journey.html", "taken");
    TNoteSaveFields f = EditedTrip();
    f.TitleText = "Journey";
    f.Folder = "Later";
    f.NoteDate = when;
    // The editor's page lies in the note's folder, as the dialog places it.
    editor_.SetHtml("<p>new text <img src=\"Trip.files\\stored.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
    ASSERT_TRUE(SaveNote(&editor_, f, hooks));
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(f.Title, "Journey-1");
    EXPECT_EQ(f.Folder, "Later");
    EXPECT_TRUE(Note("Later/Journey-1").contains("<TITLE>Journey-1</TITLE>"));
    EXPECT_TRUE(Note("Later/Journey-1").contains("<p>new text <img src=\"Journey-1.files\\stored.png\"></p>"))
        << Note("Later/Journey-1").toStdString();
    EXPECT_EQ(Read(store + "Later/Journey-1.files/stored.png"), "OLD");
    EXPECT_EQ(Read(store + "Later/Journey.html"), "taken");
    NodeInfo info;
    ASSERT_TRUE(LoadNodeFromFile(store + "Later/Journey-1.html", info, false));
    EXPECT_EQ(info.Date, when);
    EXPECT_EQ(info.Comments, "seen & kept");
    EXPECT_EQ(QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(QDir(store + "Later").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Journey-1.files", "Journey-1.html", "Journey.html"}));

    // A note without pictures that gains one as it is moved: the picture
    // goes with it, into its pictures folder there.
    Write(store + "Trips/Plain.html", "<html><body><p>plain</p></body></html>");
    TNoteSaveFields p = Edited("Trips", "Plain");
    p.TitleText = "Moved";
    p.Folder = "Later";
    ASSERT_TRUE(SaveNote(&Editor("<p>plain <img src=\"/pic.png\"></p>"), p, hooks));
    EXPECT_EQ(p.Title, "Moved");
    EXPECT_TRUE(Note("Later/Moved").contains("<img src=\"Moved.files\\pic.png\">")) << Note("Later/Moved").toStdString();
    EXPECT_EQ(Read(store + "Later/Moved.files/pic.png"), Picture());
    EXPECT_EQ(QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // A move that cannot be made (the pictures are another note's as well)
    // fails, says why, and leaves the note as it was.
    Write(store + "Trips/Trip.html", "<html><body><p>old</p></body></html>");
    ASSERT_TRUE(SaveNodeToXML(store + "Trips/Trip.html", "Trip", "Trip page", PageUrl(), when, "kept"));
    Write(store + "Trips/Trip.HTML", "<p>the other</p>");
    Write(store + "Trips/Trip.files/stored.png", "OLD");
    const QByteArray before = Read(store + "Trips/Trip.html");
    TNoteSaveFields g = EditedTrip();
    g.TitleText = "Journey";
    editor_.SetHtml("<p>new text <img src=\"Trip.files\\stored.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
    EXPECT_FALSE(SaveNote(&editor_, g, hooks));
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\nThe note could not be saved as \"Journey\": "
                                  "its pictures folder \"Trip.files\" is the pictures folder of \"Trip.HTML\" as well, "
                                  "which stays."});
    RenderError("save-edit-not-moved.png");
    EXPECT_EQ(g.Title, "Journey");  // what the dialog shows again
    EXPECT_EQ(Read(store + "Trips/Trip.html"), before);
    EXPECT_EQ(Read(store + "Trips/Trip.files/stored.png"), "OLD");
    QStringList left = QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"Trip.HTML", "Trip.files", "Trip.html"}));

    // Nor is an edit saved when the note cannot be told from another by its
    // title: two files named so in other cases, none exactly.
    Write(store + "Odd/Note.HTML", "<p>one</p>");
    Write(store + "Odd/Note.Html", "<p>two</p>");
    errors.clear();
    TNoteSaveFields h = Fields("Note");
    h.Folder = h.LoadedFolder = "Odd";
    h.NewNote = false;
    h.LoadedTitle = "Note";
    EXPECT_FALSE(SaveNote(&Editor("<p>new text</p>"), h, hooks));
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\nThe note \"Note\" cannot be told from "
                                  "another note of its folder whose name differs from it only in case. It is left as it is."});
    RenderError("save-edit-ambiguous.png");
    EXPECT_EQ(Read(store + "Odd/Note.HTML"), "<p>one</p>");
    EXPECT_EQ(Read(store + "Odd/Note.Html"), "<p>two</p>");
    EXPECT_FALSE(QFile::exists(store + "Odd/Note.html"));
}

TEST_F(NoteSaverTest, LocalPicturesAreCopiedOnlyFromLocalPagesOrTheStore) {
    const QString outside = dir.filePath("home/.ssh/id_key");
    Write(outside, "SECRET");
    const QString src = QUrl::fromLocalFile(outside).toString();
    struct Case {
        QString page;  // the captured page's address
        bool copied;
    };
    const Case cases[] = {
        {PageUrl(), false},
        {QUrl::fromLocalFile(dir.filePath("home/page.html")).toString(), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        const QString title = QStringLiteral("Key%1").arg(++n);
        TNoteSaveFields f = Fields(title);
        f.AddressText = c.page;
        editor_.SetHtml(QStringLiteral("<img src=\"%1\" alt=\"k\">").arg(src), c.page);
        ASSERT_TRUE(SaveNote(&editor_, f, hooks));
        const QString note = Note("Trips/" + title);
        const QString copy = store + "Trips/" + title + ".files/id_key.img";
        if (c.copied) {
            EXPECT_EQ(Read(copy), QByteArray("SECRET"));
            EXPECT_TRUE(note.contains(QStringLiteral("src=\"%1.files\\id_key.img\"").arg(title))) << note.toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(copy));
            EXPECT_TRUE(note.contains(QStringLiteral("src=\"%1\"").arg(src))) << note.toStdString();
        }
    }
}

// Pictures at "file:" addresses. Those of the store are copied from its
// files, never through a link; a page of the user's own may have its
// pictures behind links. A named pipe is never opened (the save would wait
// for a writer for good), and each picture not kept says why.
TEST_F(NoteSaverTest, LocalPicturesAreCopiedOnlyFromFiles) {
    const QString ofStore = store + "Other/Other.files/", own = dir.filePath("mine") + u'/';
    for (const QString& folder : {ofStore, own}) {
        Write(folder + "pic.png", "PIC");
        ASSERT_TRUE(QFile::link(folder + "pic.png", folder + "link.png"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "pipe.png").constData(), 0644), 0);
    }
    auto file = [](const QString& path) { return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded); };
    struct Case {
        QString title, folder, page;
        QStringList kept, named;
    };
    const Case cases[] = {
        {"Web", ofStore, PageUrl(), {"pic.png"},
         {"link.png: it is a symbolic link, which is not followed", "pipe.png: it is not a file"}},
        {"Own", own, file(own + "page.html"), {"link.png", "pic.png"}, {"pipe.png: it is not a file"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        errors.clear();
        QString html;
        for (const char* name : {"pic.png", "link.png", "pipe.png"})
            html += QStringLiteral("<img src=\"%1\" alt=\"x\">").arg(file(c.folder + name));
        editor_.SetHtml(html, c.page);
        TNoteSaveFields f = Fields(c.title);
        f.AddressText = c.page;
        PipeWatch watch(c.folder + "pipe.png");
        const bool saved = SaveNote(&editor_, f, hooks);
        EXPECT_EQ(watch.Release(), 0);
        ASSERT_TRUE(saved) << errors.join('\n').toStdString();
        EXPECT_EQ(QDir(store + "Trips/" + c.title + ".files").entryList(QDir::Files), c.kept);
        for (const QString& name : c.kept) EXPECT_EQ(Read(store + "Trips/" + c.title + ".files/" + name), "PIC");
        ASSERT_EQ(errors.size(), 1);
        ASSERT_TRUE(errors[0].startsWith("Pictures not kept:")) << errors[0].toStdString();
        // Each by its address, whose middle a long one loses (the temporary
        // folder may lie deep), and why.
        QStringList named;
        for (const QString& line : errors[0].mid(18).split('\n')) {
            EXPECT_TRUE(line.startsWith(file(c.folder).left(40))) << line.toStdString();
            named << line.section(u'/', -1);
        }
        named.sort();
        EXPECT_EQ(named, c.named);
    }
}

TEST_F(NoteSaverTest, AnEmptyFolderMeansTheDefaultFolderAndWithoutOneNothingIsWritten) {
    TNoteSaveFields f = Fields("Plain");
    f.Folder.clear();
    f.DefFolder = "Default\\Inner";
    f.HTML = "<p>given</p>";
    ASSERT_TRUE(SaveNote(nullptr, f, hooks));  // no editor: the body given is written
    EXPECT_EQ(f.Folder, "Default\\Inner");
    EXPECT_TRUE(Note("Default/Inner/Plain").contains("<BODY>\n<p>given</p>\n</BODY>"));

    QDir(store).removeRecursively();
    f = Fields("Plain");
    f.Folder.clear();
    f.HTML = "<p>given</p>";
    EXPECT_FALSE(SaveNote(nullptr, f, hooks));
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\nNo folder is chosen for the note."});
    EXPECT_FALSE(QFileInfo::exists(store));
}

// A save onto a full disk (the file size limit stands in, and holds for
// root too) says so, and the note saved before is left as it was.
TEST_F(NoteSaverTest, AFullDiskIsNamedAndTheEarlierNoteStays) {
    Write(store + "Trips/Trip.html", "earlier note");
    TNoteSaveFields f = EditedTrip();
    bool saved;
    {
        TFileSizeLimit limit(512);
        ASSERT_TRUE(limit.Set());
        saved = SaveNote(&Editor("<p>" + QString(2000, u'x') + "</p>"), f, hooks);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\nThe note cannot be written: the disk is full."});
    EXPECT_EQ(Read(store + "Trips/Trip.html"), QByteArray("earlier note"));
}

// Titles that clean to nothing, or to a hidden name, get a usable one;
// control characters go.
TEST_F(NoteSaverTest, EveryTitleGivesAVisibleName) {
    const std::pair<QString, QString> cases[] = {
        {"../../escape", "escape"},
        {"..", "Untitled"},
        {". . .", "Untitled-1"},
        {QStringLiteral("a\u0001b\u007Fc\td"), "abcd"},
        {".hidden", "hidden"},
    };
    for (const auto& [title, name] : cases) {
        SCOPED_TRACE(title.toStdString());
        TNoteSaveFields f = Fields(title);
        f.HTML = "<p>x</p>";
        ASSERT_TRUE(SaveNote(nullptr, f, hooks));
        EXPECT_EQ(f.Title, name);
        EXPECT_TRUE(QFile::exists(store + "Trips/" + name + ".html"));
    }
    EXPECT_TRUE(QDir(store + "Trips").entryList(QDir::Hidden | QDir::Files).filter(QRegularExpression("^\\.")).isEmpty());
    EXPECT_TRUE(QDir(store).entryList(QDir::Files).isEmpty());  // nothing escaped the folder
}

// A picture that could not be kept leaves no folder of pictures, and the
// note refers to nothing that is not there.
TEST_F(NoteSaverTest, PicturesNotKeptLeaveNoEmptyFolder) {
    TNoteSaveFields f = Fields("Missing");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/missing.png\" alt=\"m\">"), f, hooks));
    EXPECT_FALSE(QFileInfo::exists(store + "Trips/Missing.files"));
    EXPECT_FALSE(Note("Trips/Missing").contains("Missing.files"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(Url("/missing.png") + ": File not found"));
}

TEST_F(NoteSaverTest, TheDialogsOwnStopEndsTheSaveToo) {
    TNoteSaveHooks stop = hooks;
    stop.cancelRequested = [] { return true; };
    TNoteSaveFields f = Fields("Stopped");
    EXPECT_FALSE(SaveNote(&Editor("<p>x</p>"), f, stop));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(QFile::exists(store + "Trips/Stopped.html"));
}

// Another capture saved under the same title while this one was being
// made is never replaced: this one takes the next free name, and the
// pictures it stored go along with it, leaving the other's where they are.
// A picture named as one of the other's is this note's own, never the other's.
TEST_F(NoteSaverTest, ANoteSavedMeanwhileUnderItsTitleIsNeverReplaced) {
    TNoteSaveHooks racing = hooks;
    racing.setStatus = [this](const QString& text, bool) {
        if (text != "Saving page...") return;  // the title is chosen: the other capture lands now
        Write(store + "Trips/Trip.html", "the other capture");
        Write(store + "Trips/Trip.files/other.png", "OTHER");
        Write(store + "Trips/Trip.files/stored.png", "OTHER'S");
    };
    TNoteSaveFields f = Fields("Trip");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\"><img src=\"/stored.png\" alt=\"s\">"), f, racing));
    EXPECT_EQ(f.Title, "Trip-1");
    EXPECT_EQ(f.PrevTitle, "Trip-1");
    EXPECT_EQ(Read(store + "Trips/Trip.html"), "the other capture");
    EXPECT_EQ(QDir(store + "Trips/Trip.files").entryList(QDir::Files), (QStringList{"other.png", "stored.png"}));
    EXPECT_EQ(Read(store + "Trips/Trip.files/stored.png"), "OTHER'S");
    const QString note = Note("Trips/Trip-1");
    EXPECT_TRUE(note.contains("<TITLE>Trip-1</TITLE>"));
    EXPECT_TRUE(note.contains("src=\"Trip-1.files\\pic.png\" alt=\"a\"")) << note.toStdString();
    EXPECT_TRUE(note.contains("src=\"Trip-1.files\\stored.png\" alt=\"s\"")) << note.toStdString();
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/pic.png"), Picture());
    EXPECT_EQ(Read(store + "Trips/Trip-1.files/stored.png"), "FETCHED-AGAIN");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(QDir(store + "Trips").entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());
}

// An edit whose save would lose something is refused, says why, and leaves
// the note's every byte: a block that was not read (it does not parse, or
// runs past the read limit) is never replaced by values not read from it,
// and a read-only note is never replaced.
TEST_F(NoteSaverTest, AnEditThatWouldLoseWhatItCouldNotReadOrWriteIsRefused) {
    auto withBlock = [](const QByteArray& xml) {
        return QByteArray(kInfoWarning) + "\r\n" + kInfoBegin + "\r\n" + xml + "\r\n" + kInfoEnd + "\r\n<p>old</p>";
    };
    const QString unread = "The note's information block cannot be read (it is damaged, or longer than 16 MiB), so its "
                           "comments and date would be lost. The note is left as it is.";
    struct Case {
        const char* what;
        QByteArray note;
        bool readOnly;
        QString why;
    };
    const Case cases[] = {
        {"unparsable", withBlock("<NOTE><COMMENTS>kept words</COMM"), false, unread},
        {"past the limit", withBlock("<NOTE><COMMENTS>" + QByteArray(kInfoReadLimit + (1 << 20), 'c') + "</COMMENTS></NOTE>"),
         false, unread},
        {"read-only", withBlock("<NOTE><COMMENTS>kept words</COMMENTS></NOTE>"), true,
         "The note \"Trip\" is read-only, so it is left as it is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        const QString file = store + "Trips/Trip.html";
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Write(file, c.note);
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        TNoteSaveFields f = EditedTrip();
        EXPECT_FALSE(SaveNote(&Editor("<p>new text</p>"), f, hooks));
        EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\n" + c.why});
        EXPECT_TRUE(Read(file) == c.note);
        EXPECT_TRUE(QDir(store + "Trips").entryList(QDir::Hidden | QDir::Files).filter(".jb-").isEmpty());
    }
}

// One title limit holds everywhere: a title up to it is saved, again under
// free names and with its pictures; a longer one is told it is too long.
TEST_F(NoteSaverTest, TitlesUpToTheLimitAreSavedAndLongerOnesAreToldTooLong) {
    const QString longest = QString(kMaxTitleBytes - 2, u'a') + u'\u00e9';
    ASSERT_EQ(longest.toUtf8().size(), kMaxTitleBytes);
    for (const QString& expected : {longest, longest + "-1"}) {
        TNoteSaveFields f = Fields(longest);
        f.HTML = "<p>x</p>";
        ASSERT_TRUE(SaveNote(nullptr, f, hooks)) << errors.join('\n').toStdString();
        EXPECT_EQ(f.Title, expected);
    }
    TNoteSaveFields p = Fields(longest);
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\">"), p, hooks)) << errors.join('\n').toStdString();
    EXPECT_EQ(p.Title, longest + "-2");
    EXPECT_EQ(Read(store + "Trips/" + longest + "-2.files/pic.png"), Picture());

    TNoteSaveFields t = Fields(QString(kMaxTitleBytes + 1, u'b'));
    t.HTML = "<p>x</p>";
    EXPECT_FALSE(SaveNote(nullptr, t, hooks));
    EXPECT_EQ(errors, QStringList{"Error:Errors were occured while saving page\n\nThe title is too long: 241 bytes, at most 240."});
}

// A link or a file where a note's pictures folder goes: a new note takes
// the next free name, whose folder can hold its pictures; an edited note
// keeps its name, and the message says why its pictures were not kept.
TEST_F(NoteSaverTest, ATakenPicturesFolderIsAvoidedOrNamed) {
    const QString outside = dir.filePath("outside");
    QDir().mkpath(outside);
    for (const bool link : {true, false}) {
        const QString title = link ? "Linked" : "Filed";
        SCOPED_TRACE(title.toStdString());
        const QString pictures = store + "Trips/" + title + ".files";
        if (link) {
            ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(pictures).constData()), 0);
        } else {
            Write(pictures, "a file");
        }
        errors.clear();
        TNoteSaveFields f = Fields(title);
        ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\">"), f, hooks));
        EXPECT_EQ(f.Title, title + "-1");
        EXPECT_EQ(Read(store + "Trips/" + title + "-1.files/pic.png"), Picture());
        EXPECT_TRUE(Note("Trips/" + title + "-1").contains("src=\"" + title + "-1.files\\pic.png\""));
        EXPECT_TRUE(errors.isEmpty());

        Write(store + "Trips/" + title + ".html", "old");
        TNoteSaveFields e = Edited("Trips", title);
        ASSERT_TRUE(SaveNote(&Editor("<img src=\"/pic.png\" alt=\"a\">"), e, hooks));
        EXPECT_EQ(e.Title, title);
        EXPECT_TRUE(Note("Trips/" + title).contains("src=\"" + Url("/pic.png") + "\"")) << Note("Trips/" + title).toStdString();
        EXPECT_EQ(errors, QStringList{QStringLiteral("Pictures not kept:%1: the pictures folder \"%2.files\" is taken by a %3")
                                          .arg(Url("/pic.png"), title, link ? "link" : "file")});
    }
    EXPECT_TRUE(QDir(outside).isEmpty());
    EXPECT_EQ(Read(store + "Trips/Filed.files"), "a file");
}

// A picture held in its own address ("data:") is in the note already: it is
// neither fetched nor named as not kept, however large. The message about
// pictures not kept names each address shortly, and every one of them.
TEST_F(NoteSaverTest, DataPicturesStayInlineAndMessagesStayShort) {
    const QString data = "data:image/png;base64," + QString(1 << 20, u'A');
    const QString longMissing = Url("/missing-") + QString(4000, u'x') + ".png";
    TNoteSaveFields f = Fields("Inline");
    ASSERT_TRUE(SaveNote(&Editor(QStringLiteral("<img src=\"%1\" alt=\"d\"><img src=\"%2\" alt=\"m\">").arg(data, longMissing)),
                         f, hooks));
    EXPECT_TRUE(Note("Trips/Inline").contains("src=\"" + data + "\" alt=\"d\""));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_LT(errors[0].size(), 400) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(Url("/missing-xxxx"))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains("xxx.png: File not found")) << errors[0].toStdString();

    errors.clear();
    QString many;
    for (int i = 0; i < 25; ++i) many += QStringLiteral("<img src=\"/gone%1.png\" alt=\"g\">").arg(i);
    TNoteSaveFields g = Fields("Many");
    ASSERT_TRUE(SaveNote(&Editor(many), g, hooks));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].count(": File not found"), 25);
}

// A server of pictures for saves in processes of their own: it holds every
// reply until count requests have come, so that each save has begun before
// any of them writes. "/N/..." is "picture of capture N".
struct HeldPictures {
    explicit HeldPictures(int count) : count_(count) {}
    int Asked() {
        std::unique_lock hold(lock_);
        return asked_;
    }

private:
    const int count_;
    std::mutex lock_;
    std::condition_variable arrived_;
    int asked_ = 0;

public:
    loopback::Server server{[this](const loopback::Request& r) {
        std::unique_lock hold(lock_);
        ++asked_;
        arrived_.notify_all();
        arrived_.wait_for(hold, std::chrono::milliseconds(testwait::kDeadlineMs), [&] { return asked_ >= count_; });
        loopback::Response out;
        out.body = "picture of capture " + r.path.substr(1, r.path.find('/', 1) - 1);
        return out;
    }};
};

// Captures saved at the same moment under one title, each by a process of
// its own. The server holds every picture back until each save has asked
// for its own, so all of them chose the title and fetched before any note
// was written. Each note ends up under a name of its own, referring to its
// own picture, whether the file system has the no-replace rename or not;
// nothing of the saves is left beside the notes.
TEST_F(NoteSaverTest, CapturesSavedAtOnceUnderOneTitleKeepTheirOwnPictures) {
    for (const int saves : {2, 5}) {
        for (const bool flag : {true, false}) {
            const QString folder = QStringLiteral("At once %1%2").arg(saves).arg(flag ? "" : " without the flag");
            SCOPED_TRACE(folder.toStdString());
            HeldPictures held(saves);
            loopback::Server& pictures = held.server;
            std::vector<std::unique_ptr<QProcess>> processes;
            for (int n = 0; n < saves; ++n) {
                auto p = std::make_unique<QProcess>();
                p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
                QStringList args{store, folder, "Same", PageUrl(),
                                 QString::fromStdString(pictures.url("/" + std::to_string(n) + "/pic.png")), QString::number(n)};
                if (!flag) args << "no-flag";
                p->start(CONCURRENT_SAVE, args);
                processes.push_back(std::move(p));
            }
            for (auto& p : processes) {
                ASSERT_TRUE(p->waitForFinished(testwait::kDeadlineMs));
                EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardOutput().toStdString();
            }
            EXPECT_EQ(held.Asked(), saves);
            const QDir dir(store + "Trips/../" + folder);
            const QStringList notes = dir.entryList({"*.html"}, QDir::Files, QDir::Name);
            EXPECT_EQ(notes.size(), saves) << notes.join(", ").toStdString();
            QSet<QString> captures;
            for (const QString& file : notes) {
                SCOPED_TRACE(file.toStdString());
                const QString title = file.chopped(5);
                const QString note = QString::fromUtf8(Read(dir.filePath(file)));
                const QRegularExpressionMatch capture = QRegularExpression("<p>capture (\\d+)</p>").match(note);
                ASSERT_TRUE(capture.hasMatch()) << note.toStdString();
                captures << capture.captured(1);
                const QRegularExpressionMatch src = QRegularExpression("src=\"([^\"]*)\"").match(note);
                ASSERT_TRUE(src.hasMatch()) << note.toStdString();
                ASSERT_TRUE(src.captured(1).startsWith(title + ".files\\")) << note.toStdString();
                const QString picture = dir.filePath(src.captured(1).replace(u'\\', u'/'));
                EXPECT_EQ(Read(picture), "picture of capture " + capture.captured(1).toUtf8());
            }
            EXPECT_EQ(captures.size(), saves);
            EXPECT_TRUE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(".jb-").isEmpty())
                << dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ").toStdString();
        }
    }
}

// Two captures added to the last note at once, each by a process of its
// own that read the note before either wrote it (the server holds each
// picture until both have asked): the note keeps both captures, each added
// to what the note held when it was written, with both pictures.
TEST_F(NoteSaverTest, CapturesAddedToTheLastNoteAtOnceAreBothKept) {
    const QString last = store + "Trips/Last.html";
    Write(last, "<html><body>\n<p>first</p>\n</body></html>");
    ASSERT_TRUE(SaveNodeToXML(last, "Last", "Page", PageUrl(), QDateTime::currentDateTime(), "kept"));
    HeldPictures held(2);
    loopback::Server& pictures = held.server;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int n = 0; n < 2; ++n) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(CONCURRENT_SAVE, {store, "Trips", "Last", PageUrl(),
                                   QString::fromStdString(pictures.url("/" + std::to_string(n) + "/pic.png")),
                                   QString::number(n), "append"});
        processes.push_back(std::move(p));
    }
    for (auto& p : processes) {
        ASSERT_TRUE(p->waitForFinished(testwait::kDeadlineMs));
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_EQ(p->readAllStandardOutput().trimmed(), "Last");
    }
    const QString note = QString::fromUtf8(Read(last));
    EXPECT_EQ(note.count("<p>first</p>"), 1) << note.toStdString();
    for (const char* capture : {"<p>capture 0</p>", "<p>capture 1</p>"}) EXPECT_EQ(note.count(capture), 1) << note.toStdString();
    for (auto m = QRegularExpression("<p>capture (\\d+)</p><img src=\"([^\"]*)\"").globalMatch(note); m.hasNext();) {
        const QRegularExpressionMatch one = m.next();
        EXPECT_TRUE(one.captured(2).startsWith("Last.files\\")) << note.toStdString();
        EXPECT_EQ(Read(store + "Trips/" + one.captured(2).replace(u'\\', u'/')), "picture of capture " + one.captured(1).toUtf8());
    }
    EXPECT_EQ(QDir(store + "Trips/Last.files").entryList(QDir::Files).size(), 2);

    // A capture that read the note before both, whose note part was edited
    // in its dialog too: it is not added, and says why; the note stays.
    const QByteArray before = Read(last);
    TNoteSaveFields f = Fields("Last");
    f.AddToLastNote = true;
    f.LastNoteHTML = "<p>first</p><BR>";
    f.OpenedStamp = FileStamp{};
    editor_.SetHtml("<p>first, edited</p><BR>" + kCaptureMarker + "<p>capture 2</p>", PageUrl());
    f.LastNoteShown = editor_.Document()->BodyHtml().section(kCaptureMarker, 0, 0).replace("first, edited", "first");
    EXPECT_FALSE(SaveNote(&editor_, f, hooks));
    EXPECT_EQ(errors, QStringList({"Error:Errors were occured while saving page\n\nThe capture was not added to the note "
                                   "\"Last\": the note changed after the capture was opened (another capture or an edit "
                                   "was saved meanwhile), and the note's text was edited here too: one of them would be "
                                   "lost. Add the capture again."}));
    RenderError("capture-not-added.png");
    EXPECT_EQ(Read(last), before);
}

// Whatever keeps a picture from being stored, the saved note names it with
// why and refers to it at its own address: an edited note whose name
// leaves no room for its pictures folder (a hand-placed note whose file
// name is 255 bytes), and a picture whose data cannot be written (the disk
// is full). Nothing is left of the pictures.
TEST_F(NoteSaverTest, EveryPictureNotKeptIsNamedWithWhy) {
    struct Case {
        QString title;
        const char* picture;
        rlim_t limit;  // the largest file the save may write; 0: no limit
        QString why;
    };
    const Case cases[] = {
        {QString(250, u'n'), "/pic.png", 0, "the note's pictures folder cannot be made: the name is too long"},
        {"Full", "/big.png", 8192, "it could not be written: the disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why.toStdString());
        errors.clear();
        Write(store + "Trips/" + c.title + ".html", "<HTML><BODY><p>old</p></BODY></HTML>");
        TNoteSaveFields f = Fields(c.title);
        f.NewNote = false;
        f.LoadedTitle = c.title;
        f.LoadedFolder = "Trips";
        f.OpenedStamp = ContentStampOf(store + "Trips/" + c.title + ".html");
        bool saved;
        {
            std::optional<TFileSizeLimit> limit;
            if (c.limit) limit.emplace(c.limit);
            saved = SaveNote(&Editor(QStringLiteral("<p>new</p><img src=\"%1\" alt=\"p\">").arg(c.picture)), f, hooks);
        }
        ASSERT_TRUE(saved) << errors.join('\n').toStdString();
        EXPECT_EQ(errors, QStringList{"Pictures not kept:" + Url(c.picture) + ": " + c.why});
        EXPECT_TRUE(Note("Trips/" + c.title).contains("src=\"" + Url(c.picture) + "\"")) << Note("Trips/" + c.title).toStdString();
        EXPECT_TRUE(QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .filter(QRegularExpression("\\.files$|\\.jb-"))
                        .isEmpty())
            << QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ").toStdString();
    }
}

// A picture's file name comes from its address decoded: "%20" is a blank.
// The note's own pictures are never copied again, however their address is
// written: added to, the note refers to each where it is.
TEST_F(NoteSaverTest, APictureIsNamedFromItsDecodedAddressAndNeverCopiedAgain) {
    TNoteSaveFields f = Fields("Tour");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/tour%20blue.png\" alt=\"t\">"), f, hooks));
    EXPECT_EQ(QDir(store + "Trips/Tour.files").entryList(QDir::Files), QStringList{"tour blue.png"});
    EXPECT_TRUE(Note("Trips/Tour").contains("src=\"Tour.files\\tour blue.png\"")) << Note("Trips/Tour").toStdString();

    // The note shown with its pictures at "file:" addresses, as the capture
    // dialog shows the last note when a capture is added to it, spelt each way.
    const QString folder = QUrl::fromLocalFile(store + "Trips/Tour.files/").toString(QUrl::FullyEncoded);
    for (const QString& src : {folder + "tour%20blue.png", folder + "tour blue.png", QString("Tour.files/tour%20blue.png")}) {
        SCOPED_TRACE(src.toStdString());
        TNoteSaveFields a = Fields("Tour");
        a.AddToLastNote = true;
        a.LastNoteHTML = "<p>before</p>";
        editor_.SetHtml(QStringLiteral("<img src=\"%1\" alt=\"t\"><img src=\"%2\" alt=\"u\">").arg(src, Url("/tour%20blue.png")),
                        QUrl::fromLocalFile(store + "Trips/").toString());
        ASSERT_TRUE(SaveNote(&editor_, a, hooks));
        EXPECT_EQ(a.Title, "Tour");
        EXPECT_EQ(QDir(store + "Trips/Tour.files").entryList(QDir::Files), QStringList{"tour blue.png"});
        const QString note = Note("Trips/Tour");
        EXPECT_EQ(note.count("src=\"Tour.files\\tour blue.png\""), 2 - int(!src.startsWith("file:"))) << note.toStdString();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A save the store cannot keep the record of (a file of the user's stands
// where its journal goes) writes nothing, makes no folder, and says what is
// in the way and what to do, in the words every change of the store uses.
TEST_F(NoteSaverTest, ASaveWithoutItsRecordWritesNothingAndSaysWhy) {
    Write(store + kJournalName, "not a folder");
    TNoteSaveFields f = Fields("Kept");
    EXPECT_FALSE(SaveNote(&Editor("<p>text</p><img src=\"/pic.png\" alt=\"p\">"), f, hooks));
    const QString why = "a file \".jb-journal\" that this program did not make is in the way at the top of the notes store, "
                        "where the program keeps the records of its changes, so it changes nothing in the store. Rename that "
                        "file in a file manager (this program cannot rename it)";
    EXPECT_EQ(errors, QStringList({"Error:Errors were occured while saving page\n\nA" + why.mid(1) + "."}));
    RenderError("save-without-record.png");
    EXPECT_FALSE(QFileInfo::exists(store + "Trips/Kept.html"));
    // Nor is a folder made for it.
    TNoteSaveFields g = Fields("Kept");
    g.Folder = "Brand new";
    EXPECT_FALSE(SaveNote(&Editor("<p>text</p>"), g, hooks));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(store + "Brand new"));
    EXPECT_EQ(Read(store + kJournalName), "not a folder");
}

// Two pictures of one file name from two places ("logo.png" of two pages)
// are two pictures: in one capture, and in captures added to a note whose
// pictures folder holds another picture of that name. A picture stored
// already is used again only when it is the same picture.
TEST_F(NoteSaverTest, PicturesOfOneNameFromTwoPlacesAreKeptApart) {
    // What each picture of the note (by its alt) shows, and the files of its pictures folder.
    const auto shown = [&](const QString& title) {
        QStringList pictures;
        const QString note = Note("Trips/" + title);
        for (auto m = QRegularExpression("src=\"([^\"]*)\" alt=\"([^\"]*)\"").globalMatch(note); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            QString reference = one.captured(1);
            const QUrl file = QUrl::fromLocalFile(store + "Trips/").resolved(QUrl(reference.replace(u'\\', u'/')));
            pictures << one.captured(2) + "=" + QString::fromUtf8(file.isLocalFile() ? Read(file.toLocalFile()) : "(not stored)");
        }
        return pictures;
    };
    const auto files = [&](const QString& title) { return QDir(store + "Trips/" + title + ".files").entryList(QDir::Files); };
    TNoteSaveFields f = Fields("Logos");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/one/logo.png\" alt=\"1\"><img src=\"/two/logo.png\" alt=\"2\">"
                                 "<img src=\"/one/logo.png\" alt=\"3\">"),
                         f, hooks));
    EXPECT_EQ(shown("Logos"), QStringList({"1=LOGO-ONE", "2=LOGO-TWO", "3=LOGO-ONE"}));
    EXPECT_EQ(files("Logos"), QStringList({"logo-1.png", "logo.png"}));

    // Added to a note whose "logo.png" is another picture: a new name; then
    // the same pictures again: the ones stored are used, none is added.
    Write(store + "Trips/Shop.html", "<HTML><BODY><p>shop <img src=\"Shop.files\\logo.png\" alt=\"s\"></p></BODY></HTML>");
    Write(store + "Trips/Shop.files/logo.png", "SHOP-LOGO");
    for (const char* round : {"first", "again"}) {
        SCOPED_TRACE(round);
        TNoteSaveFields a = Fields("Shop");
        a.AddToLastNote = true;
        a.LastNoteHTML = "<p>shop</p>";
        editor_.SetHtml(QStringLiteral("<p>shop <img src=\"Shop.files/logo.png\" alt=\"s\"></p><img src=\"%1\" alt=\"1\">"
                                       "<img src=\"%2\" alt=\"2\">")
                            .arg(Url("/one/logo.png"), Url("/two/logo.png")),
                        QUrl::fromLocalFile(store + "Trips/").toString());
        ASSERT_TRUE(SaveNote(&editor_, a, hooks));
        EXPECT_EQ(a.Title, "Shop");
        EXPECT_EQ(shown("Shop"), QStringList({"s=SHOP-LOGO", "1=LOGO-ONE", "2=LOGO-TWO"}));
        EXPECT_EQ(files("Shop"), QStringList({"logo-1.png", "logo-2.png", "logo.png"}));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A capture added to the last note takes its pictures from where its page
// leads: an address relative to the page that names a folder like the
// note's pictures folder is the page's picture, not the note's.
TEST_F(NoteSaverTest, ACapturesRelativePictureAddedToTheLastNoteIsThePagesOwn) {
    Write(store + "Trips/Shop.html", "<HTML><BODY><p>shop</p></BODY></HTML>");
    Write(store + "Trips/Shop.files/logo.png", "SHOP-LOGO");
    TNoteSaveFields a = Fields("Shop");
    a.AddToLastNote = true;
    a.LastNoteHTML = "<p>shop</p>";
    // As the capture dialog gives it: the last note's part, then the
    // capture as written in its page, read against the page's address.
    const QString body = "<p>shop</p><BR>" + kCaptureMarker + "<p>capture <img src=\"Shop.files/logo.png\" alt=\"c\"></p>";
    editor_.SetHtml("<html><head><base href=\"" + PageUrl() + "\"></head><body>" + body + "</body></html>", PageUrl());
    ASSERT_TRUE(SaveNote(&editor_, a, hooks));
    const QString note = Note("Trips/Shop");
    const QRegularExpressionMatch src = QRegularExpression("src=\"([^\"]*)\" alt=\"c\"").match(note);
    ASSERT_TRUE(src.hasMatch()) << note.toStdString();
    QString reference = src.captured(1);
    EXPECT_EQ(Read(QUrl::fromLocalFile(store + "Trips/").resolved(QUrl(reference.replace(u'\\', u'/'))).toLocalFile()),
              "LOGO-OF-THE-PAGE")
        << note.toStdString();
    EXPECT_EQ(Read(store + "Trips/Shop.files/logo.png"), "SHOP-LOGO");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A picture is stored under a name its note's reference reaches as a
// browser reads it: a "#" decoded from "%23" would begin the reference's
// fragment and leave the picture out.
TEST_F(NoteSaverTest, APicturesStoredNameIsOneItsNoteReaches) {
    // A "#" in the note's title or in the picture's name, each as it is on
    // disk: the reference is an address ("%23"), and leads to the file.
    for (const char* title : {"Tags", "C# notes"}) {
        SCOPED_TRACE(title);
        TNoteSaveFields f = Fields(title);
        ASSERT_TRUE(SaveNote(&Editor("<img src=\"/hash%23tag.png\" alt=\"h\">"), f, hooks));
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        EXPECT_EQ(Read(store + "Trips/" + title + ".files/hash#tag.png"), "HASH");
        const QRegularExpressionMatch src = QRegularExpression("src=\"([^\"]*)\"").match(Note(QStringLiteral("Trips/") + title));
        ASSERT_TRUE(src.hasMatch());
        QString reference = src.captured(1);
        const QUrl shown = QUrl::fromLocalFile(store + "Trips/").resolved(QUrl(reference.replace(u'\\', u'/')));
        EXPECT_EQ(Read(shown.toLocalFile()), "HASH") << src.captured(1).toStdString();
    }
    // A note saved before, its references with "#" as it is: edited, its
    // picture is its own still, never fetched or copied again, and its
    // reference now leads to it.
    Write(store + "Trips/C# old.html", "<p><img src=\"C# old.files\\p.png\"></p>");
    Write(store + "Trips/C# old.files/p.png", "OLD");
    TNoteSaveFields e = Edited("Trips", "C# old");
    editor_.SetHtml("<p><img src=\"C# old.files\\p.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
    ASSERT_TRUE(SaveNote(&editor_, e, hooks));
    EXPECT_TRUE(Note("Trips/C# old").contains("src=\"C%23 old.files\\p.png\"")) << Note("Trips/C# old").toStdString();
    EXPECT_EQ(QDir(store + "Trips/C# old.files").entryList(QDir::Files), QStringList({"p.png"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The pictures not kept are named in the order the page shows them,
// whatever order they were taken in.
TEST_F(NoteSaverTest, ThePicturesNotKeptAreNamedInPageOrder) {
    TNoteSaveFields f = Fields("Order");
    ASSERT_TRUE(SaveNote(&Editor("<img src=\"/m1.png\"><img src=\"/pic.png\"><img src=\"/m2.png\"><img src=\"/m3.png\">"), f,
                         hooks));
    EXPECT_EQ(f.PicturesNotKept, QStringList({Url("/m1.png") + ": File not found", Url("/m2.png") + ": File not found",
                                              Url("/m3.png") + ": File not found"}));
}

TEST(NoteHtml, ScriptsEventAttributesAndScriptAddressesGoEverythingElseStays) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>a</p><script>alert('<p>')</script><p>b</p>", "<p>a</p><p>b</p>"},
        {"<SCRIPT src=\"x.js\"></SCRIPT>t", "t"},
        {"<img onerror=\"x()\" src=\"a.png\" ONLOAD='y()'>", "<img src=\"a.png\">"},
        {"<a href=\"one.html\" onmouseover=go>x</a>", "<a href=\"one.html\">x</a>"},
        {"<p title=\"a > b\" data-on=\"1\">c</p>", "<p title=\"a > b\" data-on=\"1\">c</p>"},
        {"<style>p::after{content:'<script>'}</style>", "<style>p::after{content:'<script>'}</style>"},
        {"<!-- <script>x</script> --> 1 < 2 <br/>", "<!-- <script>x</script> --> 1 < 2 <br/>"},
        {"<p>unclosed <script>x", "<p>unclosed "},
        // Addresses that run a script go, however their scheme is written.
        {"<a href=\"javascript:alert(1)\" title=\"t\">x</a>", "<a title=\"t\">x</a>"},
        {"<a HREF=' JavaScript:go()'>x</a><a href=vbscript:msgbox>y</a>", "<a>x</a><a>y</a>"},
        {"<a href=\"jav&#x61;script&colon;x()\">1</a><a href=\"java&#9;script:x()\">2</a>", "<a>1</a><a>2</a>"},
        {"<a href=\"&#0000000000106avascript:x()\">1</a><a href=\"java&Tab;script:x()\">2</a>", "<a>1</a><a>2</a>"},
        {"<iframe src=\"data:text/html;base64,PHNjcmlwdD4=\"></iframe><object data=\"DATA:image/svg+xml,<svg/>\">",
         "<iframe></iframe><object>"},
        {"<form action=\"javascript:x()\"><button formaction=\"javascript:y()\">b</button></form>",
         "<form><button>b</button></form>"},
        {"<svg><a xlink:href=\"javascript:x()\">s</a><animate attributeName=\"href\" values=\"a;javascript:x()\"/></svg>",
         "<svg><a>s</a><animate attributeName=\"href\"/></svg>"},
        {"<iframe srcdoc=\"<script>x()</script>\"></iframe>", "<iframe></iframe>"},
        {"<meta http-equiv=\"refresh\" content=\"0; url=javascript:x()\">", "<meta http-equiv=\"refresh\">"},
        // Other addresses, and script words elsewhere, stay.
        {"<a href=\"http://x/javascript:y\" title=\"javascript:\">j</a><img src=\"data:image/png;base64,iVBO\">",
         "<a href=\"http://x/javascript:y\" title=\"javascript:\">j</a><img src=\"data:image/png;base64,iVBO\">"},
        {"<a href=\"T.files\\a.html\">a</a><img src=\"T.files\\p.png\">",
         "<a href=\"T.files\\a.html\">a</a><img src=\"T.files\\p.png\">"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(StripScripts(in), QString(out)) << in;
}

TEST(NoteHtml, AnAddressIsReplacedWhereverItStandsInItsTagAndOnlyThere) {
    const QHash<QString, QString> pictures{
        {"p.png", "T.files\\p.png"},
        {"a&amp;b.png", "T.files\\a&b.png"},
    };
    const std::pair<const char*, const char*> cases[] = {
        // The address last in its tag, quoted either way, unquoted, followed by
        // other attributes, and the same picture twice.
        {"<img src=\"p.png\">", "<img src=\"T.files\\p.png\">"},
        {"<img alt=x src='p.png'>", "<img alt=x src=\"T.files\\p.png\">"},
        {"<IMG SRC=p.png>", "<IMG SRC=\"T.files\\p.png\">"},
        {"<img src = p.png />", "<img src = \"T.files\\p.png\" />"},
        {"<img src=\"p.png\" alt=\"\" width=3>", "<img src=\"T.files\\p.png\" alt=\"\" width=3>"},
        {"<img src=\"p.png\"><br><img\nsrc=\"p.png\"\n>", "<img src=\"T.files\\p.png\"><br><img\nsrc=\"T.files\\p.png\"\n>"},
        {"<img src=\"a&amp;b.png\">", "<img src=\"T.files\\a&amp;b.png\">"},
        // Only the whole value of the element's own attribute.
        {"<img src=\"p.png5\" alt=\"p.png\">", "<img src=\"p.png5\" alt=\"p.png\">"},
        {"<img data-src=\"p.png\"><a href=\"p.png\">p.png</a>", "<img data-src=\"p.png\"><a href=\"p.png\">p.png</a>"},
        {"<iframe src=\"p.png\"></iframe><img title='src=\"p.png\"'>", "<iframe src=\"p.png\"></iframe><img title='src=\"p.png\"'>"},
        {"<!-- <img src=\"p.png\"> --><textarea><img src=\"p.png\"></textarea>",
         "<!-- <img src=\"p.png\"> --><textarea><img src=\"p.png\"></textarea>"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ReplaceAttributeAddresses(in, {"img"}, u"src", pictures), QString(out)) << in;

    const QHash<QString, QString> links{{"a.html", "http://x/a.html?b=1&c=2"}};
    EXPECT_EQ(ReplaceAttributeAddresses("<a href=a.html>1</a><area href=\"a.html\"><link href=\"a.html\">",
                                        {"a", "area"}, u"href", links),
              "<a href=\"http://x/a.html?b=1&amp;c=2\">1</a><area href=\"http://x/a.html?b=1&amp;c=2\"><link href=\"a.html\">");

    const std::pair<const char*, const char*> values[] = {
        {"<img alt=\"a\" src=\"p.png\">", "p.png"},
        {"<img SRC='q r.png' alt=x>", "q r.png"},
        {"<img src=p.png>", "p.png"},
        {"<img data-src=\"p.png\">", nullptr},
        {"<a href=\"x\"><img src=\"p.png\"></a>", nullptr},
    };
    for (const auto& [tag, value] : values) EXPECT_EQ(AttributeText(tag, u"src"), value ? QString(value) : QString()) << tag;
}

// A note's look: the style sheets of its head as written, one after
// another, and its body tag when that has attributes; never what a comment
// or the raw text of its title holds, and nothing for a text without a
// body tag (all of it is the body). Its body is what follows that very tag,
// so a note written anew never holds its head or body tag twice.
TEST(NoteHtml, ANotesLookIsItsHeadsStyleSheetsAndItsBodyTag) {
    struct Case {
        const char* text;
        const char* head;
        const char* bodyTag;
        const char* body;
    };
    const Case cases[] = {
        {"<HTML><HEAD><TITLE>T</TITLE></HEAD><BODY>\n<p>x</p>\n</BODY></HTML>", "", "", "<p>x</p>"},
        {"<html><head><style>p { color: red }</style><meta name=a content=b><LINK rel=stylesheet href=\"a.css\"></head>"
         "<body><p>x</p></body></html>",
         "<style>p { color: red }</style>\n<LINK rel=stylesheet href=\"a.css\">", "", "<p>x</p>"},
        {"<html><head><!-- <style>old</style> <body bgcolor=red> --><title><style>t</style> <body x></title>"
         "<style type=\"text/css\">/* </b> */ h1 {}</style></head><body bgcolor=\"#fff\" title='a > b'><p>x</p></body>",
         "<style type=\"text/css\">/* </b> */ h1 {}</style>", "<body bgcolor=\"#fff\" title='a > b'>", "<p>x</p>"},
        {"<html><head><title>a <BODY> b</title></head><BODY>\n<p>x</p>\n</BODY></html>", "", "", "<p>x</p>"},
        {"<!DOCTYPE html><html><body style=\"margin: 0\"><style>in the body</style></body></html>", "",
         "<body style=\"margin: 0\">", "<style>in the body</style>"},
        {"<p>a fragment</p><style>p {}</style>", "", "", "<p>a fragment</p><style>p {}</style>"},
    };
    for (const Case& c : cases) {
        const NoteLook look = NoteLookOf(c.text);
        EXPECT_EQ(look.Head, QString(c.head)) << c.text;
        EXPECT_EQ(look.BodyTag, QString(c.bodyTag)) << c.text;
        EXPECT_EQ(NoteBody(c.text), QString(c.body)) << c.text;
    }
}

}  // namespace

namespace {

// The note Trips\Trip with a picture, as an edit finds it.
void WriteTrip(const QString& store) {
    SaveFixture::Write(store + "Trips/Trip.html", "<html><body><p>old <img src=\"Trip.files\\stored.png\"></p></body></html>");
    ASSERT_TRUE(SaveNodeToXML(store + "Trips/Trip.html", "Trip", "Trip page", "http://example.com/", QDateTime::currentDateTime(),
                              "kept"));
    SaveFixture::Write(store + "Trips/Trip.files/stored.png", "OLD");
}

// The note at path rewritten in place as a hand or a tool would, its size
// and its times as they were ("touch -r"): "old" becomes "hnd". Only its
// inode change time, which nothing sets back, tells.
void RewriteInPlaceKeepingTimes(const QString& path) {
    struct stat before {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    // The file system's clock has moved on since the note was written.
    const QString probe = path + ".probe";
    ASSERT_TRUE(testwait::Until([&] {
        SaveFixture::Write(probe, "p");
        struct stat st {};
        return ::stat(QFile::encodeName(probe).constData(), &st) == 0 &&
               (st.st_ctim.tv_sec != before.st_ctim.tv_sec || st.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
    }));
    QFile::remove(probe);
    QByteArray text = SaveFixture::Read(path);
    ASSERT_TRUE(text.contains("old"));
    text.replace("old", "hnd");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(text), text.size());
    f.close();
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    struct stat after {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_size, before.st_size);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

}  // namespace

// An edit is saved only onto the very note it opened, unchanged since,
// whether it keeps the note's title or gives it another: a note changed
// meanwhile (another capture added to it, another window's edit saved, a
// rewrite in place with its times restored), renamed by another window's
// edit, moved, deleted, or whose folder was renamed is neither written over
// nor made again in its old place. The save says what became of the note
// (where it went, found by its stamp, or as the note the store wrote it
// anew as), and the note stays as it is now.
TEST_F(NoteSaverTest, AnEditIsSavedOnlyOntoTheNoteItOpened) {
    const QString changed = "The note \"Trip\" was changed after it was opened for editing (saved from another window, or a "
                            "capture was added to it meanwhile). Your edit was not saved over it.";
    const QString notMade = " Your edit was not saved, and nothing was made in its old place.";
    struct Case {
        const char* what;
        std::function<void(SaveFixture&)> meanwhile;
        QString conflict;
        QString now;  // where the note is afterwards (empty: nowhere), as it was made meanwhile
        QByteArray holds;
    };
    const Case cases[] = {
        {"a capture added to it",
         [](SaveFixture& s) {
             TNoteSaveFields a = s.Fields("Trip");
             a.AddToLastNote = true;
             a.LastNoteHTML = "<p>old</p><BR>";
             a.OpenedStamp = ContentStampOf(s.store + "Trips/Trip.html");
             a.HTML = a.LastNoteHTML + kCaptureMarker + "<p>added</p>";
             ASSERT_TRUE(SaveNote(nullptr, a, s.hooks)) << s.errors.join('\n').toStdString();
         },
         changed, "Trips/Trip.html", "<p>added</p>"},
        {"another window's edit saved",
         [](SaveFixture& s) {
             TNoteSaveFields o = s.Fields("Trip");
             o.NewNote = false;
             o.LoadedTitle = "Trip";
             o.LoadedFolder = "Trips";
             o.OpenedStamp = ContentStampOf(s.store + "Trips/Trip.html");
             o.HTML = "<p>other window</p>";
             ASSERT_TRUE(SaveNote(nullptr, o, s.hooks)) << s.errors.join('\n').toStdString();
         },
         changed, "Trips/Trip.html", "<p>other window</p>"},
        {"rewritten in place, its times restored",
         [](SaveFixture& s) { RewriteInPlaceKeepingTimes(s.store + "Trips/Trip.html"); }, changed, "Trips/Trip.html",
         "<p>hnd "},
        {"renamed through another window's edit",
         [](SaveFixture& s) {
             TNoteSaveFields o = s.Fields("Voyage");
             o.NewNote = false;
             o.LoadedTitle = "Trip";
             o.LoadedFolder = "Trips";
             o.OpenedStamp = ContentStampOf(s.store + "Trips/Trip.html");
             o.HTML = "<p>other window <img src=\"Trip.files\\stored.png\"></p>";
             ASSERT_TRUE(SaveNote(nullptr, o, s.hooks)) << s.errors.join('\n').toStdString();
         },
         "The note \"Trip\" was renamed \"Voyage\" after it was opened for editing." + notMade, "Trips/Voyage.html",
         "<p>other window"},
        {"moved",
         [](SaveFixture& s) {
             QDir().mkpath(s.store + "Later");
             ASSERT_TRUE(MoveNoteFiles(s.store, s.store + "Trips/", "Trip.html", s.store + "Later/").Moved);
         },
         "The note \"Trip\" was moved to the folder \"Later\" after it was opened for editing." + notMade, "Later/Trip.html",
         "<p>old "},
        {"deleted",
         [](SaveFixture& s) { ASSERT_TRUE(DeleteNoteFiles(s.store, s.store + "Trips/", "Trip.html").Deleted); },
         "The note \"Trip\" is no longer in the folder \"Trips\", and the notes store holds it nowhere else: it was deleted "
         "after it was opened for editing (or moved and given another title)." +
             notMade,
         "", ""},
        {"its folder renamed",
         [](SaveFixture& s) { ASSERT_TRUE(MoveStoreFolder(s.store, s.store + "Trips", s.store + "Voyages", nullptr)); },
         "The note \"Trip\" was moved to the folder \"Voyages\" after it was opened for editing." + notMade,
         "Voyages/Trip.html", "<p>old "},
    };
    for (const bool retitled : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.what, retitled ? ", retitled" : "").toStdString());
            for (const char* folder : {"Trips", "Later", "Voyages"}) QDir(store + folder).removeRecursively();
            WriteTrip(store);
            TNoteSaveFields e = EditedTrip();  // opened
            if (retitled) e.TitleText = "Journey";
            c.meanwhile(*this);
            errors.clear();
            QString told;
            hooks.noteChanged = [&told](const QString& text) { told = text; };
            editor_.SetHtml("<p>edited <img src=\"Trip.files\\stored.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
            EXPECT_FALSE(SaveNote(&editor_, e, hooks));
            hooks.noteChanged = nullptr;
            EXPECT_EQ(told, c.conflict);
            EXPECT_EQ(e.Conflict, c.conflict);
            EXPECT_EQ(errors, QStringList());
            // The note stays as it was made meanwhile, with its picture;
            // nothing of the edit was written, nothing made again.
            if (!c.now.isEmpty()) {
                EXPECT_TRUE(Read(store + c.now).contains(c.holds)) << Read(store + c.now).toStdString();
                EXPECT_FALSE(Read(store + c.now).contains("edited"));
                EXPECT_EQ(Read(store + c.now.chopped(5) + ".files/stored.png"), "OLD");
            }
            if (c.now != "Trips/Trip.html") {
                EXPECT_FALSE(QFileInfo::exists(store + "Trips/Trip.html"));
            }
            EXPECT_FALSE(QFileInfo::exists(store + "Trips/Journey.html"));
            EXPECT_FALSE(QFileInfo::exists(store + "Trips/Trip-1.html"));
            if (QString(c.what) == "its folder renamed") {
                EXPECT_FALSE(QFileInfo::exists(store + "Trips"));
            }
            // The dialog shows again what was typed.
            EXPECT_EQ(e.Title, retitled ? "Journey" : "Trip");
        }
    }
}

// A note given a second name while it is open for editing (a backup made
// of second names, "cp -al" or rsnapshot, or a link made by hand) is not
// changed: the edit is saved onto it, with or without a new title, and the
// second name keeps the note as it was.
TEST_F(NoteSaverTest, ANameGivenToTheOpenedNoteIsNoChange) {
    for (const bool retitled : {false, true}) {
        SCOPED_TRACE(retitled ? "retitled" : "title kept");
        for (const char* folder : {"Trips", "Backup"}) QDir(store + folder).removeRecursively();
        WriteTrip(store);
        TNoteSaveFields e = EditedTrip();
        if (retitled) e.TitleText = "Journey";
        QDir().mkpath(store + "Backup");
        ASSERT_EQ(::link(QFile::encodeName(store + "Trips/Trip.html").constData(),
                         QFile::encodeName(store + "Backup/Trip.html").constData()),
                  0);
        errors.clear();
        editor_.SetHtml("<p>edited <img src=\"Trip.files\\stored.png\"></p>", QUrl::fromLocalFile(store + "Trips/").toString());
        EXPECT_TRUE(SaveNote(&editor_, e, hooks)) << e.Conflict.toStdString();
        EXPECT_EQ(errors, QStringList());
        EXPECT_TRUE(Note(retitled ? "Trips/Journey" : "Trips/Trip").contains("edited"));
        EXPECT_TRUE(Read(store + "Backup/Trip.html").contains("<p>old "));
    }
}

// Whether an edit is saved onto the note it opened is told by the note's
// content alone. Done to its mode, owner, attributes, times or names alone,
// the note is still the one opened, and the edit (its title kept or
// another) is saved onto it; rewritten in place, its size and times put
// back, with or without a name given or taken, or through a shared mapping
// that moves no time at all, it is changed: the save is refused with why,
// and the user's text stays.
TEST_F(NoteSaverTest, AnEditIsRefusedForAChangeOfTheNotesContentOnly) {
    const QString note = store + "Trips/Trip.html", spare = store + "Backup/Trip.html";
    int rows = 0;
    for (const bool retitled : {false, true}) {
        for (const notechanges::Change& c : notechanges::Changes()) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(c.what, retitled ? ", retitled" : "").toStdString());
            for (const char* folder : {"Trips", "Backup"}) QDir(store + folder).removeRecursively();
            QDir().mkpath(store + "Backup");
            WriteTrip(store);
            if (c.before) {
                ASSERT_TRUE(c.before(note, spare));
            }
            TNoteSaveFields e = EditedTrip();  // opened
            if (retitled) e.TitleText = "Journey";
            if (!c.after(note, spare)) continue;  // not on this file system
            ++rows;
            const QByteArray now = Read(note);
            QString told;
            const bool saved = SaveEditedTrip(e, told);
            EXPECT_EQ(errors, QStringList());
            if (c.content) {
                EXPECT_FALSE(saved);
                EXPECT_TRUE(told.contains("was changed after it was opened for editing")) << told.toStdString();
                EXPECT_EQ(Read(note), now);
                EXPECT_FALSE(QFileInfo::exists(store + "Trips/Journey.html"));
            } else {
                EXPECT_TRUE(saved) << told.toStdString();
                EXPECT_EQ(told, "");
                EXPECT_TRUE(Note(retitled ? "Trips/Journey" : "Trips/Trip").contains("edited"));
            }
        }
    }
    EXPECT_GE(rows, 16);
}

// A hand-placed note the organizer gives its information block while it
// is open for editing, or while a capture is to be added to it: the store
// changed nothing the user wrote, so the edit (its title kept or another)
// or the capture is saved onto it without a question. Rewritten by hand
// after that, even with its times restored, it is changed.
TEST_F(NoteSaverTest, ANoteOnlyGivenItsBlockMeanwhileIsStillTheNoteOpened) {
    enum class Then { Edit, RetitlingEdit, Capture, EditAfterAHandRewrite };
    for (const Then then : {Then::Edit, Then::RetitlingEdit, Then::Capture, Then::EditAfterAHandRewrite}) {
        SCOPED_TRACE(int(then));
        QDir(store + "Trips").removeRecursively();
        SaveFixture::Write(store + "Trips/Hand.html", "<HTML><BODY><p>old hand</p></BODY></HTML>");
        TNoteSaveFields f = Edited("Trips", "Hand");  // opened
        if (then == Then::RetitlingEdit) f.TitleText = "Journey";
        if (then == Then::Capture) {
            f = Fields("Hand");
            f.AddToLastNote = true;
            f.LastNoteHTML = "<p>old hand</p>";
            f.OpenedStamp = ContentStampOf(store + "Trips/Hand.html");
            f.HTML = f.LastNoteHTML + kCaptureMarker + "<p>added</p>";
        }
        const FolderContent content = ReadFolderContent(store + "Trips/", true);
        ASSERT_EQ(AddInfoBlocks(store, content.Blockless, {}), 1);
        ASSERT_TRUE(Read(store + "Trips/Hand.html").startsWith(kInfoWarning));
        if (then == Then::EditAfterAHandRewrite) RewriteInPlaceKeepingTimes(store + "Trips/Hand.html");
        errors.clear();
        QString told;
        hooks.noteChanged = [&told](const QString& text) { told = text; };
        editor_.SetHtml("<p>edited</p>", QUrl::fromLocalFile(store + "Trips/").toString());
        const bool saved = SaveNote(then == Then::Capture ? nullptr : &editor_, f, hooks);
        hooks.noteChanged = nullptr;
        EXPECT_EQ(errors, QStringList());
        if (then == Then::EditAfterAHandRewrite) {
            EXPECT_FALSE(saved);
            EXPECT_TRUE(told.contains("was changed after it was opened for editing")) << told.toStdString();
            EXPECT_TRUE(Read(store + "Trips/Hand.html").contains("hnd hand"));
            continue;
        }
        EXPECT_TRUE(saved) << told.toStdString();
        EXPECT_EQ(told, "");
        const QString note = then == Then::RetitlingEdit ? "Trips/Journey" : "Trips/Hand";
        EXPECT_TRUE(Note(note).contains(then == Then::Capture ? "<p>added</p>" : "edited")) << Note(note).toStdString();
        if (then == Then::RetitlingEdit) {
            EXPECT_FALSE(QFileInfo::exists(store + "Trips/Hand.html"));
        }
    }
}

// A note the store wrote anew (given another title, an edit saved over it)
// is another entry; the store keeps which note each became, so a window
// holding the note as it opened it finds it again, through later moves and
// rewrites too, until it is deleted. What it keeps of that stays bounded.
TEST_F(NoteSaverTest, TheStoreFindsTheNoteItWroteAnewAndKeepsThatBounded) {
    WriteTrip(store);
    const FileStamp opened = *StampOf(store + "Trips/Trip.html");
    NoteMoveOptions retitle;
    retitle.Title = "Voyage";
    retitle.Text = [&](const QString&) { return Read(store + "Trips/Trip.html"); };
    ASSERT_TRUE(MoveNoteFiles(store, store + "Trips/", "Trip.html", store + "Trips/", retitle).Moved);
    EXPECT_EQ(FindNoteInStore(store, opened), "Trips/Voyage.html");
    QDir().mkpath(store + "Later");
    ASSERT_TRUE(MoveNoteFiles(store, store + "Trips/", "Voyage.html", store + "Later/").Moved);
    EXPECT_EQ(FindNoteInStore(store, opened), "Later/Voyage.html");
    TNoteSaveFields e = Edited("Later", "Voyage");
    e.HTML = "<p>again</p>";
    ASSERT_TRUE(SaveNote(nullptr, e, hooks)) << errors.join('\n').toStdString();
    EXPECT_FALSE(StampOf(store + "Later/Voyage.html")->SameEntry(opened));
    EXPECT_EQ(FindNoteInStore(store, opened), "Later/Voyage.html");
    ASSERT_TRUE(DeleteNoteFiles(store, store + "Later/", "Voyage.html").Deleted);
    EXPECT_EQ(FindNoteInStore(store, opened), std::nullopt);

    WriteTrip(store);
    FileStamp old = opened;
    for (int n = 0; n < 3000; ++n) {
        old.Inode = 1000000 + n;
        RecordNoteRewritten(store, old, "Trips/Trip.html");
    }
    EXPECT_EQ(FindNoteInStore(store, old), "Trips/Trip.html");
    old.Inode = 1000000;
    EXPECT_EQ(FindNoteInStore(store, old), std::nullopt);
    const QString journal = store + kJournalName;
    qint64 kept = 0;
    for (const QFileInfo& f : QDir(journal).entryInfoList(QDir::Files | QDir::Hidden)) kept += f.size();
    EXPECT_LE(kept, 64 * 1024 + 4096);
}

// An edit opened before another process's move, retitling move or delete of
// its note was cut short (killed at each of its steps in turn), and saved
// after: the save's store lock first has recovery finish the operation, and
// the edit then finds its note gone from where it opened it. It writes
// nothing and makes nothing again: the note stays once, with its picture,
// where the operation put it, or gone. Cut before its plan was on disk, the
// operation did nothing, and the edit is saved onto the note.
TEST_F(NoteSaverTest, AnEditSavedAfterRecoveryFinishedACutOperationMakesNothingAgain) {
    enum class Op { Move, Retitle, Delete };
    for (const Op op : {Op::Move, Op::Retitle, Op::Delete}) {
        int conflicts = 0;
        for (int step = 1;; ++step) {
            SCOPED_TRACE(QStringLiteral("operation %1, step %2").arg(int(op)).arg(step).toStdString());
            for (const char* folder : {"Trips", "Later"}) QDir(store + folder).removeRecursively();
            WriteTrip(store);
            QDir().mkpath(store + "Later");
            TNoteSaveFields e = EditedTrip();
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                testenv::KillAtStep(step);
                NoteMoveOptions retitle;
                retitle.Title = "Moved";
                const bool done = op == Op::Delete ? DeleteNoteFiles(store, store + "Trips/", "Trip.html").Deleted
                                                   : MoveNoteFiles(store, store + "Trips/", "Trip.html", store + "Later/",
                                                                   op == Op::Retitle ? retitle : NoteMoveOptions())
                                                         .Moved;
                ::_exit(done ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            const bool cut = WIFSIGNALED(status);
            QString told;
            const bool saved = SaveEditedTrip(e, told);
            EXPECT_EQ(errors, QStringList());
            QStringList notes;
            for (const char* folder : {"Trips", "Later"})
                for (const QString& name : QDir(store + folder).entryList({"*.html"}, QDir::Files)) notes << folder + ("/" + name);
            if (saved) {
                EXPECT_EQ(notes, QStringList({"Trips/Trip.html"}));
                EXPECT_TRUE(Note("Trips/Trip").contains("edited"));
                EXPECT_EQ(Read(store + "Trips/Trip.files/stored.png"), "OLD");
            } else {
                ++conflicts;
                // A retitling move, finished by recovery or not, is told as
                // the move it was: the store kept which note it wrote anew
                // before it began.
                const QString retitled = "was moved to the folder \"Later\" as \"Moved\"";
                const QString nowhere = "holds it nowhere else";
                if (op == Op::Move) EXPECT_TRUE(told.contains("was moved to the folder \"Later\"")) << told.toStdString();
                else if (op == Op::Delete) EXPECT_TRUE(told.contains(nowhere)) << told.toStdString();
                else EXPECT_TRUE(told.contains(retitled)) << told.toStdString();
                EXPECT_EQ(notes, op == Op::Delete   ? QStringList()
                                 : op == Op::Move   ? QStringList({"Later/Trip.html"})
                                                    : QStringList({"Later/Moved.html"}));
                for (const QString& note : notes) {
                    EXPECT_FALSE(Read(store + note).contains("edited"));
                    EXPECT_EQ(Read(store + note.chopped(5) + ".files/stored.png"), "OLD");
                }
                EXPECT_FALSE(QFileInfo::exists(store + "Trips/Trip.files"));
            }
            QStringList journal = QDir(store + kJournalName).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            journal.removeAll(kRewrittenNotesName);
            EXPECT_EQ(journal, QStringList({"jotband-journal", "lock"}));
            if (!cut) break;
        }
        EXPECT_GE(conflicts, 2);
    }
}

// An edit whose note changed meanwhile, kept as a new note (as the capture
// dialog does, without it): the kept note gets what was held while the edit
// was open, in its own pictures folder, whatever that folder became between
// the hold and the keep (or as it was held): its pictures, backgrounds and
// head style, its linked style sheet and what that sheet names, an
// @imported sheet and what that names from a folder below (its reference
// written anew where the kept name differs). Only a file that was never
// there is named as not kept, by its reference, with why.
TEST_F(NoteSaverTest, AnEditKeptAsANewNoteGetsWhatWasHeldWhateverItsPicturesFolderBecame) {
    const QString trips = store + "Trips/", outside = dir.filePath("outside") + "/", away = dir.filePath("away");
    struct Case {
        const char* what;
        bool duringHold;  // the change is made as the pictures are held
        std::function<void()> change;
    };
    auto swapFor = [&](const QString& target) {
        ASSERT_TRUE(QDir().rename(trips + "n.files", away));
        ASSERT_TRUE(QFile::link(target, trips + "n.files"));
    };
    const Case cases[] = {
        {"swapped for a link to a folder outside the store", false, [&] { swapFor(outside); }},
        {"swapped for a link outside as it is held", true, [&] { swapFor(outside); }},
        {"swapped for a link to another note's pictures", false, [&] { swapFor(trips + "other.files"); }},
        {"renamed away", false, [&] { ASSERT_TRUE(QDir().rename(trips + "n.files", trips + "m.files")); }},
        {"deleted", false, [&] { ASSERT_TRUE(QDir(trips + "n.files").removeRecursively()); }},
        {"emptied", false,
         [&] {
             ASSERT_TRUE(QDir(trips + "n.files").removeRecursively());
             ASSERT_TRUE(QDir().mkpath(trips + "n.files"));
         }},
        {"a pipe in its place", false,
         [&] {
             ASSERT_TRUE(QDir(trips + "n.files").removeRecursively());
             ASSERT_EQ(::mkfifo(QFile::encodeName(trips + "n.files").constData(), 0644), 0);
         }},
    };
    const QMap<QString, QByteArray> files{{"p1.png", "P1"},
                                          {"p2.png", "P2"},
                                          {"p3.png", "P3"},
                                          {"sheet_magenta.png", "M"},
                                          {"img/p1.png", "DEEP"},
                                          {"sheet.css", "p { background: url(sheet_magenta.png) }"},
                                          {"more.css", "@import \"gone.css\"; q { background: url(img/p1.png) }"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(trips + "n.files");
        for (const QString& d : {trips, outside, away}) QDir(d).removeRecursively();
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            Write(trips + "n.files/" + it.key(), it.value());
            Write(outside + it.key(), "OUTSIDE");
            Write(trips + "other.files/" + it.key(), "OTHER");
        }
        const QString text = "<html><head><title>n</title><style>h1 { background: url(\"n.files/p3.png\") }</style>"
                             "<link rel=\"stylesheet\" href=\"n.files/sheet.css\"><style>@import 'n.files/more.css';</style>"
                             "</head><body><p>before<img src=\"n.files\\p1.png\"></p>"
                             "<div style=\"background:url('n.files/p2.png')\">bg</div></body></html>";
        Write(trips + "n.html", text.toUtf8());
        TNoteSaveFields f = Edited("Trips", "n");
        f.Look = NoteLookOf(text);
        f.HTML = NoteBody(text).replace("before", "my edit");
        const jotband::HeldPictures held = jotband::HeldPictures::Hold(store, "Trips", "n", {text}, c.duringHold ? c.change : nullptr);
        EXPECT_FALSE(held.Folder().isEmpty());
        if (!c.duringHold) c.change();
        Write(trips + "n.html", "<p>theirs</p>");
        ASSERT_TRUE(KeptAsNew(f, "n", held)) << f.Why.toStdString();
        EXPECT_EQ(f.Folder, "Trips");
        EXPECT_EQ(f.Title, "n-1");
        const QString kept = QString::fromUtf8(Read(trips + "n-1.html"));
        EXPECT_TRUE(kept.contains("my edit"));
        // Every reference leads into its own folder, none into n.files.
        EXPECT_EQ(PictureRefNames({kept}, {"n", trips + "n.files"}), QStringList()) << kept.toStdString();
        EXPECT_EQ(PictureRefNames({kept}, {"n-1", trips + "n-1.files"}),
                  QStringList({"p3.png", "sheet.css", "more.css", "p1.png", "p2.png"}));
        const QString own = trips + "n-1.files/";
        for (const char* name : {"p1.png", "p2.png", "p3.png", "sheet_magenta.png", "sheet.css"})
            EXPECT_EQ(Read(own + name), files[name]) << name;
        // The sheet that named a file of a folder below names the file kept for it.
        EXPECT_EQ(Read(own + "p1-1.png"), "DEEP");
        EXPECT_EQ(Read(own + "more.css"), "@import 'gone.css'; q { background: url('p1-1.png') }");
        EXPECT_EQ(errors.join('\n'), "Pictures not kept:n.files/gone.css: there is no such file");
        EXPECT_FALSE(QFileInfo::exists(own + "gone.css"));
        // The pictures outside the store and another note's stay as they were.
        EXPECT_EQ(Read(outside + "p1.png"), "OUTSIDE");
        EXPECT_EQ(Read(trips + "other.files/p1.png"), "OTHER");
    }
}

// An edit of a note whose title is longer than a title may be (placed by
// hand, or named by the store's own salvage), kept as a new note: named as
// a salvage names it, shortened by whole characters to fit with its
// pictures folder's name, never refused.
TEST_F(NoteSaverTest, AnEditKeptAsANewNoteOfALongTitleIsShortenedToFit) {
    const struct {
        qsizetype bytes;
        QString kept;
    } cases[] = {
        {241, QString(241, u'k') + "-1"},
        {249, QString(247, u'k') + "-1"},  // "<kept>.files" is 255 bytes
        {250, QString(249, u'k')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        QDir(store + "Trips").removeRecursively();
        const QString title(c.bytes, u'k');
        Write(store + "Trips/" + title + ".html", "<p>long</p>");
        TNoteSaveFields f = Edited("Trips", title);
        f.HTML = "<p>my edit</p>";
        Write(store + "Trips/" + title + ".html", "<p>theirs</p>");
        EXPECT_TRUE(KeptAsNew(f, title, jotband::HeldPictures())) << f.Why.toStdString();
        EXPECT_EQ(errors, QStringList());
        EXPECT_EQ(f.Title, c.kept);
        EXPECT_TRUE(Read(store + "Trips/" + c.kept + ".html").contains("<p>my edit</p>"));
        EXPECT_EQ(Read(store + "Trips/" + title + ".html"), "<p>theirs</p>");
    }
}

// A capture's pictures that are not stored (style backgrounds, background
// attributes, the pictures of a save that keeps none) lead, as the note
// shows them, where they led on the page: written relative to it, they are
// the page's addresses now, "&amp;" read as "&". The last note's part of a
// capture added to it, and the note's own pictures, stay as they were.
TEST_F(NoteSaverTest, ACapturesBackgroundsLeadWhereTheyLedOnItsPage) {
    const QString page = PageUrl();
    const QString host = page.left(page.indexOf("/pages/"));
    Write(store + "Trips/Shop.html", "<HTML><BODY><p style=\"background:url(Shop.files/bg.png)\">shop</p></BODY></HTML>");
    Write(store + "Trips/Shop.files/bg.png", "SHOP-BG");
    const QString capture = "<table background=\"tile.png?a=1&amp;b=2\"><tr><td style=\"background: url(&quot;cell.png&quot;)\">x</td>"
                            "</tr></table><style>.c { background: url('../art/c.png') }</style><p class=c>c</p>"
                            "<img src=\"/pic.png\" alt=\"p\"><div style=\"background:url(data:image/png;base64,AAAA)\"></div>"
                            "<div background=\"http://elsewhere.example/x.png\"></div>"
                            "<picture><source srcset=\"wide.png 800w\"></picture><img src=\"/pic.png\" alt=\"s\" srcset=\"s,1.png 1x,"
                            "../art/s2.png?a=1&amp;b=2 2x, data:image/png;base64,AAAA 3x,http://elsewhere.example/s3.png\">";
    for (const bool saveImages : {true, false}) {
        SCOPED_TRACE(saveImages);
        TNoteSaveFields a = Fields("Shop");
        a.SaveImages = saveImages;
        a.AddToLastNote = true;
        a.LastNoteHTML = "<p style=\"background:url(Shop.files/bg.png)\">shop</p>";
        const QString body = a.LastNoteHTML + "<BR>" + kCaptureMarker + capture;
        editor_.SetHtml("<html><head><base href=\"" + page + "\"></head><body>" + body + "</body></html>", page);
        ASSERT_TRUE(SaveNote(&editor_, a, hooks));
        const QString note = Note("Trips/Shop");
        EXPECT_TRUE(note.contains("<table background=\"" + host + "/pages/tile.png?a=1&amp;b=2\">")) << note.toStdString();
        EXPECT_TRUE(note.contains("style=\"background: url('" + host + "/pages/cell.png')\"")) << note.toStdString();
        EXPECT_TRUE(note.contains(".c { background: url('" + host + "/art/c.png') }")) << note.toStdString();
        EXPECT_TRUE(note.contains("url(data:image/png;base64,AAAA)"));
        EXPECT_TRUE(note.contains("background=\"http://elsewhere.example/x.png\""));
        // Each address of a srcset list, whatever commas it holds.
        EXPECT_TRUE(note.contains("<source srcset=\"" + host + "/pages/wide.png 800w\">")) << note.toStdString();
        EXPECT_TRUE(note.contains("srcset=\"" + host + "/pages/s,1.png 1x," + host +
                                  "/art/s2.png?a=1&amp;b=2 2x, data:image/png;base64,AAAA 3x,http://elsewhere.example/s3.png\""))
            << note.toStdString();
        // The last note's own background, and its picture stored or at the page's address.
        EXPECT_TRUE(note.contains("<p style=\"background:url(Shop.files/bg.png)\">shop</p>")) << note.toStdString();
        const QRegularExpressionMatch src = QRegularExpression("src=\"([^\"]*)\" alt=\"p\"").match(note);
        ASSERT_TRUE(src.hasMatch()) << note.toStdString();
        EXPECT_EQ(src.captured(1).startsWith("Shop.files"), saveImages) << src.captured(1).toStdString();
        if (!saveImages) {
            EXPECT_EQ(src.captured(1), host + "/pic.png");
        }
        // The note as saved, for a look by eye in a browser while the page's server is up.
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && saveImages) {
            QDir().mkpath(out);
            Write(out + "/capture-backgrounds.html", note.toUtf8());
        }
        // As it was for the next round.
        Write(store + "Trips/Shop.html", "<HTML><BODY><p style=\"background:url(Shop.files/bg.png)\">shop</p></BODY></HTML>");
    }
}

// An edit kept as a new note is no capture: every reference leads where it
// led in the note it was edited from. One into the opened note's pictures
// folder, however written ("./", "//", ".." inside it, from a sheet up and
// back in), leads to the kept note's own copy, a file of its own whatever
// becomes of the other; an empty sheet is a file like any other. Anything
// else (out of the folder, out of the store) still leads to the same file,
// written anew from the folder the kept note lands in. What the note
// referred to that never was a file is named as such. Its pictures folder
// is moved out of the store while the edit is open: what the dialog held
// is kept, and shares nothing with the files moved out.
TEST_F(NoteSaverTest, AnEditKeptAsANewNoteKeepsEveryReferenceLeadingWhereItLed) {
    const QString trips = store + "Trips/", movedOut = dir.filePath("moved out") + "/";
    const QString head = "<link rel=\"stylesheet\" href=\"./n.files/s.css\"><link rel=\"stylesheet\" href=\"n.files/empty.css\">"
                         "<style>h1 { background: url(../Shared/logo.png) }</style>";
    const QString body = "<p>before</p><div style=\"background:url(../Shared/logo.png)\">a</div>"
                         "<table background=\"../Shared/logo.png\"><tr><td>b</td></tr></table>"
                         "<div style=\"background:url(n.files/sub/../p4.png)\">c</div>"
                         "<img src=\"n.files/./p1.png\"><img src=\"n.files//p3.png\"><img src=\"../Trips/n.files/p5.png\">"
                         "<img src=\"n.files/../../../away.png\"><img src=\"n.files/none.png\">";
    const QMap<QString, QByteArray> files{{"p1.png", "P1"}, {"p3.png", "P3"}, {"p4.png", "P4"}, {"p5.png", "P5"},
                                          {"p6.png", "P6"}, {"p7.png", "P7"}, {"empty.css", ""},
                                          {"s.css", "p { background: url(./sub/../p6.png) } q { background: url(..//n.files/p7.png) }"}};
    const struct {
        QString folder;  // chosen for the kept note
        QString title;
        QString shared, sharedUrl, away;  // as the kept note refers to them
    } cases[] = {
        // Beside the note: as they were written.
        {"Trips", "n-1", "../Shared/logo.png", "url(../Shared/logo.png)", "n.files/../../../away.png"},
        {"Journeys\\Far", "n", "../../Shared/logo.png", "url('../../Shared/logo.png')", "../../../away.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        QDir(store).removeRecursively();
        QDir(movedOut).removeRecursively();
        Write(store + "Shared/logo.png", "LOGO");
        for (auto it = files.cbegin(); it != files.cend(); ++it) Write(trips + "n.files/" + it.key(), it.value());
        const QString text = "<html><head>" + head + "</head><body>" + body + "</body></html>";
        Write(trips + "n.html", text.toUtf8());
        TNoteSaveFields f = Edited("Trips", "n");
        f.Look = NoteLookOf(text);
        f.HTML = NoteBody(text).replace("before", "my edit");
        f.Folder = c.folder;
        const jotband::HeldPictures held = jotband::HeldPictures::Hold(store, "Trips", "n", {text});
        ASSERT_TRUE(QDir().rename(trips + "n.files", movedOut));
        Write(trips + "n.html", "<p>theirs</p>");
        ASSERT_TRUE(KeptAsNew(f, "n", held)) << f.Why.toStdString();
        ASSERT_EQ(f.Title, c.title);
        const QString at = store + QString(c.folder).replace('\\', '/') + "/";
        const QString kept = QString::fromUtf8(Read(at + c.title + ".html"));
        EXPECT_TRUE(kept.contains("my edit"));
        // Out of the pictures folder: the same file, from where the note is.
        EXPECT_EQ(kept.count(c.sharedUrl), 2) << kept.toStdString();
        EXPECT_TRUE(kept.contains("background=\"" + c.shared + "\"")) << kept.toStdString();
        EXPECT_TRUE(kept.contains("src=\"" + c.away + "\"")) << kept.toStdString();
        EXPECT_FALSE(kept.contains("example.com")) << kept.toStdString();
        // Into it: the kept note's own copies, and nothing of the other's.
        if (c.folder == "Trips") {
            EXPECT_EQ(PictureRefNames({kept}, {"n", trips + "n.files"}).join(' '), "") << kept.toStdString();
        }
        QStringList refs = PictureRefNames({kept}, {c.title, at + c.title + ".files"});
        refs.sort();
        EXPECT_EQ(refs.join(' '), "empty.css none.png p1.png p3.png p4.png p5.png s.css");
        const QString own = at + c.title + ".files/";
        const QStringList stored = QDir(own).entryList(QDir::Files);
        EXPECT_EQ(stored.join(' '), "empty.css p1.png p3.png p4.png p5.png p6.png p7.png s.css");
        for (const QString& name : stored) {
            EXPECT_EQ(Read(own + name), files[name]) << name.toStdString();
            // A file of its own: no other name, and a change in place of
            // the picture it was kept from leaves it as it was.
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(own + name).constData(), &st), 0);
            EXPECT_EQ(st.st_nlink, 1u) << name.toStdString();
            QFile other(movedOut + name);
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
            other.write("CHANGED");
            other.close();
            EXPECT_EQ(Read(own + name), files[name]) << name.toStdString();
        }
        EXPECT_EQ(errors.join('\n'), "Pictures not kept:n.files/none.png: there is no such file");
    }
}

// A picture an edit kept as a new note cannot keep, and that was never to
// be had while the note was open, is told as the note showed it then: no
// such file (no pictures folder), or a pictures folder that is a link out
// of the store (nothing behind it is read); without what the dialog held,
// that the store has no such file.
TEST_F(NoteSaverTest, APictureNotKeptIsToldAsTheNoteShowedIt) {
    const QString trips = store + "Trips/", outside = dir.filePath("outside") + "/";
    const struct {
        const char* what;
        bool link, hold;
        const char* told;
    } cases[] = {
        {"no pictures folder", false, true, "there is no such file"},
        {"a link out of the store", true, true, "the note's pictures folder is reached through a symbolic link, which is not followed"},
        {"nothing held", true, false, "there is no such file in the notes store"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(trips).removeRecursively();
        QFile::remove(trips + "n.files");
        Write(outside + "a.png", "OUTSIDE");
        const QString text = "<html><body><p>before<img src=\"n.files/a.png\"></p></body></html>";
        Write(trips + "n.html", text.toUtf8());
        if (c.link) {
            ASSERT_TRUE(QFile::link(outside, trips + "n.files"));
        }
        TNoteSaveFields f = Edited("Trips", "n");
        f.HTML = NoteBody(text).replace("before", "my edit");
        const jotband::HeldPictures held =
            c.hold ? jotband::HeldPictures::Hold(store, "Trips", "n", {text}) : jotband::HeldPictures();
        Write(trips + "n.html", "<p>theirs</p>");
        ASSERT_TRUE(KeptAsNew(f, "n", held)) << f.Why.toStdString();
        EXPECT_EQ(errors.join('\n'), QString("Pictures not kept:n.files/a.png: ") + c.told);
        EXPECT_FALSE(QFileInfo::exists(trips + "n-1.files/a.png"));
    }
}
