// The hint convention: "short|long". The short part is the tooltip, the
// long part the status-line text; a hint without "|" is both.
#pragma once

#include <QString>

class QWidget;

QString GetShortHint(const QString& Hint);
QString GetLongHint(const QString& Hint);
// Sets W's tooltip and status tip from a "short|long" hint and keeps the
// whole hint in the property "hint".
void SetHint(QWidget* W, const QString& Hint);
