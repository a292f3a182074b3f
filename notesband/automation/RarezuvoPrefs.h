// TRarezuvoPrefs: the Preferences dialog and the About box as an
// automation object.
#pragma once

#include "notesband/com/TypeLibrary.h"

namespace jotband {

class TRarezuvoPrefs final : public ComObject<IRarezuvoPrefs> {
public:
    // Page: 0 "General", 1 "Notes", 2 "Marker", 3 "Reports", 4 "Sending e-mail".
    HRESULT Show(std::int32_t Page) override;
    HRESULT get_Success(VARIANT_BOOL* out) override { return ReadProperty(out, success_); }
    HRESULT ShowAbout() override;

private:
    bool success_ = false;
};

HRESULT CreateRarezuvoPrefs(const GUID& iid, void** out);

}  // namespace jotband
