// The yardstick of the start-up benchmark: a bare Qt main window with an MDI
// area, shown maximised and probed exactly as bm2002 is.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "controls/StartupProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow main;
    main.setWindowTitle("Bare MDI window");
    main.setCentralWidget(new QMdiArea(&main));
    InstallStartupProbe(&main);
    main.showMaximized();
    return app.exec();
}
