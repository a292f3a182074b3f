/*
 * Runs the Preferences dialog and the About box as modal windows, and keeps in success_ whether
 * the latest one was accepted, for get_Success to report afterwards.
 */
#include "notesband/automation/RarezuvoPrefs.h"

#include "notesband/prefs/About.h"
#include "notesband/prefs/OptionsDlg.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/Options.h"

#include <stdexcept>

namespace jotband {

HRESULT TRarezuvoPrefs::Show(std::int32_t Page) {
    return Guarded(
        "TRarezuvoPrefs.Show",
        [&] {
            if (!Options) throw std::logic_error("the options are not loaded");
            Options->Load();  // another window may have changed them
            TfrmOptions dialog(*Options, nullptr);
            dialog.SetPage(Page);
            // Set only once the dialog has closed: when the options are missing or loading them
            // throws, success_ still holds the answer of the call before.
            success_ = dialog.exec() == QDialog::Accepted;
        },
        S_OK);
}

HRESULT TRarezuvoPrefs::ShowAbout() {
    return Guarded(
        "TRarezuvoPrefs.ShowAbout",
        [&] {
            TfmAbout about(nullptr);
            success_ = about.exec() == QDialog::Accepted;
        },
        S_OK);
}

HRESULT CreateRarezuvoPrefs(const GUID& iid, void** out) { return CreateObject<TRarezuvoPrefs>(iid, out); }

}  // namespace jotband
