// Pieces the filing program's dialogs share: the look, the title bar and
// the bitmap OK and Cancel buttons.
#pragma once

#include <QString>
#include <initializer_list>

class QDialog;
class QKeyEvent;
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
// Lets Tab reach the buttons, in the order given, after the last box.
void ButtonsTakeFocus(QWidget* LastBox, std::initializer_list<TKesButton*> Buttons);
// Enter (either key) presses the button of Buttons that has the focus, else
// Default. The bitmap buttons are no push buttons, so the dialog's own
// default-button handling never sees them. False for any other key.
bool PressOnEnter(const QKeyEvent* Event, std::initializer_list<TKesButton*> Buttons, TKesButton* Default);

}  // namespace fbi
