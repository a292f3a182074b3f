// The notes store at 10,000 notes: walking it as the organizer does (folder
// list, the notes of each folder, each note's info block) and writing the
// index page, beside a plain directory walk of the same tree that reads
// each file's first four lines. Goal: the store walk within 2x the plain one.
#include "notesband/ReportUtils.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

using namespace jotband;

namespace {

constexpr int kFolders = 100;
constexpr int kNotesPerFolder = 100;

struct Store {
    QTemporaryDir dir;
    QString root, app;
    Store() {
        root = dir.filePath("My Notes") + u'/';
        app = dir.filePath("app") + u'/';
        QDir().mkpath(app);
        const QDateTime stamp(QDate(2002, 4, 5), QTime(10, 0, 0));
        QByteArray body;
        for (int i = 0; i < 30; ++i) body += "<P>A paragraph of a captured page, with <B>some</B> markup in it.</P>\n";
        for (int f = 0; f < kFolders; ++f) {
            const QString folder = root + QStringLiteral("Folder %1/").arg(f);
            QDir().mkpath(folder);
            for (int n = 0; n < kNotesPerFolder; ++n) {
                const QString title = QStringLiteral("Note %1").arg(n);
                const QString path = folder + title + ".html";
                QFile file(path);
                file.open(QIODevice::WriteOnly);
                file.write("<HTML>\n<BODY>\n" + body + "</BODY>\n</HTML>");
                file.close();
                SaveNodeToXML(path, title, "A page about things", "http://www.example.com/page%20" + QString::number(n),
                              stamp, "A comment & more");
            }
        }
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

void BM_StoreWalkAndIndex(benchmark::State& state) {
    Store& s = TheStore();
    for (auto _ : state) {
        QList<IndexFolder> index;
        std::size_t notes = 0;
        for (const QString& name : GetCurFOlders(s.root, true)) {
            IndexFolder folder{name, {}};
            QStringList files;
            MyAdvBuildFileList(s.root + name + "/*.html", faAnyFile, files, false, false, true);
            for (const QString& file : files) {
                NodeInfo node;
                if (LoadNodeFromFile(file, node, false)) {
                    folder.Children += node.Title;
                    ++notes;
                }
            }
            index += folder;
        }
        if (notes != std::size_t(kFolders) * kNotesPerFolder) state.SkipWithError("not every note was read");
        benchmark::DoNotOptimize(UpdateIndex(s.app + "index.html", s.app, s.root, index));
    }
    state.counters["notes"] = double(kFolders) * kNotesPerFolder;
}
BENCHMARK(BM_StoreWalkAndIndex)->Unit(benchmark::kMillisecond);

void BM_PlainWalkFirstFourLines(benchmark::State& state) {
    const std::string root = TheStore().root.toStdString();
    for (auto _ : state) {
        std::size_t files = 0, bytes = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int i = 0; i < 4 && std::getline(in, line); ++i) bytes += line.size();
            ++files;
        }
        benchmark::DoNotOptimize(bytes);
        if (files != std::size_t(kFolders) * kNotesPerFolder) state.SkipWithError("not every file was read");
    }
}
BENCHMARK(BM_PlainWalkFirstFourLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
