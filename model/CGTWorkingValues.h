// The working values of the engine's capital gains step, apart from the
// asset they belong to so that the engine's compact copies can hold them too.
#pragma once

// Set only on the engine's copies of an asset; never stored, exported or
// rendered.
struct TCGTWorkingValues {
    double TaperPercent = 0;
    double TaperedGain = 0;
    double AllocYearLosses = 0;
    double AllocIncomeLosses = 0;
    double AllocLossesLastYear = 0;
    double AllocLossesEarlierYears = 0;
    int SplitForPrivateUse = 0;
};
