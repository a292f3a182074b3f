// The screen factory of the document windows: the class of a screen id is
// the screen table's class name, looked up among the program's screen
// classes; a screen id the table does not hold gives the bare screen base.
#pragma once

class IDocumentHost;
class QWidget;
class TfEntryForm;
class TScreenRegistry;

// Every screen class of the program, registered once on first use.
const TScreenRegistry& ScreenRegistry();

// Creates, wires, shows and loads the screen of Id inside Panel.
TfEntryForm* CreateScreenForId(int Id, IDocumentHost& Host, QWidget* Panel);
