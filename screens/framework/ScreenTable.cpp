/*
 * Looks up rows of ScreenTable and works out the tree from row order and Level alone, with no
 * stored parent or child links.
 */
#include "screens/framework/ScreenTable.h"

#include "rtl/SysUtils.h"

const TScreenInfo* FindScreenById(int Id) {
    const int i = ScreenIndexOfId(Id);
    return i < 0 ? nullptr : &ScreenTable[static_cast<size_t>(i)];
}

int ScreenIndexOfElement(std::string_view Element) {
    for (int i = 0; i < ScreenCount; ++i)
        if (rtl::SameText(Element, ScreenTable[static_cast<size_t>(i)].Element)) return i;
    return -1;
}

int ParentScreenIndex(int Index) {
    if (Index < 0 || Index >= ScreenCount) return -1;
    const int level = ScreenTable[static_cast<size_t>(Index)].Level;
    // The nearest earlier row with a smaller level is the parent: row 43 (level 4) passes row 42
    // (level 4) and stops at row 41 (level 3).
    for (int i = Index - 1; i >= 0; --i)
        if (ScreenTable[static_cast<size_t>(i)].Level < level) return i;
    return -1;
}

bool ScreenHasChildren(int Index) {
    return Index >= 0 && Index + 1 < ScreenCount &&
           ScreenTable[static_cast<size_t>(Index) + 1].Level > ScreenTable[static_cast<size_t>(Index)].Level;
}
