#include "notesband/browser/WebEngineBrowser.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <unistd.h>

#include <cstdio>
#include <optional>

namespace jotband {

void PrepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    static bool said = false;
    if (::geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        if (!said) std::fputs("jotband: running as root, so the Chromium sandbox is turned off.\n", stderr);
        said = true;
    }
}

namespace {

// A script literal of a text.
QString Js(const QString& text) {
    const QByteArray a = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Waits in a local loop until done() holds or timeoutMs pass.
template <class Done>
bool WaitUntil(Done&& done, int timeoutMs) {
    if (done()) return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return done();
}

class FacadePage final : public QWebEnginePage {
public:
    FacadePage(Browser* owner, std::function<QWebEnginePage*()> makeWindow,
               std::function<void(const QUrl&)> navigating, QObject* parent)
        : QWebEnginePage(parent), owner_(owner), makeWindow_(std::move(makeWindow)), navigating_(std::move(navigating)) {}

protected:
    // Every way to a page passes here (links, forms, history, reloads,
    // redirects and the browser's own loads), before the page is fetched.
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && navigating_) navigating_(url);
        return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
    }
    QWebEnginePage* createWindow(WebWindowType) override { return makeWindow_ ? makeWindow_() : nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int,
                                  const QString&) override {
        if (level == ErrorMessageLevel && owner_->Events().scriptError) owner_->Events().scriptError(message);
    }
    // A silent browser shows no dialog of the page.
    void javaScriptAlert(const QUrl& origin, const QString& text) override {
        if (!owner_->Silent()) QWebEnginePage::javaScriptAlert(origin, text);
    }
    bool javaScriptConfirm(const QUrl& origin, const QString& text) override {
        return !owner_->Silent() && QWebEnginePage::javaScriptConfirm(origin, text);
    }
    bool javaScriptPrompt(const QUrl& origin, const QString& text, const QString& value, QString* result) override {
        return !owner_->Silent() && QWebEnginePage::javaScriptPrompt(origin, text, value, result);
    }

private:
    Browser* owner_;
    std::function<QWebEnginePage*()> makeWindow_;
    std::function<void(const QUrl&)> navigating_;
};

// The loads of a quiet page: a local file the page asks for (a picture, a
// frame, a style sheet) is refused unless the page may show it; from the
// network it loads pictures alone (an <img>, a style's background), which
// a note keeps at its page's address, and nothing else: no frame, script,
// style sheet, font, media, icon or request of its own. Called on the
// user-interface thread.
class QuietLoads final : public QWebEngineUrlRequestInterceptor {
public:
    QuietLoads(std::function<bool()> quiet, std::function<bool(const QUrl&)> quietFile)
        : quiet_(std::move(quiet)), quietFile_(std::move(quietFile)) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        const auto type = info.resourceType();
        if (!quiet_() || type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) return;
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() ? !quietFile_(url) : type != QWebEngineUrlRequestInfo::ResourceTypeImage) info.block(true);
    }

private:
    std::function<bool()> quiet_;
    std::function<bool(const QUrl&)> quietFile_;
};

QStringList Strings(const QVariant& v) {
    QStringList r;
    for (const QVariant& x : v.toList()) r << x.toString();
    return r;
}

class WebEngineDocument final : public BrowserDocument {
public:
    explicit WebEngineDocument(WebEngineBrowser& b) : b_(b) {}

