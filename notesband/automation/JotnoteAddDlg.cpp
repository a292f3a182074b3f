#include "notesband/automation/JotnoteAddDlg.h"

#include "notesband/capture/AddNoteDlg.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>

namespace jotband {

namespace {

// The note file a save of the editor writes: the last note's when the
// capture is appended to it, else the editor's folder and title box.
std::optional<QString> NoteFileOf(const TfrmAddNote& e, const QString& root, bool afterSave) {
    if (afterSave) return NotePath(root, e.FFolder, e.FTitle);
    const QString folder = e.Appending() && e.FNewNote ? e.FPrevFolder : e.FFolder;
    const QString title = e.Appending() && e.FNewNote ? e.FPrevTitle : MakeValidFileName(e.edTitle->text());
    return NotePath(root, folder, title);
}

}  // namespace

void TJotnoteAddDlg::ToEditor(TfrmAddNote& e) const {
    e.FNewNote = p_.NewNote;
    e.FPasteFromClipboard = p_.PasteFromClipboard;
    e.FBaseURL = p_.BaseURL;
    e.FFolder = p_.Folder;
    e.FRefTitle = p_.RefTitle;
    e.FTitle = p_.Title;
    e.FHTML = p_.HTML;
    e.FCharSet = p_.CharSet;
    e.FShowMode = p_.ShowMode;
    e.FMarkColor = p_.MarkColor;
    e.FMarkBgColor = p_.MarkBgColor;
    e.FAutoEditOnAppend = p_.AutoEditOnAppend;
    e.FSaveImages = p_.SaveImages;
    e.FFolderToStore = p_.FolderToStore;
    e.FForceConfirmOnNewSite = p_.ForceConfirmOnNewSite;
    e.FAddToLastNote = p_.AddToLastNote;
    e.FConfirmAddNote = p_.ConfirmAddNote;
    e.FPrevTitle = p_.PrevTitle;
    e.FPrevFolder = p_.PrevFolder;
    e.FPrevBaseURL = p_.PrevBaseURL;
    e.FForceNewNoteMode = p_.ForceNewNoteMode;
    e.FComments = p_.Comments;
}

void TJotnoteAddDlg::FromEditorSaved(const TfrmAddNote& e) {
    p_.Title = e.FTitle;
    p_.Comments = e.FComments;
    p_.FolderAdded = e.FFolderAdded;
    p_.Folder = e.FFolder;
    p_.ConfirmAddNote = e.FConfirmAddNote;
    p_.PrevTitle = e.FPrevTitle;
    p_.PrevFolder = e.FPrevFolder;
    p_.PrevBaseURL = e.FBaseURL;
    p_.BaseURL = e.FBaseURL;
}

void TJotnoteAddDlg::ModesFromEditor(const TfrmAddNote& e) {
    p_.ForceConfirmOnNewSite = e.FForceConfirmOnNewSite;
    p_.AddToLastNote = e.FAddToLastNote;
    p_.ForceNewNoteMode = e.FForceNewNoteMode;
}

HRESULT TJotnoteAddDlg::Show() {
    return Guarded(
        "TJotnoteAddDlg.Show",
        [&] {
            p_.Success = false;
            auto editor = std::make_unique<TfrmAddNote>();
            ToEditor(*editor);

            // A save that fails removes only a note file it created itself;
            // a note that was there before (the last note, a note being
            // edited, one of the same title) always stays.
            auto save = [&] {
                const std::optional<QString> before = NoteFileOf(*editor, p_.FolderToStore, false);
                const bool existed = before && QFileInfo::exists(*before);
                const bool ok = editor->DoSave();
                if (!ok) {
                    const std::optional<QString> after = NoteFileOf(*editor, p_.FolderToStore, true);
                    if (after && after == before && !existed && QFileInfo::exists(*after)) QFile::remove(*after);
                }
                return ok;
            };

            // A save that fails keeps the capture: the dialog opens (again)
            // with it, the message having said why.
            bool shown = p_.ConfirmAddNote;
            if (shown) {
                editor->SendDoLoadMsg();
            } else {
                // Nothing of the dialog is seen while all goes well, its messages included.
                const auto showError = editor->ShowError;
                QString failure, caption;
                editor->ShowError = [&](const QString& text, const QString& title) {
                    LogError(text);
                    failure = text;
                    caption = title;
                };
                editor->DoLoad(false);
                p_.Success = save();
                editor->ShowError = showError;
                if (p_.Success) {
                    FromEditorSaved(*editor);
                    ModesFromEditor(*editor);
                } else {
                    LogError(QStringLiteral("TJotnoteAddDlg.Show: Error: unable to save note properly!"));
                    if (!failure.isEmpty() && !editor->FCancelled) {
                        editor->ShowError(failure, caption);
                        shown = true;
                    }
                }
            }
            if (shown) {
                while (editor->exec() == QDialog::Accepted) {
                    p_.Success = save();
                    if (p_.Success) {
                        FromEditorSaved(*editor);
                        break;
                    }
                }
                ModesFromEditor(*editor);
            }
            p_.WasAdded = editor->FWasAdded;
        },
        S_OK);
}

HRESULT CreateJotnoteAddDlg(const GUID& iid, void** out) { return CreateObject<TJotnoteAddDlg>(iid, out); }

}  // namespace jotband
