// The notes store at 10,000 notes, each benchmark timed against its floor
// in the same run, round by round (the floor first in one round, second in
// the next), and printed as the counter "ratio" (the store's time over the
// floor's):
//   - OrganizerFolderLoad: the organizer opening one folder of 10,000 notes
//     with blocks (its folder list, its notes, each note's info block),
//     against a plain walk of that folder that reads each file's first
//     4 KiB. Goal: at most 2.
//   - StoreWalkAndIndex: the whole store of 100 folders of 100 notes opened
//     (what operations cut short left put right) and walked as the
//     organizer does, with the index page written, against a plain walk of
//     the tree reading each file's first 4 KiB.
//   - NoteDigest/0: a note of 40 MB read whole and digested as a save
//     checks it before writing over it (ContentStampOf), and NoteDigest/1
//     read whole with its digest as the editor opens it (ReadWholeNote),
//     each against the command "openssl dgst -sha256" hashing the same
//     file, run as a whole process. Goal: at most 2.
//   - SheetNames/N: the files a note's pictures folder holds for it found
//     (PictureRefNamesWithSheets) where the note links one style sheet of
//     N url()s, each naming a picture of its own, against the sheet's
//     references read and written anew in one pass (WithSheetRefs). The
//     ratio stays level from 1,000 to 40,000.
//   - KeepAsNew/N: an edit of a note whose linked style sheet names N
//     pictures, none of which is in the store, kept as a new note
//     (PlaceKeptNote and the save), against the same with all N pictures
//     there: each kept as a file of its own, the lot flushed at once. Goal:
//     about 1 (a picture missing costs no more than one kept).
#ifdef BM_KEEP_BENCH
#include "notesband/save/KeptNote.h"
#include "notesband/save/NoteHtml.h"
#include "notesband/save/NoteSaver.h"
#endif
#include "notesband/store/FileAccess.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NotesIndex.h"
#include "notesband/store/PictureRefs.h"
#include "notesband/store/StoreJournal.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include <fcntl.h>
#include <unistd.h>

using namespace jotband;

