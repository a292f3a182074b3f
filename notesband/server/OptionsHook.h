// The options of the add-in are loaded when the library loads and saved when
// it unloads. Until the options are built these hooks do nothing.
#pragma once

namespace jotband {

void LoadOptionsAtLoad();
void SaveOptionsAtUnload();

}  // namespace jotband
