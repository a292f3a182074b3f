// The toolbar band "Notes" in jotband-host (the environment, the registered
// library and the application come from WebEngineTest.cpp, linked into the
// same program): View > Toolbars opens it over a page, a right click opens
// its menu, which shows the page items, and on the task bar it hides them. With BM_RENDER_DIR set the
// host with the band and its menu is written there as PNGs.
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/Registry.h"
#include "notesband/host/HostWindow.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/Options.h"
#include "tests/WaitUntil.h"
#include "tests/notesband/HostOnPage.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QUrl>

using namespace jotband;

namespace {

QStringList VisibleItems(QMenu* menu) {
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) items << a->text();
    return items;
}

TEST(ToolBandHost, TheNotesToolbarOpensOverAPageAndOnATaskBar) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    QTemporaryDir dir;
    // The options make the notes folder in the home's documents: a home of this test's own.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.filePath("home")));
    // The quick report goes to the private folder of this test's own.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(dir.filePath("runtime"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath("runtime")));
    // A store with one note in the default folder, for the quick report.
    const QString store = dir.filePath("store") + "/";
    QDir().mkpath(store + "Tea");
    QFile note(store + "Tea/Sencha.html");
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("<html><body><p>Sencha is steamed, not roasted; steep it at 70 degrees.</p></body></html>");
    note.close();
    ASSERT_TRUE(SaveNodeToXML(note.fileName(), "Sencha", "Tea shop", "https://tea.example.com/sencha",
                              QDateTime(QDate(2002, 1, 31), QTime(10, 0)), "Ask for the spring harvest."));
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store);
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "DefFolder", "Tea");
    HostWindow* w = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenHostOnTeaPage(dir.filePath("tea.html"), QSize(760, 420), w));

    const RegisteredBar bar = HostWindow::FindBar("{C2565A0E-1C15-4021-9BBF-5D56457D3797}");
    ASSERT_FALSE(bar.clsid.isEmpty());
    EXPECT_TRUE(bar.toolbar);
    emit w->ViewMenu()->aboutToShow();
    QAction* item = nullptr;
    for (QAction* a : w->ViewMenu()->actions())
        if (a->text() == "&Toolbars" && a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->data().toString() == bar.clsid) item = b;
    ASSERT_NE(item, nullptr);
    item->trigger();
    QWidget* window = w->BarWindow(bar.clsid);
    ASSERT_NE(window, nullptr) << w->statusBar()->currentMessage().toStdString();
    // The toolbar list names the bar as the bar names itself (the title the
    // window's own list of its toolbars shows).
    EXPECT_EQ(item->text(), "&Notes");
    auto* toolBar = w->findChild<QToolBar*>("bar " + bar.clsid);
    ASSERT_NE(toolBar, nullptr);
    EXPECT_EQ(toolBar->windowTitle(), "Notes");
    EXPECT_EQ(window->objectName(), "frmDeskBandForm");
    EXPECT_TRUE(testwait::Until([&] { return window->isVisible(); }));
    EXPECT_TRUE(window->toolTip().startsWith("Current folder: ")) << window->toolTip().toStdString();
    auto* menu = window->findChild<QMenu*>("popFolders");
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_EQ(VisibleItems(menu), (QStringList{"Empty", "Selection", "Clipboard", "All Images", "Entire Page",
                                               "Visible Save Dialog", "Add/Change/Delete Folder", "Show Default Folder"}));
    QTest::qWait(500);
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        const QRect r = w->frameGeometry();
        w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/toolbar-band-host.png");
    }
    // A right click on the button opens the band's own menu, not the
    // window's menu of bars, through the window system as a user's click.
    QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, window->mapTo(w, window->rect().center()));
    EXPECT_TRUE(testwait::Until([&] { return menu->isVisible(); }));
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    if (!out.isEmpty()) {
        QTest::qWait(400);
        const QRect m = menu->geometry().united(w->frameGeometry());
        w->screen()->grabWindow(0, m.x(), m.y(), m.width(), m.height()).save(out + "/toolbar-band-menu.png");
    }
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    // "Show Default Folder": the quick report opens in the browser.
    menu->actions().last()->trigger();
    EXPECT_TRUE(testwait::Until([&] { return w->Browser()->LocationURL().endsWith(".html") &&
                                             w->Browser()->LocationURL().contains("tmprep"); }))
        << w->Browser()->LocationURL().toStdString();
    EXPECT_TRUE(QUrl(w->Browser()->LocationURL()).toLocalFile().startsWith(dir.filePath("runtime")));
    ASSERT_TRUE(w->Browser()->WaitForLoad(testwait::kDeadlineMs));
    EXPECT_TRUE(w->Browser()->Document()->BodyText().contains("Sencha is steamed"));
    if (!out.isEmpty()) {
        QTest::qWait(500);
        const QRect r = w->frameGeometry();
        w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/toolbar-band-report.png");
    }
    item->trigger();  // unchecked: the band closes
    EXPECT_EQ(w->BarWindow(bar.clsid), nullptr);

    // On the task bar there is no page: the page items are hidden.
    auto* taskbar = new HostWindow(true);
    taskbar->show();
    ASSERT_TRUE(taskbar->OpenBar(bar.clsid, true));
    QWidget* onTaskbar = taskbar->BarWindow(bar.clsid);
    ASSERT_NE(onTaskbar, nullptr);
    auto* taskbarMenu = onTaskbar->findChild<QMenu*>("popFolders");
    ASSERT_NE(taskbarMenu, nullptr);
    emit taskbarMenu->aboutToShow();
    EXPECT_EQ(VisibleItems(taskbarMenu), (QStringList{"Empty", "Clipboard", "Visible Save Dialog",
                                                      "Add/Change/Delete Folder", "Show Default Folder"}));
    QTest::qWait(300);
    if (!out.isEmpty()) {
        const QRect r = taskbar->frameGeometry();
        taskbar->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/toolbar-band-taskbar.png");
    }
    taskbar->CloseBar(bar.clsid);
    qputenv("HOME", home);
    if (runtime.isEmpty()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", runtime);
}

}  // namespace
