#include "notesband/capture/WebEngineEditor.h"

#include "notesband/browser/WebEngineBrowser.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace jotband {

EditorControl MakeWebEngineEditor(QWidget* parent) {
    auto browser = std::make_unique<WebEngineBrowser>(parent);
    QWebEngineSettings* s = browser->Page()->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    browser->SetSilent(true);
    // A stored note's page lies in its folder: shown quiet, it takes its
    // pictures kept at its page's address, and nothing else, from the
    // network, as the note does when opened, and the local files the
    // dialog's rule lets through (a page of no place loads none).
    browser->quietPage = [](const QUrl& url) { return url.isLocalFile(); };
    // The document the dialog writes into.
    browser->Navigate(QStringLiteral("about:blank"));
    browser->WaitForLoad(5000);
    EditorControl c;
    c.widget = browser->View();
    c.setShownFiles = [b = browser.get()](std::function<bool(const QUrl&)> rule) {
        if (rule) b->quietFiles = [rule = std::move(rule)](const QUrl&, const QUrl& file) { return rule(file); };
        else b->quietFiles = nullptr;
    };
    c.browser = std::move(browser);
    return c;
}

}  // namespace jotband
