/*
 * A top-level window that shows either a web view with menus and an address line or, in task bar
 * mode, a plain label, and that hosts the bands found in the registry. RegisteredBars lists them,
 * the View menu offers them, and OpenBar creates the object, gives it a HostSite and puts its
 * window into a dock or tool bar; CloseBar undoes this in the reverse sense. bars_ holds what is
 * open, and key and focus handling walk it to find the bar concerned. Keys are caught by an event
 * filter on the whole application, so each window sees them all and picks out those of its own
 * bars.
 */
#include "notesband/host/HostWindow.h"

#include "notesband/browser/DeskBand.h"
#include "notesband/browser/NotePictures.h"
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/ComCreate.h"
#include "notesband/com/Registry.h"
#include "notesband/host/HostSite.h"
#include "notesband/store/NoteStore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <algorithm>

namespace jotband {

namespace {

const QString kVerticalBars = QStringLiteral("{00021493-0000-0000-C000-000000000046}");
const QString kToolbarKey = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar");

// Plain pointers that own nothing: each window adds itself in its constructor and takes itself out
// in its destructor.
std::vector<HostWindow*>& AllWindows() {
    static std::vector<HostWindow*> windows;
    return windows;
}

QString PlainText(QString text) { return text.remove(QLatin1Char('&')); }

// A dock that tells its owner when the user closes it.
class BarDock final : public QDockWidget {
public:
    using QDockWidget::QDockWidget;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        QDockWidget::closeEvent(event);
        // Queued, because the handler OpenBar sets ends in CloseBar, which deletes this dock;
        // called directly, it would destroy the dock inside its own closeEvent. A call still
        // waiting when the dock is deleted is dropped with it.
        if (onClose) QMetaObject::invokeMethod(this, onClose, Qt::QueuedConnection);
    }
};

}  // namespace

// Explorer bars are the classes with the category subkey, toolbars the value names under the
// toolbar key. A class registered in both places is listed twice, the explorer bar entry first.
// Where no text can be read, the class id serves as the text.
std::vector<RegisteredBar> RegisteredBars() {
    std::vector<RegisteredBar> bars;
    for (const QString& key : Registry::SubKeys(RegRoot::ClassesRoot, QStringLiteral("CLSID"))) {
        const QString path = QStringLiteral("CLSID\\") + key;
        if (!Registry::KeyExists(RegRoot::ClassesRoot, path + QStringLiteral("\\Implemented Categories\\") + kVerticalBars))
            continue;
        bars.push_back({key, Registry::QueryString(RegRoot::ClassesRoot, path, QString()).value_or(key), false});
    }
    for (const QString& clsid : Registry::ValueNames(RegRoot::LocalMachine, kToolbarKey)) {
        if (clsid.isEmpty()) continue;
        const QString text =
            Registry::QueryString(RegRoot::ClassesRoot, QStringLiteral("CLSID\\") + clsid, QString()).value_or(clsid);
        bars.push_back({clsid, text, true});
    }
    return bars;
}

// One open bar. Either dock or toolBar is set, never both. The QPointers turn null when Qt or the
// band deletes the widget, so test them before use.
struct HostWindow::Bar {
    QString clsid;
    bool toolbar = false;
    ComPtr<IDeskBand> band;
    // Null when the band does not offer the interface; such a bar gets no focus notes and its keys
    // take the normal Qt path.
    ComPtr<IInputObject> input;
    ComPtr<HostSite> site;
    // Owned by the dock or tool bar it is put into, and deleted with it.
    QWidget* area = nullptr;  // the site's window: the band's window goes inside
    QPointer<QWidget> window;
    QPointer<BarDock> dock;
    QPointer<QToolBar> toolBar;
};

// The window deletes itself when closed, so it has to be created with new. Task bar mode creates
// neither browser nor address line, and code shared by both modes must test for them.
HostWindow::HostWindow(bool taskbar, QWidget* parent) : QMainWindow(parent), taskbar_(taskbar) {
    AllWindows().push_back(this);
    setAttribute(Qt::WA_DeleteOnClose);
    if (taskbar_) {
        // A strip of the desktop: no browser, no frame.
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setWindowTitle(QStringLiteral("jotband-host (task bar)"));
        auto* label = new QLabel(QStringLiteral("Task bar"), this);
        label->setAlignment(Qt::AlignCenter);
        setCentralWidget(label);
        resize(560, 360);
    } else {
        browser_ = std::make_unique<WebEngineBrowser>(this);
        setCentralWidget(browser_->View());
        browser_->newWindowHandler = [this] { return NewWindow()->Browser(); };
        // Notes and reports are the user's own files, kept from the web:
        // they show without scripts; web pages keep theirs.
        browser_->quietPage = IsStoredPage;
        // A note shows its own pictures, a report its notes'; nothing else local.
        browser_->quietFiles = QuietPageShowsFile;
        QWebEnginePage* page = browser_->Page();
        connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& title) {
            setWindowTitle(title.isEmpty() ? QStringLiteral("jotband-host") : title + QStringLiteral(" - jotband-host"));
        });
        // address_ is read when the signal arrives, not here: BuildMenus creates it further down,
        // so the page must not change its address before that.
        connect(page, &QWebEnginePage::urlChanged, this,
                [this](const QUrl& url) { address_->setText(url.toString(QUrl::FullyEncoded)); });
        setWindowTitle(QStringLiteral("jotband-host"));
        resize(1100, 760);
    }
    BuildMenus();
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &HostWindow::FocusChanged);
}