    QString Title() override { return Text("document.title"); }
    QString Location() override { return Text("document.location.href"); }
    QString Charset() override { return Text("document.characterSet"); }
    QString SelectionHtml() override {
        return Text("(function(){var s=getSelection();if(!s||!s.rangeCount||s.isCollapsed)return '';"
                    "var d=document.createElement('div');for(var i=0;i<s.rangeCount;i++)"
                    "d.appendChild(s.getRangeAt(i).cloneContents());return d.innerHTML;})()");
    }
    QString SelectionText() override { return Text("(function(){var s=getSelection();return s?s.toString():'';})()"); }
    bool SelectElementContents(const QString& id) override {
        return b_.RunScript("(function(){var e=document.getElementById(" + Js(id) +
                            ");if(!e)return false;getSelection().selectAllChildren(e);return true;})()")
            .toBool();
    }
    void CaretToEnd() override {
        b_.RunScript("(function(){var b=document.body;if(!b)return false;var r=document.createRange();"
                     "r.selectNodeContents(b);r.collapse(false);var s=getSelection();s.removeAllRanges();"
                     "s.addRange(r);return true;})()");
    }
    QString BodyHtml() override { return Text("document.body?document.body.innerHTML:''"); }
    QString BodyText() override { return Text("document.body?document.body.innerText:''"); }
    void SetBodyHtml(const QString& html) override {
        b_.RunScript("if(document.body)document.body.innerHTML=" + Js(html) + ";true");
    }
    QString DocumentHtml() override { return Text("document.documentElement?document.documentElement.outerHTML:''"); }
    void Write(const QString& html) override {
        b_.RunScript("document.open();document.write(" + Js(html) + ");document.close();true");
    }
    std::vector<HtmlLink> Links() override {
        std::vector<HtmlLink> r;
        for (const QStringList& s : Rows("Array.from(document.links).map(function(a){return [a.outerHTML,a.href];})", 2))
            r.push_back({s[0], s[1]});
        return r;
    }
    std::vector<HtmlImage> Images() override {
        std::vector<HtmlImage> r;
        for (const QStringList& s : Rows("Array.from(document.images).map(function(i){return [i.outerHTML,i.src];})", 2))
            r.push_back({s[0], s[1]});
        return r;
    }
    int KeepChosenPictures(const QString& from) override {
        return b_.RunScript(
                    "(function(mark){var start=null;if(mark){var w=document.createTreeWalker(document,NodeFilter.SHOW_COMMENT),c;"
                    "while((c=w.nextNode()))if(c.data===mark){start=c;break;}}"
                    "function first(list){var m=/^[\\s,]*([^\\s]*)/.exec(list||'');return m?m[1].replace(/,+$/,''):'';}"
                    "var n=0;Array.from(document.images).forEach(function(i){try{"
                    "if(start&&!(start.compareDocumentPosition(i)&Node.DOCUMENT_POSITION_FOLLOWING))return;"
                    "var p=i.parentElement&&i.parentElement.tagName==='PICTURE'&&i.parentElement.querySelector(':scope>source')?"
                    "i.parentElement:null;"
                    "if(!i.hasAttribute('srcset')&&!p)return;"
                    // The source shown, else the one it names first; a note's own picture stays.
                    "var shown=i.currentSrc||i.src||(first(i.getAttribute('srcset'))?new URL(first(i.getAttribute('srcset')),"
                    "document.baseURI).href:'');"
                    "if(shown&&!/^file:/i.test(i.src))i.setAttribute('src',shown);"
                    "i.removeAttribute('srcset');i.removeAttribute('sizes');"
                    "if(p)Array.from(p.children).forEach(function(s){if(s.tagName==='SOURCE')p.removeChild(s);});"
                    "n++;}catch(e){}});return n;})(" +
                    Js(from) + ")")
            .toInt();
    }
    std::vector<HtmlElement> BodyChildren() override {
        std::vector<HtmlElement> r;
        for (const QStringList& s : Rows("document.body?Array.from(document.body.children).map(function(e){"
                                         "return [e.tagName.toUpperCase(),e.outerHTML,e.innerText];}):[]",
                                         3))
            r.push_back({s[0], s[1], s[2]});
        return r;
    }
    bool DesignMode() override { return Text("document.designMode") == QLatin1String("on"); }
    void SetDesignMode(bool on) override {
        b_.RunScript(QStringLiteral("document.designMode='%1';true").arg(on ? "on" : "off"));
    }
    bool ExecCommand(const QString& command, const QString& value) override {
        return b_.RunScript("document.execCommand(" + Js(command) + ",false," + Js(value) + ")").toBool();
    }
    QString QueryCommandValue(const QString& command) override {
        return Text("String(document.queryCommandValue(" + Js(command) + "))");
    }
    bool QueryCommandState(const QString& command) override {
        return b_.RunScript("document.queryCommandState(" + Js(command) + ")").toBool();
    }
    HRESULT ExecMshtml(int commandId, const QString& argument) override {
        QWebEnginePage* page = b_.Page();
        // Marking works on a page being browsed: editing is on for the moment.
        auto colour = [&](const char* command) {
            b_.RunScript(QStringLiteral("(function(){var m=document.designMode;document.designMode='on';"
                                        "document.execCommand('%1',false,%2);document.designMode=m;return true;})()")
                             .arg(QLatin1String(command), Js(QLatin1Char('#') + argument)));
            return S_OK;
        };
        switch (commandId) {
        case IDM_COPY: page->triggerAction(QWebEnginePage::Copy); return S_OK;
        case IDM_CUT: page->triggerAction(QWebEnginePage::Cut); return S_OK;
        // A script cannot paste; the page's own action can.
        case IDM_PASTE: page->triggerAction(QWebEnginePage::Paste); return S_OK;
        case IDM_SELECTALL: page->triggerAction(QWebEnginePage::SelectAll); return S_OK;
        case IDM_FORECOLOR: return colour("foreColor");
        case IDM_BACKCOLOR: return colour("backColor");
        case IDM_CLEARSELECTION: b_.RunScript("getSelection().removeAllRanges();true"); return S_OK;
        default: return E_NOTIMPL;
        }
    }
    void OpenWindow(const QString& url, const QString& name, const QString& features) override {
        b_.RunScript("window.open(" + Js(url) + "," + Js(name) + "," + Js(features) + ");true");
    }

private:
    QString Text(const QString& script) { return b_.RunScript(script).toString(); }
    // The rows of a script's array of arrays that have width strings.
    std::vector<QStringList> Rows(const QString& script, qsizetype width) {
        std::vector<QStringList> rows;
        for (const QVariant& v : b_.RunScript(script).toList()) {
            QStringList s = Strings(v);
            if (s.size() == width) rows.push_back(std::move(s));
        }
        return rows;
    }
    WebEngineBrowser& b_;
};

}  // namespace

