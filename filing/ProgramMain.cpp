// bm2002fbi: files a saved Self Assessment return through the Government Gateway.
#include <QApplication>

#include "filing/windows/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return fbi::RunFilingProgram(app, arguments);
}