// Covers a window destroyed without being closed; after closeEvent no bars are left. The bars go
// here, while browser_ still exists, because each HostSite keeps a plain pointer to it.
HostWindow::~HostWindow() {
    qApp->removeEventFilter(this);
    CloseAllBars();
    auto& all = AllWindows();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<HostWindow*> HostWindow::Windows() { return AllWindows(); }

WebEngineBrowser* HostWindow::Browser() const { return browser_.get(); }

void HostWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    if (!taskbar_) {
        file->addAction(QStringLiteral("&New Window"), QKeySequence::New, this, &HostWindow::NewWindow);
        file->addAction(QStringLiteral("&Open..."), QKeySequence::Open, this, &HostWindow::OpenFile);
        file->addSeparator();
    }
    file->addAction(QStringLiteral("&Close"), QKeySequence::Close, this, &QWidget::close);

    viewMenu_ = menuBar()->addMenu(QStringLiteral("&View"));
    // Filled again each time it opens, so that the list follows the registry and the check marks
    // follow bars_.
    connect(viewMenu_, &QMenu::aboutToShow, this, &HostWindow::FillViewMenu);
    FillViewMenu();

    if (taskbar_) return;
    QMenu* go = menuBar()->addMenu(QStringLiteral("&Go"));
    QAction* back = go->addAction(QStringLiteral("&Back"), QKeySequence::Back, this, [this] { browser_->GoBack(); });
    QAction* forward =
        go->addAction(QStringLiteral("&Forward"), QKeySequence::Forward, this, [this] { browser_->GoForward(); });
    QAction* stop = go->addAction(QStringLiteral("&Stop"), this, [this] { browser_->Stop(); });

    QToolBar* bar = addToolBar(QStringLiteral("Address"));
    bar->setObjectName(QStringLiteral("addressBar"));
    bar->setMovable(false);
    bar->addAction(back);
    bar->addAction(forward);
    bar->addAction(stop);
    address_ = new QLineEdit(bar);
    address_->setObjectName(QStringLiteral("address"));
    address_->setPlaceholderText(QStringLiteral("Address or file"));
    bar->addWidget(address_);
    connect(address_, &QLineEdit::returnPressed, this, [this] { OpenAddress(address_->text()); });
    // Registered toolbars go on their own line below the address.
    addToolBarBreak();
}

void HostWindow::FillViewMenu() {
    viewMenu_->clear();
    QMenu* explorer = viewMenu_->addMenu(QStringLiteral("&Explorer Bar"));
    QMenu* toolbars = viewMenu_->addMenu(QStringLiteral("&Toolbars"));
    for (const RegisteredBar& bar : RegisteredBars()) {
        QAction* action = (bar.toolbar ? toolbars : explorer)->addAction(bar.text);
        action->setCheckable(true);
        action->setChecked(FindOpen(bar.clsid) != nullptr);
        action->setData(bar.clsid);
        // Copies for the lambda, since bar refers into a list that is gone once the loop ends.
        const bool toolbar = bar.toolbar;
        const QString clsid = bar.clsid;
        // triggered passes the state after the click, so on means the bar is to be opened. If
        // OpenBar fails, the check mark is put right the next time the menu is filled.
        connect(action, &QAction::triggered, this, [this, clsid, toolbar](bool on) {
            if (on)
                OpenBar(clsid, toolbar);
            else
                CloseBar(clsid);
        });
    }
    explorer->setEnabled(!explorer->isEmpty());
    toolbars->setEnabled(!toolbars->isEmpty());
}

// Matches the class id or the text, ignoring case and "&": "my notes" finds "&My Notes". The first
// match wins, so a class registered both ways is found as an explorer bar. No match gives an entry
// with an empty clsid.
RegisteredBar HostWindow::FindBar(const QString& nameOrClsid) {
    for (const RegisteredBar& bar : RegisteredBars()) {
        if (bar.clsid.compare(nameOrClsid, Qt::CaseInsensitive) == 0 ||
            PlainText(bar.text).compare(PlainText(nameOrClsid), Qt::CaseInsensitive) == 0)
            return bar;
    }
    return {};
}

