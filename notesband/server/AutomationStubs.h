// The toolbar band's stand-in until the band is built: an object that
// answers IUnknown only. Its factory and registration are the real ones.
#pragma once

#include "notesband/Com.h"

namespace jotband {

HRESULT CreateBandStub(const GUID& iid, void** out);

}  // namespace jotband
