// The 151 screen names in navigator order, as the screen base's hidden list
// holds them: the name at index i is the screen whose id is (i + 1) x 100,
// and the navigator node at absolute index i. Taken from the screen table.
#pragma once

#include <array>
#include <string_view>

#include "screens/framework/ScreenTable.h"

inline constexpr int SectionCount = ScreenCount;
inline constexpr std::array<const char*, SectionCount> lbSectionList = [] {
    std::array<const char*, SectionCount> names{};
    for (int i = 0; i < SectionCount; ++i) names[static_cast<size_t>(i)] = ScreenTable[static_cast<size_t>(i)].IDD;
    return names;
}();

// The index of an exact screen name, or -1.
int SectionIndexOf(std::string_view Name);
// The index of the screen an in-page link names, or -1: the link upper-cased,
// kept from its first "IDD_", cut before ".HTML" and then before ".HTM",
// and compared whole with the names.
int ScreenIndexOfLink(std::string_view Link);