void HostWindow::OpenAddress(const QString& text) {
    if (!browser_ || text.trimmed().isEmpty()) return;
    // AssumeLocalFile makes text without a scheme a file below the working directory, even if none
    // is there: "a.html" becomes the file URL of a.html in that directory. A web address therefore
    // needs its scheme.
    const QUrl url = QUrl::fromUserInput(text.trimmed(), QDir::currentPath(), QUrl::AssumeLocalFile);
    if (!browser_->Navigate(url.toString(QUrl::FullyEncoded)))
        statusBar()->showMessage(QStringLiteral("Cannot open \"%1\"").arg(text), 5000);
}

// Uses browser_ untested: BuildMenus adds the menu item for this only outside task bar mode.
void HostWindow::OpenFile() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Open"), QString(),
                                                      QStringLiteral("Web pages (*.html *.htm);;All files (*)"));
    if (!path.isEmpty()) browser_->Navigate(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
}

// The new window has no parent and belongs to itself; the pointer returned is good only until the
// user closes it.
HostWindow* HostWindow::NewWindow() {
    auto* w = new HostWindow(false);
    w->show();
    return w;
}

HostWindow::Bar* HostWindow::FindOpen(const QString& clsid) const {
    for (const auto& bar : bars_)
        if (bar->clsid.compare(clsid, Qt::CaseInsensitive) == 0) return bar.get();
    return nullptr;
}

// Null when the bar is not open, but also when its band gave no window or has since destroyed it.
QWidget* HostWindow::BarWindow(const QString& clsid) const {
    Bar* bar = FindOpen(clsid);
    return bar ? bar->window.data() : nullptr;
}

// True also when the bar was open already, whatever toolbar says. Every failure returns before the
// first widget is made, so nothing is left behind but the status message.
bool HostWindow::OpenBar(const QString& clsid, bool toolbar) {
    if (FindOpen(clsid)) return true;
    const std::optional<GUID> guid = GuidFromString(clsid);
    auto fail = [&](const QString& why) {
        statusBar()->showMessage(QStringLiteral("The bar %1 cannot be opened: %2").arg(clsid, why), 8000);
        return false;
    };
    if (!guid) return fail(QStringLiteral("not a class id"));
    auto bar = std::make_unique<Bar>();
    bar->clsid = clsid;
    bar->toolbar = toolbar;
    QString detail;
    HRESULT hr = CoCreateInstanceLike(*guid, IDeskBand::IID, bar->band.put(), &detail);
    if (Failed(hr)) return fail(detail.isEmpty() ? ResultText(hr) : detail);
    ComPtr<IObjectWithSite> withSite = bar->band.As<IObjectWithSite>();
    bar->input = bar->band.As<IInputObject>();
    // A band must accept a site, while IInputObject may be missing.
    if (!withSite) return fail(QStringLiteral("not a band"));

    bar->area = new QWidget;
    bar->area->setObjectName(QStringLiteral("barArea"));
    auto* layout = new QVBoxLayout(bar->area);
    layout->setContentsMargins(0, 0, 0, 0);
    bar->site = ComPtr<HostSite>(new HostSite(bar->area, browser_.get()));

    // The platform's order: site, band information, window, show.
    withSite->SetSite(static_cast<IOleWindow*>(bar->site.get()));
    DESKBANDINFO info;
    info.dwMask = DBIM_MINSIZE | DBIM_MAXSIZE | DBIM_INTEGRAL | DBIM_ACTUAL | DBIM_TITLE | DBIM_MODEFLAGS | DBIM_BKCOLOR;
    bar->band->GetBandInfo(0, toolbar ? 0 : 1, &info);
    const QString title = QString::fromUtf16(info.wszTitle);
    HWND window = nullptr;
    bar->band->GetWindow(&window);
    if (window) {
        // A band that asked the site for its window may have put its own inside area already.
        // Otherwise it is moved here; setParent hides a widget, hence the show() below.
        if (window->parentWidget() != bar->area) window->setParent(bar->area);
        layout->addWidget(window);
        window->show();
    }
    bar->window = window;

    if (toolbar) {
        bar->toolBar = new QToolBar(title, this);
        bar->toolBar->setObjectName(QStringLiteral("bar ") + clsid);
        bar->toolBar->addWidget(bar->area);
        addToolBar(Qt::TopToolBarArea, bar->toolBar);
    } else {
        // The registered text, without its "&", stands in when the band reports no title.
        bar->dock = new BarDock(title.isEmpty() ? PlainText(FindBar(clsid).text) : title, this);
        bar->dock->setObjectName(QStringLiteral("bar ") + clsid);
        bar->dock->setWidget(bar->area);
        // At least 220 wide: a band asking for 150 gets 220, one asking for 300 gets 300.
        bar->dock->setMinimumWidth(std::max(220, static_cast<int>(info.ptMinSize.x)));
        // Captures the class id rather than the Bar, so CloseBar looks it up afresh and does
        // nothing if the bar has gone.
        bar->dock->onClose = [this, clsid] { CloseBar(clsid); };
        addDockWidget(Qt::LeftDockWidgetArea, bar->dock);
        // Gives the bar nearly the whole strip: 520 of the initial 560.
        if (taskbar_) resizeDocks({bar->dock}, {width() - 40}, Qt::Horizontal);
    }
    bar->band->ShowDW(true);
    // Added last: until now neither eventFilter nor FocusChanged knows the bar, so focus it takes
    // during ShowDW is not passed on to it.
    bars_.push_back(std::move(bar));
    return true;
}

