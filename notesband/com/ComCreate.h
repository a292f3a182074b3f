// Creating objects by class id, the way the platform does it: the class key
// HKCR "CLSID\{...}\InprocServer32" names the library, which is loaded (a
// library already loaded is the same one) and asked for the class factory
// through its DllGetClassObject export. A library loaded here is never
// unloaded: it may own Qt objects until the process ends.
#pragma once

#include "notesband/com/Com.h"

namespace jotband {

// The signature of a server library's class-object entry point.
using DllGetClassObjectFn = HRESULT (*)(const GUID* clsid, const GUID* iid, void** out);

// Creates the class and hands out its interface iid. Answers
// REGDB_E_CLASSNOTREG for a class without a registered library,
// CO_E_DLLNOTFOUND when the library does not load, CO_E_ERRORINDLL when it
// has no entry point, else what the factory answers. detail, when given,
// receives a sentence for the log.
HRESULT CoCreateInstanceLike(const GUID& clsid, const GUID& iid, void** out, QString* detail = nullptr);

// The same, raising ComError when the class cannot be created or does not
// offer the interface I.
template <class I>
ComPtr<I> CreateComObject(const GUID& clsid) {
    ComPtr<I> object;
    QString detail;
    HRESULT hr = CoCreateInstanceLike(clsid, I::IID, object.put(), &detail);
    if (Failed(hr)) throw ComError(hr, detail);
    return object;
}

// The full path of the module (shared library or program) holding this code.
QString ModulePath();

}  // namespace jotband
