// The recently used files of the File menu, newest first, kept in a small
// INI file of the user's own (the program folder is not the user's to write).
#pragma once

#include <QString>
#include <QStringList>

class TRecentFiles {
public:
    static constexpr int MaxFiles = 8;

    // Store: the INI file; empty means "<user config>/bm2002/recent.ini".
    // It is read when the list is first wanted.
    explicit TRecentFiles(QString Store = {});

    QStringList Items() const;
    // Puts FileName first (removing an older entry of the same file).
    void Add(const QString& FileName);
    void Remove(const QString& FileName);

private:
    void Load() const;
    void Save() const;
    QString store_;
    mutable bool loaded_ = false;
    mutable QStringList items_;
};
