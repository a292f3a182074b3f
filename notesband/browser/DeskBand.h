// What a browser host and its bands say to each other: the band, docking
// window, input object and site interfaces, the band information record and
// the key message record. Host and bands share one Qt, so a window handle
// is the widget itself.
#pragma once

#include "notesband/com/Dispatch.h"

#include <QString>
#include <Qt>

#include <cstdint>

class QWidget;

namespace jotband {

using HWND = QWidget*;
using DWORD = std::uint32_t;

struct POINTL {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const POINTL&, const POINTL&) = default;
};

// A key message as the host hands it to a band: the platform's fields
// (message WM_KEYDOWN or WM_KEYUP, wParam the virtual key) and what Qt needs
// to deliver it again (key, modifiers, text).
struct MSG {
    HWND hwnd = nullptr;  // the widget that has the keyboard focus
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    int qtKey = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

constexpr std::uint32_t WM_KEYDOWN = 0x0100;
constexpr std::uint32_t WM_KEYUP = 0x0101;
constexpr std::uintptr_t VK_TAB = 0x09;

// The message record of a Qt key event, and its delivery to msg.hwnd
// (the platform's TranslateMessage and DispatchMessage in one).
MSG KeyMessage(QWidget* target, int qtKey, Qt::KeyboardModifiers modifiers, const QString& text, bool press = true);
void DispatchMessage(const MSG& msg);

// Band information (DESKBANDINFO): the host sets dwMask to the members it asks for.
constexpr DWORD DBIM_MINSIZE = 0x1;
constexpr DWORD DBIM_MAXSIZE = 0x2;
constexpr DWORD DBIM_INTEGRAL = 0x4;
constexpr DWORD DBIM_ACTUAL = 0x8;
constexpr DWORD DBIM_TITLE = 0x10;
constexpr DWORD DBIM_MODEFLAGS = 0x20;
constexpr DWORD DBIM_BKCOLOR = 0x40;
constexpr DWORD DBIMF_NORMAL = 0x0;
constexpr DWORD DBIMF_VARIABLEHEIGHT = 0x8;

struct DESKBANDINFO {
    DWORD dwMask = 0;
    POINTL ptMinSize;
    POINTL ptMaxSize;
    POINTL ptIntegral;
    POINTL ptActual;
    char16_t wszTitle[256] = {};
    DWORD dwModeFlags = 0;
    std::uint32_t crBkgnd = 0;
};

// ---------------------------------------------------------------- interfaces

struct IOleWindow : IUnknown {
    static constexpr GUID IID = MakeGuid("{00000114-0000-0000-C000-000000000046}");
    using Parent = IUnknown;
    virtual HRESULT GetWindow(HWND* out) = 0;
    virtual HRESULT ContextSensitiveHelp(bool enterMode) = 0;

protected:
    ~IOleWindow() = default;
};

struct IDockingWindow : IOleWindow {
    static constexpr GUID IID = MakeGuid("{012DD920-7B26-11D0-8CA9-00A0C92DBFE8}");
    using Parent = IOleWindow;
    virtual HRESULT ShowDW(bool show) = 0;
    virtual HRESULT CloseDW(DWORD reserved) = 0;
    virtual HRESULT ResizeBorderDW(const void* border, IUnknown* site, bool reserved) = 0;

protected:
    ~IDockingWindow() = default;
};

struct IDeskBand : IDockingWindow {
    static constexpr GUID IID = MakeGuid("{EB0FE172-1A3A-11D0-89B3-00A0C90A90AC}");
    using Parent = IDockingWindow;
    virtual HRESULT GetBandInfo(DWORD bandId, DWORD viewMode, DESKBANDINFO* info) = 0;

protected:
    ~IDeskBand() = default;
};

struct IInputObject : IUnknown {
    static constexpr GUID IID = MakeGuid("{68284FAA-6A48-11D0-8C78-00C04FD918B4}");
    using Parent = IUnknown;
    virtual HRESULT UIActivateIO(bool activate, MSG* msg) = 0;
    virtual HRESULT HasFocusIO() = 0;
    virtual HRESULT TranslateAcceleratorIO(MSG* msg) = 0;

protected:
    ~IInputObject() = default;
};

struct IInputObjectSite : IUnknown {
    static constexpr GUID IID = MakeGuid("{F1DB8392-7331-11D0-8C99-00A0C92DBFE8}");
    using Parent = IUnknown;
    virtual HRESULT OnFocusChangeIS(IUnknown* object, bool setFocus) = 0;

protected:
    ~IInputObjectSite() = default;
};

struct IObjectWithSite : IUnknown {
    static constexpr GUID IID = MakeGuid("{FC4801A3-2BA9-11CF-A229-00AA003D7352}");
    using Parent = IUnknown;
    virtual HRESULT SetSite(IUnknown* site) = 0;
    virtual HRESULT GetSite(const GUID& iid, void** out) = 0;

protected:
    ~IObjectWithSite() = default;
};

struct IOleCommandTarget : IUnknown {
    static constexpr GUID IID = MakeGuid("{B722BCCB-4E68-101B-A2BC-00AA00404770}");
    using Parent = IUnknown;
    // group may be null (the standard group). in and out may be null.
    virtual HRESULT Exec(const GUID* group, DWORD commandId, DWORD options, const Variant* in, Variant* out) = 0;

protected:
    ~IOleCommandTarget() = default;
};

struct IServiceProvider : IUnknown {
    static constexpr GUID IID = MakeGuid("{6D5140C1-7436-11CE-8034-00AA006009FA}");
    using Parent = IUnknown;
    virtual HRESULT QueryService(const GUID& service, const GUID& iid, void** out) = 0;

protected:
    ~IServiceProvider() = default;
};

// The service a site offers its web browser under.
inline constexpr GUID SID_SWebBrowserApp = MakeGuid("{0002DF05-0000-0000-C000-000000000046}");
inline constexpr GUID CGID_MSHTML = MakeGuid("{DE4BA900-59CA-11CF-9592-444553540000}");
constexpr DWORD OLECMDEXECOPT_DONTPROMPTUSER = 2;

}  // namespace jotband
