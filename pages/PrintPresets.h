// Which official forms the print selection offers ticked for a return.
#pragma once

#include <array>

class TTaxDocument;
namespace engine { class TBrenmor; }

inline constexpr int PrintPresetCount = 23;
// The forms of the print selection, in its order.
extern const std::array<const char*, PrintPresetCount> PrintFormNames;

// One flag per form of PrintFormNames: SA100 unless the return is a
// partnership return, each supplementary form when the return needs its
// pages, the partnership forms from the partnership return. R40, R40CG and
// SA303 are never preset.
std::array<bool, PrintPresetCount> PrintPresets(TTaxDocument& Document, engine::TBrenmor& Engine);
