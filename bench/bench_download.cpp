// The picture downloader fetching 200 images from a loopback server, beside
// the curl command fetching the same, both timed alike: as whole processes,
// from start to exit (the downloader in download_bench_client), and both
// doing the same job: each picture written to its own file (curl with one
// "output" a picture). Each iteration is one round that runs the two in
// turn, the order swapped from one round to the next, each writing into a
// folder of its own made for the round: rewriting files written a moment
// before costs the file system milliseconds an open on ext4, which would
// time the disk rather than the download. "ratio" is the median
// of the rounds' downloader time over curl's, "downloader_ms" and "curl_ms"
// the medians of their times. Below 1 the downloader is the quicker.
//   BM_DownloaderOverCurl/1/1: one at a time, with a progress routine on
//     the user-interface thread writing each picture as it finishes,
//     against curl one after another;
//   BM_DownloaderOverCurl/8/1 and /8/0: eight at a time with and without
//     the progress routine (without it the pictures are written after the
//     run), against curl eight at a time.
#include "tests/notesband/download/LoopbackHttp.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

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

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
}

// Milliseconds from starting the program to its exit; negative when it
// failed.
double RunMs(const QString& program, const QStringList& args) {
    QElapsedTimer t;
    QProcess p;
    t.start();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return -1;
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// range(0): the downloader's ThreadCount, and curl's parallel transfers
// when above 1; range(1): the progress routine on.
void BM_DownloaderOverCurl(benchmark::State& state) {
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty()) {
        state.SkipWithError("no curl command");
        return;
    }
    const int threads = static_cast<int>(state.range(0));
    QTemporaryFile addresses;
    QTemporaryDir rounds;
    if (!addresses.open() || !rounds.isValid()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (int i = 0; i < kImages; ++i) addresses.write((ImageUrl(i) + QLatin1Char('\n')).toUtf8());
    addresses.flush();
    const QString config = rounds.filePath(QStringLiteral("curl.config"));

    std::vector<double> downloader, curlMs, ratios;
    bool downloaderFirst = true;
    int round = 0;
    for (auto _ : state) {
        // New folders for each side, made before the clock starts and
        // removed after it stops.
        state.PauseTiming();
        const QString clientOut = rounds.filePath(QStringLiteral("client-%1").arg(round));
        const QString curlOut = rounds.filePath(QStringLiteral("curl-%1").arg(round));
        ++round;
        QFile configFile(config);
        bool ready = QDir().mkdir(clientOut) && QDir().mkdir(curlOut) && configFile.open(QIODevice::WriteOnly);
        for (int i = 0; ready && i < kImages; ++i)
            ready = configFile.write(QStringLiteral("url = \"%1\"\noutput = \"%2/%3.png\"\n")
                                         .arg(ImageUrl(i), curlOut, QString::number(i))
                                         .toUtf8()) > 0;
        configFile.close();
        if (!ready) {
            state.SkipWithError("no folder for the round");
            return;
        }
        const QStringList clientArgs{QString::number(threads), QString::number(state.range(1)), addresses.fileName(),
                                     clientOut};
        QStringList curlArgs{QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-K"), config};
        if (threads > 1) curlArgs << QStringLiteral("-Z") << QStringLiteral("--parallel-max") << QString::number(threads);
        state.ResumeTiming();

        double d = 0, c = 0;
        for (int step = 0; step < 2; ++step) {
            if ((step == 0) == downloaderFirst) d = RunMs(QStringLiteral(BM_DOWNLOAD_CLIENT), clientArgs);
            else c = RunMs(curl, curlArgs);
        }
        downloaderFirst = !downloaderFirst;
        if (d < 0 || c < 0) {
            state.SkipWithError(d < 0 ? "the downloader failed" : "curl failed");
            return;
        }
        downloader.push_back(d);
        curlMs.push_back(c);
        ratios.push_back(d / c);
        state.PauseTiming();
        QDir(clientOut).removeRecursively();
        QDir(curlOut).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["downloader_ms"] = Median(downloader);
    state.counters["curl_ms"] = Median(curlMs);
    state.counters["ratio"] = Median(ratios);
}
BENCHMARK(BM_DownloaderOverCurl)
    ->Args({1, 1})
    ->Args({8, 1})
    ->Args({8, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
