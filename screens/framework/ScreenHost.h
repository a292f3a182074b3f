// What a screen or calculator needs of the document window that holds it
// (and, through it, of the main window). The document window implements it;
// tests use a small fake.
#pragma once

#include <QString>

#include "model/Utils.h"

class QMenu;
class QObject;
class TTaxDocument;

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // The window's document; screens read and write its fields directly.
    virtual TTaxDocument* Document() = 0;
    // Sets the window's dirty flag and the document's Modified flag to Flag
    // and refreshes the main window's commands.
    virtual void SetModified(bool Flag) = 0;
    // Selects the navigator node at this absolute index, which shows its
    // screen; an index past the last node is refused. Screens post it (see
    // HostObject), never call it from inside their own handlers.
    virtual void GoToScreen(int AbsoluteIndex) = 0;
    // The window as a QObject: the context of calls posted to it, dropped
    // when the window is gone.
    virtual QObject* HostObject() = 0;
    // The window's caption: the document's file path.
    virtual QString Caption() const = 0;

    // The main window's command refresh (TMainForm.UpdateCommands) and its
    // Edit-menu refresh (TMainForm.Edit1Click).
    virtual void UpdateCommands() {}
    virtual void Edit1Click() {}
    // The main window's popup menu pmControls (Cut, Copy, Paste, Context
    // help); none in tests.
    virtual QMenu* ControlsMenu() { return nullptr; }
    // The main window's hint setting.
    virtual bool ShowHints() const { return true; }
    // Opens the help topic of a context number.
    virtual void ShowHelp(int Context) {}

    // The review message lists as the window built them last (it builds a
    // list before it creates the page showing it); lines are HTML fragments.
    enum class TMessageList { Review, Filing, Partnership };
    virtual TStringList MessageList(TMessageList) const { return {}; }
};
