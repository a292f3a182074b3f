// jotband, the notes add-in: the small component layer it stands on.
//
// Map of notesband/, lowest level first: a folder includes only from
// folders listed before it, and inside com/, runtime/ and store/ a file
// only from files listed before it.
//   com/               the component layer, which needs nothing else here:
//     Com.h            GUID (registry form), result codes, IUnknown, ComPtr,
//                      IClassFactory, ComObject (counted objects), ComError
//     Dispatch.h       late-bound calls: Variant, IDispatch and the static
//                      dispatch tables (name, id, kind) that Invoke reads
//     Registry.h       the emulated registry: HKCR, HKCU and HKLM as text files
//     ComCreate.h      creation by class id through the registry, the library path
//     TypeLibrary.h    the type library's ids, its five automation interfaces
//                      and the three creators
//     BrowserList.h    IWebBrowser2 and the browser array every band appends to
//   runtime/           what every entry point and worker leans on:
//     ErrorLog.h       the error log "DEBUG.LOG", LogError, Trace and Guarded,
//                      the one guard around every entry point and handler
//     MainThreadCalls.h  TIBTSyncObject: a worker runs a routine on the UI thread
//   store/             the options and the notes store on disk (with com/ and
//                      runtime/ the library jotband_core); a store routine
//                      that fails logs "ReportUtils.<Routine>", the name its
//                      lines have always had:
//     NoteText.h       names, addresses, tag stripping, HTTP decoding, HTML escaping
//     PictureRefs.h    the one reader of a note's references to its pictures
//                      folder, and the attribute reading it stands on
//     DesktopShell.h   opening addresses, the temporary folder, the desktop's
//                      special folders, associated programs
//     Options.h        TOptions and the global Options, kept in HKCU
//     FileAccess.h     files and folders never through a link: facts, free
//                      names, walks, deletes, atomic saves, reads
//     NoteStore.h      the store's paths, folder deletes, report templates,
//                      temporary reports, which pages are the store's
//     InfoBlock.h      each note's info block, and a folder's notes read by it
//     NotesIndex.h     the notes index page (UpdateIndex)
//   mail/              the mail message model: MIME parts, headers, encodings,
//                      recipients, dates (MailMessage2000.h), one message as
//                      an RFC 5322 (".eml") text (MessageFile.h) and
//                      TMapiControl, mail through the desktop's compose tool
//                      (MapiControl.h); Qt Core only (jotband_mail)
//   browser/           the browser facade (BrowserFacade.h) with its libxml2
//                      (HtmlDocument.h) and WebEngine backends, and the band
//                      and site interfaces (DeskBand.h)
//   download/          the picture downloader on libcurl: TDownloads (Downloads.h),
//                      options and URL helpers (URLSupp.h), HTTP dates and
//                      cookies (HTTPSupp.h), error texts (InetConst.h)
//   prefs/             Preferences, the mode dialog, About, the progress
//                      window (SplashForm.h), the mail fallback (Qt Widgets;
//                      library jotband_prefs)
//   folders/           TfrmNewReport, the folders dialog (NewReport.h; jotband_folders)
//   report/            TRepGenerator, the report generator (jotband_report)
//   drop/              TJotbandDropTarget, drops and the clipboard as note
//                      HTML (jotband_drop)
//   save/              SaveNote: a captured note into the store (jotband_save)
//   capture/           TfrmAddNote, the note capture dialog, with its address
//                      box and comments dialog (jotband_capture; its WebEngine
//                      editor in jotband_capture_webengine)
//   automation/        the five automation objects (JotnoteAdd.h, JotnoteAddDlg.h,
//                      RarezuvoAddFolderDlg.h, RarezuvoPrefs.h,
//                      RarezuvoReporter.h) and the document face a capture
//                      client passes (jotband_automation)
//   organizer/         the list of live organizers (Organizers.h) and TfrmMain,
//                      the notes organizer (the store as a tree and its commands)
//   band/              TMainBand, the Explorer bar; its window is the organizer
//   toolbar/           TToolBand, the toolbar band, and its window
//   host/              jotband-host, the browser that loads the bands
//   server/            libjotband.so: the four exports, the seven class
//                      factories, registration, the options hook
//   jotband_reg.cpp    the jotband-reg tool (registers a library file)
//
// Everything here runs on the thread that created the objects: there is no
// marshalling and no apartment. Only the reference and server counts are
// atomic, because the log and the downloader's workers may touch objects.
#pragma once

