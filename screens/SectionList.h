// The 151 screen names in navigator order: the name at index i is the
// screen whose id is (i + 1) x 100, and the navigator node at absolute index i.
#pragma once

#include <array>
#include <string_view>

inline constexpr int SectionCount = 151;
extern const std::array<const char*, SectionCount> lbSectionList;

// The index of an exact screen name, or -1.
int SectionIndexOf(std::string_view Name);
// The index of the screen an in-page link names, or -1: the link upper-cased,
// kept from its first "IDD_", cut before ".HTML" and then before ".HTM",
// and compared whole with the names.
int ScreenIndexOfLink(std::string_view Link);
