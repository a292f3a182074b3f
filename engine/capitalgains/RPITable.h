// The retail prices index of March 1982 to April 1998, read from sections
// "RPI - 1982" to "RPI - 1999" (keys "Jan" to "Dec") of the rate table for
// the indexation allowance of capital gains.
#pragma once

#include <string>

#include "engine/driver/Varia.h"

namespace rtl {
class TIniFile;
}

inline constexpr int kFirstRPIYear = 1982;
inline constexpr int kLastRPIYear = 1999;

// A month of the RPI sections that is missing or not a number; the message
// names the section and the key.
class ERPIError : public engine::ERateTableError {
public:
    using engine::ERateTableError::ERateTableError;
};

struct TRPITable {
    // By month (0 January) and year (0 = 1982); 0 for the months outside
    // March 1982 to April 1998 that the file does not hold.
    double Value[12][kLastRPIYear - kFirstRPIYear + 1] = {};
    double At(int Year, int Month) const;
};

// Loads the table all or nothing: every month from March 1982 to April 1998
// must hold a number, and a month outside them may be left out but, when
// present, must be a number too. Throws ERPIError otherwise.
TRPITable LoadRPITable(const rtl::TIniFile& Ini);
