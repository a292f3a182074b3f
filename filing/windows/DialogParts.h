// Pieces the filing program's dialogs share: the look, the title bar and
// the bitmap OK and Cancel buttons (whose keys UseButtonKeys gives).
#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QWidget;
class TKesButton;
class TKesPanel;

namespace fbi {

// White background, the theme's text colour and font, the given caption.
void StyleDialog(QDialog* Dialog, const QString& Caption);
// The dialogs' title bar: a panel in the dialog colour with a white caption.
TKesPanel* MakeTitlePanel(QWidget* Parent, const QString& Caption);
// A bitmap push button "OK" or "Cancel" (90 x 28).
TKesButton* MakeOkButton(QWidget* Parent, const char* ObjectName);
TKesButton* MakeCancelButton(QWidget* Parent, const char* ObjectName);
// A row holding the buttons, right-aligned.
QHBoxLayout* ButtonRow(TKesButton* First, TKesButton* Second = nullptr);

}  // namespace fbi
