// The large value of the killed-write test: whole only when its two ends
// carry the same number around the full run of filler.
#pragma once

#include <QString>

inline const QString kBlobKey = QStringLiteral("Software\\Test\\Big");
inline constexpr int kBlobFiller = 1 << 19;

inline QString Blob(int n) {
    const QString tag = QString::number(n);
    return tag + u':' + QString(kBlobFiller, u'x') + u':' + tag;
}

// Whether text is Blob(n) for some n.
inline bool IsWholeBlob(const QString& text) {
    const int first = text.indexOf(u':');
    if (first <= 0) return false;
    return text == Blob(text.left(first).toInt());
}
