// The program's hint window: bold navy "Verdana" on pale yellow in a teal
// frame, word-wrapped within 300 pixels and kept on the screen.
#pragma once

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

class QApplication;

class TKesHintWindow : public QWidget {
    Q_OBJECT
public:
    explicit TKesHintWindow(QWidget* Parent = nullptr);

    // The bounds of Text word-wrapped in the hint font within MaxWidth,
    // grown by 4 pixels to the right and bottom, at (0, 0).
    static QRect CalcHintRect(int MaxWidth, const QString& Text);
    // Where a hint with these bounds goes on a screen of this size: moved up
    // and left so that it ends at the bottom and right edges, then kept at
    // 0 or more.
    static QPoint PlaceHint(const QRect& Bounds, const QSize& Screen);

    // Shows Text at the top-left of Rect, word-wrapped within Rect's width,
    // topmost and without taking the focus.
    void ActivateHint(const QRect& Rect, const QString& Text);
    QString Caption() const { return caption_; }

    static QFont HintFont();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

// Shows every tooltip of the application in a TKesHintWindow: after 500 ms
// of rest, for 3000 ms, the short part of the control's hint.
class TKesHintManager : public QObject {
    Q_OBJECT
public:
    static constexpr int HintPause = 500;
    static constexpr int HintHidePause = 3000;
    static constexpr int HintMaxWidth = 300;

    // Installs the manager (once) and the 500 ms wake-up delay.
    static TKesHintManager* Install(QApplication& App);

    // The hint window, made when first wanted (start-up shows no hint).
    TKesHintWindow* Window() const;
    ~TKesHintManager() override;

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    explicit TKesHintManager(QObject* Parent);
    mutable TKesHintWindow* window_ = nullptr;
    QTimer hide_;
};
