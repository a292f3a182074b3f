// The note dialog's editor inside the library: the dialog's code lives here
// as a copy of its own, so the host's choice of editor does not reach it.
// The library chooses for itself, each time a dialog is made: the WebEngine
// editor when the process's application can run WebEngine (a widget
// application whose OpenGL contexts are shared, as the host prepares it),
// else the offline editor.
#pragma once

namespace jotband {

void ChooseNoteEditorAtLoad();

}  // namespace jotband
