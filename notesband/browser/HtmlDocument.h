// The in-process document model: libxml2's HTML parser under the browser
// facade. Offline and script-free: it never fetches anything (no network,
// no pictures), runs no scripts and renders nothing. The logic tests use it
// as their browser, and the report generator's text mode reads files with it.
//
// Its HTML and text follow Chromium's forms so that both backends agree on
// ordinary pages: innerHTML with lower-case tags and double-quoted
// attributes (one difference: libxml2 gives a bare boolean attribute its
// name as value, checked="checked", where Chromium writes checked=""),
// innerText with a line break around blocks, two around
// paragraphs, a tab between table cells, and white space collapsed.
// Editing is a thin imitation (the selection wrapped in B, I, U, FONT or a
// SPAN), enough for logic tests, not a rendering engine's editing.
#pragma once

#include "notesband/browser/BrowserFacade.h"

#include <QByteArray>

#include <functional>
#include <memory>

namespace jotband {

class HtmlDocument final : public BrowserDocument {
public:
    HtmlDocument();
    ~HtmlDocument() override;

    // Loads HTML text; the document's address is url (may be empty). The
    // text is Unicode already, so the charset is "UTF-8" whatever a META says.
    void LoadHtml(const QString& html, const QString& url = {});
    // Loads bytes as a browser reads a file: the charset comes from a byte
    // order mark or a META, else the bytes are read as windows-1252.
    void LoadBytes(const QByteArray& bytes, const QString& url = {});
    // Loads a local file; false (and an empty document) when it cannot be read.
    bool LoadFile(const QString& path);

    // Called by OpenWindow (window.open); without a handler the call does nothing.
    std::function<void(const QString& url, const QString& name, const QString& features)> openWindowHandler;

    QString Title() override;
    QString Location() override;
    QString Charset() override;
    QString SelectionHtml() override;
    QString SelectionText() override;
    bool SelectElementContents(const QString& id) override;
    void CaretToEnd() override;
    QString BodyHtml() override;
    QString BodyText() override;
    void SetBodyHtml(const QString& html) override;
    QString DocumentHtml() override;
    void Write(const QString& html) override;
    std::vector<HtmlLink> Links() override;
    std::vector<HtmlImage> Images() override;
    // The source shown is the src, else the first address of the srcset
    // (of the first source element that has one): no layout is made here.
    int KeepChosenPictures(const QString& from = {}) override;
    std::vector<HtmlElement> BodyChildren() override;
    bool DesignMode() override;
    void SetDesignMode(bool on) override;
    bool ExecCommand(const QString& command, const QString& value = {}) override;
    QString QueryCommandValue(const QString& command) override;
    bool QueryCommandState(const QString& command) override;
    HRESULT ExecMshtml(int commandId, const QString& argument = {}) override;
    void OpenWindow(const QString& url, const QString& name, const QString& features) override;

    // The base address links and images resolve against.
    QString BaseURL();
    // Resolves a reference against the base address as a browser does.
    QString Resolve(const QString& reference);

private:
    // Once per list, so a page's links resolve in one pass.
    static QString ResolveAgainst(const QString& reference, const QString& base);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// An offline browser around HtmlDocument: it opens local files ("file:"
// addresses) and "about:blank", keeps a history for back and forward, and
// sends the load events at once, before Navigate returns. Other addresses
// are refused. New windows are not opened but recorded.
class HtmlBrowser final : public Browser {
public:
    HtmlBrowser();
    ~HtmlBrowser() override;

    // Loads HTML text as the current page (the tests' usual start).
    void SetHtml(const QString& html, const QString& url = {});
    // Addresses asked for in a new window ("_new", "_blank", the new-window
    // flag, window.open), in order.
    const std::vector<QString>& NewWindows() const { return newWindows_; }
    // Flags of the last Navigate call.
    int LastFlags() const { return lastFlags_; }

    bool Navigate(const QString& url, int flags = 0, const QString& targetFrame = {}) override;
    void OpenBlankAt(const QString& url) override { SetHtml(QString(), url); }
    QString LocationURL() override;
    QString LocationName() override;
    BrowserDocument* Document() override;
    ReadyState GetReadyState() override { return ReadyState::Complete; }
    bool Busy() override { return false; }
    void Stop() override {}
    bool GoBack() override;
    bool GoForward() override;
    bool Print(bool) override { return false; }
    bool PrintToPdf(const QString&) override { return false; }

private:
    struct Visit {
        QString url;
        QString html;  // the text of a page given by SetHtml; null for an address
    };
    bool Open(const Visit& visit);
    void Push(Visit visit);
    void Loaded(const QString& url);

    std::unique_ptr<HtmlDocument> document_;
    std::vector<Visit> history_;
    int current_ = -1;
    std::vector<QString> newWindows_;
    int lastFlags_ = 0;
};

}  // namespace jotband
