// The type library RarezuvoLib: its ids, the five dual automation
// interfaces (operations in slot order, each with its dispatch table) and
// the creators through which the program's own windows reach the note
// dialog, the folders dialog and the preferences: always by class id
// through the registry, never by constructing the classes.
#pragma once

#include "notesband/com/Dispatch.h"

namespace jotband {

// As constexpr values the ids are computed at compile time, and inline gives all source files that
// include the header one shared object for each.
inline constexpr GUID LIBID_RarezuvoLib = MakeGuid("{0F3DEC75-B386-4949-A53E-A3D4957442E4}");
inline constexpr int RarezuvoLibMajor = 1;
inline constexpr int RarezuvoLibMinor = 0;
inline constexpr int RarezuvoLibLocale = 0x409;

// Class ids choose which object is created, while the IID inside an interface chooses how to talk
// to it. The two are separate, so a class id must not be passed where an IID is expected.
inline constexpr GUID CLASS_JotnoteAdd = MakeGuid("{FF6FC594-AF97-4432-A131-F0CC91A908ED}");
inline constexpr GUID CLASS_JotnoteAddDlg = MakeGuid("{69DFC928-E9F3-4B1E-8A50-789E6DBA313D}");
inline constexpr GUID CLASS_RarezuvoAddFolderDlg = MakeGuid("{65389611-A203-4D41-B51B-B46E722070A0}");
inline constexpr GUID CLASS_RarezuvoReporter = MakeGuid("{915D73FA-36F4-466E-B7C3-A7052DF53FEB}");
inline constexpr GUID CLASS_RarezuvoPrefs = MakeGuid("{F2C7F9A4-2150-4C0F-B52F-45F7F30ED0F7}");

// Properties: get_X(T* out) reads, put_X(T) writes; booleans are
// VARIANT_BOOL (-1/0), strings UTF-16 QStrings.

struct IJotnoteAdd : DualInterface<IJotnoteAdd> {
    // Identifies this exact set of slots. By COM's rules a published interface does not change:
    // another order, signature or method calls for a new IID, or callers built earlier would use
    // the wrong slot.
    static constexpr GUID IID = MakeGuid("{D1E79ACF-AA4C-4443-9412-544C691B5AC7}");
    using Parent = IDispatch;
    static const DispTable& Table();

    // A plain pointer passed in hands over no reference under COM's rules, so an implementation
    // that keeps the document after the call has to add its own.
    virtual HRESULT Capture(IDispatch* PWindowDoc) = 0;

protected:
    // Protected, so outside code cannot delete an object through an interface pointer; its
    // lifetime is left to reference counting.
    ~IJotnoteAdd() = default;
};

// The interface of the note dialog, reached either by slot or by the ids in its table. Strings
// cross the slots as QString, so a direct caller must be built with a matching Qt, not pass a
// BSTR.
struct IJotnoteAddDlg : DualInterface<IJotnoteAddDlg> {
    static constexpr GUID IID = MakeGuid("{391DC266-E93E-4D98-8A80-387E8DE6AD20}");
    using Parent = IDispatch;
    static const DispTable& Table();

