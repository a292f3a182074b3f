// Stand-ins for the five automation objects until they are built: every
// member answers E_NOTIMPL, a clear result a caller can log, never a crash.
// Their factories, registration and late-bound calls are already the real ones.
#pragma once

#include "notesband/RarezuvoLib_TLB.h"

namespace jotband {

HRESULT CreateJotnoteAddStub(const GUID& iid, void** out);
HRESULT CreateJotnoteAddDlgStub(const GUID& iid, void** out);
HRESULT CreateAddFolderDlgStub(const GUID& iid, void** out);
HRESULT CreateReporterStub(const GUID& iid, void** out);
HRESULT CreatePrefsStub(const GUID& iid, void** out);
// The bands' stand-in: an object that answers IUnknown only.
HRESULT CreateBandStub(const GUID& iid, void** out);

}  // namespace jotband
