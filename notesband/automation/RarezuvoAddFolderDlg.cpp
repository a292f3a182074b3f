/*
 * Keeps the settings of a folder dialog in plain fields, runs the dialog from them and holds its
 * outcome. A caller sets the properties, calls Show, then reads Success and Title. The store
 * folder has to be set beforehand, because Show does nothing without it.
 */
#include "notesband/automation/RarezuvoAddFolderDlg.h"

#include "notesband/folders/NewReport.h"
#include "notesband/runtime/ErrorLog.h"

namespace jotband {

HRESULT TRarezuvoAddFolderDlg::Show() {
    return Guarded(
        "TRarezuvoAddFolderDlg.Show",
        [&] {
            if (folderToStore_.isEmpty()) return;
            // The window lives on the stack, so it exists only during this call; all that outlasts
            // it is in the fields.
            TfrmNewReport dialog(nullptr);
            dialog.SetNewFolder(newFolder_);
            // Chooses the folder the dialog starts from. With the title "Italy" and the default
            // folder "Travel" it is "Travel" when adding from the current folder, else
            // "Travel\Italy"; with no default folder it is "Italy".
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

HRESULT TRarezuvoAddFolderDlg::get_Success(VARIANT_BOOL* out) { return ReadProperty(out, success_); }
// Before Show this is the proposed name, after an accepted dialog the folder chosen there.
HRESULT TRarezuvoAddFolderDlg::get_Title(QString* out) { return ReadProperty(out, title_); }
HRESULT TRarezuvoAddFolderDlg::put_Title(const QString& value) { return WriteProperty(title_, value); }
HRESULT TRarezuvoAddFolderDlg::put_NewFolder(VARIANT_BOOL value) { return WriteProperty(newFolder_, value); }
HRESULT TRarezuvoAddFolderDlg::put_FolderToStore(const QString& value) { return WriteProperty(folderToStore_, value); }
HRESULT TRarezuvoAddFolderDlg::get_AddFromCurrent(VARIANT_BOOL* out) { return ReadProperty(out, addFromCurrent_); }
HRESULT TRarezuvoAddFolderDlg::put_AddFromCurrent(VARIANT_BOOL value) { return WriteProperty(addFromCurrent_, value); }
HRESULT TRarezuvoAddFolderDlg::get_DefFolder(QString* out) { return ReadProperty(out, defFolder_); }
HRESULT TRarezuvoAddFolderDlg::put_DefFolder(const QString& value) { return WriteProperty(defFolder_, value); }

HRESULT CreateRarezuvoAddFolderDlg(const GUID& iid, void** out) {
    return CreateObject<TRarezuvoAddFolderDlg>(iid, out);
}

}  // namespace jotband