    virtual HRESULT Show() = 0;
    // The return value is taken by the HRESULT, so the answer comes back through out; check the
    // HRESULT before using it. There is no put, which makes the property read-only to callers.
    virtual HRESULT get_Success(VARIANT_BOOL* out) = 0;
    virtual HRESULT get_PasteFromClipboard(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_PasteFromClipboard(VARIANT_BOOL value) = 0;
    virtual HRESULT get_BaseURL(QString* out) = 0;
    virtual HRESULT put_BaseURL(const QString& value) = 0;
    virtual HRESULT get_Title(QString* out) = 0;
    virtual HRESULT put_Title(const QString& value) = 0;
    virtual HRESULT get_CharSet(QString* out) = 0;
    virtual HRESULT put_CharSet(const QString& value) = 0;
    // A 32-bit number and not a VARIANT_BOOL, so the -1/0 convention does not apply here.
    virtual HRESULT get_ShowMode(std::int32_t* out) = 0;
    virtual HRESULT put_ShowMode(std::int32_t value) = 0;
    virtual HRESULT get_HTML(QString* out) = 0;
    virtual HRESULT put_HTML(const QString& value) = 0;
    virtual HRESULT get_Folder(QString* out) = 0;
    virtual HRESULT put_Folder(const QString& value) = 0;
    virtual HRESULT get_RefTitle(QString* out) = 0;
    virtual HRESULT put_RefTitle(const QString& value) = 0;
    virtual HRESULT get_Comments(QString* out) = 0;
    virtual HRESULT put_Comments(const QString& value) = 0;
    virtual HRESULT get_FolderAdded(VARIANT_BOOL* out) = 0;
    // The setters from here to put_FolderToStore have no getter: a caller cannot read back what it
    // set.
    virtual HRESULT put_MarkColor(std::int32_t value) = 0;
    virtual HRESULT put_MarkBgColor(std::int32_t value) = 0;
    virtual HRESULT put_AutoEditOnAppend(VARIANT_BOOL value) = 0;
    virtual HRESULT put_SaveImages(VARIANT_BOOL value) = 0;
    virtual HRESULT put_FolderToStore(const QString& value) = 0;
    virtual HRESULT get_ConfirmAddNote(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_ConfirmAddNote(VARIANT_BOOL value) = 0;
    // Write-only, though it stands between properties that can be read as well.
    virtual HRESULT put_NewNote(VARIANT_BOOL value) = 0;
    virtual HRESULT get_ForceConfirmOnNewSite(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_ForceConfirmOnNewSite(VARIANT_BOOL value) = 0;
    virtual HRESULT get_AddToLastNote(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_AddToLastNote(VARIANT_BOOL value) = 0;
    virtual HRESULT get_PrevFolder(QString* out) = 0;
    virtual HRESULT put_PrevFolder(const QString& value) = 0;
    virtual HRESULT get_PrevTitle(QString* out) = 0;
    virtual HRESULT put_PrevTitle(const QString& value) = 0;
    virtual HRESULT get_PrevBaseURL(QString* out) = 0;
    virtual HRESULT put_PrevBaseURL(const QString& value) = 0;
    // Also a number and not a flag, in spite of neighbours that are VARIANT_BOOL.
    virtual HRESULT get_ForceNewNoteMode(std::int32_t* out) = 0;
    virtual HRESULT put_ForceNewNoteMode(std::int32_t value) = 0;
    // Separate from get_Success, with its own id 29 against 2, so a caller can ask for the two
    // answers independently.
    virtual HRESULT get_WasAdded(VARIANT_BOOL* out) = 0;

protected:
    ~IJotnoteAddDlg() = default;
};

// Shares some property names with IJotnoteAddDlg but not their ids: Title is 3 here and 5 there,
// FolderToStore 5 here and 20 there. An id is only meaningful together with its interface.
struct IRarezuvoAddFolderDlg : DualInterface<IRarezuvoAddFolderDlg> {
    static constexpr GUID IID = MakeGuid("{E3057264-8CFA-41C3-B4E1-F28BDBA906BD}");
    using Parent = IDispatch;
    static const DispTable& Table();

    virtual HRESULT Show() = 0;
    virtual HRESULT get_Success(VARIANT_BOOL* out) = 0;
    virtual HRESULT get_Title(QString* out) = 0;
    virtual HRESULT put_Title(const QString& value) = 0;
    virtual HRESULT put_NewFolder(VARIANT_BOOL value) = 0;
    virtual HRESULT put_FolderToStore(const QString& value) = 0;
    virtual HRESULT get_AddFromCurrent(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_AddFromCurrent(VARIANT_BOOL value) = 0;
    virtual HRESULT get_DefFolder(QString* out) = 0;
    virtual HRESULT put_DefFolder(const QString& value) = 0;

protected:
    ~IRarezuvoAddFolderDlg() = default;
};

// Show sits in the second slot and has id 2, unlike the other interfaces with a Show, where it
// comes first with id 1. Folder and Title can only be written.
struct IRarezuvoReporter : DualInterface<IRarezuvoReporter> {
    static constexpr GUID IID = MakeGuid("{C5FC64D9-AC02-4025-9640-44D475ECA516}");
    using Parent = IDispatch;
    static const DispTable& Table();

    virtual HRESULT put_Folder(const QString& value) = 0;
    virtual HRESULT Show() = 0;
    virtual HRESULT get_Success(VARIANT_BOOL* out) = 0;
    virtual HRESULT put_Title(const QString& value) = 0;

protected:
    ~IRarezuvoReporter() = default;
};

struct IRarezuvoPrefs : DualInterface<IRarezuvoPrefs> {
    static constexpr GUID IID = MakeGuid("{A33AC156-4DF9-410F-B6BE-1FBF697E89D0}");
    using Parent = IDispatch;
    static const DispTable& Table();

    // The only Show in these interfaces that takes an argument, so a caller by id 1 has to supply
    // the page as well.
    virtual HRESULT Show(std::int32_t Page) = 0;
    virtual HRESULT get_Success(VARIANT_BOOL* out) = 0;
    virtual HRESULT ShowAbout() = 0;

protected:
    ~IRarezuvoPrefs() = default;
};

// The creators: each raises ComError when the class is not registered, does
// not load or does not offer its interface; the caller logs it.
struct CoJotnoteAddDlg {
    // Returns the interface already typed, so callers need neither the class id nor a query of
    // their own.
    static ComPtr<IJotnoteAddDlg> Create();
};
struct CoRarezuvoAddFolderDlg {
    static ComPtr<IRarezuvoAddFolderDlg> Create();
};
struct CoRarezuvoPrefs {
    static ComPtr<IRarezuvoPrefs> Create();
};

}  // namespace jotband
