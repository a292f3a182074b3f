// A return bound to an engine on the installed 2001-02 rates, for the tests
// of the income chain: fill the document (directly or through the builder),
// call Recompute, read the getters.
#pragma once

#include <string>

#include "DocBuilder.h"
#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"

namespace chain {

inline const rtl::TIniFile& InstalledRates() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

struct TChain {
    engine::TBrenmor E{InstalledRates()};
    docbuilder::TDocBuilder B;
    TTaxDocument& Doc = B.Doc();

    TChain() { E.Bind(&Doc, nullptr); E.Reset(); }
    // Drops the cached figures, as every view does before it reads.
    void Recompute() { E.Reset(); }
};

}  // namespace chain
