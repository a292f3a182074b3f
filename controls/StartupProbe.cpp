#include "controls/StartupProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {

// Watches every widget: the window's first paint may reach only the
// widgets that cover it.
class TFirstPaint : public QObject {
public:
    TFirstPaint(QWidget* Window) : QObject(Window), window_(Window) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::Paint && !seen_ && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == window_) {
            seen_ = true;
            // After this paint has been drawn and flushed to the screen.
            // The clean-up after the window is no part of starting: the probe ends the process at once.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(Watched, E);
    }

private:
    QWidget* window_;
    bool seen_ = false;
};

}  // namespace

void InstallStartupProbe(QWidget* Window) {
    if (qEnvironmentVariableIsEmpty("BM_STARTUP_PROBE")) return;
    QCoreApplication::instance()->installEventFilter(new TFirstPaint(Window));
}
