#include "notesband/automation/JotnoteAddDlg.h"

#include "notesband/capture/AddNoteDlg.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/NoteText.h"

#include <memory>

namespace jotband {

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

            // A save that fails has written no note, so nothing is removed
            // here: a file under the note's name is another's.
            auto save = [&] { return editor->DoSave(); };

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
                    // The note it was to be saved onto changed meanwhile, and
                    // keeping it as a new note was declined: it is shown as typed.
                    if (editor->FNoteChangedKept) shown = true;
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
