// TMainBand, the vertical Explorer bar "&Jotwell": it answers the browser's
// band, docking-window, input-object and site interfaces, records which
// browser it lives in (its IEArray entry) and hosts the notes organizer as
// a child of the window its site names.
#pragma once

#include "notesband/browser/DeskBand.h"
#include "notesband/com/BrowserList.h"

#include <QPointer>

namespace jotband {

class TfrmMain;

// The band's class id, under which the server registers and creates it.
inline constexpr GUID CLASS_TMainBand = MakeGuid("{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}");

class TMainBand final : public ComObject<IInputObject, IObjectWithSite, IDeskBand> {
public:
    TMainBand();
    ~TMainBand() override;

    // IInputObject
    HRESULT UIActivateIO(bool activate, MSG* msg) override;
    HRESULT HasFocusIO() override;
    HRESULT TranslateAcceleratorIO(MSG* msg) override;
    // IObjectWithSite
    HRESULT SetSite(IUnknown* site) override;
    HRESULT GetSite(const GUID& iid, void** out) override;
    // IOleWindow, IDockingWindow, IDeskBand
    HRESULT GetWindow(HWND* out) override;
    HRESULT ContextSensitiveHelp(bool enterMode) override;
    HRESULT ShowDW(bool show) override;
    HRESULT CloseDW(DWORD reserved) override;
    HRESULT ResizeBorderDW(const void* border, IUnknown* site, bool reserved) override;
    HRESULT GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info) override;

    int BrowserIndex() const { return browserIndex_; }

private:
    void FocusChange(bool focus);

    bool focus_ = false;
    QPointer<QWidget> parent_;
    ComPtr<IUnknown> site_;
    ComPtr<IInputObjectSite> inputSite_;
    ComPtr<IOleCommandTarget> commandTarget_;
    QPointer<TfrmMain> organizer_;
    int browserIndex_ = -1;
};

// The class factory's creator.
HRESULT CreateMainBand(const GUID& iid, void** out);

}  // namespace jotband
