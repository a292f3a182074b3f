// The picture downloader fetching 200 images from a loopback server, beside
// the curl command fetching the same (one process, one after another and
// eight at a time). Compare the items per second.
#include "tests/notesband/download/LoopbackHttp.h"

#include "notesband/download/MIDownload.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

constexpr int kImages = 200;
constexpr std::size_t kImageSize = 40 * 1024;

loopback::Server& Server() {
    static loopback::Server server([](const loopback::Request&) {
        static const std::string image(kImageSize, 'p');
        return loopback::Response{200, {{"Content-Type", "image/png"}}, image};
    });
    return server;
}

QString ImageUrl(int i) { return QString::fromStdString(Server().url("/img/" + std::to_string(i) + ".png")); }

// As the note saving uses it: a progress routine on the user-interface
// thread (range(1) 1; each item then waits for that thread three times), whose
// event loop runs until the list is done. range(0): ThreadCount.
void BM_TDownloads(benchmark::State& state) {
    qint64 bytes = 0;
    int done = 0;
    for (auto _ : state) {
        jotband::TDownloads list;
        list.ThreadCount = int(state.range(0));
        for (int i = 0; i < kImages; ++i) list.Add()->URL = ImageUrl(i);
        if (state.range(1)) list.SetProgressHandler([](void* seen, jotband::TDownloadItem* item) { *static_cast<int*>(seen) += item->State == 2; }, &done);
        QEventLoop loop;
        list.OnDone = [&](jotband::TDownloads*) { loop.quit(); };
        list.Start();
        loop.exec();
        for (int i = 0; i < kImages; ++i)
            if (list.Items(i)->State != jotband::TDownloadItem::Done) state.SkipWithError("an image failed");
        bytes += list.TotalBytes();
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_TDownloads)->Args({1, 1})->Args({8, 1})->Args({8, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0): 0 one after another, otherwise that many at a time.
void BM_CurlCommand(benchmark::State& state) {
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("no curl command");
        return;
    }
    QTemporaryFile config;
    config.open();
    for (int i = 0; i < kImages; ++i)
        config.write(QStringLiteral("url = \"%1\"\noutput = \"/dev/null\"\n").arg(ImageUrl(i)).toUtf8());
    config.flush();
    QStringList args{QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-K"), config.fileName()};
    if (state.range(0) > 0) args << QStringLiteral("-Z") << QStringLiteral("--parallel-max") << QString::number(state.range(0));
    for (auto _ : state) {
        QProcess p;
        p.start(curl, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) state.SkipWithError("curl failed");
    }
    state.SetItemsProcessed(state.iterations() * kImages);
    state.SetBytesProcessed(state.iterations() * kImages * qint64(kImageSize));
}
BENCHMARK(BM_CurlCommand)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
