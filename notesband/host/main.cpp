// jotband-host [--taskbar] [--bar NAME|CLSID] [ADDRESS|FILE]
// A web browser that loads the notes bands from the registry. BM_SCREENSHOT
// names a PNG file: the program pictures its window after
// BM_SCREENSHOT_DELAY milliseconds (default 3000) and ends.
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/host/HostWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QTimer>

#include <cstdio>

using namespace jotband;

int main(int argc, char** argv) {
    PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("jotband-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A web browser that loads the notes bands."));
    parser.addHelpOption();
    QCommandLineOption taskbar(QStringLiteral("taskbar"), QStringLiteral("A small frameless window without a browser."));
    QCommandLineOption bar(QStringLiteral("bar"), QStringLiteral("Opens the registered bar NAME or CLSID."),
                           QStringLiteral("name"));
    parser.addOption(taskbar);
    parser.addOption(bar);
    parser.addPositionalArgument(QStringLiteral("address"), QStringLiteral("An address or a local file to open."));
    // Options of Chromium's own ("--disable-gpu") are WebEngine's, not ours.
    QStringList ours;
    const QStringList all = QApplication::arguments();
    for (int i = 0; i < all.size(); ++i) {
        const QString& a = all[i];
        if (i == 0 || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("--taskbar") || a == QLatin1String("-h") ||
            a == QLatin1String("--help") || a.startsWith(QLatin1String("--bar="))) {
            ours << a;
        } else if (a == QLatin1String("--bar") && i + 1 < all.size()) {
            ours << a << all[++i];
        }
    }
    parser.process(ours);

    auto* window = new HostWindow(parser.isSet(taskbar));
    window->show();
    if (!parser.positionalArguments().isEmpty()) window->OpenAddress(parser.positionalArguments().first());
    if (parser.isSet(bar)) {
        const RegisteredBar found = HostWindow::FindBar(parser.value(bar));
        if (found.clsid.isEmpty()) {
            std::fprintf(stderr, "jotband-host: no registered bar \"%s\"\n", qPrintable(parser.value(bar)));
        } else {
            window->OpenBar(found.clsid, found.toolbar);
        }
    }

    const QString shot = qEnvironmentVariable("BM_SCREENSHOT");
    if (!shot.isEmpty()) {
        bool ok = false;
        int delay = qEnvironmentVariableIntValue("BM_SCREENSHOT_DELAY", &ok);
        QTimer::singleShot(ok ? delay : 3000, &app, [window, shot] {
            // The screen, not the widget: the page is drawn by Chromium.
            const QRect r = window->frameGeometry();
            QPixmap picture = window->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height());
            if (!picture.save(shot)) std::fprintf(stderr, "jotband-host: cannot write %s\n", qPrintable(shot));
            QApplication::quit();
        });
    }
    const int code = app.exec();
    // Pages go before the application and WebEngine's profile.
    for (HostWindow* w : HostWindow::Windows()) delete w;
    return code;
}
