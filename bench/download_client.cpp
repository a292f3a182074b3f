// The picture downloader as a whole process, for bench_download to time
// beside the curl command: fetches every address listed in a file (one a
// line) and exits 0 when each one arrived, 1 otherwise.
//     download_bench_client <threads> <progress 0|1> <address-list>
// With progress 1 a progress routine runs on the user-interface thread, as
// the note saving has it.
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

#include <cstdio>

#include "notesband/download/Downloads.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <threads> <progress 0|1> <address-list>\n", argv[0]);
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[3]));
    if (!list.open(QIODevice::ReadOnly)) return 2;
    jotband::TDownloads downloads;
    downloads.ThreadCount = QByteArray(argv[1]).toInt();
    for (const QByteArray& line : list.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) downloads.Add()->URL = QString::fromUtf8(line.trimmed());
    int done = 0;
    if (QByteArray(argv[2]) == "1")
        downloads.SetProgressHandler(
            [](void* seen, jotband::TDownloadItem* item) { *static_cast<int*>(seen) += item->State == 2; }, &done);
    QEventLoop loop;
    downloads.OnDone = [&](jotband::TDownloads*) { loop.quit(); };
    downloads.Start();
    loop.exec();
    for (int i = 0; i < downloads.Count(); ++i)
        if (downloads.Items(i)->State != jotband::TDownloadItem::Done) return 1;
    return 0;
}
