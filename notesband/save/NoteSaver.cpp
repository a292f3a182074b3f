#include "notesband/save/NoteSaver.h"

namespace jotband {

// Not built yet: nothing is written, and the caller sees a failed save.
bool SaveNote(Browser*, TNoteSaveFields&, const TNoteSaveHooks&) {
    return false;
}

}  // namespace jotband
