// The options of the add-in are loaded when the library loads and saved when
// it unloads: the global Options lives from one to the other.
#pragma once

namespace jotband {

void LoadOptionsAtLoad();
void SaveOptionsAtUnload();

}  // namespace jotband
