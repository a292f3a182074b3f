// ReportUtils: the routines of the notes store that the windows of the
// add-in share (names safe for the file system, folder walking, the info
// block, the small text and shell helpers).
//
// Every routine catches what is raised inside it, logs one line under
// "ReportUtils.<Routine>" and answers its failure value; a list builder
// answers what it had built when the error came.
//
// Paths: AppPath and the store root are native paths that end in "/".
//
// The unit is split by what it holds; this header brings in all of it:
//   NoteText.h    safe names, addresses, tag stripping, HTTP decoding, HTML escaping
//   NoteStore.h   the store path helper, file facts, free names, walks, deletes,
//                 the private folder of temporary reports
//   InfoBlock.h   the info block: read, write, its UTF-8
//   NoteShell.h   opening addresses, the temporary folder, associated programs
//   NotesIndex.h  the notes index page (UpdateIndex)
#pragma once

#include "notesband/store/InfoBlock.h"
#include "notesband/store/DesktopShell.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"
#include "notesband/store/NotesIndex.h"

#include <QString>
#include <QStringList>

namespace jotband {

// The names without extension of the "*.html" files (any case) directly in
// the folder AppPath + "Templates/", one an entry, in name order. Empty when
// the folder is missing or holds none.
QStringList GetCurTemplates(const QString& AppPath);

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

}  // namespace jotband
