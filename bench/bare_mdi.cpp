// The yardstick of the start-up benchmark: a bare Qt main window with an MDI
// area, a menu bar of four menus, a tool bar and a status bar (so that it
// loads the fonts and styles bm2002's frame needs too), shown maximised and
// probed exactly as bm2002 is.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "controls/StartupProbe.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow main;
    main.setWindowTitle("Bare MDI window");
    main.setCentralWidget(new QMdiArea(&main));
    for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
        QMenu* menu = main.menuBar()->addMenu(title);
        menu->addAction("Item");
    }
    QToolBar* tools = main.addToolBar("Tools");
    tools->addAction("New");
    tools->addAction("Open");
    main.statusBar()->showMessage("Ready");
    InstallStartupProbe(&main);
    main.showMaximized();
    return app.exec();
}
