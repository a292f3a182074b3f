// The note editor on Qt WebEngine: the product's browser control for the
// capture dialog. Its page runs no scripts of its own (the dialog's calls
// run in the application's script world), loads pictures, no plugins, and
// shows no dialogs of the page. Only programs that link WebEngine use it.
#pragma once

#include "notesband/capture/AddNoteDlg.h"

namespace jotband {

EditorControl MakeWebEngineEditor(QWidget* parent);

}  // namespace jotband