#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace jotband {

// ---------------------------------------------------------------- GUID

struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};
    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};

namespace detail {
constexpr int HexDigit(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}
// Reads the 38 characters of the registry form (digits in either case).
template <class Char>
constexpr std::optional<GUID> ParseGuid(const Char* s) {
    if (s[0] != '{' || s[9] != '-' || s[14] != '-' || s[19] != '-' || s[24] != '-' || s[37] != '}')
        return std::nullopt;
    bool ok = true;
    auto run = [&](int from, int n) {
        std::uint32_t v = 0;
        for (int i = from; i < from + n; ++i) {
            const int d = HexDigit(static_cast<char16_t>(s[i]));
            if (d < 0) ok = false;
            v = v * 16 + static_cast<std::uint32_t>(d < 0 ? 0 : d);
        }
        return v;
    };
    GUID g;
    g.Data1 = run(1, 8);
    g.Data2 = static_cast<std::uint16_t>(run(10, 4));
    g.Data3 = static_cast<std::uint16_t>(run(15, 4));
    g.Data4[0] = static_cast<std::uint8_t>(run(20, 2));
    g.Data4[1] = static_cast<std::uint8_t>(run(22, 2));
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<std::uint8_t>(run(25 + 2 * i, 2));
    if (!ok) return std::nullopt;
    return g;
}
}  // namespace detail

// A GUID from its registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// checked while compiling.
consteval GUID MakeGuid(const char (&s)[39]) {
    const std::optional<GUID> g = detail::ParseGuid(s);
    if (!g) throw "not a GUID in registry form";
    return *g;
}

// "{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}": braces, upper-case digits.
QString GuidToString(const GUID& g);
// Reads the registry form (digits in either case); nullopt for anything else.
std::optional<GUID> GuidFromString(QStringView text);

// ---------------------------------------------------------------- results

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_PENDING = static_cast<HRESULT>(0x8000000Au);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);

constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

// A short English text for a result code, and "0x80004005" for any other.
QString ResultText(HRESULT hr);

// The error a failing component call raises in its caller. It keeps the
// result code and the address it was raised from, which the log prints.
class ComError : public std::runtime_error {
public:
    [[gnu::noinline]] ComError(HRESULT code, const QString& message);
    explicit ComError(HRESULT code) : ComError(code, ResultText(code)) {}
    HRESULT code() const { return code_; }
    const void* address() const { return address_; }

private:
    HRESULT code_;
    const void* address_;
};

// Raises ComError for a failing result; answers a succeeding one.
inline HRESULT OleCheck(HRESULT hr) {
    if (Failed(hr)) throw ComError(hr);
    return hr;
}

// ---------------------------------------------------------------- interfaces

