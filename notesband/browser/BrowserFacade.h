// The browser as the notes windows see it: one list of the operations they
// call on the web browser object and on its document, implemented twice:
//   HtmlDocument.h     an in-process document model on libxml2's HTML parser
//                      (offline, no scripts, no rendering): the logic tests
//                      and the report generator's text mode use it
//   WebEngineBrowser.h Qt WebEngine: the product browser of jotband-host
// so logic written against these classes runs headless in tests.
//
// Every call is synchronous. The WebEngine backend waits for its answers
// in a local event loop, so a caller must be ready for other events to run
// during a call, as with the message pumping the notes windows already do.
//
// Addresses are full URLs as text; links and images answer them resolved
// against the document's base address (a BASE element, else the document's
// own address). Serialised HTML uses lower-case tag names and double-quoted
// attributes in source order, as Chromium writes it.
#pragma once

#include "notesband/com/BrowserList.h"

#include <QString>

#include <functional>
#include <vector>

namespace jotband {

// Navigation flags, with the browser's own numbers.
enum NavigateFlags : int {
    navOpenInNewWindow = 0x1,
    navNoHistory = 0x2,
    navNoReadFromCache = 0x4,
    navNoWriteToCache = 0x8,
};

// Whether a Navigate call asks for a new window: the new-window flag, or the
// target frame "_new" or "_blank".
inline bool OpensNewWindow(int flags, const QString& targetFrame) {
    return (flags & navOpenInNewWindow) || targetFrame.compare(QLatin1String("_new"), Qt::CaseInsensitive) == 0 ||
           targetFrame.compare(QLatin1String("_blank"), Qt::CaseInsensitive) == 0;
}

// The document's load state; Complete (4) is what the waiting loops test.
enum class ReadyState : int { Uninitialized = 0, Loading = 1, Loaded = 2, Interactive = 3, Complete = 4 };

// Editing commands sent as IOleCommandTarget.Exec in the MSHTML command group.
enum MshtmlCommand : int {
    IDM_COPY = 15,
    IDM_CUT = 16,
    IDM_PASTE = 26,
    IDM_SELECTALL = 31,
    IDM_BACKCOLOR = 51,
    IDM_FORECOLOR = 55,
    IDM_CLEARSELECTION = 2007,
};

// A link (A or AREA with an address) or a picture (IMG) of a document.
struct HtmlLink {
    QString outerHtml;
    QString href;  // resolved
};
struct HtmlImage {
    QString outerHtml;
    QString src;  // resolved; empty when the element has none
};
// A child element of the body, as the report generator walks them.
struct HtmlElement {
    QString tagName;  // upper case: "P", "IMG"
    QString outerHtml;
    QString innerText;
};

// The document of a browser (IHTMLDocument2 and its body, selection and
// command target). Reading a document that holds nothing answers empty text
// and empty lists; nothing here raises.
class BrowserDocument {
public:
    virtual ~BrowserDocument() = default;

    virtual QString Title() = 0;
    virtual QString Location() = 0;  // location.href
    virtual QString Charset() = 0;   // "UTF-8", "windows-1252", ...

    // The selection as the HTML of a text range made from it, and as text;
    // empty when nothing is selected.
    virtual QString SelectionHtml() = 0;
    virtual QString SelectionText() = 0;
    // Selects the contents of the element with this id; false when there is none.
    virtual bool SelectElementContents(const QString& id) = 0;

    virtual QString BodyHtml() = 0;  // body.innerHTML
    virtual QString BodyText() = 0;  // body.innerText
    virtual void SetBodyHtml(const QString& html) = 0;
    // The whole document serialised: the fallback when the body cannot be read.
    virtual QString DocumentHtml() = 0;
    // Replaces the document: document.open, write(html), close.
    virtual void Write(const QString& html) = 0;

    virtual std::vector<HtmlLink> Links() = 0;    // document.links, in document order
    virtual std::vector<HtmlImage> Images() = 0;  // document.images, in document order
    // Each picture that picks its source (an <img> with srcset, or one in a
    // <picture> with <source> elements) takes the source shown as its src
    // and picks no more: its srcset and sizes go, and so do the source
    // elements of its picture, so that a copy stored of its src is what
    // shows. A src naming a local file (a note's own picture) stays as it
    // is. Only pictures after the first comment whose text is from, when
    // there is one. The number of pictures changed.
    virtual int KeepChosenPictures(const QString& from = {}) = 0;
    virtual std::vector<HtmlElement> BodyChildren() = 0;

