// The program's title panel and animated bitmap button.
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QFrame>
#include <QPixmap>
#include <QSize>
#include <initializer_list>
#include <memory>

#include "controls/LazyPixmap.h"

class QDialog;
class QTimer;

enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel with a tiled background bitmap, bevels and a caption drawn with a
// drop shadow: the title bars, tool bars, status lines and button strips.
class TKesPanel : public QFrame {
    Q_OBJECT
public:
    explicit TKesPanel(QWidget* Parent = nullptr);

    // The background tile (an owned copy); an empty bitmap fills with Color.
    const QPixmap& BitMap() const { return bitmap_; }
    void SetBitMap(const QPixmap& Bitmap);
    int DropX() const { return dropX_; }
    int DropY() const { return dropY_; }
    void SetDropX(int V);
    void SetDropY(int V);
    QColor DropColor() const { return dropColor_; }
    void SetDropColor(const QColor& C);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& C);
    Qt::Alignment Alignment() const { return alignment_; }   // left, right or centre
    void SetAlignment(Qt::Alignment A);
    QColor Color() const { return color_; }                  // the panel colour
    void SetColor(const QColor& C);
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& C);
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    TBevelCut BevelInner = TBevelCut::bvNone;
    int BevelWidth = 1;
    int BorderWidth = 0;
    // Space kept free between the caption and the left and right edges.
    int TextMargin = 0;

    // Tiles drawn over a client area: (width div tile width) + 1 columns and
    // (height div tile height) + 1 rows.
    static QSize TileCount(int ClientWidth, int ClientHeight, int TileWidth, int TileHeight);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap bitmap_;
    int dropX_ = 0;
    int dropY_ = 0;
    QColor dropColor_ = Qt::black;
    QString caption_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    QColor color_;
    QColor fontColor_ = Qt::black;
};

// A button showing one frame of a horizontal strip; it animates through the
// frames on a timer, or, when not Animated, acts as a three-state push
// button (frame 0 up, 1 down, 2 disabled).
//
// It takes no focus from the mouse, so a click on it does not leave the
// date or amount field (or grid cell) being typed in: pressing it finishes
// that field's editing first (FinishFieldEditing over its document window
// or dialog), and a figure the field cannot hold stops the click, the field
// saying why, as a command does. A button that only gives the typing up
// (Cancel) is marked Discards and never stops.
class TKesButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TKesButton(QWidget* Parent = nullptr);
    ~TKesButton() override;

    bool Discards = false;

    // The frame strip (an owned copy); frame n starts at x = n * width().
    // The button takes the strip's height (30 for an empty strip).
    const QPixmap& BitMap() const;
    void SetBitMap(const QPixmap& Strip);
    int FrameCount() const { return frameCount_; }
    void SetFrameCount(int N);
    int Frame() const { return frame_; }
    // A negative value selects the last frame, others wrap by FrameCount;
    // a change fires ChangeFrame with the requested value and repaints.
    void SetFrame(int V);
    int Interval() const { return interval_; }
    void SetInterval(int Ms);
    bool Play() const { return play_; }
    void SetPlay(bool On);
    bool Loop = true;
    bool Reverse = false;
    bool Animated = false;
    // A strip colour drawn in the button's colour; a value outside 0 to
    // $04FFFFFE (such as -1) draws the strip as it is.
    std::int64_t TransparentColor = -1;
    QColor Color = Qt::white;

    // Whether the animation timer exists (only while playing with a positive interval).
    bool HasTimer() const { return timer_ != nullptr; }
    // One tick of the animation timer.
    void TimerTick();
    // Sets the strip, frame count and size of one frame in one go.
    void SetGlyphs(const QPixmap& Strip, int Frames, int Width, int Height);
    // The same with a picture that is drawn when the button is first
    // painted; Strip must outlive the button (the image store's do).
    void SetGlyphs(const TLazyPixmap& Strip, int Frames, int Width, int Height);

    QSize sizeHint() const override { return size(); }

signals:
    void ChangeFrame(int Requested);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* E) override;
    void mouseReleaseEvent(QMouseEvent* E) override;
    void changeEvent(QEvent* E) override;

private:
    void DropTimer();
    void MakeTimer();

    mutable QPixmap bitmap_;
    mutable const TLazyPixmap* lazy_ = nullptr;   // the strip still to be drawn
    int frameCount_ = 1;
    int frame_ = 0;
    int interval_ = 0;
    bool play_ = false;
    std::unique_ptr<QTimer> timer_;
};

// Gives a dialog whose buttons are TKesButtons the keys a dialog of push
// buttons has: Tab reaches each of Buttons (a click still takes no focus),
// Space or Enter on one presses it, and Enter anywhere else presses Default,
// when there is one (a box of several lines keeps its Enter for a new line).
void UseButtonKeys(QDialog& Dialog, std::initializer_list<TKesButton*> Buttons, TKesButton* Default);

// Whether a click on Button may act: a field being typed in (in its document
// window or dialog) that cannot hold what it shows stops it and says why; a
// button that only gives the typing up never stops.
bool FieldsLetClickGoOn(QAbstractButton* Button);

// Makes a click on Text press Button as a click on the button itself would,
// stopping first at a field that refuses what it shows: a line of text takes
// no focus, so the field being typed in is never left by the click.
void PressOnClick(QLabel* Text, QAbstractButton* Button);
