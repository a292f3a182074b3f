/*
 * Paints a captioned panel and a button that shows one frame of a bitmap strip, and ties that
 * button to field editing and dialog keys. A left press first asks FieldsLetClickGoOn, which
 * finishes the field being edited in the same document window or dialog; only then does the button
 * change frame and let QAbstractButton track the click. Presses, releases, enabling and timer
 * ticks all change the picture through SetFrame. Two event filters carry clicks on a label and the
 * Enter key of a dialog to the buttons.
 */
#include "controls/Kesctrls.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "controls/Colors.h"
#include "controls/EntryFields.h"
#include "controls/Theme.h"

// ------------------------------------------------------------------ TKesPanel

TKesPanel::TKesPanel(QWidget* Parent) : QFrame(Parent), color_(ColorFromTColor(clBtnFace)) {
    setFrameShape(QFrame::NoFrame);
}

// The extra tile covers the remainder: a width of 200 with 64-pixel tiles gives 3 + 1 = 4 columns,
// 256 pixels, and the painter clips the rest. A tile size of 0 or less gives no tiles, which also
// avoids dividing by zero.
QSize TKesPanel::TileCount(int ClientWidth, int ClientHeight, int TileWidth, int TileHeight) {
    if (TileWidth <= 0 || TileHeight <= 0) return {0, 0};
    return {ClientWidth / TileWidth + 1, ClientHeight / TileHeight + 1};
}

void TKesPanel::SetBitMap(const QPixmap& Bitmap) {
    bitmap_ = Bitmap.copy();
    update();
}

void TKesPanel::SetDropX(int V) {
    if (V == dropX_) return;
    dropX_ = V;
    update();
}

void TKesPanel::SetDropY(int V) {
    if (V == dropY_) return;
    dropY_ = V;
    update();
}

void TKesPanel::SetDropColor(const QColor& C) {
    if (C == dropColor_) return;
    dropColor_ = C;
    update();
}

void TKesPanel::SetCaption(const QString& C) {
    caption_ = C;
    update();
}

void TKesPanel::SetAlignment(Qt::Alignment A) {
    alignment_ = A;
    update();
}

void TKesPanel::SetColor(const QColor& C) {
    color_ = C;
    update();
}

void TKesPanel::SetFontColor(const QColor& C) {
    fontColor_ = C;
    update();
}

namespace {

// A 3-D frame Width pixels deep, shrinking R: top-left Top, bottom-right Bottom.
void Frame3D(QPainter& p, QRect& r, const QColor& Top, const QColor& Bottom, int Width) {
    // Each turn draws one ring and shrinks the caller's rectangle by a pixel a side, so whatever
    // is painted next starts inside the frame. Bottom is drawn second and so owns the top-right
    // and bottom-left corners.
    for (int i = 0; i < Width && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(Top);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(Bottom);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        r.adjust(1, 1, -1, -1);
    }
}

void Bevel(QPainter& p, QRect& r, TBevelCut Cut, int Width) {
    if (Cut == TBevelCut::bvNone) return;
    QColor light = ColorFromTColor(clBtnHighlight), dark = ColorFromTColor(clBtnShadow);
    if (Cut == TBevelCut::bvLowered) std::swap(light, dark);
    Frame3D(p, r, light, dark, Width);
}

}  // namespace

