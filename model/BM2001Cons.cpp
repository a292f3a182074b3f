/*
 * Gives the program-wide variables their single definition; AppIniFile starts out null.
 */
#include "model/BM2001Cons.h"

#include "rtl/IniFiles.h"

std::string AppFolder;
std::string HTMLFolder;
std::unique_ptr<rtl::TIniFile> AppIniFile;
bool PartnershipDocument = false;
bool OldPartnerLayout = false;
TBusinessNIC BusinessNIC;
