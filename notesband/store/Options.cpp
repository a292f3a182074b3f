/*
 * Moves the add-in's settings between the fields of a TOptions object and values under one
 * registry key. Two tables pair each value's name with a pointer to its field, and Load and Save
 * walk them, leaving Read and Write to pick the registry type from the field's type. Both turn any
 * exception into a log entry and a false result. StoreRootNow goes to the registry for the store's
 * root alone, and InstalledDataFolder works out a path from where the module lies.
 */
#include "notesband/store/Options.h"

#include "notesband/com/ComCreate.h"
#include "notesband/com/Registry.h"
#include "notesband/runtime/ErrorLog.h"
#include "notesband/store/DesktopShell.h"

#include <QDir>
#include <QFileInfo>

#include <variant>

namespace jotband {

TOptions* Options = nullptr;

namespace {

constexpr RegRoot kRoot = RegRoot::CurrentUser;

// monostate: a value that is always written false.
using Field = std::variant<std::monostate, bool TOptions::*, int TOptions::*, QString TOptions::*>;
// A setting that must survive a restart needs an entry in both tables: with one in kLoadOrder
// alone, Save would not write later changes of it.
struct Entry {
    const char* name;
    // The alternative held fixes the registry type: a QString member is kept as a string, a bool
    // or an int as a dword.
    Field field;
};

// The order in which Load reads the values.
const Entry kLoadOrder[] = {
    {"NoteAddToLast", &TOptions::NoteAddToLast},
    {"NewNoteOnNewSite", &TOptions::NewNoteOnNewSite},
    {"ConfirmAddNote", &TOptions::ConfirmAddNote},
    {"ConfirmDelFolder", &TOptions::ConfirmDelFolder},
    {"ConfirmDelNote", &TOptions::ConfirmDelNote},
    {"SaveImages", &TOptions::SaveImages},
    {"MarkSelection", &TOptions::MarkSelection},
    {"SendAsAttach", &TOptions::SendAsAttach},
    {"ShowHints", &TOptions::ShowHints},
    {"ShowSnippetOnClick", &TOptions::ShowSnippetOnClick},
    {"ShowSnippetInBrowserWindow", &TOptions::ShowSnippetInBrowserWindow},
    {"AutoEditOnAppend", &TOptions::AutoEditOnAppend},
    {"ForceNewNoteMode", &TOptions::ForceNewNoteMode},
    {"AppendMode", &TOptions::AppendMode},
    {"MarkColor", &TOptions::MarkColor},
    {"MarkBgColor", &TOptions::MarkBgColor},
    {"ExportWizardMode", &TOptions::ExportWizardMode},
    {"FromEmail", &TOptions::FromEmail},
    {"FromName", &TOptions::FromName},
    {"PrevBaseURL", &TOptions::PrevBaseURL},
    {"PrevTitle", &TOptions::PrevTitle},
    {"PrevFolder", &TOptions::PrevFolder},
    {"SimpleReportDefTemplate", &TOptions::SimpleReportDefTemplate},
    {"DefFolder", &TOptions::DefFolder},
    {"AppPath", &TOptions::AppPath},
    {"FolderToStore", &TOptions::FolderToStore},
};

// The order in which Save writes them (SaveImages twice, as it always was;
// the second write changes nothing).
const Entry kSaveOrder[] = {
    {"NewNoteOnNewSite", &TOptions::NewNoteOnNewSite},
    {"NoteAddToLast", &TOptions::NoteAddToLast},
    {"ConfirmAddNote", &TOptions::ConfirmAddNote},
    {"ConfirmDelNote", &TOptions::ConfirmDelNote},
    {"ConfirmDelFolder", &TOptions::ConfirmDelFolder},
    {"SaveImages", &TOptions::SaveImages},
    {"UseTemplatesForReports", std::monostate{}},
    {"SaveImages", &TOptions::SaveImages},
    {"MarkSelection", &TOptions::MarkSelection},
    {"SendAsAttach", &TOptions::SendAsAttach},
    {"ShowHints", &TOptions::ShowHints},
    {"ShowSnippetOnClick", &TOptions::ShowSnippetOnClick},
    {"ShowSnippetInBrowserWindow", &TOptions::ShowSnippetInBrowserWindow},
    {"AutoEditOnAppend", &TOptions::AutoEditOnAppend},
    {"MarkColor", &TOptions::MarkColor},
    {"MarkBgColor", &TOptions::MarkBgColor},
    {"ExportWizardMode", &TOptions::ExportWizardMode},
    {"AppendMode", &TOptions::AppendMode},
    {"ForceNewNoteMode", &TOptions::ForceNewNoteMode},
    {"DefFolder", &TOptions::DefFolder},
    {"FolderToStore", &TOptions::FolderToStore},
    {"SimpleReportDefTemplate", &TOptions::SimpleReportDefTemplate},
    {"PrevFolder", &TOptions::PrevFolder},
    {"PrevTitle", &TOptions::PrevTitle},
    {"PrevBaseURL", &TOptions::PrevBaseURL},
    {"FromName", &TOptions::FromName},
    {"FromEmail", &TOptions::FromEmail},
};

// Stores one field under its entry's name, whatever the registry held there before.
void Write(const TOptions& o, const Entry& e) {
    const QString key = TOptions::Key(), name = QString::fromLatin1(e.name);
    std::visit(
        [&](auto member) {
            // The test has to be made at compile time: o.*member does not compile for monostate,
            // so that branch must be discarded.
            if constexpr (std::is_same_v<decltype(member), std::monostate>) {
                Registry::SetDword(kRoot, key, name, 0);
            } else {
                using T = std::remove_cvref_t<decltype(o.*member)>;
                // Numbers pass through uint32 and come back through Read's cast to int, so a
                // negative one survives: -1 is stored as 0xFFFFFFFF and read as -1 again.
                if constexpr (std::is_same_v<T, QString>)
                    Registry::SetString(kRoot, key, name, o.*member);
                else
                    Registry::SetDword(kRoot, key, name, static_cast<std::uint32_t>(o.*member));
            }
        },
        e.field);
}

// Puts a registry value into the entry's field, any dword but 0 counting as true for a bool.
void Read(TOptions& o, const Entry& e, const RegValue& v) {
    std::visit(
        [&](auto member) {
            if constexpr (std::is_same_v<decltype(member), std::monostate>) return;
            else {
            using T = std::remove_cvref_t<decltype(o.*member)>;
            const bool wanted = std::is_same_v<T, QString> ? v.type == RegValue::Type::String
                                                            : v.type == RegValue::Type::Dword;
            // Thrown before the field is touched. It ends the loop in Load, so later entries are
            // neither read nor created.
            if (!wanted) throw RegistryError(std::string("Invalid data type for '") + e.name + "'");
            if constexpr (std::is_same_v<T, QString>)
                o.*member = v.text;
            else if constexpr (std::is_same_v<T, bool>)
                o.*member = v.dword != 0;
            else
                o.*member = static_cast<int>(v.dword);
            }
        },
        e.field);
}

}  // namespace

// Sets the two defaults that depend on the machine or the user; the registry is not consulted
// here.
TOptions::TOptions() {
    AppPath = InstalledDataFolder();
    FolderToStore = GetPersonalFolder() + QStringLiteral("/My Notes/");
}

QString TOptions::Key() { return QStringLiteral("Software\\Imaginary Quill Works\\Jotwell"); }

QString TOptions::StoreRootNow() {
    // The default stands in only when the query gives nothing; a string it does give is returned
    // unchanged, even an empty one.
    if (auto root = Registry::QueryString(kRoot, Key(), QStringLiteral("FolderToStore"))) return *root;
    return TOptions().FolderToStore;
}

QString TOptions::InstalledDataFolder() {
    const QDir libDir = QFileInfo(ModulePath()).absoluteDir();
    const QString beside = libDir.filePath(QStringLiteral("jotwell"));
    const QString shared = QDir::cleanPath(libDir.filePath(QStringLiteral("../share/jotwell")));
    // The folder beside the library wins when both exist, and is also the answer when neither
    // does, so the result may name a folder that is not there. For a library in /opt/lib the
    // candidates are /opt/lib/jotwell and /opt/share/jotwell.
    const QString folder = QFileInfo(beside).isDir() || !QFileInfo(shared).isDir() ? beside : shared;
    return folder + u'/';
}

bool TOptions::Load() {
    try {
        Registry::CreateKey(kRoot, Key());
        for (const Entry& e : kLoadOrder) {
            if (auto v = Registry::Query(kRoot, Key(), QString::fromLatin1(e.name)))
                Read(*this, e, *v);
            else
                Write(*this, e);
        }
        // Done after the loop, so that the folder made is the one the registry names, not the
        // constructor's default.
        if (!FolderToStore.isEmpty()) QDir().mkpath(FolderToStore);
        return true;
    } catch (...) {
        LogError(QStringLiteral("TOptions.Load"));
        return false;
    }
}

bool TOptions::Save() {
    try {
        Registry::CreateKey(kRoot, Key());
        // Values go out one by one, so a failure midway leaves the earlier ones already written.
        for (const Entry& e : kSaveOrder) Write(*this, e);
        return true;
    } catch (...) {
        LogError(QStringLiteral("TOptions.Save"));
        return false;
    }
}

}  // namespace jotband
