// TJotnoteAddDlg: the note dialog as an automation object. The caller sets
// the properties, calls Show and reads the results back; the dialog window
// exists only during Show.
#pragma once

#include "notesband/com/TypeLibrary.h"

namespace jotband {

// Declared only, since this header uses the window just by reference; its own header is included
// where Show is implemented.
class TfrmAddNote;

// Every property, at the value a fresh object answers.
struct NoteDlgProperties {
    // Show sets this to false first and then to the result of each save attempt, so a cancelled
    // dialog leaves it false.
    bool Success = false;
    bool PasteFromClipboard = false;
    QString BaseURL, Title, CharSet;
    std::int32_t ShowMode = 0;  // 0 HTML, 1 plain text, 2 images only
    QString HTML, Folder, RefTitle, Comments;
    bool FolderAdded = false;
    std::int32_t MarkColor = 0;
    // Read as $00BBGGRR this is blue 0, green 255, red 255: yellow.
    std::int32_t MarkBgColor = 0xFFFF;
    bool AutoEditOnAppend = false;
    bool SaveImages = true;
    QString FolderToStore;
    // When false, Show saves without opening the window, and opens it only if that save fails with
    // a message, without having been cancelled, or the target note had changed and was kept.
    bool ConfirmAddNote = false;
    bool NewNote = true;
    bool ForceConfirmOnNewSite = true;
    bool AddToLastNote = true;
    // After a save PrevBaseURL takes the address of the page just captured, while PrevFolder and
    // PrevTitle take the editor's own previous values.
    QString PrevFolder, PrevTitle, PrevBaseURL;
    std::int32_t ForceNewNoteMode = 0;
    // Copied from the window at the end of Show, whether or not a note was saved.
    bool WasAdded = false;
};

class TJotnoteAddDlg final : public ComObject<IJotnoteAddDlg> {
public:
    HRESULT Show() override;

// Name forms both the method's suffix and the field in p_, so a new property needs a field of the
// same name in NoteDlgProperties.
#define JB_GET(Name, T) \
    HRESULT get_##Name(T* out) override { return ReadProperty(out, p_.Name); }
// T is the whole parameter type, so text is listed as QString for a getter but const QString& for
// a setter; "override" makes a mismatch with the interface a compile error.
#define JB_PUT(Name, T) \
    HRESULT put_##Name(T value) override { return WriteProperty(p_.Name, value); }
    // Success, FolderAdded and WasAdded have no JB_PUT line: they are results that only Show fills
    // in.
    JB_GET(Success, VARIANT_BOOL)
    JB_GET(PasteFromClipboard, VARIANT_BOOL)
    JB_PUT(PasteFromClipboard, VARIANT_BOOL)
    JB_GET(BaseURL, QString)
    JB_PUT(BaseURL, const QString&)
    JB_GET(Title, QString)
    JB_PUT(Title, const QString&)
    JB_GET(CharSet, QString)
    JB_PUT(CharSet, const QString&)
    JB_GET(ShowMode, std::int32_t)
    JB_PUT(ShowMode, std::int32_t)
    JB_GET(HTML, QString)
    JB_PUT(HTML, const QString&)
    JB_GET(Folder, QString)
    JB_PUT(Folder, const QString&)
    JB_GET(RefTitle, QString)
    JB_PUT(RefTitle, const QString&)
    JB_GET(Comments, QString)
    JB_PUT(Comments, const QString&)
    JB_GET(FolderAdded, VARIANT_BOOL)
    JB_PUT(MarkColor, std::int32_t)
    JB_PUT(MarkBgColor, std::int32_t)
    JB_PUT(AutoEditOnAppend, VARIANT_BOOL)
    JB_PUT(SaveImages, VARIANT_BOOL)
    JB_PUT(FolderToStore, const QString&)
    JB_GET(ConfirmAddNote, VARIANT_BOOL)
    JB_PUT(ConfirmAddNote, VARIANT_BOOL)
    JB_PUT(NewNote, VARIANT_BOOL)
    JB_GET(ForceConfirmOnNewSite, VARIANT_BOOL)
    JB_PUT(ForceConfirmOnNewSite, VARIANT_BOOL)
    JB_GET(AddToLastNote, VARIANT_BOOL)
    JB_PUT(AddToLastNote, VARIANT_BOOL)
    JB_GET(PrevFolder, QString)
    JB_PUT(PrevFolder, const QString&)
    JB_GET(PrevTitle, QString)
    JB_PUT(PrevTitle, const QString&)
    JB_GET(PrevBaseURL, QString)
    JB_PUT(PrevBaseURL, const QString&)
    JB_GET(ForceNewNoteMode, std::int32_t)
    JB_PUT(ForceNewNoteMode, std::int32_t)
    JB_GET(WasAdded, VARIANT_BOOL)
#undef JB_GET
#undef JB_PUT

    // What the object holds, the write-only properties included.
    const NoteDlgProperties& Properties() const { return p_; }

private:
    // Must run before the window loads or saves, as it hands over all the caller's input.
    void ToEditor(TfrmAddNote& editor) const;
    // Called only after a successful save, so a failed or cancelled one leaves the caller's title
    // and folder unchanged.
    void FromEditorSaved(const TfrmAddNote& editor);
    // Called also when an opened window is cancelled, which keeps the mode choices made in it.
    void ModesFromEditor(const TfrmAddNote& editor);

    // Outlives each Show, so a second Show starts from the values the first one left.
    NoteDlgProperties p_;
};

HRESULT CreateJotnoteAddDlg(const GUID& iid, void** out);

}  // namespace jotband
