// TToolBand, the small band "Notes" a browser offers among its toolbars and
// the desktop among its task bar bands. It answers the band, docking-window,
// input-object, site and persistence interfaces, records which browser it
// lives in (its IEArray entry) and hosts TfrmDeskBandForm.
#pragma once

#include "notesband/browser/DeskBand.h"
#include "notesband/com/BrowserList.h"

#include <QPointer>

#include <cstdint>

namespace jotband {

class TfrmDeskBandForm;

// The band's class id, under which the server registers and creates it, and
// which it answers as its persistence class.
inline constexpr GUID CLASS_TToolBand = MakeGuid("{C2565A0E-1C15-4021-9BBF-5D56457D3797}");

struct IPersist : IUnknown {
    static constexpr GUID IID = MakeGuid("{0000010C-0000-0000-C000-000000000046}");
    using Parent = IUnknown;
    virtual HRESULT GetClassID(GUID* out) = 0;

protected:
    ~IPersist() = default;
};

// The stream is passed as the host's object; the band reads and writes nothing.
struct IPersistStream : IPersist {
    static constexpr GUID IID = MakeGuid("{00000109-0000-0000-C000-000000000046}");
    using Parent = IPersist;
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IUnknown* stream) = 0;
    virtual HRESULT Save(IUnknown* stream, bool clearDirty) = 0;
    virtual HRESULT GetSizeMax(std::uint64_t* size) = 0;

protected:
    ~IPersistStream() = default;
};

class TToolBand final : public ComObject<IInputObject, IObjectWithSite, IPersistStream, IDeskBand> {
public:
    TToolBand();
    ~TToolBand() override;

    // IInputObject
    HRESULT UIActivateIO(bool activate, MSG* msg) override;
    HRESULT HasFocusIO() override;
    HRESULT TranslateAcceleratorIO(MSG* msg) override;
    // IObjectWithSite
    HRESULT SetSite(IUnknown* site) override;
    HRESULT GetSite(const GUID& iid, void** out) override;
    // IPersist, IPersistStream
    HRESULT GetClassID(GUID* out) override;
    HRESULT IsDirty() override;
    HRESULT Load(IUnknown* stream) override;
    HRESULT Save(IUnknown* stream, bool clearDirty) override;
    HRESULT GetSizeMax(std::uint64_t* size) override;
    // IOleWindow, IDockingWindow, IDeskBand
    HRESULT GetWindow(HWND* out) override;
    HRESULT ContextSensitiveHelp(bool enterMode) override;
    HRESULT ShowDW(bool show) override;
    HRESULT CloseDW(DWORD reserved) override;
    HRESULT ResizeBorderDW(const void* border, IUnknown* site, bool reserved) override;
    HRESULT GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info) override;

    int BrowserIndex() const { return browserIndex_; }
    TfrmDeskBandForm* Window() const;

private:
    void FocusChange(bool focus);

    bool focus_ = false;
    QPointer<QWidget> parent_;
    ComPtr<IUnknown> site_;
    ComPtr<IInputObjectSite> inputSite_;
    ComPtr<IOleCommandTarget> commandTarget_;
    QPointer<TfrmDeskBandForm> window_;
    int browserIndex_ = -1;
};

// The class factory's creator.
HRESULT CreateToolBand(const GUID& iid, void** out);

}  // namespace jotband
