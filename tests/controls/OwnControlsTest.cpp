// The title panel, the animated button, the hint window and the colour and
// font mapping.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHelpEvent>
#include <QStyle>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "controls/Colors.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Keshint.h"
#include "controls/Theme.h"
#include "tests/QtTestEnv.h"

namespace {

// Puts each control into a known state, then checks either the values it reports or the pixels it
// paints. Solid and Strip make bitmaps of plain colours, and Render turns a widget into an image,
// so a single pixel tells which tile, frame or fill was drawn. Animation is stepped by calling
// TimerTick and tooltips are raised by sending the event directly, so no test waits for a real
// delay. Pixmaps, fonts and widgets need a running QApplication.
QPixmap Solid(int w, int h, QColor c) {
    QPixmap pm(w, h);
    pm.fill(c);
    return pm;
}

// A strip of N frames of width W, frame n filled with Colors[n].
QPixmap Strip(int W, int H, const std::vector<QColor>& Colors) {
    // Frame n starts at x = n * W. The fills cover the whole strip, which matters because a new
    // QPixmap starts with undefined contents.
    QPixmap pm(W * static_cast<int>(Colors.size()), H);
    QPainter p(&pm);
    for (size_t i = 0; i < Colors.size(); ++i) p.fillRect(static_cast<int>(i) * W, 0, W, H, Colors[i]);
    return pm;
}

// grab paints a widget even if it was never shown, so most tests here can do without show().
QImage Render(QWidget& w) { return w.grab().toImage(); }

}  // namespace

TEST(Colors, PlatformValuesMapToRgb) {
    // The lowest byte is red, then green, then blue: 0xE4E4BB gives red BB, green E4, blue E4,
    // hence #bbe4e4. In 0x02F0FFFF the top byte 02 is a marker and not part of the colour, which
    // leaves FF, FF, F0.
    struct Case { std::int64_t value; const char* rgb; };
    const Case cases[] = {
        {128, "#800000"},            // maroon, the entry text
        {clPurple, "#800080"},
        {0xE4E4BB, "#bbe4e4"},       // the locked grid cells
        {0x999900, "#009999"},       // dialog title panels
        {0xADD6DC, "#dcd6ad"},
        {0x02F0FFFF, "#fffff0"},     // palette-relative: the hint fill
        {clNavy, "#000080"},
        {clTeal, "#008080"},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorFromTColor(c.value).name(), c.rgb) << c.value;
    // The button face has no fixed value to compare with; it follows the application palette, so
    // the expected colour is read from there too.
    EXPECT_EQ(ColorFromTColor(clBtnFace), QGuiApplication::palette().color(QPalette::Button));
}

TEST(Theme, NamedFontsResolveToInstalledSubstitutes) {
    // A family with a substitute is answered by that substitute, while Tahoma comes back under its
    // own name. QFontInfo further down reports the family that font matching really picked, so the
    // substitutes must be installed where the tests run.
    EXPECT_EQ(theme::SubstituteFamily("Verdana"), "DejaVu Sans");
    EXPECT_EQ(theme::SubstituteFamily("Arial"), "Liberation Sans");
    EXPECT_EQ(theme::SubstituteFamily("Courier New"), "Liberation Mono");
    EXPECT_EQ(theme::SubstituteFamily("Tahoma"), "Tahoma");
    EXPECT_EQ(QFontInfo(theme::Font(theme::Verdana, 9)).family(), "DejaVu Sans");
    // A named font that is not installed is asked for by its substitute
    // alone, so that no search for the missing family comes first.
    const bool verdana = QFontDatabase::families().contains("Verdana", Qt::CaseInsensitive);
    EXPECT_EQ(theme::Font(theme::Verdana, 9, true).families(),
              verdana ? QStringList({"Verdana", "DejaVu Sans"}) : QStringList({"DejaVu Sans"}));
    EXPECT_EQ(QFontInfo(theme::Font(theme::CourierNew, 9)).family(), "Liberation Mono");
    EXPECT_EQ(QFontInfo(QFont("Arial")).family(), "Liberation Sans");   // through Qt's substitution
}

