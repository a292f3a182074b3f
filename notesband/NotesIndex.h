// The notes index page "<AppPath>index.html": every top-level folder of the
// organizer's tree with the children it has loaded.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace jotband {

// One top-level folder of the tree and the names of its loaded children,
// in tree order (a loaded subfolder is listed like a note).
struct IndexFolder {
    QString Name;
    QStringList Children;
};

// The maker's page the footer links to.
inline constexpr char kMakerPage[] = "https://jotwell.example.invalid/";

// The page's lines: folder rows link "<root><name>/", child rows
// "<root><folder>/<child>.html", as file: addresses; every name is
// HTML-escaped.
QStringList IndexPageLines(const QString& storeRoot, const QList<IndexFolder>& folders);
// Writes "<appPath>index.html" (CR LF, through a temporary file). Nothing is
// written, and false answered, when folders is empty or the appPath folder
// does not exist.
bool UpdateIndex(const QString& appPath, const QString& storeRoot, const QList<IndexFolder>& folders);

}  // namespace jotband
