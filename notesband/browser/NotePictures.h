// Which local files a note shows, wherever it is shown: opened in the
// browser, in a report, or in the note dialog's editor. A note shows the
// files of its own pictures folder ("<title>.files" beside it), reached
// from the store's root through real folders and never through a symbolic
// link, and no other file of the store: not another note's, not one beside
// it, not one a link in the store leads to, wherever the link points.
#pragma once

#include <QString>
#include <QUrl>

namespace jotband {

// Whether file (a path) is one of the pictures of the note at note (the
// path of its "<title>.html" file, any case of the extension) in the store
// at root: a regular file below "<title>.files" beside it, every folder
// from root down to it a real folder, the file itself no link. Both paths
// are taken as the file system names them below root as the options name
// it (or its real path, when the root is reached through a link); a part
// "." or ".." is none of the note's.
bool IsNotePicture(const QString& root, const QString& note, const QString& file);

// Whether file lies below the store's root (as the options name it, or its
// real path): what a note may show of it is only its own pictures.
bool IsInStore(const QString& root, const QString& file);

// The local files a page shown quiet loads (IsStoredPage): a note of the
// store its own pictures (IsNotePicture), a report the pictures of the
// notes it shows (the files of any note's pictures folder, so reached);
// nothing else local. page and file are "file:" addresses; the store's
// root is the option FolderToStore as the registry has it now.
bool QuietPageShowsFile(const QUrl& page, const QUrl& file);

}  // namespace jotband
