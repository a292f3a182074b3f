// TJotnoteAdd: a browser document's selection captured into a note in one
// call, for clients outside the add-in's own windows.
#pragma once

#include "notesband/com/TypeLibrary.h"

#include <functional>

namespace jotband {

class TJotnoteAdd final : public ComObject<IJotnoteAdd> {
public:
    // PWindowDoc: a document face (automation/DocumentObject.h). Runs the
    // note dialog over the options; a saved note gets its info block, the
    // selection is marked and the options take the dialog's values.
    HRESULT Capture(IDispatch* PWindowDoc) override;

    // Where the note dialog object comes from: the registered class
    // (CoJotnoteAddDlg) unless replaced.
    std::function<ComPtr<IJotnoteAddDlg>()> CreateNoteDialog;
};

HRESULT CreateJotnoteAdd(const GUID& iid, void** out);

}  // namespace jotband
