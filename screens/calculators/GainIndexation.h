// The indexation allowance of a capital gain: the retail prices index of
// March 1982 to April 1998 read from the configuration file, the factor
// from the month of acquisition (or expenditure) to the month of disposal,
// and the chargeable gain or loss of one asset.
#pragma once

#include <string>

#include "engine/capitalgains/RPITable.h"
#include "rtl/SysUtils.h"

class TCGTAsset;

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
