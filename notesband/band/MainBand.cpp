/*
 * Hosts the organizer window inside a browser bar and answers the browser's questions about it.
 * SetSite has to come first: it collects the site's interfaces, the parent window and the
 * browser's index, and GetWindow builds the organizer from the last two when it is first asked.
 * CloseDW takes the window down again in fixed steps. focus_ is written by ShowDW and
 * UIActivateIO, and HasFocusIO only reads it back.
 */
#include "notesband/band/MainBand.h"

#include "notesband/organizer/MainForm.h"
#include "notesband/runtime/ErrorLog.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

namespace jotband {

namespace {
// Lets the queue deliver what is pending, the way the platform lets two
// messages through between the closing steps.
void DeliverPending() {
    for (int i = 0; i < 2; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
}  // namespace

TMainBand::TMainBand() = default;

TMainBand::~TMainBand() {
    // A host that released the band without CloseDW still loses the window.
    delete organizer_.data();
}

HRESULT TMainBand::SetSite(IUnknown* site) {
    return Guarded("TMainBand.SetSite", [&]() -> HRESULT {
        if (!site) return S_OK;  // the interfaces kept from the earlier site stay
        site_ = ComPtr<IUnknown>(site);
        ComPtr<IInputObjectSite> inputSite;
        // Each interface is fetched into a local and reaches its member only after its check, in
        // the order the later steps need them.
        OleCheck(site->QueryInterface(IInputObjectSite::IID, inputSite.put()));
        inputSite_ = inputSite;
        ComPtr<IOleWindow> window;
        OleCheck(site->QueryInterface(IOleWindow::IID, window.put()));
        HWND parent = nullptr;
        OleCheck(window->GetWindow(&parent));
        parent_ = parent;
        ComPtr<IOleCommandTarget> commandTarget;
        OleCheck(site->QueryInterface(IOleCommandTarget::IID, commandTarget.put()));
        commandTarget_ = commandTarget;
        // The service's answer is not tested: without a browser the entry stays empty.
        ComPtr<IServiceProvider> services = commandTarget_.As<IServiceProvider>();
        ComPtr<IWebBrowser2> browser;
        if (services) services->QueryService(SID_SWebBrowserApp, IWebBrowser2::IID, browser.put());
        // The entry is made before missing services are reported, so browserIndex_ is set in that
        // case as well.
        browserIndex_ = IEAppend(browser.get());
        if (!services) throw ComError(E_NOINTERFACE, QStringLiteral("The site offers no services"));
        return S_OK;
    }, S_OK);
}

HRESULT TMainBand::GetSite(const GUID& iid, void** out) {
    return Guarded("TMainBand.GetSite", [&]() -> HRESULT {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Before the first SetSite there is nothing to ask; the caller's pointer is already null
        // by then.
        if (!site_) return E_FAIL;
        return site_->QueryInterface(iid, out);
    });
}

HRESULT TMainBand::GetWindow(HWND* out) {
    return Guarded("TMainBand.GetWindow", [&] {
        if (!out) return;
        *out = nullptr;
        // Later calls get the same window. After CloseDW, or when Qt has deleted the window along
        // with its parent, the QPointer is null and a new one is made.
        if (!organizer_) organizer_ = new TfrmMain(parent_.data(), browserIndex_);
        *out = organizer_.data();
    }, S_OK);
}

HRESULT TMainBand::ContextSensitiveHelp(bool) { return E_NOTIMPL; }

void TMainBand::FocusChange(bool focus) {
    Guarded("TMainBand.FocusChange", [&] {
        if (inputSite_) inputSite_->OnFocusChangeIS(static_cast<IInputObject*>(this), focus);
    });
}

HRESULT TMainBand::ShowDW(bool show) {
    return Guarded("TMainBand.ShowDW", [&] {
        // Stored before the site is told, so a site that asks HasFocusIO during the callback gets
        // the new state.
        focus_ = show;
        FocusChange(show);
    }, S_OK);
}

HRESULT TMainBand::CloseDW(DWORD) {
    return Guarded("TMainBand.CloseDW", [&] {
        if (!organizer_) return;
        Guarded("TMainBand.CloseDW.3", [&] {
            // FormDestroy runs while the child widgets still exist; then the children go, and the
            // window itself goes last.
            organizer_->FormDestroy();
            const auto children = organizer_->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
            for (QObject* child : children) delete child;
            DeliverPending();
            // If the events just delivered have already destroyed the window, the QPointer is null
            // and this delete does nothing.
            delete organizer_.data();
            DeliverPending();
        });
        organizer_ = nullptr;
    }, S_OK);
}

HRESULT TMainBand::ResizeBorderDW(const void*, IUnknown*, bool) { return E_NOTIMPL; }

HRESULT TMainBand::GetBandInfo(DWORD, DWORD, DESKBANDINFO* info) {
    return Guarded("TMainBand.GetBandInfo", [&] {
        if (!info) return;
        // Only the members whose mask bit the host has set are written; the others keep the host's
        // values.
        if (info->dwMask & DBIM_MINSIZE) info->ptMinSize = {-1, 34};
        if (info->dwMask & DBIM_MAXSIZE) info->ptMaxSize = {64, -1};
        if (info->dwMask & DBIM_INTEGRAL) info->ptIntegral = {1, 1};
        if (info->dwMask & DBIM_ACTUAL) info->ptActual = {36, 40};
        if (info->dwMask & DBIM_TITLE) {
            const std::u16string title = u"Jotwell";
            std::copy(title.begin(), title.end(), info->wszTitle);
            // std::copy writes the seven letters without an end mark, so the zero goes to index 7,
            // well within the 256 places.
            info->wszTitle[title.size()] = 0;
        }
        if (info->dwMask & DBIM_MODEFLAGS) info->dwModeFlags = DBIMF_VARIABLEHEIGHT;
        // The host's own background.
        info->dwMask &= ~DBIM_BKCOLOR;
    }, S_OK);
}

HRESULT TMainBand::UIActivateIO(bool activate, MSG*) {
    focus_ = activate;
    return S_OK;
}

HRESULT TMainBand::HasFocusIO() { return focus_ ? S_OK : S_FALSE; }

HRESULT TMainBand::TranslateAcceleratorIO(MSG* msg) {
    return Guarded("TMainBand.TranslateAccelarator", [&]() -> HRESULT {
        if (!msg) return S_OK;
        // Tab moves the focus between the host's parts: the host does that.
        if (msg->wParam == VK_TAB) return S_FALSE;
        // The key goes to the widget named in the message, and S_OK is answered whatever that
        // widget does with it.
        DispatchMessage(*msg);
        return S_OK;
    }, S_OK);
}

HRESULT CreateMainBand(const GUID& iid, void** out) { return CreateObject<TMainBand>(iid, out); }

}  // namespace jotband
