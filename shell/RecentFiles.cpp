/*
 * Keeps the list in memory and reads the INI file once, on first use. Add, and a Remove that finds
 * its file, then write the whole list back.
 */
#include "shell/RecentFiles.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace {
const char* kSection = "History";
}

TRecentFiles::TRecentFiles(QString Store) : store_(std::move(Store)) {
    if (store_.isEmpty())
        store_ = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath("bm2002/recent.ini");
}

QStringList TRecentFiles::Items() const {
    Load();
    return items_;
}

void TRecentFiles::Load() const {
    if (loaded_) return;
    loaded_ = true;
    QSettings s(store_, QSettings::IniFormat);
    s.beginGroup(kSection);
    for (int i = 1; i <= MaxFiles; ++i) {
        const QString f = s.value(QString("File%1").arg(i)).toString();
        // Gaps and repeats in the stored list are skipped; the first of two equal names keeps its
        // place.
        if (!f.isEmpty() && !items_.contains(f)) items_ << f;
    }
}

void TRecentFiles::Add(const QString& FileName) {
    Load();
    items_.removeAll(FileName);
    items_.prepend(FileName);
    while (items_.size() > MaxFiles) items_.removeLast();
    Save();
}

void TRecentFiles::Remove(const QString& FileName) {
    Load();
    if (items_.removeAll(FileName) > 0) Save();
}

void TRecentFiles::Save() const {
    QSettings s(store_, QSettings::IniFormat);
    // Clears the old keys first: when eight files shrink to seven, File8 would otherwise stay and
    // be read back.
    s.remove(kSection);
    s.beginGroup(kSection);
    for (int i = 0; i < items_.size(); ++i) s.setValue(QString("File%1").arg(i + 1), items_[i]);
}
