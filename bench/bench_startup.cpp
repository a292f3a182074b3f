// Start-up of bm2002 to its first painted window, against a bare Qt main
// window with an MDI area started the same way (bench_bare_mdi). Each round
// starts both programs as new processes and times them from the start of the
// process to the "painted" line their probe writes after the first paint
// (controls/StartupProbe.h). The Qt platform is the caller's, else the
// offscreen one; each bm2002 gets a runtime folder of its own, so it starts
// as the first instance.
//
//     bench_startup [rounds]      (default 15)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds from the start to the probe's line; negative when the program failed.
double TimeToFirstPaint(const QString& Program, const QString& RuntimeFolder) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("BM_STARTUP_PROBE", "1");
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", RuntimeFolder);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    p.start(Program, {});
    if (!p.waitForStarted(10000)) return -1;
    QByteArray out;
    while (!out.contains("painted\n")) {
        if (!p.waitForReadyRead(20000)) return -1;
        out += p.readAllStandardOutput();
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    p.waitForFinished(10000);
    return ms;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 15;
    const QString folder = QCoreApplication::applicationDirPath();
    const QString bm2002 = QDir(folder).filePath("bm2002");
    const QString bare = QDir(folder).filePath("bench_bare_mdi");
    std::vector<double> program, yardstick;
    // One start of each first, so that both find their libraries and fonts in the cache.
    for (int i = -1; i < rounds; ++i) {
        QTemporaryDir runtime;
        const double a = TimeToFirstPaint(bare, runtime.path());
        const double b = TimeToFirstPaint(bm2002, runtime.path());
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "%s did not paint a window\n", a < 0 ? "bench_bare_mdi" : "bm2002");
            return 1;
        }
        if (i < 0) continue;
        yardstick.push_back(a);
        program.push_back(b);
    }
    const double mb = Median(program), ma = Median(yardstick);
    std::printf("Start-up to the first painted window, median of %d (platform %s):\n", rounds,
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM"))
                                                             : "offscreen");
    std::printf("  bare Qt main window with an MDI area  %7.1f ms\n", ma);
    std::printf("  bm2002                                %7.1f ms\n", mb);
    std::printf("  ratio                                 %7.2fx\n", mb / ma);
    return 0;
}
