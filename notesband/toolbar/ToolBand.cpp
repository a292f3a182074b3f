/*
 * Answers the host that embeds the "Notes" band and owns the widget shown in it. SetSite does the
 * setting up: it takes the parent window from the host's site, enters the browser in the shared
 * list and creates the form that the later calls work on. The form is held by a QPointer, which
 * turns null by itself when Qt destroys the form together with its parent. CloseDW takes the form
 * down in steps, and the destructor deletes one that is still there.
 */
#include "notesband/toolbar/ToolBand.h"

#include "notesband/runtime/ErrorLog.h"
#include "notesband/toolbar/DeskBandForm.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace jotband {

namespace {
// Lets the queue deliver what is pending between the closing steps.
void DeliverPending() {
    // The second pass delivers what handlers posted during the first.
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
}  // namespace

TToolBand::TToolBand() {
    Guarded("TToolBand.Initialize", [&] {
        browserIndex_ = -1;
        window_ = nullptr;
    });
}

TToolBand::~TToolBand() {
    Guarded("TToolBand.Destroy", [&] {
        inputSite_.reset();
        // A host that released the band without CloseDW still loses the window.
        delete window_.data();
    });
}

// A null site releases only the input site and succeeds; the window and the stored site stay.
// Otherwise the order matters: the form needs both the parent and the browser entry.
HRESULT TToolBand::SetSite(IUnknown* site) {
    return Guarded("TToolBand.SetSite", [&]() -> HRESULT {
        inputSite_.reset();
        if (!site) return S_OK;
        site_ = ComPtr<IUnknown>(site);
        parent_ = nullptr;
        ComPtr<IOleWindow> oleWindow;
        OleCheck(site->QueryInterface(IOleWindow::IID, oleWindow.put()));
        HWND parent = nullptr;
        HRESULT answer = oleWindow->GetWindow(&parent);
        // A null parent counts as failure even when the call itself reported success.
        if (!parent) answer = E_FAIL;
        parent_ = parent;
        if (!parent) return answer;
        ComPtr<IOleCommandTarget> commandTarget;
        OleCheck(site->QueryInterface(IOleCommandTarget::IID, commandTarget.put()));
        commandTarget_ = commandTarget;
        // The lookup has its own guard, so a failure here does not stop the form from being made.
        Guarded("TToolBand.SetSite.2", [&] {
            // The service's answer is not tested: without a browser the entry stays empty.
            ComPtr<IServiceProvider> services = commandTarget_.As<IServiceProvider>();
            ComPtr<IWebBrowser2> browser;
            if (services) services->QueryService(SID_SWebBrowserApp, IWebBrowser2::IID, browser.put());
            browserIndex_ = IEAppend(browser.get());
        });
        HRESULT made = Guarded("TToolBand.SetSite.1", [&] {
            // A repeated SetSite replaces the form instead of adding a second one.
            delete window_.data();
            window_ = new TfrmDeskBandForm(parent_.data());
            window_->BrowserIndex = browserIndex_;
        });
        // Also removes a form that was created before a later step failed.
        if (made != S_OK) {
            delete window_.data();
            window_ = nullptr;
        }
        if (!window_) return E_FAIL;
        ComPtr<IInputObjectSite> inputSite;
        OleCheck(site->QueryInterface(IInputObjectSite::IID, inputSite.put()));
        inputSite_ = inputSite;
        return S_OK;
    }, S_OK);
}

HRESULT TToolBand::GetSite(const GUID& iid, void** out) {
    return Guarded("TToolBand.GetSite", [&]() -> HRESULT {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!site_) return E_FAIL;
        return site_->QueryInterface(iid, out);
    });
}

HRESULT TToolBand::GetClassID(GUID* out) {
    if (!out) return E_POINTER;
    *out = CLASS_TToolBand;
    return S_OK;
}
// S_FALSE means unchanged, so the host has nothing to save.
HRESULT TToolBand::IsDirty() { return S_FALSE; }
HRESULT TToolBand::Load(IUnknown*) { return S_OK; }
HRESULT TToolBand::Save(IUnknown*, bool) { return S_OK; }
HRESULT TToolBand::GetSizeMax(std::uint64_t*) { return E_NOTIMPL; }