TEST(KesPanel, TilesTheBitmapFromTheTopLeftWithTheLastTileCut) {
    // The count is the whole quotient plus one, even when the tiles fit exactly: 100 / 30 = 3
    // gives 4, and 90 / 30 = 3 gives 4 as well. The extra tile covers any remainder. A tile of
    // size zero yields no tiles instead of a division by zero.
    EXPECT_EQ(TKesPanel::TileCount(100, 33, 30, 30), QSize(4, 2));
    EXPECT_EQ(TKesPanel::TileCount(90, 30, 30, 30), QSize(4, 2));
    EXPECT_EQ(TKesPanel::TileCount(100, 33, 0, 0), QSize(0, 0));

    TKesPanel panel;
    panel.resize(100, 20);
    panel.BevelOuter = TBevelCut::bvNone;
    QPixmap tile = Solid(30, 20, Qt::red);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the panel is given the pixmap.
    QPainter(&tile).fillRect(0, 0, 1, 20, Qt::blue);   // a tile's first column
    panel.SetBitMap(tile);
    const QImage img = Render(panel);
    // A blue column shows where each tile begins. The fourth starts at 90 and has only 10 of its
    // 30 columns inside the panel, so x = 99 is its tenth column and red.
    for (int x : {0, 30, 60, 90}) EXPECT_EQ(img.pixelColor(x, 10), QColor(Qt::blue)) << x;
    EXPECT_EQ(img.pixelColor(99, 10), QColor(Qt::red));
}

TEST(KesPanel, CaptionShadowIsDrawnAtTheDropOffset) {
    TKesPanel panel;
    panel.resize(60, 40);
    panel.BevelOuter = TBevelCut::bvNone;
    panel.SetColor(Qt::white);
    panel.SetFontColor(Qt::black);
    panel.SetDropColor(Qt::red);
    // A shift of 30 is far wider than the letter, so text and shadow fall into separate bands that
    // can be searched one by one.
    panel.SetDropX(30);
    panel.SetDropY(0);
    panel.setFont(theme::Font(theme::Verdana, 14, true));
    panel.SetAlignment(Qt::AlignLeft);
    panel.SetCaption("I");
    const QImage img = Render(panel);
    bool black = false, red = false;
    // One exact match in the band is enough, since antialiased edge pixels are blends and equal
    // neither colour.
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 40; ++y) black |= img.pixelColor(x, y) == QColor(Qt::black);
    for (int x = 30; x < 50; ++x)
        for (int y = 0; y < 40; ++y) red |= img.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(black);
    EXPECT_TRUE(red);
}

TEST(KesButton, FrameSetterWrapsAndReportsTheRequestedFrame) {
    TKesButton b;
    b.SetFrameCount(5);
    QSignalSpy spy(&b, &TKesButton::ChangeFrame);
    struct Case { int set, shown; };
    // With 5 frames, -1 wraps to 4, 7 to 2 and 5 to 0. Starting from frame 0, each case changes
    // the shown frame, so four signals are due, and each carries the number asked for, not the
    // wrapped one.
    for (Case c : {Case{-1, 4}, Case{7, 2}, Case{5, 0}, Case{3, 3}}) {
        b.SetFrame(c.set);
        EXPECT_EQ(b.Frame(), c.shown) << c.set;
    }
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy[0][0].toInt(), -1);
    EXPECT_EQ(spy[1][0].toInt(), 7);
    b.SetFrame(8);   // 8 mod 5 = 3, unchanged: no event
    EXPECT_EQ(spy.count(), 4);
}

