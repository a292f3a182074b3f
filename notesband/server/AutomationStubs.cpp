#include "AutomationStubs.h"

namespace jotband {

namespace {

#define JB_NOTIMPL_GET(Name, T) \
    HRESULT get_##Name(T*) override { return E_NOTIMPL; }
#define JB_NOTIMPL_PUT(Name, T) \
    HRESULT put_##Name(T) override { return E_NOTIMPL; }
#define JB_NOTIMPL_PROP(Name, T, In) JB_NOTIMPL_GET(Name, T) JB_NOTIMPL_PUT(Name, In)

class JotnoteAddStub final : public ComObject<IJotnoteAdd> {
public:
    HRESULT Capture(IDispatch*) override { return E_NOTIMPL; }
};

class JotnoteAddDlgStub final : public ComObject<IJotnoteAddDlg> {
public:
    HRESULT Show() override { return E_NOTIMPL; }
    JB_NOTIMPL_GET(Success, VARIANT_BOOL)
    JB_NOTIMPL_PROP(PasteFromClipboard, VARIANT_BOOL, VARIANT_BOOL)
    JB_NOTIMPL_PROP(BaseURL, QString, const QString&)
    JB_NOTIMPL_PROP(Title, QString, const QString&)
    JB_NOTIMPL_PROP(CharSet, QString, const QString&)
    JB_NOTIMPL_PROP(ShowMode, std::int32_t, std::int32_t)
    JB_NOTIMPL_PROP(HTML, QString, const QString&)
    JB_NOTIMPL_PROP(Folder, QString, const QString&)
    JB_NOTIMPL_PROP(RefTitle, QString, const QString&)
    JB_NOTIMPL_PROP(Comments, QString, const QString&)
    JB_NOTIMPL_GET(FolderAdded, VARIANT_BOOL)
    JB_NOTIMPL_PUT(MarkColor, std::int32_t)
    JB_NOTIMPL_PUT(MarkBgColor, std::int32_t)
    JB_NOTIMPL_PUT(AutoEditOnAppend, VARIANT_BOOL)
    JB_NOTIMPL_PUT(SaveImages, VARIANT_BOOL)
    JB_NOTIMPL_PUT(FolderToStore, const QString&)
    JB_NOTIMPL_PROP(ConfirmAddNote, VARIANT_BOOL, VARIANT_BOOL)
    JB_NOTIMPL_PUT(NewNote, VARIANT_BOOL)
    JB_NOTIMPL_PROP(ForceConfirmOnNewSite, VARIANT_BOOL, VARIANT_BOOL)
    JB_NOTIMPL_PROP(AddToLastNote, VARIANT_BOOL, VARIANT_BOOL)
    JB_NOTIMPL_PROP(PrevFolder, QString, const QString&)
    JB_NOTIMPL_PROP(PrevTitle, QString, const QString&)
    JB_NOTIMPL_PROP(PrevBaseURL, QString, const QString&)
    JB_NOTIMPL_PROP(ForceNewNoteMode, std::int32_t, std::int32_t)
    JB_NOTIMPL_GET(WasAdded, VARIANT_BOOL)
};

class AddFolderDlgStub final : public ComObject<IRarezuvoAddFolderDlg> {
public:
    HRESULT Show() override { return E_NOTIMPL; }
    JB_NOTIMPL_GET(Success, VARIANT_BOOL)
    JB_NOTIMPL_PROP(Title, QString, const QString&)
    JB_NOTIMPL_PUT(NewFolder, VARIANT_BOOL)
    JB_NOTIMPL_PUT(FolderToStore, const QString&)
    JB_NOTIMPL_PROP(AddFromCurrent, VARIANT_BOOL, VARIANT_BOOL)
    JB_NOTIMPL_PROP(DefFolder, QString, const QString&)
};

class ReporterStub final : public ComObject<IRarezuvoReporter> {
public:
    JB_NOTIMPL_PUT(Folder, const QString&)
    HRESULT Show() override { return E_NOTIMPL; }
    JB_NOTIMPL_GET(Success, VARIANT_BOOL)
    JB_NOTIMPL_PUT(Title, const QString&)
};

class PrefsStub final : public ComObject<IRarezuvoPrefs> {
public:
    HRESULT Show(std::int32_t) override { return E_NOTIMPL; }
    JB_NOTIMPL_GET(Success, VARIANT_BOOL)
    HRESULT ShowAbout() override { return E_NOTIMPL; }
};

#undef JB_NOTIMPL_PROP
#undef JB_NOTIMPL_PUT
#undef JB_NOTIMPL_GET

class BandStub final : public ComObject<IUnknown> {};

}  // namespace

HRESULT CreateJotnoteAddStub(const GUID& iid, void** out) { return CreateObject<JotnoteAddStub>(iid, out); }
HRESULT CreateJotnoteAddDlgStub(const GUID& iid, void** out) { return CreateObject<JotnoteAddDlgStub>(iid, out); }
HRESULT CreateAddFolderDlgStub(const GUID& iid, void** out) { return CreateObject<AddFolderDlgStub>(iid, out); }
HRESULT CreateReporterStub(const GUID& iid, void** out) { return CreateObject<ReporterStub>(iid, out); }
HRESULT CreatePrefsStub(const GUID& iid, void** out) { return CreateObject<PrefsStub>(iid, out); }
HRESULT CreateBandStub(const GUID& iid, void** out) { return CreateObject<BandStub>(iid, out); }

}  // namespace jotband
