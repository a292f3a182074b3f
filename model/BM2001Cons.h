// Program-wide values shared by the model, the engine and both programs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace rtl { class TIniFile; }

// The program's folder (with a trailing "/") and its HTML folder, named as
// the file system holds them (not Windows-1252); set at start-up.
extern std::string AppFolder;
extern std::string HTMLFolder;

// The configuration file "BM2002.INI"; created by start-up before the engine.
extern std::unique_ptr<rtl::TIniFile> AppIniFile;

// The file last read carried the partnership marker / the older partner
// layout. Readers take both from their read context; these mirror the last
// load for the rest of the program.
extern bool PartnershipDocument;
extern bool OldPartnerLayout;


// The business whose profit bears Class 4 National Insurance.
struct TBusinessNIC {
    std::string Name;
    double Profit = 0;
    bool IsPartnership = false;
    bool IsLloyds = false;
    int Index = -1;   // -1 none, 0 for Lloyd's
    bool FullPartnershipPages = false;
};
extern TBusinessNIC BusinessNIC;
