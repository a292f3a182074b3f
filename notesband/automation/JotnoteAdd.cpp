/*
 * Carries one capture from a browser document to a saved note. Capture loads the options, reads
 * the page's address, title, character set and selection, puts all of these into a note dialog
 * object and shows it. Afterwards it reads the results back into the same options and saves them.
 * The dialog is reached only through its COM properties, and each HRESULT from it goes through
 * OleCheck.
 */
#include "notesband/automation/JotnoteAdd.h"

#include "notesband/automation/DocumentObject.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/Options.h"

#include <stdexcept>

namespace jotband {

namespace {

// The three readers take the getter as a member pointer, so that call, check and conversion fit in
// one expression. VARIANT_TRUE is -1, hence the comparison with zero and not with 1.
bool ReadBool(IJotnoteAddDlg* d, HRESULT (IJotnoteAddDlg::*get)(VARIANT_BOOL*)) {
    VARIANT_BOOL v = VARIANT_FALSE;
    OleCheck((d->*get)(&v));
    return v != 0;
}
QString ReadText(IJotnoteAddDlg* d, HRESULT (IJotnoteAddDlg::*get)(QString*)) {
    QString v;
    OleCheck((d->*get)(&v));
    return v;
}
std::int32_t ReadInt(IJotnoteAddDlg* d, HRESULT (IJotnoteAddDlg::*get)(std::int32_t*)) {
    std::int32_t v = 0;
    OleCheck((d->*get)(&v));
    return v;
}

}  // namespace

HRESULT TJotnoteAdd::Capture(IDispatch* PWindowDoc) {
    return Guarded(
        "TJotnoteAdd.Capture",
        [&] {
            // A null document ends the call quietly, before the options are loaded or a dialog is
            // created.
            if (!PWindowDoc) return;
            if (!Options) throw std::logic_error("the options are not loaded");
            // A reference to the shared options, not a copy: what is assigned below stays in them
            // after the call.
            TOptions& o = *Options;
            o.Load();
            ComPtr<IJotnoteAddDlg> dlg = CreateNoteDialog ? CreateNoteDialog() : CoJotnoteAddDlg::Create();
            if (!dlg) throw ComError(E_POINTER);
            IJotnoteAddDlg* d = dlg.get();
            OleCheck(d->put_PasteFromClipboard(VARIANT_FALSE));

            // A face whose browser has gone, or has no document yet, also gives null and ends in
            // the error below.
            BrowserDocument* doc = DocumentFrom(PWindowDoc);
            if (!doc) throw ComError(E_NOINTERFACE, QStringLiteral("Capture: the argument is not a document"));
            OleCheck(d->put_BaseURL(doc->Location()));
            OleCheck(d->put_RefTitle(doc->Title()));
            OleCheck(d->put_CharSet(doc->Charset()));
            QString html;
            try {
                html = doc->SelectionHtml();
            } catch (...) {
                html.clear();  // an unreadable selection captures nothing
            }
            OleCheck(d->put_HTML(html));

            // Mode 0 is HTML, matching the HTML text put just above.
            OleCheck(d->put_ShowMode(0));
            OleCheck(d->put_Folder(o.DefFolder));
            OleCheck(d->put_AutoEditOnAppend(ToVariantBool(o.AutoEditOnAppend)));
            OleCheck(d->put_FolderToStore(o.FolderToStore));
            OleCheck(d->put_MarkBgColor(o.MarkBgColor));
            OleCheck(d->put_MarkColor(o.MarkColor));
            OleCheck(d->put_SaveImages(ToVariantBool(o.SaveImages)));
            OleCheck(d->put_ConfirmAddNote(ToVariantBool(o.ConfirmAddNote)));
            OleCheck(d->put_AddToLastNote(ToVariantBool(o.NoteAddToLast)));
            OleCheck(d->put_ForceConfirmOnNewSite(ToVariantBool(o.NewNoteOnNewSite)));
            OleCheck(d->put_PrevFolder(o.PrevFolder));
            OleCheck(d->put_PrevTitle(o.PrevTitle));
            OleCheck(d->put_NewNote(VARIANT_TRUE));
            OleCheck(d->put_PrevBaseURL(o.PrevBaseURL));
            OleCheck(d->put_ForceNewNoteMode(o.ForceNewNoteMode));

            // Cancelling is not an error here; whether a note was saved is told by Success alone.
            OleCheck(d->Show());

            if (ReadBool(d, &IJotnoteAddDlg::get_Success)) {
                // The page may have changed during the dialog: ask again.
                MarkSelection(DocumentFrom(PWindowDoc), o.MarkBgColor, o.MarkColor);
                // The dialog has saved the note with its info block, in one file.
                o.DefFolder = ReadText(d, &IJotnoteAddDlg::get_Folder);
                o.ConfirmAddNote = ReadBool(d, &IJotnoteAddDlg::get_ConfirmAddNote);
                o.PrevFolder = ReadText(d, &IJotnoteAddDlg::get_PrevFolder);
                o.PrevTitle = ReadText(d, &IJotnoteAddDlg::get_PrevTitle);
                o.PrevBaseURL = ReadText(d, &IJotnoteAddDlg::get_PrevBaseURL);
            }
            // These three are read back after a cancel too, because the dialog object copies them
            // from its window either way. If the user turns off adding to the last note and then
            // cancels, NoteAddToLast becomes false while DefFolder and the Prev values stay as
            // they were.
            o.NewNoteOnNewSite = ReadBool(d, &IJotnoteAddDlg::get_ForceConfirmOnNewSite);
            o.NoteAddToLast = ReadBool(d, &IJotnoteAddDlg::get_AddToLastNote);
            o.ForceNewNoteMode = ReadInt(d, &IJotnoteAddDlg::get_ForceNewNoteMode);
            // An exception anywhere above skips this, so a capture that breaks off does not save
            // the options.
            o.Save();
        },
        S_OK);
}

// An object made here has no CreateNoteDialog set, so its captures use the registered dialog
// class.
HRESULT CreateJotnoteAdd(const GUID& iid, void** out) { return CreateObject<TJotnoteAdd>(iid, out); }

}  // namespace jotband
