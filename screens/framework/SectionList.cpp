#include "screens/framework/SectionList.h"

#include "rtl/SysUtils.h"

int SectionIndexOf(std::string_view Name) {
    for (int i = 0; i < SectionCount; ++i)
        if (Name == lbSectionList[i]) return i;
    return -1;
}

int ScreenIndexOfLink(std::string_view Link) {
    std::string s = rtl::UpperCase(Link);
    const size_t idd = s.find("IDD_");
    if (idd != std::string::npos) s.erase(0, idd);
    if (size_t cut = s.find(".HTML"); cut != std::string::npos) s.erase(cut);
    if (size_t cut = s.find(".HTM"); cut != std::string::npos) s.erase(cut);
    if (s.find("IDD_") == std::string::npos) return -1;
    return SectionIndexOf(s);
}