struct WebEngineBrowser::Impl {
    QPointer<QWebEngineView> view;
    bool ownsView = false;
    FacadePage* page = nullptr;
    std::unique_ptr<WebEngineDocument> document;
    bool loading = false;
    bool loadedOnce = false;
    int loadsFinished = 0;
    int loadsExpected = 0;
    // A quiet page is shown, at quietAt; the settings the other pages have meanwhile.
    bool quiet = false;
    QUrl quietAt;
    bool javascript = true, remoteUrls = false;
    std::unique_ptr<QWebEngineUrlRequestInterceptor> interceptor;
    // The page Navigate loads opens at its top once loaded.
    bool toTopOnLoad = false;
    // The address of the page SetHtml loads, until its load is asked for.
    std::optional<QUrl> htmlAt;
};

WebEngineBrowser::WebEngineBrowser(QWidget* parent) : d(std::make_unique<Impl>()) {
    d->view = new QWebEngineView(parent);
    d->ownsView = parent == nullptr;
    d->page = new FacadePage(
        this,
        [this]() -> QWebEnginePage* {
            if (!newWindowHandler) return nullptr;
            WebEngineBrowser* other = newWindowHandler();
            return other ? other->Page() : nullptr;
        },
        [this](const QUrl& url) {
            // SetHtml's page is loaded from a "data:" address but lies at its own.
            if (d->htmlAt && url.scheme() == u"data") {
                SettingsFor(*d->htmlAt);
                d->htmlAt.reset();
            } else {
                SettingsFor(url);
            }
        },
        d->view);
    d->view->setPage(d->page);
    QWebEngineSettings* s = d->page->settings();
    s->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    d->document = std::make_unique<WebEngineDocument>(*this);

    QObject::connect(d->page, &QWebEnginePage::loadStarted, d->view, [this] {
        d->loading = true;
        if (events_.downloadBegin) events_.downloadBegin();
    });
    QObject::connect(d->page, &QWebEnginePage::loadProgress, d->view, [this](int p) {
        if (events_.progressChange) events_.progressChange(p, 100);
    });
    QObject::connect(d->page, &QWebEnginePage::loadFinished, d->view, [this](bool) {
        if (d->toTopOnLoad) {
            // The browser takes the same address again as a reload and puts
            // the page back where the earlier one was scrolled to.
            d->toTopOnLoad = false;
            d->page->runJavaScript(QStringLiteral("window.scrollTo(0,0)"), QWebEngineScript::ApplicationWorld);
        }
        d->loading = false;
        d->loadedOnce = true;
        ++d->loadsFinished;
        if (events_.documentComplete) events_.documentComplete(d->page->url().toString(QUrl::FullyEncoded));
        if (events_.downloadComplete) events_.downloadComplete();
    });
}

