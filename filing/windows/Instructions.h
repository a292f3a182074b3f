// The instruction page of the main window: seven steps whose links carry
// the keywords of the commands they run.
#pragma once

#include <QString>

namespace fbi {

QString InstructionPageHtml();

}  // namespace fbi
