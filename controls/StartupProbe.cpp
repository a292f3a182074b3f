#include "controls/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class TFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // After this paint has been drawn and flushed to the screen.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(Watched, E);
    }

private:
    bool seen_ = false;
};

}  // namespace

void InstallStartupProbe(QWidget* Window) {
    if (qEnvironmentVariableIsEmpty("BM_STARTUP_PROBE")) return;
    Window->installEventFilter(new TFirstPaint(Window));
}