void WebEngineBrowser::SettingsFor(const QUrl& url) {
    if (!quietPage) return;
    d->quietAt = url;
    const bool quiet = quietPage(url);
    if (quiet == d->quiet) return;
    // The interceptor is in place before a quiet page may load from the network.
    if (quiet && !d->interceptor) {
        d->interceptor = std::make_unique<QuietLoads>([this] { return d->quiet; },
                                                      [this](const QUrl& url) {
                                                          return quietFiles ? quietFiles(d->quietAt, url) : quietPage(url);
                                                      });
        d->page->setUrlRequestInterceptor(d->interceptor.get());
    }
    QWebEngineSettings* s = d->page->settings();
    if (quiet) {
        d->javascript = s->testAttribute(QWebEngineSettings::JavascriptEnabled);
        d->remoteUrls = s->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls);
    }
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, quiet ? false : d->javascript);
    // Turned off, WebEngine loads nothing of the network into a local page,
    // not even the pictures a note keeps at its page's address: the
    // interceptor lets pictures alone through.
    s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, quiet ? true : d->remoteUrls);
    // LocalContentCanAccessFileUrls stays: turned off, WebEngine loads no
    // picture of the note's own folder and refuses a page's link into the
    // store. The interceptor keeps a quiet page to the files it may show
    // instead.
    d->quiet = quiet;
}

WebEngineBrowser::~WebEngineBrowser() {
    if (d->view) {
        QObject::disconnect(d->page, nullptr, d->view, nullptr);
        // The page may outlive this browser (its view belongs to a parent).
        if (d->interceptor) d->page->setUrlRequestInterceptor(nullptr);
        if (d->ownsView) delete d->view.data();
    }
}

QWebEngineView* WebEngineBrowser::View() const { return d->view; }
QWebEnginePage* WebEngineBrowser::Page() const { return d->page; }

void WebEngineBrowser::SetHtml(const QString& html, const QString& url) {
    d->loadsExpected = d->loadsFinished + 1;
    d->htmlAt = QUrl(url);
    SettingsFor(*d->htmlAt);
    d->page->setHtml(html, *d->htmlAt);
    WaitForLoad();
}

bool WebEngineBrowser::WaitForLoad(int timeoutMs) {
    return WaitUntil([this] { return d->loadsFinished >= d->loadsExpected && !d->loading; }, timeoutMs);
}

QVariant WebEngineBrowser::RunScript(const QString& script, int timeoutMs) {
    // The answer may come after a timeout: the state outlives this call.
    struct State {
        QVariant value;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    d->page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [state](const QVariant& v) {
        state->value = v;
        state->done = true;
    });
    WaitUntil([&] { return state->done; }, timeoutMs);
    return state->value;
}

