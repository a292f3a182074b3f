// The desktop shell helpers of the notes program: opening an address or a
// file with the desktop's opener, the desktop's special folders (documents,
// desktop, configuration), the temporary folder and the program a file type
// opens with.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace jotband {

// The maker's web page and its support address (with the subject of a
// feedback mail): what the "?" menus of the note dialog and the organizer
// open, and what the notes index links to.
inline constexpr char kMakerPage[] = "https://jotwell.example.invalid/";
inline constexpr char kSupportMail[] = "mailto:support@jotwell.example.invalid?subject=Jotwell%20feedback";

// Starts a program with its arguments, detached; true when it started.
// Tests replace it to see what would be opened.
using DesktopOpener = std::function<bool(const QString& program, const QStringList& arguments)>;
void SetDesktopOpener(DesktopOpener opener);  // an empty one restores xdg-open

// Opens address (our own files and help page, or an address the caller has
// checked) with the desktop's opener, as one argument, never through a shell.
bool FireURL(const QString& address);
// Opens an address taken from note data (a note's original address, a report
// link): only http, https and ftp; anything else is refused, false, with the
// message for the user in *refusal.
bool FireNoteAddress(const QString& address, QString* refusal = nullptr);

// Folder numbers of GetSpecialFolderLocation, the ones the add-in asks for.
constexpr int CSIDL_DESKTOPDIRECTORY = 0x10;
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_APPDATA = 0x1A;

// The desktop's folder of that kind without a trailing separator: the XDG
// documents folder for CSIDL_PERSONAL, the desktop folder, the user's
// configuration folder for CSIDL_APPDATA. Empty for a number the desktop
// has no folder for.
QString GetSpecialFolderLocation(int folder);

// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents),
// without a trailing separator; empty when the desktop names none.
QString GetPersonalFolder();

// The system's temporary folder without its trailing separator.
QString GetWindowsTempFolder();

// The program that opens files of extension (".doc") by the emulated
// registry's HKCR "<ext>\shell\open\command", or through the file type the
// extension's default value names; empty when none is registered.
QString GetAssociatedProgram(const QString& extension);

}  // namespace jotband