TEST(KesButton, AnimationStopsOnTheLastFrameUnlessLooping) {
    TKesButton b;
    b.SetFrameCount(5);
    b.Loop = false;
    b.SetInterval(100);
    // A timer exists only while the button plays and has an interval; either one alone is not
    // enough.
    EXPECT_FALSE(b.HasTimer());   // not playing yet
    b.SetPlay(true);
    EXPECT_TRUE(b.HasTimer());
    // Four ticks lead from frame 0 to frame 4, the last of five. Reaching it ends play and removes
    // the timer without a further tick.
    for (int i = 0; i < 4; ++i) b.TimerTick();
    EXPECT_EQ(b.Frame(), 4);
    EXPECT_FALSE(b.Play());
    EXPECT_FALSE(b.HasTimer());

    TKesButton loop;
    loop.SetFrameCount(3);
    loop.SetPlay(true);
    // Looping is the default, as Loop is not set here. TimerTick moves the frame even with no
    // timer running.
    EXPECT_FALSE(loop.HasTimer());   // no interval, no timer
    for (int i = 0; i < 4; ++i) loop.TimerTick();
    EXPECT_EQ(loop.Frame(), 1);   // 1, 2, 0, 1
    EXPECT_TRUE(loop.Play());

    TKesButton back;
    back.SetFrameCount(4);
    // Backwards, frame 0 is the end, yet play also starts there. The first tick must therefore
    // wrap to 3 and not stop; then 2, 1 and 0 follow, and arriving at 0 ends play.
    back.Reverse = true;
    back.Loop = false;
    back.SetPlay(true);
    back.TimerTick();
    EXPECT_EQ(back.Frame(), 3);   // backwards from 0 starts at the last frame
    back.TimerTick();
    back.TimerTick();
    back.TimerTick();
    EXPECT_EQ(back.Frame(), 0);
    EXPECT_FALSE(back.Play());
}

TEST(KesButton, PushButtonFramesAndDisabledFrame) {
    TKesButton b;
    // Frame 0 is the button at rest, 1 pressed and 2 disabled. Setting the glyphs also sizes the
    // button to one frame, 20 by 10, not to the whole strip.
    b.SetGlyphs(Strip(20, 10, {Qt::red, Qt::green, Qt::blue}), 3, 20, 10);
    EXPECT_EQ(b.size(), QSize(20, 10));
    b.show();
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.Frame(), 1);
    EXPECT_EQ(Render(b).pixelColor(5, 5), QColor(Qt::green));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(b.Frame(), 0);
    EXPECT_EQ(clicked.count(), 1);
    b.setEnabled(false);
    EXPECT_EQ(b.Frame(), 2);
    EXPECT_EQ(Render(b).pixelColor(5, 5), QColor(Qt::blue));
    b.setEnabled(true);
    EXPECT_EQ(b.Frame(), 0);

    TKesButton animated;
    // In an animated button the frames are steps of a sequence, so disabling it must not jump to
    // frame 2.
    animated.Animated = true;
    animated.SetFrameCount(3);
    animated.setEnabled(false);
    EXPECT_EQ(animated.Frame(), 0);
}

TEST(KesButton, TransparentColourShowsTheButtonColour) {
    QPixmap strip = Solid(10, 10, Qt::red);
    // The left half, x 0 to 4, is magenta and the right half red, so x = 2 and x = 7 sample one
    // half each.
    QPainter(&strip).fillRect(0, 0, 5, 10, QColor(255, 0, 255));
    TKesButton b;
    b.SetGlyphs(strip, 1, 10, 10);
    b.Color = Qt::yellow;
    EXPECT_EQ(Render(b).pixelColor(2, 5), QColor(255, 0, 255));   // -1: drawn as it is
    // The change shows at the next painting, with no need to set the glyphs again.
    b.TransparentColor = 0xFF00FF;
    EXPECT_EQ(Render(b).pixelColor(2, 5), QColor(Qt::yellow));
    EXPECT_EQ(Render(b).pixelColor(7, 5), QColor(Qt::red));
    b.TransparentColor = 0x04FFFFFF;   // outside the range: opaque again
    EXPECT_EQ(Render(b).pixelColor(2, 5), QColor(255, 0, 255));

    TKesButton empty;
    EXPECT_EQ(Render(empty).pixelColor(3, 3), QColor(Qt::white));
}

