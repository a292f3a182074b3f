// Small helpers of the screens whose enabling rules grey and disable
// controls and whose groups carry a line of text above their first row.
#pragma once

class QColor;
class QGroupBox;
class QWidget;
class TFieldBinder;

namespace screen_looks {

// A control of the binder enabled with its label in Normal, or disabled
// with a grey label; an entry box (edit, number, date, memo) is filled with
// the entry-field colour when enabled and white when not.
void ShowControl(const TFieldBinder& Fields, const char* Control, bool On, const QColor& Normal);
// The text colour of a widget in every state (labels, captions, group titles).
void SetTextColor(QWidget* W, const QColor& Color);
// Puts Line on a row of its own above the first row of Group (after the
// binder has built the screen, before the screen base styles it).
void PutAtTop(QGroupBox* Group, QWidget* Line);

}  // namespace screen_looks
