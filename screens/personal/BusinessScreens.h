// The screens and calculators of the businesses (self-employment, Lloyd's
// and the partnership pages) as the screen and calculator catalogues and
// the help topics see them.
#pragma once

#include <vector>

struct TGridCalcInfo;
struct TTableScreenInfo;

void AddBusinessScreens(std::vector<TTableScreenInfo>& Screens);
void AddBusinessCalculators(std::vector<const TGridCalcInfo*>& Calcs);
// What a screen of the businesses is for, in a taxpayer's words (HTML), or
// nullptr for a screen of another group.
const char* BusinessScreenPurpose(int Id);
