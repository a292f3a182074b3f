#include "notesband/prefs/SplashForm.h"

#include "notesband/prefs/Artwork.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

namespace jotband {

// A dialog for the window system: an X11 window of plain type is never
// given its owner (WM_TRANSIENT_FOR), and a click on the owner would hide it.
TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    resize(394, 134);

    lblCaption = new QLabel(QStringLiteral("x"), this);
    lblCaption->setGeometry(64, 8, 321, 65);
    lblCaption->setWordWrap(true);
    lblCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pbProgress = new QProgressBar(this);
    pbProgress->setGeometry(64, 80, 321, 17);
    pbProgress->setRange(0, 100);
    pbProgress->setValue(0);
    pbProgress->setTextVisible(false);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setGeometry(312, 104, 75, 25);
    btnCancel->setDefault(true);
    img = new QLabel(this);
    img->setGeometry(8, 8, 32, 32);
    setTabOrder(btnCancel, pbProgress);

    const QPixmap icon = ArtworkPixmap(QStringLiteral("splashicon.svg"), QSize(32, 32));
    img->setPixmap(icon);
    setWindowIcon(QIcon(icon));

    connect(btnCancel, &QPushButton::clicked, this, [this] { cancelled_ = true; });
}

void TSplashForm::keyPressEvent(QKeyEvent* event) {
    // The button is both the default and the cancel button of the window.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: btnCancel->click(); break;
    default: QWidget::keyPressEvent(event);
    }
}

void TSplashForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    img->setGeometry(8, 8, 32, 32);
    lblCaption->setGeometry(44, 8, 344, 44);
    pbProgress->setGeometry(8, 56, 344, 17);
    btnCancel->move(352 - btnCancel->width(), 81);
    setFixedSize(btnCancel->x() + btnCancel->width() + 8, btnCancel->height() + 89);
}

void TSplashForm::closeEvent(QCloseEvent* event) {
    // Closing the window asks to cancel; the caller frees it.
    cancelled_ = true;
    event->ignore();
}

void TSplashForm::SetMessage(const QString& text) { lblCaption->setText(text); }

void TSplashForm::SetMax(int n) { pbProgress->setMaximum(n); }

void TSplashForm::StepIt() { pbProgress->setValue(std::min(pbProgress->value() + 1, pbProgress->maximum())); }

void TSplashForm::Finish() { pbProgress->setValue(pbProgress->maximum()); }

bool TSplashForm::NextStepAllowed() {
    QCoreApplication::processEvents();
    QThread::msleep(1);
    return !cancelled_;
}

std::unique_ptr<TSplashForm> CreateSplashForm(const QString& Title, const QString& Message, QWidget* owner) {
    auto form = std::make_unique<TSplashForm>();
    form->setWindowTitle(Title);
    form->SetMessage(Message);
    // Kept above its owner by the window system; no widget parent, since
    // the caller frees the window and the owner may close before it does.
    QWidget* over = owner ? owner->window() : QApplication::activeWindow();
    if (over && over != form.get() && over->windowHandle()) {
        form->winId();
        form->windowHandle()->setTransientParent(over->windowHandle());
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        form->move(s.x() + s.width() / 2 - form->width() / 2, s.y() + s.height() / 2 - form->height() / 2);
    }
    form->show();
    form->repaint();
    return form;
}

}  // namespace jotband
