// The server library as a host sees it: loaded from build/bin, reached
// through its four entry points and the registry.
#include "NotesbandTestEnv.h"

#include "notesband/com/ComCreate.h"
#include "notesband/com/Registry.h"
#include "notesband/com/TypeLibrary.h"
#include "notesband/runtime/ErrorLog.h"

#include <QFileInfo>

#include <cstdlib>
#include <dlfcn.h>
#include <sys/wait.h>

using namespace jotband;

namespace {

// Loads the library on first use and keeps it loaded for the rest of the process, so its object
// and lock counts carry over from one test to the next. When loading fails the entry points stay
// null, which SetUp turns into a failure. The canonical path matters because RegisteredListing
// searches the registered text for exactly this string.
const ServerLibrary& Library() {
    static const ServerLibrary lib = [] {
        ServerLibrary l;
        l.path = QFileInfo(QStringLiteral(BM_BIN_DIR "/libjotband.so")).canonicalFilePath();
        void* h = dlopen(QFile::encodeName(l.path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!h) return l;
        l.DllGetClassObject = reinterpret_cast<ServerLibrary::GetClassObject>(dlsym(h, "DllGetClassObject"));
        l.DllCanUnloadNow = reinterpret_cast<ServerLibrary::Plain>(dlsym(h, "DllCanUnloadNow"));
        l.DllRegisterServer = reinterpret_cast<ServerLibrary::Plain>(dlsym(h, "DllRegisterServer"));
        l.DllUnregisterServer = reinterpret_cast<ServerLibrary::Plain>(dlsym(h, "DllUnregisterServer"));
        return l;
    }();
    return lib;
}

constexpr GUID kMainBand = MakeGuid("{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}");
constexpr GUID kToolBand = MakeGuid("{C2565A0E-1C15-4021-9BBF-5D56457D3797}");

// One row of the class table: the name labels failures, and the other two fields are what the
// class object test asks for.
struct ClassCase {
    const char* name;
    GUID clsid;
    GUID iid;  // the interface its objects offer
};
// The two bands are asked only for IUnknown, the other classes for their own interface.
const ClassCase kClasses[] = {
    {"TMainBand", kMainBand, IUnknown::IID},
    {"TToolBand", kToolBand, IUnknown::IID},
    {"TJotnoteAdd", CLASS_JotnoteAdd, IJotnoteAdd::IID},
    {"TJotnoteAddDlg", CLASS_JotnoteAddDlg, IJotnoteAddDlg::IID},
    {"TRarezuvoAddFolderDlg", CLASS_RarezuvoAddFolderDlg, IRarezuvoAddFolderDlg::IID},
    {"TRarezuvoReporter", CLASS_RarezuvoReporter, IRarezuvoReporter::IID},
    {"TRarezuvoPrefs", CLASS_RarezuvoPrefs, IRarezuvoPrefs::IID},
};

class ServerTest : public NotesbandTest {
protected:
    // The base class prepares the environment first, before Library() can load anything. A failed
    // assertion here keeps the test body from running, so the tests may call the entry points
    // without checking them for null.
    void SetUp() override {
        NotesbandTest::SetUp();
        ASSERT_TRUE(Library().DllGetClassObject && Library().DllCanUnloadNow && Library().DllRegisterServer &&
                    Library().DllUnregisterServer)
            << "libjotband.so not loaded from " BM_BIN_DIR;
    }
    // HKCR and HKLM as text, the library's path and folder masked.
    QString RegisteredListing() const {
        QString text = Registry::Listing(RegRoot::ClassesRoot) + Registry::Listing(RegRoot::LocalMachine);
        // The full path has to be replaced before the folder. The folder is the start of the path,
        // so the other order would turn the path into "<FOLDER>/libjotband.so" and <LIBRARY> would
        // never appear.
        text.replace(Library().path, "<LIBRARY>");
        text.replace(QFileInfo(Library().path).absolutePath(), "<FOLDER>");
        return text;
    }
    // A failure is recorded but does not stop the caller, which may then hold an empty pointer.
    ComPtr<IClassFactory> Factory(const GUID& clsid) const {
        ComPtr<IClassFactory> f;
        EXPECT_EQ(Library().DllGetClassObject(&clsid, &IClassFactory::IID, f.put()), S_OK);
        return f;
    }
};

}  // namespace

TEST_F(ServerTest, RegistrationWritesTheListingOfTheGoldenFile) {
    // The shell's cached bar lists are cleared; the category key above them stays.
    const QString cache = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Discardable\\PostSetup\\"
                          "Component Categories\\{00021493-0000-0000-C000-000000000046}";
    // Writing a value under Enum also creates the category key above it, so the test can tell
    // whether registration deletes just Enum or its parent as well.
    Registry::SetString(RegRoot::CurrentUser, cache + "\\Enum", "Implementing", "x");

    ASSERT_EQ(Library().DllRegisterServer(), S_OK);
    const QString listing = RegisteredListing();
    const QString golden = QStringLiteral(BM_FIXTURES "/notesband/registered.reg");
    // With this variable set, the current listing becomes the golden file, and the comparison
    // below then passes by construction. The inner block matters: out is closed at its end, so the
    // bytes are on disk before the file is read again.
    if (qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(listing.toUtf8());
    }
    QFile in(golden);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << golden.toStdString();
    // Compared as std::string so that a failure prints readable text.
    EXPECT_EQ(listing.toStdString(), QString::fromUtf8(in.readAll()).toStdString());
    EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, cache + "\\Enum"));
    EXPECT_TRUE(Registry::KeyExists(RegRoot::CurrentUser, cache));

    // Twice gives the same files, byte for byte, and nothing was logged.
    ASSERT_EQ(Library().DllRegisterServer(), S_OK);
    EXPECT_EQ(RegisteredListing(), listing);
    EXPECT_EQ(LogText(), "");
}