// Every interface names its IID and its parent interface, so QueryInterface
// can answer each interface of the chain without a hand-written table.
struct IUnknown {
    static constexpr GUID IID = MakeGuid("{00000000-0000-0000-C000-000000000046}");
    using Parent = void;
    virtual HRESULT QueryInterface(const GUID& iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;  // objects end through Release
};

struct IClassFactory : IUnknown {
    static constexpr GUID IID = MakeGuid("{00000001-0000-0000-C000-000000000046}");
    using Parent = IUnknown;
    // outer must be null (no aggregation); out receives the asked interface.
    virtual HRESULT CreateInstance(IUnknown* outer, const GUID& iid, void** out) = 0;
    virtual HRESULT LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// ---------------------------------------------------------------- ComPtr

// Holds one reference. ComPtr(p) adds a reference; Attach takes one over.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    explicit ComPtr(T* p) : p_(p) {
        if (p_) p_->AddRef();
    }
    static ComPtr Attach(T* p) {
        ComPtr r;
        r.p_ = p;
        return r;
    }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ComPtr& operator=(ComPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~ComPtr() { reset(); }

    void reset() {
        if (T* p = p_) {
            p_ = nullptr;
            p->Release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Drops the held reference and lends the slot to a call that fills it.
    void** put() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }
    T* detach() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
    // The interface I of the same object, or null.
    template <class I>
    ComPtr<I> As() const {
        ComPtr<I> r;
        if (p_) p_->QueryInterface(I::IID, r.put());
        return r;
    }

private:
    T* p_ = nullptr;
};

// ---------------------------------------------------------------- objects

// Live objects and server locks of this module, which decide whether the
// library may be unloaded (DllCanUnloadNow).
std::atomic<long>& ServerObjectCount();
std::atomic<long>& ServerLockCount();

namespace detail {
// QueryInterface over the interfaces a class lists and their parents.
template <class Self, class Top, class Cur>
bool FindInterface(Self* self, const GUID& iid, void** out) {
    if constexpr (std::is_same_v<Cur, void>) {
        return false;
    } else {
        if (iid == Cur::IID) {
            *out = static_cast<Cur*>(static_cast<Top*>(self));
            return true;
        }
        return FindInterface<Self, Top, typename Cur::Parent>(self, iid, out);
    }
}
template <class First, class...>
struct FirstOf {
    using type = First;
};
}  // namespace detail

// Implements IUnknown for a class that lists its interfaces.
template <class... Interfaces>
class ComImpl : public Interfaces... {
public:
    HRESULT QueryInterface(const GUID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!(detail::FindInterface<ComImpl, Interfaces, Interfaces>(this, iid, out) || ...))
            return E_NOINTERFACE;
        static_cast<IUnknown*>(static_cast<typename detail::FirstOf<Interfaces...>::type*>(this))->AddRef();
        return S_OK;
    }
};

// An object owned by its references: counted as a live object of the server
// from construction to destruction, deleted by its last Release.
template <class... Interfaces>
class ComObject : public ComImpl<Interfaces...> {
public:
    ComObject() { ServerObjectCount().fetch_add(1); }
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;
    virtual ~ComObject() { ServerObjectCount().fetch_sub(1); }
    ULONG AddRef() override { return refs_.fetch_add(1) + 1; }
    ULONG Release() override {
        ULONG n = refs_.fetch_sub(1) - 1;
        if (n == 0) delete this;
        return n;
    }

private:
    std::atomic<ULONG> refs_{0};
};

// An object the server owns for its whole life (the class factories): its
// references are counted for the callers' sake but never end it, and it does
// not keep the library loaded.
template <class... Interfaces>
class StaticComObject : public ComImpl<Interfaces...> {
public:
    StaticComObject() = default;
    StaticComObject(const StaticComObject&) = delete;
    StaticComObject& operator=(const StaticComObject&) = delete;
    virtual ~StaticComObject() = default;
    ULONG AddRef() override { return refs_.fetch_add(1) + 1; }
    ULONG Release() override { return refs_.fetch_sub(1) - 1; }

private:
    std::atomic<ULONG> refs_{0};
};

// Creates T and hands out its interface iid (the usual end of CreateInstance).
template <class T, class... Args>
HRESULT CreateObject(const GUID& iid, void** out, Args&&... args) {
    if (!out) return E_POINTER;
    *out = nullptr;
    T* object = new T(std::forward<Args>(args)...);
    object->AddRef();
    HRESULT hr = object->QueryInterface(iid, out);
    object->Release();  // ends the object when the interface was refused
    return hr;
}

}  // namespace jotband
