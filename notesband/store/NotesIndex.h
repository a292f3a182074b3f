// The notes index page: every top-level folder of the organizer's tree with
// the children it has loaded. It is the user's own file, kept in the
// add-in's per-user data folder ($XDG_DATA_HOME/jotband/index.html, by
// default ~/.local/share/jotband/), since the installation folder may not
// be written; its pictures are read from the installation folder.
#pragma once

#include "notesband/store/DesktopShell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace jotband {

// One top-level folder of the tree and the names of its loaded children,
// in tree order (a loaded subfolder is listed like a note).
struct IndexFolder {
    QString Name;
    QStringList Children;
    QStringList Files = {};  // each child's file name, when given (else "<child>.html")
};

// The index page's file in the per-user data folder (not made here).
QString NotesIndexFile();

// The page's lines: folder rows link "<root><name>/", child rows
// "<root><folder>/<child>.html" (or the child's file as Files names it),
// and the pictures are "<artworkFolder>folder.gif" and "snote.gif", all as
// file: addresses; every name is HTML-escaped.
QStringList IndexPageLines(const QString& storeRoot, const QString& artworkFolder, const QList<IndexFolder>& folders);
// Writes the page to indexFile (CR LF, through a temporary file), making
// its folder (for the owner only) when missing. Nothing is written, and
// false answered, when folders is empty or the file cannot be written.
bool UpdateIndex(const QString& indexFile, const QString& artworkFolder, const QString& storeRoot,
                 const QList<IndexFolder>& folders);

}  // namespace jotband