    virtual bool DesignMode() = 0;
    virtual void SetDesignMode(bool on) = 0;
    // Puts the caret after the body's last content, nothing selected: where
    // a paste into the editable document then goes.
    virtual void CaretToEnd() = 0;
    // execCommand / queryCommandValue / queryCommandState by the browser's
    // command names ("Bold", "ForeColor", "JustifyCenter" ...). Colours are
    // given as "#RRGGBB". A command the document cannot run answers false.
    virtual bool ExecCommand(const QString& command, const QString& value = {}) = 0;
    virtual QString QueryCommandValue(const QString& command) = 0;
    virtual bool QueryCommandState(const QString& command) = 0;
    // IOleCommandTarget.Exec in the MSHTML group; colours as "RRGGBB".
    // S_OK, or E_NOTIMPL for a command the document does not know.
    virtual HRESULT ExecMshtml(int commandId, const QString& argument = {}) = 0;

    // window.open(url, name, features) of the document's window.
    virtual void OpenWindow(const QString& url, const QString& name, const QString& features) = 0;
};

// What a browser tells its listener (the browser control's events).
struct BrowserEvents {
    std::function<void()> downloadBegin;
    std::function<void()> downloadComplete;
    std::function<void(const QString& url)> documentComplete;
    std::function<void(int progress, int maximum)> progressChange;
    // A script error of the page; the browser goes on and shows no dialog.
    std::function<void(const QString& message)> scriptError;
};

// The web browser object (IWebBrowser2). Its COM face, the one the bands
// put into IEArray, is ComObject(); BrowserFrom finds the browser again.
class Browser {
public:
    Browser();
    virtual ~Browser();
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    // Opens url. flags: NavigateFlags. targetFrame "_new" or "_blank", or
    // navOpenInNewWindow, opens it in a new window of the host. False when
    // the address cannot be opened by this browser.
    virtual bool Navigate(const QString& url, int flags = 0, const QString& targetFrame = {}) = 0;
    // Opens an empty document whose own address is url, and waits until it
    // has loaded. What is later written into it is read as a page at that
    // address: its relative addresses resolve there, and a "file:" address
    // may show the local files a page of that folder shows.
    virtual void OpenBlankAt(const QString& url) = 0;
    virtual QString LocationURL() = 0;
    virtual QString LocationName() = 0;  // the title
    // The current document; null before the first navigation.
    virtual BrowserDocument* Document() = 0;

    virtual ReadyState GetReadyState() = 0;
    virtual bool Busy() = 0;
    virtual void Stop() = 0;
    virtual bool GoBack() = 0;
    virtual bool GoForward() = 0;

    // Silent (dispatch id 551): no dialogs of the page.
    bool Silent() const { return silent_; }
    virtual void SetSilent(bool on) { silent_ = on; }

    // The margin of printed pages on every side, in millimetres; negative
    // (the default) keeps the printer's own.
    void SetPrintMargins(double mm) { printMarginMm_ = mm; }
    double PrintMargins() const { return printMarginMm_; }
    // ExecWB(OLECMDID_PRINT): prints the page, asking first when prompt is set.
    virtual bool Print(bool prompt) = 0;
    // Prints the page to a PDF file; false when that failed.
    virtual bool PrintToPdf(const QString& path) = 0;

    void SetEvents(BrowserEvents events) { events_ = std::move(events); }
    const BrowserEvents& Events() const { return events_; }

    // The COM face of this browser (a new reference). It outlives the
    // browser safely: once the browser is gone BrowserFrom answers null.
    ComPtr<IWebBrowser2> ComObject();

protected:
    BrowserEvents events_;

private:
    bool silent_ = false;
    double printMarginMm_ = -1;
    class Face;
    Face* face_ = nullptr;
};

// The browser behind a COM face made by Browser::ComObject; null for an
// empty entry, another object, or a browser that has since gone.
Browser* BrowserFrom(IWebBrowser2* face);

// Dispatch ids the face answers by Invoke.
constexpr DISPID DISPID_READYSTATE = -525;
constexpr DISPID DISPID_SILENT = 551;

}  // namespace jotband
