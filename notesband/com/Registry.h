// The emulated registry: one text file per root ("HKCR.reg", "HKCU.reg",
// "HKLM.reg") in the folder named by JOTBAND_REGISTRY_DIR, by default the
// user's XDG config folder + "jotband". The files are the meeting point of
// every process that uses the add-in, as the real registry would be.
//
// File format (UTF-8, readable, one key per section, keys in
// case-insensitive order, default value "@" first):
//     [HKEY_CLASSES_ROOT\CLSID\{B94027E6-F580-4BE5-9DD7-6CF4CEB3000D}]
//     @="&Jotwell"
//     "Count"=dword:0000000A
// In strings, backslash, quote, CR and LF are written \\ \" \r \n.
//
// Key and value names compare without regard to case and keep the case they
// were created with. A path is a list of key names joined by "\". Each write
// takes an exclusive lock on the root's ".lock" file, reads the file, changes
// it and replaces it by a temporary file and a rename, so a reader or a
// killed writer never sees half a registry. Deleting what is missing is not
// an error. A failing write raises RegistryError.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace jotband {

enum class RegRoot { ClassesRoot, CurrentUser, LocalMachine };

struct RegValue {
    enum class Type { String, Dword };
    Type type = Type::String;
    QString text;              // Type::String
    std::uint32_t dword = 0;   // Type::Dword
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Registry {

QString Folder();
QString FilePath(RegRoot root);
// "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE".
QString RootName(RegRoot root);

// Reads (never raise; a missing or unreadable file reads as empty).
bool KeyExists(RegRoot root, const QString& path);
std::optional<RegValue> Query(RegRoot root, const QString& path, const QString& name);
// The string of a value, nullopt when missing or not a string. name "" is the default value.
std::optional<QString> QueryString(RegRoot root, const QString& path, const QString& name);
QStringList SubKeys(RegRoot root, const QString& path);
QStringList ValueNames(RegRoot root, const QString& path);
// The file's text as it is now (empty when there is none).
QString Listing(RegRoot root);

// Writes (raise RegistryError when the file cannot be replaced).
void CreateKey(RegRoot root, const QString& path);  // with its missing parents
void SetString(RegRoot root, const QString& path, const QString& name, const QString& value);
void SetDword(RegRoot root, const QString& path, const QString& name, std::uint32_t value);
// Both answer whether something was there to delete.
bool DeleteValue(RegRoot root, const QString& path, const QString& name);
bool DeleteKey(RegRoot root, const QString& path);  // with all its subkeys

}  // namespace Registry

}  // namespace jotband
