// The product browser: the browser facade on Qt WebEngine. The document is
// read and changed by scripts run in the application's own script world,
// so a page's scripts neither see nor disturb them; each call waits for its
// answer in a local event loop (at most a few seconds).
#pragma once

#include "notesband/browser/BrowserFacade.h"

#include <QVariant>

#include <functional>
#include <memory>

class QUrl;
class QWebEngineView;
class QWebEnginePage;
class QWidget;

namespace jotband {

// Before the QApplication: shares OpenGL contexts as WebEngine needs and,
// when the process runs as root, turns the Chromium sandbox off (Chromium
// refuses to start otherwise), saying so once on standard error.
void PrepareWebEngine();

class WebEngineBrowser final : public Browser {
public:
    explicit WebEngineBrowser(QWidget* parent = nullptr);
    ~WebEngineBrowser() override;

    // The view, owned by its parent widget (or by this browser without one).
    QWebEngineView* View() const;
    QWebEnginePage* Page() const;

    // Makes the browser of a new window ("_new", "_blank", window.open, the
    // new-window flag) and answers it; without a handler no window opens.
    std::function<WebEngineBrowser*()> newWindowHandler;

    // Tells the pages to show quiet: without scripts, loading no local file
    // but those quietFiles lets through, and taking nothing from the
    // network but pictures (an <img>, a style's background: no frame,
    // script, style sheet, font, media or icon). Asked for each address the
    // browser goes to (SetHtml's page: its url); without it every page is
    // shown with the settings it has.
    std::function<bool(const QUrl&)> quietPage;
    // The local files a quiet page loads (a picture, a style sheet, a
    // frame): asked for each with the page's address (SetHtml's url);
    // without it a quiet page loads those quietPage takes for quiet too.
    std::function<bool(const QUrl& page, const QUrl& file)> quietFiles;

    // Loads HTML text as the page at url and waits until it has loaded.
    void SetHtml(const QString& html, const QString& url = {});
    // Waits until the page has loaded; false after timeoutMs.
    bool WaitForLoad(int timeoutMs = 10000);
    // Runs a script in the application's world and waits for its value
    // (events go on meanwhile). The wait is long because a page of several
    // megabytes written or read on a busy machine takes seconds, and an
    // answer given up on reads as an empty note.
    QVariant RunScript(const QString& script, int timeoutMs = 30000);

    bool Navigate(const QString& url, int flags = 0, const QString& targetFrame = {}) override;
    void OpenBlankAt(const QString& url) override;
    QString LocationURL() override;
    QString LocationName() override;
    BrowserDocument* Document() override;
    ReadyState GetReadyState() override;
    bool Busy() override;
    void Stop() override;
    bool GoBack() override;
    bool GoForward() override;
    bool Print(bool prompt) override;
    bool PrintToPdf(const QString& path) override;

private:
    // Sets the page's settings for a page at url, quiet or as they were.
    void SettingsFor(const QUrl& url);
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace jotband
