/*
 * Loading reuses an existing Options object; unloading saves before deleting and clears the
 * pointer, so repeating it does nothing.
 */
#include "OptionsHook.h"

#include "notesband/store/Options.h"

namespace jotband {

void LoadOptionsAtLoad() {
    if (!Options) Options = new TOptions;
    Options->Load();
}

void SaveOptionsAtUnload() {
    if (!Options) return;
    Options->Save();
    delete Options;
    Options = nullptr;
}

}  // namespace jotband
