/*
 * Cuts a hint at its first bar only: "a|b|c" gives the tooltip "a" and the status tip "b|c", and
 * "|b" an empty tooltip.
 */
#include "controls/Hints.h"

#include <QVariant>
#include <QWidget>

QString GetShortHint(const QString& Hint) {
    const qsizetype bar = Hint.indexOf('|');
    return bar < 0 ? Hint : Hint.left(bar);
}

QString GetLongHint(const QString& Hint) {
    const qsizetype bar = Hint.indexOf('|');
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

void SetHint(QWidget* W, const QString& Hint) {
    W->setProperty("hint", Hint);
    W->setToolTip(GetShortHint(Hint));
    W->setStatusTip(GetLongHint(Hint));
}
