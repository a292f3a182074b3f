/*
 * Shows the application's tooltips in one shared window of its own instead of Qt's. Install sets a
 * style that changes the tooltip delays and puts an event filter on the application. When Qt sends
 * a ToolTip event, the filter has the hint window measure, place and show the text, then starts
 * the timer that hides it. Leaving a control, pressing a key or mouse button, or deactivating a
 * window hides it sooner.
 */
#include "controls/Keshint.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>

#include "controls/Colors.h"
#include "controls/Theme.h"

namespace {
// Measuring and painting must share these flags and HintFont, or lines would wrap differently from
// the size worked out for them.
constexpr int kTextFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;   // no mnemonic processing

// The 500 ms pause before a hint shows.
class THintPauseStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint Hint, const QStyleOption* Option, const QWidget* W, QStyleHintReturn* R) const override {
        if (Hint == SH_ToolTip_WakeUpDelay) return TKesHintManager::HintPause;
        // With no fall-asleep time each hint waits the full pause, even when the mouse comes
        // straight from another control with a hint.
        if (Hint == SH_ToolTip_FallAsleepDelay) return 0;
        return QProxyStyle::styleHint(Hint, Option, W, R);
    }
};
}  // namespace

TKesHintWindow::TKesHintWindow(QWidget* Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    // If the hint took the activation, the window below would get WindowDeactivate and the filter
    // would hide the hint at once.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setEnabled(false);
    resize(300, height());
}

QFont TKesHintWindow::HintFont() { return theme::Font(theme::Verdana, 8, true); }

QRect TKesHintWindow::CalcHintRect(int MaxWidth, const QString& Text) {
    const QFontMetrics fm(HintFont());
    // Only the width limits the text; the height of 0 is outgrown as lines wrap. Text measuring
    // 120 x 13 ends up as 124 x 17.
    QRect r = fm.boundingRect(QRect(0, 0, MaxWidth, 0), kTextFlags, Text);
    r.moveTopLeft({0, 0});
    // The text stands 2 pixels in from each edge of the frame.
    r.setWidth(r.width() + 4);
    r.setHeight(r.height() + 4);
    return r;
}

// On a 1024 x 768 screen a 200 x 40 hint at (900, 750) moves to (824, 728). The limit of 0 comes
// last, so a hint larger than the screen still shows its beginning.
QPoint TKesHintWindow::PlaceHint(const QRect& Bounds, const QSize& Screen) {
    int left = Bounds.left(), top = Bounds.top();
    if (top + Bounds.height() > Screen.height()) top = Screen.height() - Bounds.height();
    if (left + Bounds.width() > Screen.width()) left = Screen.width() - Bounds.width();
    return {std::max(left, 0), std::max(top, 0)};
}

void TKesHintWindow::ActivateHint(const QRect& Rect, const QString& Text) {
    caption_ = Text;
    // Rect gives only the position and the wrapping width; its height is ignored.
    QRect r = CalcHintRect(Rect.width(), Text);
    r.moveTopLeft(Rect.topLeft());
    QScreen* screen = QGuiApplication::screenAt(Rect.topLeft());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Without a screen the size just reaches the hint's far corner, so PlaceHint has no reason to
    // move it up or left.
    const QSize size = screen ? screen->geometry().size() : QSize(r.right() + 1, r.bottom() + 1);
    setGeometry(QRect(PlaceHint(r, size), r.size()));
    show();
    raise();
    update();
}

void TKesHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(ColorFromTColor(clTeal));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    p.fillRect(rect().adjusted(1, 1, -1, -1), ColorFromTColor(theme::HintFillColor));
    p.setFont(HintFont());
    p.setPen(ColorFromTColor(clNavy));
    p.drawText(inner, kTextFlags, caption_);
}

TKesHintManager::TKesHintManager(QObject* Parent) : QObject(Parent) {
    hide_.setSingleShot(true);
    hide_.setInterval(HintHidePause);
    connect(&hide_, &QTimer::timeout, this, [this] {
        if (window_) window_->hide();
    });
}

TKesHintManager::~TKesHintManager() {
    if (window_) window_->deleteLater();
}

TKesHintWindow* TKesHintManager::Window() const {
    // Made without a parent, so the manager's destructor has to dispose of it.
    if (!window_) window_ = new TKesHintWindow;
    return window_;
}

TKesHintManager* TKesHintManager::Install(QApplication& App) {
    // The QPointer clears itself when the manager dies with its application, so a later
    // application can install again.
    static QPointer<TKesHintManager> installed;
    if (installed) return installed;
    // The proxy builds its base style from the name, because setStyle may delete the style object
    // in use until now.
    App.setStyle(new THintPauseStyle(App.style()->name()));
    installed = new TKesHintManager(&App);
    App.installEventFilter(installed);
    return installed;
}

bool TKesHintManager::eventFilter(QObject* Watched, QEvent* E) {
    switch (E->type()) {
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(Watched);
        // Returning false leaves the event to Qt's normal handling.
        if (!w || w->toolTip().isEmpty()) return false;
        const QPoint at = static_cast<QHelpEvent*>(E)->globalPos() + QPoint(0, 20);
        Window()->ActivateHint(QRect(at, QSize(HintMaxWidth, 0)), w->toolTip());
        // Starting a running timer begins it anew, so a new hint gets its full time.
        hide_.start();
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::WindowDeactivate:
        // Tests window_ rather than calling Window(), which would create the window on the first
        // key press. The event itself always goes on to its target.
        if (window_ && window_->isVisible() && Watched != window_) window_->hide();
        break;
    default:
        break;
    }
    return false;
}
