// TRarezuvoAddFolderDlg: the folders dialog as an automation object.
#pragma once

#include "notesband/com/TypeLibrary.h"

namespace jotband {

// Keeps its values between calls, so one object can be shown repeatedly; an accepted Title becomes
// the next proposal.
class TRarezuvoAddFolderDlg final : public ComObject<IRarezuvoAddFolderDlg> {
public:
    HRESULT Show() override;
    HRESULT get_Success(VARIANT_BOOL* out) override;
    HRESULT get_Title(QString* out) override;
    HRESULT put_Title(const QString& value) override;
    HRESULT put_NewFolder(VARIANT_BOOL value) override;
    HRESULT put_FolderToStore(const QString& value) override;
    HRESULT get_AddFromCurrent(VARIANT_BOOL* out) override;
    HRESULT put_AddFromCurrent(VARIANT_BOOL value) override;
    HRESULT get_DefFolder(QString* out) override;
    HRESULT put_DefFolder(const QString& value) override;

    // The write-only properties as they are held.
    bool NewFolder() const { return newFolder_; }
    // The interface has no getter for this or for NewFolder, so only code holding the class itself
    // can read them.
    const QString& FolderToStore() const { return folderToStore_; }

private:
    // Changes only when a dialog has actually run.
    bool success_ = false;
    QString title_;
    bool newFolder_ = true;
    // Empty in a fresh object, and while it is empty Show opens no dialog.
    QString folderToStore_;
    bool addFromCurrent_ = false;
    // Relative to the store folder, with "\" between components, as Show joins it to the title.
    QString defFolder_;
};

HRESULT CreateRarezuvoAddFolderDlg(const GUID& iid, void** out);

}  // namespace jotband
