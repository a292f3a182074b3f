/*
 * Installs a callback instead of an editor, so the test for WebEngine runs when a dialog is made,
 * not at load, when the application object may not exist yet.
 */
#include "NoteEditorHook.h"

#include "notesband/browser/BrowserFacade.h"
#include "notesband/capture/WebEngineEditor.h"

#include <QApplication>

namespace jotband {

namespace {

bool WebEngineCanRun() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) &&
           QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts);
}

}  // namespace

void ChooseNoteEditorAtLoad() {
    SetDefaultEditorFactory([](QWidget* parent) {
        return WebEngineCanRun() ? MakeWebEngineEditor(parent) : MakeOfflineEditor(parent);
    });
}

}  // namespace jotband