bool WebEngineBrowser::Navigate(const QString& url, int flags, const QString& targetFrame) {
    if (OpensNewWindow(flags, targetFrame)) {
        WebEngineBrowser* other = newWindowHandler ? newWindowHandler() : nullptr;
        return other && other->Navigate(url, flags & ~navOpenInNewWindow);
    }
    const QUrl u(url);
    if (!u.isValid() || u.isRelative()) return false;
    SettingsFor(u);
    d->loadsExpected = d->loadsFinished + 1;
    // An address that names a place in its page goes there.
    d->toTopOnLoad = !u.hasFragment();
    if (d->toTopOnLoad && d->loadedOnce && !d->loading && d->page->url() == u &&
        d->page->scrollPosition().y() > 0) {
        // The same address again is taken as a reload, which puts the new
        // page where the old one was scrolled to, sometimes after the load
        // has finished: the old page goes to its top first.
        d->page->runJavaScript(QStringLiteral("window.scrollTo(0,0)"), QWebEngineScript::ApplicationWorld);
        WaitUntil([this] { return d->page->scrollPosition().y() <= 0; }, 1000);
    }
    if (flags & (navNoReadFromCache | navNoWriteToCache)) {
        QWebEngineHttpRequest request(u);
        request.setHeader("Cache-Control", "no-cache");
        request.setHeader("Pragma", "no-cache");
        d->page->load(request);
    } else {
        d->page->load(u);
    }
    return true;
}

// The page's origin is the address's: a page of a "file:" folder may show
// the pictures beside it, which a blank page written to may not.
void WebEngineBrowser::OpenBlankAt(const QString& url) {
    SetHtml(QStringLiteral("<html><head></head><body></body></html>"), url);
}

QString WebEngineBrowser::LocationURL() { return d->page->url().toString(QUrl::FullyEncoded); }
QString WebEngineBrowser::LocationName() { return d->page->title(); }
BrowserDocument* WebEngineBrowser::Document() { return d->loadedOnce ? d->document.get() : nullptr; }
ReadyState WebEngineBrowser::GetReadyState() {
    if (d->loading) return ReadyState::Loading;
    return d->loadedOnce ? ReadyState::Complete : ReadyState::Uninitialized;
}
bool WebEngineBrowser::Busy() { return d->loading; }
void WebEngineBrowser::Stop() { d->page->triggerAction(QWebEnginePage::Stop); }

bool WebEngineBrowser::GoBack() {
    if (!d->page->history()->canGoBack()) return false;
    d->loadsExpected = d->loadsFinished + 1;
    d->page->triggerAction(QWebEnginePage::Back);
    return true;
}

bool WebEngineBrowser::GoForward() {
    if (!d->page->history()->canGoForward()) return false;
    d->loadsExpected = d->loadsFinished + 1;
    d->page->triggerAction(QWebEnginePage::Forward);
    return true;
}

namespace {
// Portrait pages with the margin asked for; A4 unless the printer says otherwise.
QPageLayout PrintLayout(const QPageSize& size, double marginMm) {
    const QMarginsF margins = marginMm >= 0 ? QMarginsF(marginMm, marginMm, marginMm, marginMm) : QMarginsF();
    return QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}
}  // namespace

bool WebEngineBrowser::Print(bool prompt) {
    QPrinter printer;
    if (PrintMargins() >= 0) printer.setPageLayout(PrintLayout(printer.pageLayout().pageSize(), PrintMargins()));
    if (prompt) {
        QPrintDialog dialog(&printer, d->view);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    bool finished = false, ok = false;
    auto c = QObject::connect(d->view, &QWebEngineView::printFinished, d->view, [&](bool success) {
        finished = true;
        ok = success;
    });
    d->view->print(&printer);
    WaitUntil([&] { return finished; }, 60000);
    QObject::disconnect(c);
    return ok;
}

bool WebEngineBrowser::PrintToPdf(const QString& path) {
    bool finished = false, ok = false;
    auto c = QObject::connect(d->page, &QWebEnginePage::pdfPrintingFinished, d->view,
                              [&](const QString&, bool success) {
                                  finished = true;
                                  ok = success;
                              });
    if (PrintMargins() >= 0) d->page->printToPdf(path, PrintLayout(QPageSize(QPageSize::A4), PrintMargins()));
    else d->page->printToPdf(path);
    WaitUntil([&] { return finished; }, 60000);
    QObject::disconnect(c);
    return ok;
}

}  // namespace jotband
