// The four entry points of the server library. Nothing thrown crosses them:
// each runs inside Guarded.
#include "ComServer.h"
#include "NoteEditorHook.h"
#include "OptionsHook.h"
#include "notesband/com/BrowserList.h"
#include "notesband/runtime/ErrorLog.h"

#define JOTBAND_EXPORT extern "C" __attribute__((visibility("default")))

using namespace jotband;

namespace {

// Load and unload of the library, in the order the server needs: the log
// first and last, the options around the factories.
struct ServerLifetime {
    ServerLifetime() {
        InstallLog();
        Guarded("ComServer.Initialize", [] {
            LoadOptionsAtLoad();
            ComServer::Instance().CreateFactories();
            ChooseNoteEditorAtLoad();
        });
    }
    ~ServerLifetime() {
        Guarded("ComServer.Finalize", [] {
            SaveOptionsAtUnload();
            IERelease();
            ComServer::Instance().FreeFactories();
        });
        RemoveLog();
    }
};

ServerLifetime g_lifetime;

}  // namespace

JOTBAND_EXPORT HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
    return Guarded("ComServer.DllGetClassObject", [&] {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (!clsid || !iid) return E_POINTER;
        ComFactory* factory = ComServer::Instance().Find(*clsid);
        if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
        return factory->QueryInterface(*iid, out);
    });
}

JOTBAND_EXPORT HRESULT DllCanUnloadNow() {
    return Guarded("ComServer.DllCanUnloadNow", [] { return ComServer::Instance().CanUnload() ? S_OK : S_FALSE; },
                   S_FALSE);
}

JOTBAND_EXPORT HRESULT DllRegisterServer() { return ComServer::Instance().UpdateRegistry(true); }

JOTBAND_EXPORT HRESULT DllUnregisterServer() { return ComServer::Instance().UpdateRegistry(false); }
