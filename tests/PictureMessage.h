// With BM_PNG_DIR set, a test pictures the next message box as the program
// shows it: the program's own box over the window it stands on, saved as a
// PNG, then closed; the test's scripted answer stands. On an X server the
// screen itself is taken, so the window manager's frames show as a user sees them.
#pragma once

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "controls/FakePrompts.h"
#include "tests/WaitUntil.h"

inline void PictureNextMessage(TScriptedPrompts& Prompted, QWidget* Window, const QString& Name) {
    const QString dir = qEnvironmentVariable("BM_PNG_DIR");
    if (dir.isEmpty()) return;
    Prompted.ShowNextMessage = [Window, Name, dir](QWidget* Parent, const QString& Text, const QString& Caption) {
        QTimer::singleShot(0, Window, [Window, Name, dir] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            if (QGuiApplication::platformName() == "xcb") {
                // The box is mapped and drawn by the server before the screen is read.
                if (QTest::qWaitForWindowExposed(box, testwait::kDeadlineMs)) {
                    QTest::qWait(300);
                    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + Name);
                }
                box->accept();
                return;
            }
            QImage picture = Window->grab().toImage();
            QPainter p(&picture);
            p.drawImage(Window->mapFromGlobal(box->mapToGlobal(QPoint(0, 0))), box->grab().toImage());
            p.end();
            picture.save(dir + "/" + Name);
            box->accept();
        });
        TQtPrompts().MessageBox(Parent, Text, Caption, TMsgDlgType::Warning, mbOK);
    };
}