// Without a form the host gets a null handle and S_FALSE.
HRESULT TToolBand::GetWindow(HWND* out) {
    return Guarded("TToolBand.GetWindow", [&]() -> HRESULT {
        if (!out) return E_POINTER;
        *out = window_.data();
        return window_ ? S_OK : S_FALSE;
    }, S_FALSE);
}

HRESULT TToolBand::ContextSensitiveHelp(bool) { return E_NOTIMPL; }

void TToolBand::FocusChange(bool focus) {
    Guarded("TToolBand.FocusChange", [&] {
        // The cast picks one of the several interface bases, each of which brings its own
        // IUnknown.
        if (inputSite_) inputSite_->OnFocusChangeIS(static_cast<IInputObject*>(this), focus);
    });
}

HRESULT TToolBand::ShowDW(bool show) {
    return Guarded("TToolBand.ShowDW", [&] {
        // Showing counts as having the focus: HasFocusIO answers from this flag.
        focus_ = show;
        FocusChange(show);
    }, S_OK);
}

HRESULT TToolBand::CloseDW(DWORD) {
    return Guarded("TToolBand.CloseDW", [&] {
        if (!window_) return;
        Guarded("TToolBand.CloseDW.3", [&] {
            window_->FormDestroy();
            // Direct children only, since each deletes its own descendants; the list is a copy, so
            // deleting does not disturb the loop.
            const auto children = window_->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
            for (QObject* child : children) delete child;
            DeliverPending();
            // Delivered events may already have destroyed the form; the pointer is then null and
            // the delete does nothing.
            delete window_.data();
            DeliverPending();
        });
        window_ = nullptr;
    }, S_OK);
}

HRESULT TToolBand::ResizeBorderDW(const void*, IUnknown*, bool) { return E_NOTIMPL; }

// Fills just the fields whose mask bits the host set.
HRESULT TToolBand::GetBandInfo(DWORD, DWORD, DESKBANDINFO* info) {
    return Guarded("TToolBand.GetBandInfo", [&] {
        if (!info) return;
        if (info->dwMask & DBIM_MINSIZE) info->ptMinSize = {33, 22};
        // -1 sets no limit.
        if (info->dwMask & DBIM_MAXSIZE) info->ptMaxSize = {-1, -1};
        if (info->dwMask & DBIM_INTEGRAL) info->ptIntegral = {1, 1};
        if (info->dwMask & DBIM_TITLE) {
            const std::u16string title = u"Notes";
            std::copy(title.begin(), title.end(), info->wszTitle);
            // The five letters take places 0 to 4, the closing zero place 5.
            info->wszTitle[title.size()] = 0;
        }
        if (info->dwMask & DBIM_MODEFLAGS) info->dwModeFlags = DBIMF_NORMAL;
        // The host's own background.
        info->dwMask &= ~DBIM_BKCOLOR;
        // Comes last because it can throw; the other fields are filled by then.
        if (info->dwMask & DBIM_ACTUAL) {
            if (!window_) throw ComError(E_FAIL, QStringLiteral("The band has no window"));
            info->ptActual = {window_->width(), window_->height()};
        }
    }, S_OK);
}

HRESULT TToolBand::UIActivateIO(bool activate, MSG*) {
    return Guarded("TToolBand.UIActivateIO", [&] {
        focus_ = activate;
        if (activate && window_) window_->setFocus();
    }, S_OK);
}

HRESULT TToolBand::HasFocusIO() { return focus_ ? S_OK : S_FALSE; }

HRESULT TToolBand::TranslateAcceleratorIO(MSG* msg) {
    return Guarded("TToolBand.TranslateAccelerator", [&]() -> HRESULT {
        if (!msg) return S_OK;
        // Tab moves the focus between the host's parts: the host does that.
        if (msg->wParam == VK_TAB) return S_FALSE;
        // Dispatched here and answered with S_OK, so the host does not handle the key again.
        DispatchMessage(*msg);
        return S_OK;
    }, S_OK);
}

TfrmDeskBandForm* TToolBand::Window() const { return window_.data(); }

HRESULT CreateToolBand(const GUID& iid, void** out) { return CreateObject<TToolBand>(iid, out); }

}  // namespace jotband
