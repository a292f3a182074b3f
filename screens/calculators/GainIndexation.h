// The indexation allowance of a capital gain: the retail prices index of
// March 1982 to April 1998 read from the configuration file, the factor
// from the month of acquisition (or expenditure) to the month of disposal,
// and the chargeable gain or loss of one asset.
#pragma once

#include <stdexcept>
#include <string>

#include "rtl/SysUtils.h"

class TCGTAsset;
namespace rtl {
class TIniFile;
}

inline constexpr int kFirstRPIYear = 1982;
inline constexpr int kLastRPIYear = 1999;

// A value of an RPI section that is not a number; the message names the
// section and the key.
class ERPIError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TRPITable {
    // By month (0 January) and year (0 = 1982); 0 where the file has none.
    double Value[12][kLastRPIYear - kFirstRPIYear + 1] = {};
    double At(int Year, int Month) const;
};

// Sections "RPI - 1982" to "RPI - 1999", keys "Jan" to "Dec"; a missing or
// empty value is 0. Throws ERPIError for a value that is not a number.
TRPITable LoadRPITable(const rtl::TIniFile& Ini);

struct TIndexation {
    TRPITable Table;
    rtl::TDateTime IndexFrom = 0;   // E57: earlier items are indexed from March 1982

    // The RPI of a date text: March 1982 for a date before it (or no valid
    // date), April 1998 for a date after it, else the date's month.
    double RPIOf(const std::string& Date) const;
    // The factor from Acquired to Disposed, rounded to three decimals,
    // never below 0.
    double Factor(const std::string& Acquired, const std::string& Disposed) const;
    // The asset's gain after indexation (never turned into a loss by it),
    // or its loss unindexed.
    double ChargeableGain(const TCGTAsset& Asset) const;
};