namespace {

constexpr int kFolders = 100;
constexpr int kNotesPerFolder = 100;
constexpr int kNotesInOneFolder = 10000;

using TClock = std::chrono::steady_clock;

// A note with its block, as a save writes it (but without a flush to disk each).
void MakeNote(const QString& path, const QString& title, int n, const QByteArray& body) {
    static const QDateTime stamp(QDate(2002, 4, 5), QTime(10, 0, 0));
    const QByteArray xml = WideStringToURF8(GenerateNodeXML(
        title, "A page about things", "http://www.example.com/page%20" + QString::number(n), stamp, "A comment & more"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(WithInfoBlock("<HTML>\n<BODY>\n" + body + "</BODY>\n</HTML>", xml));
}

struct Store {
    QTemporaryDir dir;
    QString root, app, big;
    Store() {
        root = dir.filePath("My Notes") + u'/';
        app = dir.filePath("app") + u'/';
        big = dir.filePath("Big") + u'/';
        QDir().mkpath(app);
        QDir().mkpath(big + "Folder");
        QByteArray body;
        for (int i = 0; i < 30; ++i) body += "<P>A paragraph of a captured page, with <B>some</B> markup in it.</P>\n";
        for (int f = 0; f < kFolders; ++f) {
            const QString folder = root + QStringLiteral("Folder %1/").arg(f);
            QDir().mkpath(folder);
            for (int n = 0; n < kNotesPerFolder; ++n)
                MakeNote(folder + QStringLiteral("Note %1.html").arg(n), QStringLiteral("Note %1").arg(n), n, body);
        }
        for (int n = 0; n < kNotesInOneFolder; ++n)
            MakeNote(big + QStringLiteral("Folder/Note %1.html").arg(n), QStringLiteral("Note %1").arg(n), n, body);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

// The floor: each regular file below root, its first 4 KiB read.
std::size_t PlainWalk(const std::string& root, bool recurse) {
    std::size_t files = 0, bytes = 0;
    char buffer[4096];
    auto one = [&](const std::filesystem::directory_entry& entry) {
        if (!entry.is_regular_file()) return;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        ::close(fd);
        bytes += std::size_t(std::max<ssize_t>(n, 0));
        ++files;
    };
    if (recurse)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) one(entry);
    else
        for (const auto& entry : std::filesystem::directory_iterator(root)) one(entry);
    benchmark::DoNotOptimize(bytes);
    return files;
}

// Runs the floor and the work in turn, the order swapped each round, and
// reports both times and their ratio.
template <class Floor, class Work>
void Against(benchmark::State& state, Floor floor, Work work) {
    TClock::duration floorTime{}, workTime{};
    bool floorFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool runFloor = (k == 0) == floorFirst;
            const auto start = TClock::now();
            if (runFloor) floor();
            else work();
            (runFloor ? floorTime : workTime) += TClock::now() - start;
        }
        floorFirst = !floorFirst;
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / n;
    state.counters["store_ms"] = std::chrono::duration<double, std::milli>(workTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(workTime) / std::chrono::duration<double>(floorTime);
}

void BM_OrganizerFolderLoad(benchmark::State& state) {
    Store& s = TheStore();
    const QString folder = s.big + "Folder/";
    const std::string plain = folder.toStdString();
    Against(
        state,
        [&] {
            if (PlainWalk(plain, false) != std::size_t(kNotesInOneFolder)) state.SkipWithError("not every file was read");
        },
        [&] {
            const FolderContent content = ReadFolderContent(folder, true);
            if (content.Notes.size() != kNotesInOneFolder || !content.Blockless.isEmpty())
                state.SkipWithError("not every note was read from its block");
            benchmark::DoNotOptimize(content.Notes.data());
        });
    state.counters["notes"] = kNotesInOneFolder;
}
BENCHMARK(BM_OrganizerFolderLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StoreWalkAndIndex(benchmark::State& state) {
    Store& s = TheStore();
    const std::string plain = s.root.toStdString();
    Against(
        state,
        [&] {
            // The notes, and the store's journal (its lock file) once it is opened.
            if (PlainWalk(plain, true) < std::size_t(kFolders) * kNotesPerFolder)
                state.SkipWithError("not every file was read");
        },
        [&] {
            if (!OpenStore(s.root)) state.SkipWithError("the store could not be opened");
            QList<IndexFolder> index;
            std::size_t notes = 0;
            for (const FolderNode& folder : ReadFolderContent(s.root, false).Folders) {
                IndexFolder entry{folder.Name, {}};
                for (const FolderNode& note : ReadFolderContent(s.root + folder.Name, true).Notes) {
                    entry.Children += note.Name;
                    ++notes;
                }
                index += entry;
            }
            if (notes != std::size_t(kFolders) * kNotesPerFolder) state.SkipWithError("not every note was read");
            benchmark::DoNotOptimize(UpdateIndex(s.app + "index.html", s.app, s.root, index));
        });
    state.counters["notes"] = double(kFolders) * kNotesPerFolder;
}
BENCHMARK(BM_StoreWalkAndIndex)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A note of 40 MB of text that compresses no better than a page does, its
// bytes all on disk (no holes, which the digest would skip).
const QString& BigNote() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString note = dir.filePath("Big note.html");
        QFile file(note);
        file.open(QIODevice::WriteOnly);
        std::mt19937 random(7);
        QByteArray piece(qsizetype(1) << 20, Qt::Uninitialized);
        for (int mib = 0; mib < 40; ++mib) {
            for (char& c : piece) c = char('a' + random() % 26);
            file.write(piece);
        }
        return note;
    }();
    return path;
}

void BM_NoteDigest(benchmark::State& state) {
    const QString& note = BigNote();
    const bool whole = state.range(0) == 1;
    Against(
        state,
        [&] {
            QProcess openssl;
            openssl.start(QStringLiteral("openssl"), {QStringLiteral("dgst"), QStringLiteral("-sha256"), note});
            if (!openssl.waitForFinished(-1) || openssl.exitCode() != 0 || openssl.readAllStandardOutput().isEmpty())
                state.SkipWithError("openssl dgst failed");
        },
        [&] {
            if (whole) {
                FileStamp stamp;
                const std::optional<QByteArray> text = ReadWholeNote(note, nullptr, &stamp);
                if (!text || stamp.Digest.isEmpty()) state.SkipWithError("the note was not read");
                benchmark::DoNotOptimize(text);
            } else {
                const std::optional<FileStamp> stamp = ContentStampOf(note);
                if (!stamp || stamp->Digest.isEmpty()) state.SkipWithError("the note was not digested");
                benchmark::DoNotOptimize(stamp);
            }
        });
    state.counters["MB"] = 40;
}
BENCHMARK(BM_NoteDigest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SheetNames(benchmark::State& state) {
    const int urls = int(state.range(0));
    QByteArray css;
    for (int i = 0; i < urls; ++i)
        css += ".p" + QByteArray::number(i) + " { background: url(img/p" + QByteArray::number(i) + ".png) }\n";
    const PicturesFolder folder{"Trip", "/notes/Trip.files"};
    const QStringList note{"<link rel=stylesheet href=\"Trip.files/site.css\"><p class=p0>x</p>"};
    Against(
        state,
        [&] {
            const QByteArray same = WithSheetRefs(css, "site.css", folder, [](const QString& name) { return name; });
            benchmark::DoNotOptimize(same.data());
        },
        [&] {
            const QStringList names = PictureRefNamesWithSheets(note, folder, [&](const QString&) { return std::optional(css); });
            if (names.size() != urls + 1) state.SkipWithError("not every picture was found");
            benchmark::DoNotOptimize(names.data());
        });
    state.counters["urls"] = urls;
}
BENCHMARK(BM_SheetNames)->Arg(1000)->Arg(40000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

#ifdef BM_KEEP_BENCH
// A store whose note Trips/n links the style sheet n.files/s.css naming
// count pictures of its pictures folder, there (present) or not.
struct SheetStore {
    QTemporaryDir dir;
    QString root, text;
    SheetStore(int count, bool present) {
        root = dir.filePath("My Notes") + u'/';
        const QString pictures = root + "Trips/n.files/";
        QDir().mkpath(pictures);
        QByteArray css;
        for (int i = 0; i < count; ++i) {
            const QByteArray name = "p" + QByteArray::number(i) + ".png";
            css += ".p" + QByteArray::number(i) + " { background: url(" + name + ") }\n";
            if (!present) continue;
            QFile picture(pictures + QString::fromLatin1(name));
            picture.open(QIODevice::WriteOnly);
            picture.write("PNG-" + name);
        }
        QFile sheet(pictures + "s.css");
        sheet.open(QIODevice::WriteOnly);
        sheet.write(css);
        text = "<html><head><link rel=\"stylesheet\" href=\"n.files/s.css\"></head><body><p class=p0>mine</p></body></html>";
        QFile note(root + "Trips/n.html");
        note.open(QIODevice::WriteOnly);
        note.write(text.toUtf8());
    }
    // The edit of n, its pictures held as the dialog holds them, kept as a
    // new note; the time the keep took. The kept note goes again after.
    TClock::duration KeepAsNew(benchmark::State& state) {
        const HeldPictures held = HeldPictures::Hold(root, "Trips", "n", {text});
        TNoteSaveFields f;
        f.FolderToStore = root;
        f.Folder = f.LoadedFolder = "Trips";
        f.TitleText = f.LoadedTitle = "n";
        f.AddressText = "http://example.com/n.html";
        f.Look = NoteLookOf(text);
        f.HTML = NoteBody(text);
        const auto start = TClock::now();
        PlaceKeptNote(f, OpenedNote{"Trips", "n", std::nullopt, std::nullopt}, held, false);
        const bool kept = SaveNote(nullptr, f, TNoteSaveHooks{});
        const TClock::duration took = TClock::now() - start;
        if (!kept || f.Title != "n-1") state.SkipWithError("the edit was not kept as a new note");
        QFile::remove(root + "Trips/n-1.html");
        QDir(root + "Trips/n-1.files").removeRecursively();
        return took;
    }
};

void BM_KeepAsNew(benchmark::State& state) {
    const int count = int(state.range(0));
    SheetStore present(count, true), missing(count, false);
    TClock::duration floorTime{}, workTime{};
    bool floorFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool runFloor = (k == 0) == floorFirst;
            (runFloor ? floorTime : workTime) += (runFloor ? present : missing).KeepAsNew(state);
        }
        floorFirst = !floorFirst;
    }
    const double n = double(state.iterations());
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floorTime).count() / n;
    state.counters["store_ms"] = std::chrono::duration<double, std::milli>(workTime).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(workTime) / std::chrono::duration<double>(floorTime);
    state.counters["pictures"] = count;
}
BENCHMARK(BM_KeepAsNew)->Arg(2000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
#endif

}  // namespace

// The save pumps the application's events as it goes.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
