// What a save shows on the desktop: its progress window, whose Cancel ends
// the save, and the message naming the pictures it could not keep.
#include "notesband/browser/HtmlDocument.h"
#include "notesband/prefs/SplashForm.h"
#include "notesband/save/NoteSaver.h"
#include "notesband/save/PicturesNotKeptBox.h"
#include "notesband/save/SaveWindows.h"
#include "notesband/store/StoreJournal.h"
#include "tests/notesband/NotesbandQtApp.h"
#include "tests/notesband/save/SaveFixture.h"

#include <QApplication>
#include <QDirIterator>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

using namespace jotband;

namespace {

class SaveWindowsTest : public ::testing::Test, public SaveFixture {
protected:
    HtmlBrowser editor_;
};

}  // namespace

TEST_F(SaveWindowsTest, CancelInTheProgressWindowEndsTheSaveWithoutAMessage) {
    // Two pictures, taken last first: one stored at once, then one whose
    // server answers slowly; Cancel is pressed while it waits.
    loopback::Server slow([](const loopback::Request& r) {
        loopback::Response out;
        out.body = std::string(4000, 'x');
        if (r.path == "/slow.png") {
            out.dribbleMs = 50;
            out.dribbleFirst = 10;
            out.dribbleStep = 10;
        }
        return out;
    });
    QTimer clicker;
    clicker.setInterval(20);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // The fast picture is stored, wherever the save keeps it until the note is written.
        bool stored = false;
        for (QDirIterator it(store, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            if (it.next().endsWith("/fast.png")) stored = true;
        if (!stored) return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* splash = dynamic_cast<TSplashForm*>(w); splash && splash->isVisible()) splash->btnCancel->click();
    });
    clicker.start();
    hooks.progress = SaveProgressWindow(nullptr);
    TNoteSaveFields f = Fields("Slow");
    editor_.SetHtml(QStringLiteral("<img src=\"%1\" alt=\"s\"><img src=\"%2\" alt=\"f\">")
                        .arg(QString::fromStdString(slow.url("/slow.png")), QString::fromStdString(slow.url("/fast.png"))),
                    PageUrl());
    EXPECT_FALSE(SaveNote(&editor_, f, hooks));
    EXPECT_TRUE(f.Cancelled);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(QFile::exists(store + "Trips/Slow.html"));
    // The picture stored before the Cancel goes again, with its folder.
    EXPECT_FALSE(QFileInfo::exists(store + "Trips/Slow.files"));
    EXPECT_TRUE(QDir(store + "Trips").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(".jb-").isEmpty());
    EXPECT_EQ(QDir(store + kJournalName).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"jotband-journal", "lock"}));
}

// The message after a saved note whose pictures were not all kept: a
// warning (the note is saved), of one size however many pictures it names,
// each of them in a list that scrolls.
TEST_F(SaveWindowsTest, ThePicturesNotKeptBoxWarnsAndKeepsItsSize) {
    auto lines = [this](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i) l << QStringLiteral("%1: File not found").arg(Url("/gallery/picture-") + QString::number(i) + ".png");
        return l;
    };
    TPicturesNotKeptBox one(nullptr, lines(1)), twenty(nullptr, lines(20)), many(nullptr, lines(200));
    for (TPicturesNotKeptBox* box : {&one, &twenty, &many}) box->adjustSize();
    EXPECT_EQ(twenty.height(), many.height());
    EXPECT_LE(twenty.height(), 400);
    EXPECT_EQ(many.names->toPlainText().split('\n'), lines(200));
    EXPECT_EQ(twenty.text->text(), "The note is saved, but 20 of its pictures could not be kept with it:");
    EXPECT_EQ(one.text->text(), "The note is saved, but one of its pictures could not be kept with it:");
    EXPECT_EQ(twenty.windowTitle(), "Pictures not kept");
    QStyle* style = twenty.style();
    const int side = style->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &twenty);
    auto icon = [&](QStyle::StandardPixmap kind) { return style->standardIcon(kind, nullptr, &twenty).pixmap(side, side).toImage(); };
    EXPECT_EQ(twenty.icon->pixmap().toImage(), icon(QStyle::SP_MessageBoxWarning));
    EXPECT_NE(twenty.icon->pixmap().toImage(), icon(QStyle::SP_MessageBoxCritical));
    // A long address wraps: why its picture was not kept is in view without scrolling.
    TPicturesNotKeptBox longName(nullptr, {"file:///home/user/" + QString(150, u'd') + "/pipe.png: it is not a file",
                                           Url("/a.png") + ": File not found"});
    longName.show();
    QApplication::processEvents();
    EXPECT_EQ(longName.names->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(longName.names->verticalScrollBar()->maximum(), 0);
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        QDir().mkpath(out);
        twenty.grab().save(out + "/pictures-not-kept-20.png");
        one.grab().save(out + "/pictures-not-kept-1.png");
        longName.grab().save(out + "/pictures-not-kept-long.png");
    }
}