void HostWindow::CloseBar(const QString& clsid) {
    auto it = std::find_if(bars_.begin(), bars_.end(),
                           [&](const auto& b) { return b->clsid.compare(clsid, Qt::CaseInsensitive) == 0; });
    if (it == bars_.end()) return;
    // Out of bars_ before the band is called, so that focus changes set off by the closing no
    // longer reach it and a nested CloseBar for the same class returns at once. The Bar itself
    // lives to the end of this method, which keeps clsid valid when CloseAllBars passes the Bar's
    // own string.
    std::unique_ptr<Bar> bar = std::move(*it);
    bars_.erase(it);
    // The platform's order: hide, close, unsite, release.
    bar->band->ShowDW(false);
    bar->band->CloseDW(0);
    if (ComPtr<IObjectWithSite> withSite = bar->band.As<IObjectWithSite>()) withSite->SetSite(nullptr);
    // The band's references go before the widgets: deleting the dock or tool bar also deletes area
    // and any band window still in it.
    bar->input.reset();
    bar->band.reset();
    if (bar->dock) {
        // From here on a close event of the dock must not ask for another CloseBar.
        bar->dock->onClose = nullptr;
        removeDockWidget(bar->dock);
        delete bar->dock.data();
    }
    if (bar->toolBar) {
        removeToolBar(bar->toolBar);
        delete bar->toolBar.data();
    }
}

void HostWindow::CloseAllBars() {
    while (!bars_.empty()) CloseBar(bars_.back()->clsid);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    CloseAllBars();
    QMainWindow::closeEvent(event);
}

// Keys typed in a bar go to the band's accelerator handling as a message
// record; the band delivers them itself, except Tab, which moves the focus
// here.
bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    // While the band handles a key it sends it on to the widget, and that event passes through
    // this filter again. Without dispatching_ it would be handed back to the band without end.
    if (dispatching_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt delivers a key to the window object before the widget; that first pass is let through
    // here.
    if (!widget) return QMainWindow::eventFilter(watched, event);
    for (const auto& bar : bars_) {
        if (!bar->input || !bar->area || !(bar->area == widget || bar->area->isAncestorOf(widget))) continue;
        auto* key = static_cast<QKeyEvent*>(event);
        MSG msg = KeyMessage(widget, key->key(), key->modifiers(), key->text(), event->type() == QEvent::KeyPress);
        dispatching_ = true;
        const HRESULT hr = bar->input->TranslateAcceleratorIO(&msg);
        dispatching_ = false;
        // S_FALSE means the band left the Tab unused. Only the press counts, or the release would
        // move the focus a second time.
        if (hr == S_FALSE && msg.wParam == VK_TAB && event->type() == QEvent::KeyPress) {
            // Out of the bar, to the address bar or the page.
            QWidget* next = address_ ? static_cast<QWidget*>(address_)
                                     : (browser_ ? static_cast<QWidget*>(browser_->View()) : nullptr);
            // Tab goes to the address line, Shift+Tab (Backtab in Qt) straight to the page. In
            // task bar mode there is neither, and the focus stays.
            if (key->key() == Qt::Key_Backtab && browser_) next = browser_->View();
            if (next) next->setFocus(Qt::TabFocusReason);
        }
        // Swallowed whatever the band answered, since it has already delivered the key; passing it
        // on would type it twice.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Tells a bar only when the focus crosses its edge: a move between two fields inside it makes
// wasIn and isIn both true and calls nothing. A null old or now, as when the application gains or
// loses the focus, counts as outside.
void HostWindow::FocusChanged(QWidget* old, QWidget* now) {
    for (const auto& bar : bars_) {
        if (!bar->input || !bar->area) continue;
        const bool wasIn = old && bar->area->isAncestorOf(old);
        const bool isIn = now && bar->area->isAncestorOf(now);
        if (isIn && !wasIn) bar->input->UIActivateIO(true, nullptr);
        if (wasIn && !isIn) bar->input->UIActivateIO(false, nullptr);
    }
}

}  // namespace jotband