// Works from the outside in, with r shrinking at each step: outer bevel, border, inner bevel, then
// the fill. With both bevels 1 wide and a border of 2, the caption area lies 4 pixels in from each
// edge. Tiles go first because they cover the whole widget and the bevels must lie on top.
void TKesPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    if (!bitmap_.isNull()) {
        const QSize n = TileCount(r.width(), r.height(), bitmap_.width(), bitmap_.height());
        for (int col = 0; col < n.width(); ++col)
            for (int row = 0; row < n.height(); ++row)
                p.drawPixmap(col * bitmap_.width(), row * bitmap_.height(), bitmap_);
    }
    Bevel(p, r, BevelOuter, BevelWidth);
    for (int i = 0; i < BorderWidth && r.width() > 1 && r.height() > 1; ++i) {
        p.setPen(color_);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    Bevel(p, r, BevelInner, BevelWidth);
    if (bitmap_.isNull()) p.fillRect(r, color_);

    p.setFont(font());
    const int h = p.fontMetrics().height();
    // One text line, centred by hand: with r 31 high and a font height of 15 it starts 8 pixels
    // down.
    QRect text(r.left() + TextMargin, r.top() + (r.height() - h) / 2, r.width() - 2 * TextMargin, h);
    // Only the horizontal part of the alignment counts. An ampersand in the caption underlines the
    // next letter; a doubled one shows as itself.
    const int flags = static_cast<int>(alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter |
                      Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextSingleLine;
    // The shadow is drawn first so that the caption covers it where they overlap.
    p.setPen(dropColor_);
    p.drawText(text.translated(dropX_, dropY_), flags, caption_);
    p.setPen(fontColor_);
    p.drawText(text, flags, caption_);
}

// ----------------------------------------------------------------- TKesButton

TKesButton::TKesButton(QWidget* Parent) : QAbstractButton(Parent) {
    resize(30, 30);
    setFocusPolicy(Qt::NoFocus);
}

TKesButton::~TKesButton() = default;

// Turns a pending lazy strip into an owned copy on the first call and then forgets its source.
// Code that needs the picture must call this before reading bitmap_.
const QPixmap& TKesButton::BitMap() const {
    if (lazy_) {
        bitmap_ = lazy_->Pixmap().copy();
        lazy_ = nullptr;
    }
    return bitmap_;
}

void TKesButton::SetBitMap(const QPixmap& Strip) {
    // Drops any pending lazy strip; otherwise the next BitMap call would replace the picture set
    // here.
    lazy_ = nullptr;
    bitmap_ = Strip.copy();
    const int h = bitmap_.height() ? bitmap_.height() : 30;
    resize(width(), h);
    setFixedHeight(h);
    update();
}

void TKesButton::SetFrameCount(int N) {
    // At least one frame, because SetFrame divides by this count.
    frameCount_ = N > 0 ? N : 1;
    if (frame_ >= frameCount_) frame_ = 0;
    update();
}

void TKesButton::SetGlyphs(const QPixmap& Strip, int Frames, int Width, int Height) {
    SetFrameCount(Frames);
    setFixedSize(Width, Height);
    SetBitMap(Strip);
    // SetBitMap fixes the height to that of the strip, so the requested size has to be set again.
    setFixedSize(Width, Height);
}

void TKesButton::SetGlyphs(const TLazyPixmap& Strip, int Frames, int Width, int Height) {
    SetFrameCount(Frames);
    bitmap_ = QPixmap();
    // Only the address is kept, and the size comes from the arguments, so nothing is drawn yet.
    lazy_ = &Strip;
    setFixedSize(Width, Height);
    update();
}

void TKesButton::SetFrame(int V) {
    // With 3 frames, 3 wraps to 0 and 4 to 1, while -1 and -5 both give 2.
    const int f = V < 0 ? frameCount_ - 1 : V % frameCount_;
    if (f == frame_) return;
    frame_ = f;
    emit ChangeFrame(V);
    repaint();
}

void TKesButton::DropTimer() { timer_.reset(); }

void TKesButton::MakeTimer() {
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(interval_);
    connect(timer_.get(), &QTimer::timeout, this, &TKesButton::TimerTick);
    timer_->start();
}

// Setting 0 removes the timer but leaves play_ on, so a later positive interval starts the
// animation again.
void TKesButton::SetInterval(int Ms) {
    if (Ms == interval_) return;
    DropTimer();
    interval_ = Ms;
    if (play_ && Ms > 0) MakeTimer();
}

void TKesButton::SetPlay(bool On) {
    if (On == play_) return;
    play_ = On;
    if (On && interval_ > 0) MakeTimer();
    if (!On) DropTimer();
}

// Without Loop, playing ends on the last frame of the run: 3 frames from 0 show 1, then 2, and
// stop. In reverse from 0 the first tick wraps to 2, then come 1 and 0, where it stops.
void TKesButton::TimerTick() {
    if (!Reverse) {
        SetFrame(frame_ + 1);
        if (frame_ == frameCount_ - 1 && !Loop) SetPlay(false);
    } else {
        SetFrame(frame_ - 1);
        if (frame_ == 0 && !Loop) SetPlay(false);
    }
}

void TKesButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Called for its effect: it fills bitmap_ from a pending lazy strip.
    BitMap();
    if (bitmap_.isNull()) {
        p.fillRect(rect(), Qt::white);
        return;
    }
    // Frames are found by the button's own width, so that width must equal the width of one frame.
    QPixmap slice = bitmap_.copy(frame_ * width(), 0, width(), bitmap_.height());
    if (TransparentColor >= 0 && TransparentColor <= 0x04FFFFFE) {
        // Pixels of the transparent colour are masked out, and the fill below shows through them.
        slice.setMask(slice.createMaskFromColor(ColorFromTColor(TransparentColor), Qt::MaskInColor));
        p.fillRect(rect(), Color);
    }
    p.drawPixmap(0, 0, slice);
    // Only a button that takes the focus (from the keyboard) shows it.
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // drawRect paints one pixel beyond the rectangle's right and bottom, so -3 there leaves
        // the same 2-pixel gap as on the left and top.
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

namespace {
// The window whose fields a click on W acts on: its document window in a
// multi-document area, else its own window.
QWidget& EditingScope(QWidget* W) {
    // Starts at the parent, and the nearest document window wins.
    for (QWidget* p = W->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QMdiSubWindow*>(p)) return *p;
    return *W->window();
}
}  // namespace

bool FieldsLetClickGoOn(QAbstractButton* Button) {
    auto* kes = qobject_cast<TKesButton*>(Button);
    // For a Discards button the test ends before FinishFieldEditing, so the field is not even
    // asked.
    return (kes && kes->Discards) || FinishFieldEditing(EditingScope(Button));
}

namespace {
class TPressOnClick : public QObject {
public:
    // Being a child of the label, the filter is freed with it. The button is held as a plain
    // pointer and must live as long as the label can be clicked.
    TPressOnClick(QLabel* Text, QAbstractButton* Button) : QObject(Text), button_(Button) {
        Text->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        if (E->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(E)->button() == Qt::LeftButton) {
            // click() does not pass through mousePressEvent, so the field check has to be made
            // here. The release is consumed even when the click is refused.
            if (button_->isEnabled() && FieldsLetClickGoOn(button_)) button_->click();
            return true;
        }
        return QObject::eventFilter(Watched, E);
    }

private:
    QAbstractButton* button_;
};
}  // namespace

void PressOnClick(QLabel* Text, QAbstractButton* Button) { new TPressOnClick(Text, Button); }

void TKesButton::mousePressEvent(QMouseEvent* E) {
    // A refused press never reaches QAbstractButton, so the button does not go down and the
    // release that follows fires no click.
    if (E->button() == Qt::LeftButton && !FieldsLetClickGoOn(this)) {
        E->accept();
        return;
    }
    if (!Animated && E->button() == Qt::LeftButton) SetFrame(1);
    QAbstractButton::mousePressEvent(E);
}

void TKesButton::mouseReleaseEvent(QMouseEvent* E) {
    // Goes back to frame 0 before the base class emits clicked. Done afterwards, it would
    // overwrite frame 2 if the click's handler had disabled the button.
    if (!Animated && E->button() == Qt::LeftButton) SetFrame(0);
    QAbstractButton::mouseReleaseEvent(E);
}

void TKesButton::changeEvent(QEvent* E) {
    // Needs exactly 3 frames, as frame 2 of a 2-frame strip would wrap to 0.
    if (E->type() == QEvent::EnabledChange && !Animated && frameCount_ == 3) SetFrame(isEnabled() ? 0 : 2);
    QAbstractButton::changeEvent(E);
}

// ------------------------------------------------------------- dialog keys

namespace {

// Enter on a dialog of bitmap buttons, which no key of the dialog's own reaches.
class TButtonKeys : public QObject {
public:
    TButtonKeys(QDialog& Dialog, std::initializer_list<TKesButton*> Buttons, TKesButton* Default)
        : QObject(&Dialog), buttons_(Buttons), default_(Default) {}

protected:
    bool eventFilter(QObject*, QEvent* E) override {
        if (E->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(E);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries KeypadModifier, so that one is let through; Ctrl, Shift or
        // Alt with Enter is not handled here.
        if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Reached here only when the control with the focus left the key alone.
        QWidget* focused = QApplication::focusWidget();
        // A focused button of the list goes before the default one.
        for (TKesButton* b : buttons_)
            if (b == focused) {
                b->click();
                return true;
            }
        if (default_ && default_->isVisible() && default_->isEnabled()) {
            default_->click();
            return true;
        }
        // With no usable default the key goes on to the dialog's own handling.
        return false;
    }

private:
    std::vector<TKesButton*> buttons_;
    TKesButton* default_;
};

}  // namespace

void UseButtonKeys(QDialog& Dialog, std::initializer_list<TKesButton*> Buttons, TKesButton* Default) {
    // TabFocus rather than StrongFocus, so that a mouse click still leaves the focus in the field
    // being typed in.
    for (TKesButton* b : Buttons) b->setFocusPolicy(Qt::TabFocus);
    Dialog.installEventFilter(new TButtonKeys(Dialog, Buttons, Default));
}
