/*
 * Makes TRarezuvoReporter objects, whose behaviour is all in the class definition.
 */
#include "notesband/automation/RarezuvoReporter.h"

namespace jotband {

HRESULT CreateRarezuvoReporter(const GUID& iid, void** out) { return CreateObject<TRarezuvoReporter>(iid, out); }

}  // namespace jotband
