#include "model/BM2001Cons.h"

#include "rtl/IniFiles.h"

std::string AppFolder;
std::string HTMLFolder;
std::string DefaultFontName = "Verdana";
TColor DefaultFontColor = clPurple;
TColor EntryTextColor = 128;
TColor BackgroundColor = clWhite;
TColor EntryFieldColor = clWhite;
std::unique_ptr<rtl::TIniFile> AppIniFile;
bool PartnershipDocument = false;
bool OldPartnerLayout = false;
bool PrintAborted = false;
bool ShowAddItemWarning = true;
TBusinessNIC BusinessNIC;
