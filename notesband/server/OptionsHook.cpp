#include "OptionsHook.h"

namespace jotband {

void LoadOptionsAtLoad() {}

void SaveOptionsAtUnload() {}

}  // namespace jotband