TEST_F(ServerTest, UnregisteringAfterAPartialRegistrationRemovesWhatIsThere) {
    ASSERT_EQ(Library().DllRegisterServer(), S_OK);
    // Parts of the registration gone missing.
    Registry::DeleteKey(RegRoot::ClassesRoot, "TypeLib");
    // Takes away one class key, while the other classes stay for DllUnregisterServer to remove.
    Registry::DeleteKey(RegRoot::ClassesRoot, "CLSID\\" + GuidToString(kMainBand));
    Registry::DeleteKey(RegRoot::ClassesRoot, "RarezuvoLib.JotnoteAdd");
    Registry::DeleteValue(RegRoot::LocalMachine, "Software\\Microsoft\\Internet Explorer\\Toolbar",
                          GuidToString(kToolBand));

    EXPECT_EQ(Library().DllUnregisterServer(), S_OK);
    EXPECT_EQ(Registry::SubKeys(RegRoot::ClassesRoot, "CLSID"), QStringList());
    // The shared CLSID key itself stays behind, empty; everything else registration put directly
    // under the root is gone.
    EXPECT_EQ(Registry::SubKeys(RegRoot::ClassesRoot, ""), QStringList{"CLSID"});
    EXPECT_EQ(Registry::ValueNames(RegRoot::LocalMachine, "SOFTWARE\\Microsoft\\Internet Explorer\\Toolbar"),
              QStringList());

    // Again, on a registry with nothing of ours, and on one with no files at all.
    EXPECT_EQ(Library().DllUnregisterServer(), S_OK);
    QDir(registryDir_).removeRecursively();
    EXPECT_EQ(Library().DllUnregisterServer(), S_OK);
    // Unregistering with nothing to remove writes nothing, so no HKLM file comes into being.
    EXPECT_FALSE(QFile::exists(Registry::FilePath(RegRoot::LocalMachine)));
    EXPECT_EQ(LogText(), "");
}

TEST_F(ServerTest, ARegistryThatCannotBeWrittenFailsRegistrationAndIsLogged) {
    // The library's first load in a run reads its options and may have made
    // the folder already: a file takes its place.
    ASSERT_TRUE(QDir(registryDir_).removeRecursively());
    QFile blocker(registryDir_);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Here no root can be written, so the call as a whole fails. The test after this one blocks
    // only HKLM, and there the call still succeeds.
    EXPECT_EQ(Library().DllRegisterServer(), E_FAIL);
    const QStringList lines = LogLines();
    ASSERT_FALSE(lines.isEmpty());
    // Only the last line is checked, since other failures may have been logged before the one that
    // ended the call.
    EXPECT_TRUE(lines.last().contains(",Info: ComServer.DllRegisterServer,Msg: Cannot write the registry file"))
        << lines.last().toStdString();
}

