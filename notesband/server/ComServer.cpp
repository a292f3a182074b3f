/*
 * Publishes the library's COM classes: one table describes them, and a single server object turns
 * each table row into a class factory. A caller asks the server for a factory by class id, and the
 * factory builds objects through the row's create function. Registration runs through the same
 * factories, after the type library's own keys, with the bands adding category and toolbar entries
 * on top of the common ones. Factories must be created before lookup or registration, since both
 * only walk the server's list. Shared object and lock counts decide whether the library may be
 * unloaded.
 */
#include "ComServer.h"

#include "notesband/automation/JotnoteAdd.h"
#include "notesband/automation/JotnoteAddDlg.h"
#include "notesband/automation/RarezuvoAddFolderDlg.h"
#include "notesband/automation/RarezuvoPrefs.h"
#include "notesband/automation/RarezuvoReporter.h"
#include "notesband/band/MainBand.h"
#include "notesband/com/ComCreate.h"
#include "notesband/com/Registry.h"
#include "notesband/com/TypeLibrary.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/toolbar/ToolBand.h"

#include <QFileInfo>

namespace jotband {

namespace {

// A null third field means the class has no ProgID. Both flags are false for the two bands, so the
// common registration writes them neither a threading model nor type library keys; the band
// registration writes the threading model itself.
const ClassInfo kClasses[] = {
    {"TMainBand", CLASS_TMainBand, nullptr, "Jotwell", false, false, &CreateMainBand},
    {"TToolBand", CLASS_TToolBand, nullptr, "Notes", false, false, &CreateToolBand},
    {"TJotnoteAdd", CLASS_JotnoteAdd, "JotnoteAdd", "JotnoteAddDlg Object", true, true, &CreateJotnoteAdd},
    {"TJotnoteAddDlg", CLASS_JotnoteAddDlg, "JotnoteAddDlg", "NoteAddDlg Object", true, true,
     &CreateJotnoteAddDlg},
    {"TRarezuvoAddFolderDlg", CLASS_RarezuvoAddFolderDlg, "RarezuvoAddFolderDlg", "RarezuvoAddFolderDlg Object", true,
     true, &CreateRarezuvoAddFolderDlg},
    {"TRarezuvoReporter", CLASS_RarezuvoReporter, "RarezuvoReporter", "RarezuvoReporter Object", true, true,
     &CreateRarezuvoReporter},
    {"TRarezuvoPrefs", CLASS_RarezuvoPrefs, "RarezuvoPrefs", "RarezuvoPrefs Object", true, true, &CreateRarezuvoPrefs},
};

const QString kVerticalBars = QStringLiteral("{00021493-0000-0000-C000-000000000046}");
const QString kHorizontalBars = QStringLiteral("{00021494-0000-0000-C000-000000000046}");
const QString kDeskBands = QStringLiteral("{00021492-0000-0000-C000-000000000046}");
// Ends in a backslash because a category id is appended directly.
const QString kShellCategoryCache = QStringLiteral(
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\Component Categories\\");
const QString kToolbarKeyCreate = QStringLiteral("SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar");
const QString kToolbarKeyDelete = QStringLiteral("Software\\Microsoft\\Internet Explorer\\Toolbar");
const QString kApartment = QStringLiteral("Apartment");

QString TypeLibKey() { return QLatin1String("TypeLib\\") + GuidToString(LIBID_RarezuvoLib); }
QString TypeLibVersion() { return QString::asprintf("%d.%d", RarezuvoLibMajor, RarezuvoLibMinor); }

// Our own layout of a type library's registration (there is no type library
// file: the dispatch tables stand in for it, so the path is the library's).
void RegisterTypeLib() {
    const QString version = TypeLibKey() + u'\\' + TypeLibVersion();
    const QString path = ModulePath();
    Registry::SetString(RegRoot::ClassesRoot, version, QString(), QStringLiteral("report Library"));
    // The locale goes into the path as bare hexadecimal: 1033 would give the subkey "409".
    Registry::SetString(RegRoot::ClassesRoot, version + QString::asprintf("\\%x\\linux", RarezuvoLibLocale), QString(),
                        path);
    Registry::SetString(RegRoot::ClassesRoot, version + QLatin1String("\\FLAGS"), QString(), QStringLiteral("0"));
    Registry::SetString(RegRoot::ClassesRoot, version + QLatin1String("\\HELPDIR"), QString(),
                        QFileInfo(path).absolutePath());
}

void UnregisterTypeLib() {
    Registry::DeleteKey(RegRoot::ClassesRoot, TypeLibKey() + u'\\' + TypeLibVersion());
    // Other registered versions of the library keep the parent key: it goes only when no version
    // subkey is left.
    if (Registry::SubKeys(RegRoot::ClassesRoot, TypeLibKey()).isEmpty())
        Registry::DeleteKey(RegRoot::ClassesRoot, TypeLibKey());
}

}  // namespace

// The routine name is built once and kept as a member, because CreateInstance passes a raw pointer
// into it; the first table row gives "TMainBandFactory.CreateInstance".
ComFactory::ComFactory(const ClassInfo& info)
    : info_(info), createRoutine_(QByteArray(info.className) + "Factory.CreateInstance") {}

HRESULT ComFactory::CreateInstance(IUnknown* outer, const GUID& iid, void** out) {
    return Guarded(createRoutine_.constData(), [&] {
        if (!out) return E_POINTER;
        *out = nullptr;
        // The caller's pointer is already null by now, so a refused aggregation does not leave a
        // stale one behind.
        if (outer) return CLASS_E_NOAGGREGATION;
        return info_.create(iid, out);
    });
}

// Locks are counted for the library as a whole, not per factory, and a nonzero count makes
// CanUnload refuse.
HRESULT ComFactory::LockServer(bool lock) {
    if (lock)
        ServerLockCount().fetch_add(1);
    else if (ServerLockCount().load() > 0)  // an unmatched unlock must not hide a real lock
        ServerLockCount().fetch_sub(1);
    return S_OK;
}

QString ComFactory::ClassKey() const { return QLatin1String("CLSID\\") + GuidToString(info_.clsid); }

// Empty for a class without a progClass, which makes UpdateRegistry skip its ProgID keys both
// ways; "JotnoteAdd" gives "RarezuvoLib.JotnoteAdd".
QString ComFactory::ProgId() const {
    return info_.progClass ? QLatin1String("RarezuvoLib.") + QLatin1String(info_.progClass) : QString();
}

void ComFactory::UpdateRegistry(bool doRegister) {
    const RegRoot cr = RegRoot::ClassesRoot;
    const QString key = ClassKey();
    const QString server = key + QLatin1String("\\InprocServer32");
    const QString progId = ProgId();
    if (doRegister) {
        Registry::SetString(cr, key, QString(), QLatin1String(info_.description));
        // A path with a blank is written unchanged: there are no short names here.
        Registry::SetString(cr, server, QString(), ModulePath());
        if (info_.apartment) Registry::SetString(cr, server, QStringLiteral("ThreadingModel"), kApartment);
        if (!progId.isEmpty()) {
            Registry::SetString(cr, progId, QString(), QLatin1String(info_.description));
            Registry::SetString(cr, progId + QLatin1String("\\Clsid"), QString(), GuidToString(info_.clsid));
            Registry::SetString(cr, key + QLatin1String("\\ProgID"), QString(), progId);
        }
        if (info_.automation) {
            Registry::SetString(cr, key + QLatin1String("\\TypeLib"), QString(), GuidToString(LIBID_RarezuvoLib));
            Registry::SetString(cr, key + QLatin1String("\\Version"), QString(), TypeLibVersion());
        }
    } else {
        // Removal runs from the subkeys up to the class key, so it does not rely on DeleteKey
        // taking a whole tree with it. The conditions match those of registering, so a class
        // without a ProgID never reaches DeleteKey with an empty path.
        if (info_.automation) {
            Registry::DeleteKey(cr, key + QLatin1String("\\TypeLib"));
            Registry::DeleteKey(cr, key + QLatin1String("\\Version"));
        }
        if (!progId.isEmpty()) {
            Registry::DeleteKey(cr, key + QLatin1String("\\ProgID"));
            Registry::DeleteKey(cr, progId + QLatin1String("\\Clsid"));
            Registry::DeleteKey(cr, progId);
        }
        Registry::DeleteKey(cr, server);
        Registry::DeleteKey(cr, key);
    }
}

void BandFactory::UpdateRegistry(bool doRegister) {
    Guarded(updateRoutine_, [&] {
        // The common keys come first because AddKeys then replaces the class key's default value:
        // "Jotwell" becomes the menu text "&Jotwell". In the other order the plain description
        // would win.
        ComFactory::UpdateRegistry(doRegister);
        if (doRegister)
            AddKeys();
        else
            RemoveKeys();
    });
}

void BandFactory::AddBandKeys(const QString& category, const QString& menuText) {
    const QString key = ClassKey();
    Registry::SetString(RegRoot::ClassesRoot, key, QString(), menuText);
    Registry::SetString(RegRoot::ClassesRoot, key + QLatin1String("\\InProcServer32"), QStringLiteral("ThreadingModel"),
                        kApartment);
    // Membership in the category is the bare existence of this subkey; no value is written under
    // it.
    Registry::CreateKey(RegRoot::ClassesRoot, key + QLatin1String("\\Implemented Categories\\") + category);
}

// Runs after the common removal, which has already deleted the class key, so these keys may be
// gone by now.
void BandFactory::RemoveBandKeys(const QString& category) {
    const QString key = ClassKey();
    Registry::DeleteKey(RegRoot::ClassesRoot, key + QLatin1String("\\Implemented Categories\\") + category);
    Registry::DeleteKey(RegRoot::ClassesRoot, key + QLatin1String("\\InProcServer32"));
    Registry::DeleteKey(RegRoot::ClassesRoot, key);
}

void TMainBandFactory::AddKeys() {
    Guarded("TMainBand.AddKeys", [&] {
        // The shell's cached lists of vertical and horizontal bars.
        Registry::DeleteKey(RegRoot::CurrentUser, kShellCategoryCache + kVerticalBars + QLatin1String("\\Enum"));
        // Both lists are dropped though the class joins only the vertical category; a list cached
        // earlier could not name a class registered since.
        Registry::DeleteKey(RegRoot::CurrentUser, kShellCategoryCache + kHorizontalBars + QLatin1String("\\Enum"));
        AddBandKeys(kVerticalBars, QStringLiteral("&Jotwell"));
    });
}

void TMainBandFactory::RemoveKeys() {
    Guarded("TMainBand.RemoveKeys", [&] { RemoveBandKeys(kVerticalBars); });
}

// The toolbar list holds the class id as a value's name with empty data, so RemoveKeys has to
// delete by that same name.
void TToolBandFactory::AddKeys() {
    Guarded("TToolBand.AddKeys", [&] {
        // The browser's list of toolbars reads this text: the name on the
        // band itself, "Notes", not the product's.
        AddBandKeys(kDeskBands, QStringLiteral("&Notes"));
        // Lists the band among the browser's toolbars.
        Registry::SetString(RegRoot::LocalMachine, kToolbarKeyCreate, GuidToString(Info().clsid), QString());
    });
}

void TToolBandFactory::RemoveKeys() {
    Guarded("TToolBand.RemoveKeys", [&] {
        Registry::DeleteKey(RegRoot::ClassesRoot,
                            QLatin1String("Component Categories\\") + kDeskBands + QLatin1String("\\Enum"));
        RemoveBandKeys(kDeskBands);
        // Opened without creating it: no toolbar list, nothing to remove.
        if (Registry::KeyExists(RegRoot::LocalMachine, kToolbarKeyDelete))
            Registry::DeleteValue(RegRoot::LocalMachine, kToolbarKeyDelete, GuidToString(Info().clsid));
    });
}

ComServer& ComServer::Instance() {
    static ComServer server;
    return server;
}

void ComServer::CreateFactories() {
    // A second call changes nothing, so factories are never doubled and pointers from Find stay
    // valid; after FreeFactories the list is built anew.
    if (!factories_.empty()) return;
    for (const ClassInfo& info : kClasses) {
        // The bands need factory types of their own because their registration adds keys; the
        // other classes make do with ComFactory.
        if (info.clsid == CLASS_TMainBand)
            factories_.push_back(std::make_unique<TMainBandFactory>(info));
        else if (info.clsid == CLASS_TToolBand)
            factories_.push_back(std::make_unique<TToolBandFactory>(info));
        else
            factories_.push_back(std::make_unique<ComFactory>(info));
    }
}

void ComServer::FreeFactories() { factories_.clear(); }

// Null for a class id not in the table, and for any id while no factories exist. The pointer is
// borrowed: the server keeps ownership, and FreeFactories ends its life.
ComFactory* ComServer::Find(const GUID& clsid) const {
    for (const auto& f : factories_)
        if (f->Info().clsid == clsid) return f.get();
    return nullptr;
}

HRESULT ComServer::UpdateRegistry(bool doRegister) {
    return Guarded(doRegister ? "ComServer.DllRegisterServer" : "ComServer.DllUnregisterServer", [&] {
        if (doRegister)
            RegisterTypeLib();
        else
            UnregisterTypeLib();
        for (const auto& f : factories_) f->UpdateRegistry(doRegister);
    });
}

bool ComServer::CanUnload() const { return ServerObjectCount().load() == 0 && ServerLockCount().load() == 0; }

}  // namespace jotband
