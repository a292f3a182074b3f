// The add-in's windows in jotband-host as a user meets them (the
// environment, the registered library and the application come from
// WebEngineTest.cpp, linked into the same program): the help page names
// only commands the program has, the note dialog opens over the page, and
// the quick report's progress window stays above the browser. With
// BM_RENDER_DIR set each is written there as a PNG.
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/Registry.h"
#include "notesband/host/HostWindow.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/Options.h"
#include "tests/WaitUntil.h"
#include "tests/notesband/HostOnPage.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace jotband;

namespace {

// Captions without their shortcut marks.
void AddCaptions(QSet<QString>& captions, QWidget* window) {
    for (QAction* a : window->findChildren<QAction*>()) captions << QString(a->text()).remove(u'&');
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) captions << QString(b->text()).remove(u'&');
    for (QComboBox* c : window->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) captions << c->itemText(i);
}

void Grab(QWidget* w, const QString& name, QRect area = {}) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    if (out.isEmpty()) return;
    QDir().mkpath(out);
    if (area.isNull()) area = w->frameGeometry();
    w->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(out + "/" + name + ".png");
}

TEST(HelpPage, NamesOnlyCommandsTheProgramHasAndTheWindowsShowOverThePage) {
    QTemporaryDir dir;
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath("home/.local/share")));
    // A default folder of many notes, so that its report takes a moment.
    const QString store = dir.filePath("store") + "/";
    QDir().mkpath(store + "Tea");
    for (int i = 0; i < 300; ++i) {
        const QString file = store + QStringLiteral("Tea/Note %1.html").arg(i, 3, 10, QChar('0'));
        QFile note(file);
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<html><body><p>Sencha is steamed, not roasted.</p></body></html>");
        note.close();
        ASSERT_TRUE(SaveNodeToXML(file, QFileInfo(file).completeBaseName(), "Tea shop", "https://tea.example.com/",
                                  QDateTime(QDate(2002, 1, 31), QTime(10, 0)), ""));
    }
    TOptions options;
    options.Load();
    options.FolderToStore = store;
    options.DefFolder = "Tea";
    options.ConfirmAddNote = true;
    options.ShowSnippetInBrowserWindow = true;
    ASSERT_TRUE(options.Save());
    HostWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenHostOnTeaPage(dir.filePath("tea.html"), QSize(1000, 700), w));
    const RegisteredBar bar = HostWindow::FindBar("Jotwell");
    const RegisteredBar band = HostWindow::FindBar("{C2565A0E-1C15-4021-9BBF-5D56457D3797}");
    ASSERT_TRUE(w->OpenBar(bar.clsid, false));
    ASSERT_TRUE(w->OpenBar(band.clsid, false));
    QWidget* organizer = w->BarWindow(bar.clsid);
    QWidget* button = w->BarWindow(band.clsid);
    ASSERT_TRUE(organizer && button);
    QSet<QString> captions;
    AddCaptions(captions, organizer);
    AddCaptions(captions, button);

    // The note dialog, from the bar's "Entire page": its captions, and a look at it.
    bool dialogSeen = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != "frmAddNote" || !d->isVisible()) return;
        poll.stop();
        // A look once the note is loaded, then Cancel.
        QTimer::singleShot(2500, d, [&, d] {
            AddCaptions(captions, d);
            Grab(d, "note-dialog");
            dialogSeen = true;
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                if (b->text() == "Cancel") b->click();
        });
    });
    poll.start();
    organizer->findChild<QAction*>("actAddPage")->trigger();
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(captions.contains("Save"));

    // "Step by step" opens the help page in the band's browser.
    organizer->findChild<QAction*>("actHelpIndex")->trigger();
    ASSERT_TRUE(testwait::Until([&] { return w->Browser()->LocationURL().endsWith("/Help/jwell.html"); }));
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    const QString text = w->Browser()->Document()->BodyText();
    QStringList quoted;
    for (const QRegularExpressionMatch& m : QRegularExpression("\"([^\"]+)\"").globalMatch(text)) quoted << m.captured(1);
    EXPECT_TRUE(quoted.contains("Save")) << text.toStdString();
    for (const QString& caption : quoted) EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
    QTest::qWait(500);
    Grab(w, "help-page");

    // The quick report's progress window: above the browser window, which
    // owns it for the window system.
    QWidget* progress = nullptr;
    bool owned = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->windowTitle() == "Generating report..." && !progress) {
                progress = t;
                owned = t->windowHandle() && t->windowHandle()->transientParent() == w->windowHandle();
                QTest::qWait(200);
                Grab(w, "progress-over-browser", w->frameGeometry().united(t->frameGeometry()));
            }
    });
    watch.start();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_TRUE(testwait::Until([&] { return w->Browser()->LocationURL().contains("tmprep"); }));
    watch.stop();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(owned);

    w->CloseBar(band.clsid);
    w->CloseBar(bar.clsid);
    qputenv("HOME", home);
    if (data.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", data);
}

}  // namespace