TEST_F(ServerTest, ABandsRegistryErrorIsLoggedAndRegistrationStillSucceeds) {
    // Only HKLM cannot be written: its lock file's name is taken by a folder.
    QDir().mkpath(registryDir_ + "/HKLM.lock");
    EXPECT_EQ(Library().DllRegisterServer(), S_OK);
    const QStringList lines = LogLines();
    // Exactly one line: the error is logged once, by the band's own routine, and does not reach
    // DllRegisterServer, whose entry would be a second line.
    ASSERT_EQ(lines.size(), 1) << LogText().toStdString();
    EXPECT_TRUE(lines[0].contains(",Info: TToolBand.AddKeys,Msg: Cannot write the registry file")) << lines[0].toStdString();
    // The classes registered after the toolbar band are there all the same.
    EXPECT_TRUE(Registry::KeyExists(RegRoot::ClassesRoot, "CLSID\\" + GuidToString(CLASS_RarezuvoPrefs)));
}

TEST_F(ServerTest, TheClassObjectEntryPointAnswersEachClass) {
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.name);
        // Runs once for each row of kClasses; the trace above names the class in any failure
        // message.
        ComPtr<IClassFactory> factory = Factory(c.clsid);
        ASSERT_TRUE(factory);
        ComPtr<IUnknown> unknown;
        EXPECT_EQ(Library().DllGetClassObject(&c.clsid, &IUnknown::IID, unknown.put()), S_OK);
        // An interface a factory lacks.
        void* out = reinterpret_cast<void*>(1);
        // The pointer starts at a non-null dummy value, so finding null afterwards proves that the
        // failing call cleared it and did not just leave it alone.
        EXPECT_EQ(Library().DllGetClassObject(&c.clsid, &IDispatch::IID, &out), E_NOINTERFACE);
        EXPECT_EQ(out, nullptr);

        ComPtr<IUnknown> object;
        // The first argument is the outer object for aggregation. Null creates a plain object; a
        // real outer object is refused below with CLASS_E_NOAGGREGATION.
        EXPECT_EQ(factory->CreateInstance(nullptr, c.iid, object.put()), S_OK);
        EXPECT_TRUE(object);
        EXPECT_EQ(factory->CreateInstance(object.get(), c.iid, &out), CLASS_E_NOAGGREGATION);
        EXPECT_EQ(out, nullptr);
    }
    // An unknown class: not available, and the out pointer cleared.
    const GUID unknown = MakeGuid("{00000000-1111-2222-3333-444444444444}");
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(Library().DllGetClassObject(&unknown, &IClassFactory::IID, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    // With no place to put the result the answer is E_POINTER, even though the class is unknown
    // too.
    EXPECT_EQ(Library().DllGetClassObject(&unknown, &IClassFactory::IID, nullptr), E_POINTER);
}

TEST_F(ServerTest, TheLibraryCanUnloadOnlyWithNoLiveObjectAndNoLock) {
    // The counts belong to the loaded library and outlast a test, so this also checks that no
    // earlier test in the process left an object or a lock behind.
    ASSERT_EQ(Library().DllCanUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory = Factory(CLASS_RarezuvoPrefs);
    EXPECT_EQ(Library().DllCanUnloadNow(), S_OK);  // a factory alone does not hold the library

    ComPtr<IUnknown> object;
    ASSERT_EQ(factory->CreateInstance(nullptr, IUnknown::IID, object.put()), S_OK);
    EXPECT_EQ(Library().DllCanUnloadNow(), S_FALSE);
    // Releases the only reference, which destroys the object and lets the library unload again.
    object.reset();
    EXPECT_EQ(Library().DllCanUnloadNow(), S_OK);

    factory->LockServer(true);
    EXPECT_EQ(Library().DllCanUnloadNow(), S_FALSE);
    factory->LockServer(false);
    EXPECT_EQ(Library().DllCanUnloadNow(), S_OK);
    // The lock count must stop at zero. If this call took it to -1, the lock after it would bring
    // it back to 0 and the library would report that it can unload while locked.
    factory->LockServer(false);  // one unlock too many must not hide the next lock
    factory->LockServer(true);
    EXPECT_EQ(Library().DllCanUnloadNow(), S_FALSE);
    // Balances the lock above, so that later tests in this process start from zero.
    factory->LockServer(false);
}

TEST_F(ServerTest, CreatorsReachTheObjectsThroughTheRegistry) {
    // The creators look their classes up in the registry, so registration has to come first.
    ASSERT_EQ(Library().DllRegisterServer(), S_OK);
    ComPtr<IJotnoteAddDlg> note = CoJotnoteAddDlg::Create();
    ComPtr<IRarezuvoAddFolderDlg> folders = CoRarezuvoAddFolderDlg::Create();
    ComPtr<IRarezuvoPrefs> prefs = CoRarezuvoPrefs::Create();
    ASSERT_TRUE(note && folders && prefs);
    // The three live objects are counted by the copy that Library() loaded, so the creators used
    // that same copy and not a second one.
    EXPECT_EQ(Library().DllCanUnloadNow(), S_FALSE);

    // A value put by name is the one the interface reads, and back.
    ASSERT_EQ(InvokeByName(note.get(), "title", DispKind::Put, {Variant(u"Trip")}), S_OK);
    QString title;
    // The name was put as "title" and is read through get_Title, so names are matched without
    // regard to case.
    ASSERT_EQ(note->get_Title(&title), S_OK);
    EXPECT_EQ(title, "Trip");
    // The opposite direction: set through the interface, then read by name.
    ASSERT_EQ(folders->put_DefFolder("Travel"), S_OK);
    Variant def;
    ASSERT_EQ(InvokeByName(folders.get(), "DefFolder", DispKind::Get, {}, &def), S_OK);
    EXPECT_EQ(def, Variant(u"Travel"));
    // No store root: the folders dialog is not shown and nothing succeeds.
    EXPECT_EQ(folders->Show(), S_OK);
    Variant success;
    ASSERT_EQ(InvokeByName(folders.get(), "Success", DispKind::Get, {}, &success), S_OK);
    // Show returned S_OK although no folder was chosen, so a caller has to ask Success for the
    // outcome.
    EXPECT_EQ(success, Variant::Bool(false));
}

TEST_F(ServerTest, ACreatorOfAnUnregisteredClassRaisesAndTheCallerLogsIt) {
    InstallLog();  // this module's log, as a band's own routine would use it
    HRESULT code = S_OK;
    // Guarded catches the error, logs it under the given name and returns its last argument. The
    // S_OK in hr therefore says nothing about the creation, which is why the inner handler saves
    // the code before it rethrows.
    const HRESULT hr = Guarded(
        "TJotnoteAdd.Capture",
        [&] {
            try {
                CoJotnoteAddDlg::Create();
            } catch (const ComError& e) {
                code = e.code();
                throw;
            }
        },
        S_OK);
    // The log is removed before the assertions, so a failed one cannot leave it installed for
    // later tests.
    RemoveLog();
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(code, REGDB_E_CLASSNOTREG);
    const QStringList lines = LogLines();
    // One line shows that the error was logged once, by Guarded, and not by the creator as well.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(",Info: TJotnoteAdd.Capture,Msg: Class not registered: "
                                  "{69DFC928-E9F3-4B1E-8A50-789E6DBA313D},ExptAdrs: $"))
        << lines[0].toStdString();
}

TEST_F(ServerTest, TheRegistrationToolRegistersAndUnregisters) {
    const std::string tool = BM_BIN_DIR "/jotband-reg";
    const std::string lib = Library().path.toStdString();
    // Runs the tool through the shell with its output discarded and gives its exit code, or -1 if
    // it did not exit normally. Callers put paths in single quotes so that a space does not split
    // them.
    auto run = [&](const std::string& args) {
        const int status = std::system((tool + " /s " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run("'" + lib + "'"), 0);
    // The tool is a separate process, so finding the key here shows that it reached the registry
    // files and that this process reads them afresh.
    EXPECT_TRUE(Registry::KeyExists(RegRoot::ClassesRoot, "CLSID\\" + GuidToString(CLASS_RarezuvoPrefs)));
    EXPECT_EQ(run("/u '" + lib + "'"), 0);
    EXPECT_FALSE(Registry::KeyExists(RegRoot::ClassesRoot, "CLSID\\" + GuidToString(CLASS_RarezuvoPrefs)));
    // The exit codes differ by cause: 1 when the named library cannot be used, 2 when no library
    // is named at all.
    EXPECT_EQ(run("'" + registryDir_.toStdString() + "/missing.so'"), 1);
    EXPECT_EQ(run(""), 2);
}
