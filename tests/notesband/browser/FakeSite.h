// A browser host's site for band tests: its window, the focus changes it
// is told of, and (when given) a browser offered as a service.
#pragma once

#include "notesband/browser/BrowserFacade.h"
#include "notesband/browser/DeskBand.h"

#include <vector>

namespace jotband {

// A host's site: its window, focus notes, and (when given) a browser service.
class FakeSite final : public ComObject<IOleWindow, IInputObjectSite, IOleCommandTarget, IServiceProvider> {
public:
    FakeSite(QWidget* window, Browser* browser) : window_(window), browser_(browser) {}
    HRESULT GetWindow(HWND* out) override {
        *out = window_;
        return S_OK;
    }
    HRESULT ContextSensitiveHelp(bool) override { return E_NOTIMPL; }
    HRESULT OnFocusChangeIS(IUnknown*, bool focus) override {
        focusNotes.push_back(focus);
        return S_OK;
    }
    HRESULT Exec(const GUID*, DWORD, DWORD, const Variant*, Variant*) override { return E_NOTIMPL; }
    HRESULT QueryService(const GUID& service, const GUID& iid, void** out) override {
        *out = nullptr;
        if (!browser_ || !(service == SID_SWebBrowserApp)) return E_NOINTERFACE;
        return browser_->ComObject()->QueryInterface(iid, out);
    }
    std::vector<bool> focusNotes;

private:
    QWidget* window_;
    Browser* browser_;
};

}  // namespace jotband
