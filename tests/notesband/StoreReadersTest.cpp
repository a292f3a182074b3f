// Every reader of a note takes one road: from the store's root through real
// folders to the note. A note reached through a link at any part of the way
// (a folder of the store, the note's folder, the note itself) is never
// opened, nothing of it is read, and nothing is written there.
#include "NotesbandTestEnv.h"
#include "tests/notesband/OpenWatch.h"

#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/OpenedFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <functional>

using namespace jotband;

namespace {

class StoreReadersTest : public NotesbandTest {
protected:
    static void Write(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(path.left(path.lastIndexOf(u'/'))));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The notes of folder: "n.html" with its block, "h.html" placed by hand
    // without one, each saying where it lies.
    static void Notes(const QString& folder, const QByteArray& where) {
        Write(folder + "n.html", "<html><body><p>" + where + " text</p></body></html>");
        ASSERT_TRUE(SaveNodeToXML(folder + "n.html", "n", "Page", "http://example.com/", QDateTime::currentDateTime(),
                                  QString::fromLatin1(where + " comments")));
        Write(folder + "h.html", "<html><body><p>" + where + " by hand</p></body></html>");
    }
};

// The readers, each asked for root + "A/B/"'s notes; what each answers of
// them.
struct Reader {
    const char* name;
    std::function<QString(const QString& root, const QString& folder)> read;
};

const Reader kReaders[] = {
    {"the note read whole",
     [](const QString& root, const QString& folder) {
         FileStamp stamp;
         return QString::fromUtf8(ReadWholeNoteInStore(root, folder + "n.html", nullptr, &stamp).value_or(""));
     }},
    {"its block",
     [](const QString& root, const QString& folder) {
         NodeInfo node;
         return ReadNode(root, folder + "n.html", node) == NodeRead::Failed ? QString() : node.Comments;
     }},
    {"a block made for a note without one",
     [](const QString& root, const QString& folder) {
         NodeInfo node;
         return LoadNodeFromFile(root, folder + "h.html", node, true) ? node.Title : QString();
     }},
    {"the folder's listing",
     [](const QString& root, const QString& folder) {
         const FolderContent content = ReadFolderContent(root, folder, true);
         QStringList seen;
         for (const FolderNode& note : content.Notes) seen << note.Name + ": " + note.Info.Comments;
         for (const auto& [file, xml] : content.Blockless) seen << file;
         return seen.join(", ");
     }},
    {"the blocks given to notes placed by hand",
     [](const QString& root, const QString& folder) {
         QStringList failed;
         NodeInfo info;
         info.Title = "h";
         info.Date = QDateTime::currentDateTime();
         const int given = AddInfoBlocks(root, {{folder + "h.html", FreshBlockXml(info)}},
                                         {}, &failed);
         return QString::number(given) + " " + failed.join(", ");
     }},
};

TEST_F(StoreReadersTest, NoReaderGoesThroughALinkAtAnyPartOfTheWay) {
    enum Where { Nowhere, FolderOfTheStore, NotesFolder, TheNote };
    for (const Reader& reader : kReaders) {
        for (const Where where : {Nowhere, FolderOfTheStore, NotesFolder, TheNote}) {
            SCOPED_TRACE(std::string(reader.name) + ", link at " + std::to_string(int(where)));
            const QString tag = QString::number(&reader - kReaders) + "-" + QString::number(int(where));
            const QString root = dir_.filePath("store" + tag) + "/", outside = dir_.filePath("outside" + tag) + "/";
            const QString folder = root + "A/B/";
            Notes(outside + "A/B/", "OUTSIDE");
            const QByteArray before = Read(outside + "A/B/n.html"), beforeHand = Read(outside + "A/B/h.html");
            switch (where) {
            case Nowhere: Notes(folder, "INSIDE"); break;
            case FolderOfTheStore: ASSERT_TRUE(QDir().mkpath(root)); ASSERT_TRUE(QFile::link(outside + "A", root + "A")); break;
            case NotesFolder: ASSERT_TRUE(QDir().mkpath(root + "A")); ASSERT_TRUE(QFile::link(outside + "A/B", root + "A/B")); break;
            case TheNote:
                ASSERT_TRUE(QDir().mkpath(folder));
                for (const char* name : {"n.html", "h.html"}) ASSERT_TRUE(QFile::link(outside + "A/B/" + name, folder + name));
                break;
            }
            OpenWatch watch({outside + "A", outside + "A/B"});
            const QString got = reader.read(root, folder);
            EXPECT_FALSE(got.contains("OUTSIDE")) << got.toStdString();
            EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
            EXPECT_EQ(Read(outside + "A/B/n.html"), before);
            EXPECT_EQ(Read(outside + "A/B/h.html"), beforeHand);
            // Each reader reads the notes that lie in the store.
            if (where == Nowhere) EXPECT_TRUE(got.contains("INSIDE") || got == "h" || got == "1 ") << got.toStdString();
            else EXPECT_TRUE(got.isEmpty() || got.startsWith("0 ")) << got.toStdString();
        }
    }
}

}  // namespace
