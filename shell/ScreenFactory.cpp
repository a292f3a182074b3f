/*
 * Turns a screen id into a screen by two lookups, id to table row and class name to maker, over a
 * registry filled once.
 */
#include "shell/ScreenFactory.h"

#include "screens/Catalogue.h"
#include "screens/framework/EntryForm.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/ScreenTable.h"

const TScreenRegistry& ScreenRegistry() {
    static const TScreenRegistry registry = [] {
        TScreenRegistry r;
        RegisterScreenClasses(r);
        return r;
    }();
    return registry;
}

TfEntryForm* CreateScreenForId(int Id, IDocumentHost& Host, QWidget* Panel) {
    if (const TScreenInfo* row = FindScreenById(Id))
        if (const TScreenMaker* make = ScreenRegistry().Find(row->ClassName)) return (*make)(Host, Panel);
    // Reached also when the row's class name has no registered maker.
    return CreateScreen<TfEntryForm>(Host, Panel);
}
