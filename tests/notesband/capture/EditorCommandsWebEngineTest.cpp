// The editor commands on WebEngine (the environment and the application come
// from CaptureWebEngineTest.cpp, linked into the same program): format
// commands in design mode, no command for a value already in force, a note
// printed to PDF, and, with BM_RENDER_DIR set, the dialog's menus as PNGs.
#include "notesband/browser/BrowserFacade.h"
#include "notesband/capture/AddNoteDlg.h"
#include "tests/WaitUntil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace jotband;

namespace {

// The notes store the dialogs save into: a folder of the tests' own, so the
// store's journal is made and left there.
QString EditingStore() {
    static QTemporaryDir store;
    return store.path() + "/";
}

// The dialog editing a small note, shown and loaded.
std::unique_ptr<TfrmAddNote> EditingDialog(const QString& html) {
    auto d = std::make_unique<TfrmAddNote>();
    d->FFolderToStore = EditingStore();
    d->FFolder = "Web";
    d->FBaseURL = "http://example.invalid/tea";
    d->FTitle = "Tea";
    d->FHTML = html;
    d->FAddToLastNote = false;
    d->FAutoEditOnAppend = true;
    d->SendDoLoadMsg();
    d->show();
    // The load runs from the dialog's own message: the note is built once
    // its first view is.
    EXPECT_TRUE(testwait::Until([&] { return d->FView >= 1; }));
    return d;
}

TEST(EditorCommandsWebEngine, BoldTogglesInDesignModeAndAValueInForceRunsNoCommand) {
    auto d = EditingDialog("<p id=\"p\">green tea</p>");
    ASSERT_TRUE(d->Document());
    EXPECT_TRUE(d->Document()->DesignMode());
    EXPECT_TRUE(d->actBold->isEnabled());

    ASSERT_TRUE(d->Document()->SelectElementContents("p"));
    d->actBold->trigger();
    EXPECT_TRUE(d->Document()->BodyHtml().contains("<b>green tea</b>")) << d->Document()->BodyHtml().toStdString();
    EXPECT_TRUE(d->actBold->isChecked());

    // Bold is in force: running the command again would take it away.
    const QString before = d->Document()->BodyHtml();
    d->SetProprty("Bold", "true");
    EXPECT_EQ(d->Document()->BodyHtml(), before);

    d->actBold->trigger();
    EXPECT_FALSE(d->Document()->BodyHtml().contains("<b>")) << d->Document()->BodyHtml().toStdString();
    EXPECT_FALSE(d->actBold->isChecked());

    // Browsing: design mode off, the format commands disabled and reading one answers nothing.
    d->actEdit->trigger();
    EXPECT_FALSE(d->Document()->DesignMode());
    EXPECT_FALSE(d->actBold->isEnabled());
    EXPECT_TRUE(d->GetProprty("Bold").isEmpty());
    d->hide();
}

TEST(EditorCommandsWebEngine, ANotePrintsToPdf) {
    auto d = EditingDialog("<h2>Green tea</h2><p>Steep for two minutes at 80 degrees.</p>");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("note.pdf");
    d->Editor()->SetPrintMargins(19.05);
    ASSERT_TRUE(d->Editor()->PrintToPdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("/Type /Page") || bytes.contains("/Type/Page"));
    d->hide();
}

// The dialog with its menu bar and the "?" menu open, for a look by eye.
TEST(EditorCommandsWebEngine, TheMenusRender) {
    const QString out = qEnvironmentVariable("BM_RENDER_DIR");
    auto d = EditingDialog("<h2>Green tea</h2><p>Steep for two minutes at <b>80 degrees</b>.</p>");
    const QList<QAction*> top = d->tbarMenu->actions();
    QStringList captions;
    for (QAction* a : top) captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Folders", "Print", "Preferences", "?"}));
    QStringList help;
    for (QAction* a : top.last()->menu()->actions()) help << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(help, (QStringList{"Help Index", "-", "Web page", "Feedback e-mail", "-", "About..."}));
    if (!out.isEmpty()) {
        QDir().mkpath(out);
        const QRect r = d->frameGeometry();
        d->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).save(out + "/editor-commands.png");
        for (QAction* a : {top.first(), top.last()}) {
            QMenu* menu = a->menu();
            menu->popup(d->tbarMenu->mapToGlobal(d->tbarMenu->actionGeometry(a).bottomLeft()));
            QTest::qWait(300);
            const QRect m = menu->geometry().united(r);
            d->screen()->grabWindow(0, m.x(), m.y(), m.width(), m.height())
                .save(out + (a == top.first() ? "/editor-menu-folders.png" : "/editor-menu-help.png"));
            menu->hide();
        }
    }
    d->hide();
}

}  // namespace
