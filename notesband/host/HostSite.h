// The site the host gives a band: the window the band's window goes into,
// focus notes, a command target that runs no commands, and the service
// provider that hands out the host's browser (none in task bar mode).
#pragma once

#include "notesband/browser/BrowserFacade.h"
#include "notesband/browser/DeskBand.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace jotband {

class HostSite final : public ComObject<IOleWindow, IInputObjectSite, IOleCommandTarget, IServiceProvider> {
public:
    HostSite(QWidget* window, jotband::Browser* browser) : window_(window), browser_(browser) {}

    // Told when the band's focus changes (ShowDW, the band's own notes).
    std::function<void(bool)> onFocusChange;

    HRESULT GetWindow(HWND* out) override {
        if (!out) return E_POINTER;
        *out = window_.data();
        return window_ ? S_OK : E_FAIL;
    }
    HRESULT ContextSensitiveHelp(bool) override { return E_NOTIMPL; }
    HRESULT OnFocusChangeIS(IUnknown*, bool focus) override {
        if (onFocusChange) onFocusChange(focus);
        return S_OK;
    }
    HRESULT Exec(const GUID*, DWORD, DWORD, const Variant*, Variant*) override { return E_NOTIMPL; }
    HRESULT QueryService(const GUID& service, const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!(service == SID_SWebBrowserApp) || !browser_) return E_NOINTERFACE;
        return browser_->ComObject()->QueryInterface(iid, out);
    }

private:
    QPointer<QWidget> window_;
    jotband::Browser* browser_;
};

}  // namespace jotband
