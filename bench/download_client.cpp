// The picture downloader as a whole process, for bench_download to time
// beside the curl command: fetches every address listed in a file (one a
// line), writes each picture to its own file in the output folder (named by
// its line number, from 0), and exits 0 when each one arrived and was
// written, 1 otherwise (saying why on the error output).
//     download_bench_client <threads> <progress 0|1> <address-list> <output-folder>
// With progress 1 a progress routine on the user-interface thread writes
// each picture as it finishes, as the note saving has it; with 0 the
// pictures are written after the run.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

#include <cstdio>

#include "notesband/download/Downloads.h"

namespace {
bool Write(const jotband::TDownloadItem& item) {
    QFile out(item.FileName);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(item.Data) == item.Data.size();
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <threads> <progress 0|1> <address-list> <output-folder>\n", argv[0]);
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[3]));
    if (!list.open(QIODevice::ReadOnly)) return 2;
    const QString folder = QString::fromLocal8Bit(argv[4]);
    jotband::TDownloads downloads;
    downloads.ThreadCount = QByteArray(argv[1]).toInt();
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        jotband::TDownloadItem* item = downloads.Add();
        item->URL = QString::fromUtf8(line.trimmed());
        item->FileName = folder + QStringLiteral("/%1.png").arg(downloads.Count() - 1);
    }
    int written = 0;
    const bool progress = QByteArray(argv[2]) == "1";
    // As the note saving has it, a picture once written is let go.
    if (progress)
        downloads.SetProgressHandler(
            [](void* count, jotband::TDownloadItem* item) {
                if (item->State != jotband::TDownloadItem::Done) return;
                if (Write(*item)) ++*static_cast<int*>(count);
                item->Data = QByteArray();
            },
            &written);
    QEventLoop loop;
    downloads.OnDone = [&](jotband::TDownloads*) { loop.quit(); };
    downloads.Start();
    loop.exec();
    for (int i = 0; i < downloads.Count(); ++i) {
        const jotband::TDownloadItem& item = *downloads.Items(i);
        if (item.State != jotband::TDownloadItem::Done) {
            std::fprintf(stderr, "%s: state %d, error %d %s\n", qPrintable(item.URL), item.State.load(), item.ErrorCode,
                         qPrintable(item.ErrorText));
            return 1;
        }
        if (!progress && Write(item)) ++written;
    }
    if (written != downloads.Count()) {
        std::fprintf(stderr, "written %d of %d\n", written, downloads.Count());
        return 1;
    }
    return 0;
}
