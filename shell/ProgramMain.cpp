// bm2002: the return program. One instance runs per user; a later start
// hands its file over to the running one and ends.
#include <QApplication>

#include "shell/Instance.h"
#include "shell/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("bm2002");
    const QStringList args = QApplication::arguments();
    const QString file = args.size() > 1 ? args.at(1) : QString();

    const QString channel = DefaultInstanceName();
    if (HandOverToRunningInstance(channel, file)) return 0;
    TInstanceServer server(channel);
    // Another instance may have started listening since the first look.
    if (!server.Listen() && HandOverToRunningInstance(channel, file)) return 0;
    return RunFirstInstance(app, server, file);
}
