#include "notesband/automation/RarezuvoAddFolderDlg.h"

#include "notesband/folders/NewReport.h"
#include "notesband/runtime/ErrorLog.h"

namespace jotband {

HRESULT TRarezuvoAddFolderDlg::Show() {
    return Guarded(
        "TRarezuvoAddFolderDlg.Show",
        [&] {
            if (folderToStore_.isEmpty()) return;
            TfrmNewReport dialog(nullptr);
            dialog.SetNewFolder(newFolder_);
            if (defFolder_.isEmpty()) dialog.SetFolder(title_);
            else if (addFromCurrent_) dialog.SetFolder(defFolder_);
            else dialog.SetFolder(defFolder_ + u'\\' + title_);
            dialog.SetProposed(title_);
            dialog.SetAddFromCurrent(addFromCurrent_);
            dialog.SetRoot(folderToStore_);
            success_ = dialog.exec() == QDialog::Accepted;
            // A cancelled dialog chose nothing: the proposed name stays.
            if (success_) title_ = dialog.Folder;
        },
        S_OK);
}

HRESULT TRarezuvoAddFolderDlg::get_Success(VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    *out = ToVariantBool(success_);
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::get_Title(QString* out) {
    if (!out) return E_POINTER;
    *out = title_;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::put_Title(const QString& value) {
    title_ = value;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::put_NewFolder(VARIANT_BOOL value) {
    newFolder_ = value != 0;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::put_FolderToStore(const QString& value) {
    folderToStore_ = value;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::get_AddFromCurrent(VARIANT_BOOL* out) {
    if (!out) return E_POINTER;
    *out = ToVariantBool(addFromCurrent_);
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::put_AddFromCurrent(VARIANT_BOOL value) {
    addFromCurrent_ = value != 0;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::get_DefFolder(QString* out) {
    if (!out) return E_POINTER;
    *out = defFolder_;
    return S_OK;
}
HRESULT TRarezuvoAddFolderDlg::put_DefFolder(const QString& value) {
    defFolder_ = value;
    return S_OK;
}

HRESULT CreateRarezuvoAddFolderDlg(const GUID& iid, void** out) {
    return CreateObject<TRarezuvoAddFolderDlg>(iid, out);
}

}  // namespace jotband
