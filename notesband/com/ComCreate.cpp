/*
 * Creates an object from its class id by looking up the library path in the registry, loading that
 * library and asking its class factory for the interface. Each step needs the one before it, and
 * the first failure ends the call with its own result code and text. A separate function reports
 * the path of the module this code runs in.
 */
#include "notesband/com/ComCreate.h"

#include "notesband/com/Registry.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace jotband {

HRESULT CoCreateInstanceLike(const GUID& clsid, const GUID& iid, void** out, QString* detail) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // Pairs a result with its text, so a failing step can return both in one statement; on success
    // detail is left untouched.
    auto say = [&](HRESULT hr, const QString& text) {
        if (detail) *detail = text;
        return hr;
    };
    const QString id = GuidToString(clsid);
    const auto path =
        Registry::QueryString(RegRoot::ClassesRoot, QLatin1String("CLSID\\") + id + QLatin1String("\\InprocServer32"), QString());
    if (!path || path->isEmpty())
        return say(REGDB_E_CLASSNOTREG, QStringLiteral("Class not registered: %1").arg(id));

    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, and RTLD_LOCAL
    // keeps one server's exports from satisfying another library's lookups.
    void* library = ::dlopen(QFile::encodeName(*path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        return say(CO_E_DLLNOTFOUND, QStringLiteral("The library %1 of class %2 does not load: %3")
                                         .arg(*path, id, QString::fromLocal8Bit(why ? why : "")));
    }
    auto entry = reinterpret_cast<DllGetClassObjectFn>(::dlsym(library, "DllGetClassObject"));
    if (!entry)
        return say(CO_E_ERRORINDLL, QStringLiteral("The library %1 has no DllGetClassObject").arg(*path));

    ComPtr<IClassFactory> factory;
    HRESULT hr = entry(&clsid, &IClassFactory::IID, factory.put());
    if (Failed(hr)) return say(hr, QStringLiteral("No class factory for %1: %2").arg(id, ResultText(hr)));
    hr = factory->CreateInstance(nullptr, iid, out);
    if (Failed(hr))
        return say(hr, QStringLiteral("The class %1 cannot be created as %2: %3")
                           .arg(id, GuidToString(iid), ResultText(hr)));
    return hr;
}

QString ModulePath() {
    Dl_info info{};
    // The address of this very function identifies the module, and an empty string means the
    // loader could not tell.
    if (!::dladdr(reinterpret_cast<const void*>(&ModulePath), &info) || !info.dli_fname) return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

}  // namespace jotband
