/*
 * Builds a borderless box from a picture label with a text label over it. Both are placed by fixed
 * coordinates without a layout, and releasing the left button ends the dialog as accepted.
 */
#include "notesband/prefs/About.h"

#include "notesband/prefs/Artwork.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace jotband {

namespace {
constexpr int kSide = 325;
}

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setFixedSize(kSide, kSide);
    auto* picture = new QLabel(this);
    picture->setPixmap(ArtworkPixmap(QStringLiteral("about.svg"), QSize(kSide, kSide)));
    picture->setGeometry(0, 0, kSide, kSide);
    // The text stands over the picture's lower band; clicks pass through
    // both labels to the window, which closes.
    auto* text = new QLabel(this);
    text->setText(QStringLiteral("<div style='color:#ffffff'>"
                                 "<span style='font-size:20pt; font-weight:bold'>Jotwell</span><br>"
                                 "<span style='font-size:10pt'>Notes about the web pages you read</span><br>"
                                 "<span style='font-size:8pt; color:#c8d6e5'>Click to close</span></div>"));
    text->setAlignment(Qt::AlignCenter);
    // 236 + 85 = 321, so the text band ends 4 pixels above the lower edge at 325.
    text->setGeometry(0, 236, kSide, 85);
    for (QLabel* l : {picture, text}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The parent's screen is preferred, with the primary one when there is no parent.
    // rect().center() is (162, 162) for this size, and taking it from the screen's centre gives
    // the window's top left corner.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TfmAbout::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) accept();
}

}  // namespace jotband