TEST(Hints, ShortAndLongParts) {
    struct Case { const char* hint; const char* shortPart; const char* longPart; };
    // The first bar alone divides the parts, so later bars stay in the long one. Without a bar the
    // whole text serves as both.
    const Case cases[] = {
        {"Open|Open a file", "Open", "Open a file"},
        {"Just one", "Just one", "Just one"},
        {"|Long only", "", "Long only"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShortHint(c.hint), c.shortPart) << c.hint;
        EXPECT_EQ(GetLongHint(c.hint), c.longPart) << c.hint;
    }
    QWidget w;
    // Qt's own tips store the parts: the short one becomes the tooltip, the long one the status
    // tip.
    SetHint(&w, "Enter the amount|Q1.8  Enter the amount");
    EXPECT_EQ(w.toolTip(), "Enter the amount");
    EXPECT_EQ(w.statusTip(), "Q1.8  Enter the amount");
}

TEST(HintWindow, PlacementStaysOnTheScreen) {
    struct Case { QRect bounds; QSize screen; QPoint at; };
    // In the second case 900 + 200 passes 1024, so x = 1024 - 200 = 824, and likewise y = 768 - 40
    // = 728. In the third, y would be 200 - 300 = -100, so the limit at 0 has to win over the one
    // at the bottom edge, keeping the start of the hint visible.
    const Case cases[] = {
        {{100, 100, 200, 40}, {1024, 768}, {100, 100}},   // fits
        {{900, 750, 200, 40}, {1024, 768}, {824, 728}},   // bottom-right corner: up and left
        {{10, 10, 200, 300}, {1024, 200}, {10, 0}},       // a screen lower than the hint
        {{-20, -5, 50, 20}, {1024, 768}, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(TKesHintWindow::PlaceHint(c.bounds, c.screen), c.at);
}

TEST(HintWindow, WrapsWithinTheWidthAndGrowsByFour) {
    const QRect one = TKesHintWindow::CalcHintRect(300, "Save");
    const QFontMetrics fm(TKesHintWindow::HintFont());
    // The rectangle is the text's own size plus 4 each way, so a short hint does not take up the
    // full 300 allowed.
    EXPECT_EQ(one.height(), fm.height() + 4);
    EXPECT_EQ(one.width(), fm.horizontalAdvance("Save") + 4);
    const QRect wrapped = TKesHintWindow::CalcHintRect(
        300, "Click here to type in additional information to go on your tax return, which may run to several lines");
    EXPECT_LE(wrapped.width(), 304);
    EXPECT_GE(wrapped.height(), 2 * fm.height() + 4);

    TKesHintWindow w;
    w.ActivateHint(QRect(QPoint(5, 5), QSize(300, 0)), "Save|long");
    EXPECT_TRUE(w.isVisible());
    // The window keeps the text it is given, bar and all; cutting out the short part is left to
    // the caller.
    EXPECT_EQ(w.Caption(), "Save|long");
    const QImage img = Render(w);
    // The corner belongs to the teal border. One pixel in from the left and bottom edges the fill
    // already begins.
    EXPECT_EQ(img.pixelColor(0, 0), ColorFromTColor(clTeal));
    EXPECT_EQ(img.pixelColor(1, img.height() - 2), QColor("#fffff0"));
}

TEST(HintWindow, TooltipsShowTheShortHintForAWhile) {
    TKesHintManager* manager = TKesHintManager::Install(*qApp);
    EXPECT_EQ(TKesHintManager::Install(*qApp), manager);   // once
    EXPECT_EQ(qApp->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), TKesHintManager::HintPause);
    QWidget w;
    SetHint(&w, "Save|Save current file");
    w.show();
    // Sent straight to the widget, the event takes effect before sendEvent returns, so the wake-up
    // delay plays no part.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), w.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&w, &help);
    ASSERT_TRUE(manager->Window()->isVisible());
    // Only the short part arrives here, because SetHint stored just that as the tooltip.
    EXPECT_EQ(manager->Window()->Caption(), "Save");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&w, &leave);
    EXPECT_FALSE(manager->Window()->isVisible());

    QWidget silent;   // no hint: nothing shows
    QHelpEvent quiet(QEvent::ToolTip, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&silent, &quiet);
    EXPECT_FALSE(manager->Window()->isVisible());
}
