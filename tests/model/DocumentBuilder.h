// Test support for whole documents: write a document in the layout of an
// older file (version 7, with or without the older partner layout).
#pragma once

#include <string>

#include "model/TaxDoc.h"

namespace docs {

// The document as the program writes it (version-8 layout).
std::string Write(TTaxDocument& d);

// The document in an older layout: the version line as given, every line
// gated above maxVersion left out, and with oldPartnerLayout the partnership
// extensions left out as well (the older partner layout). The
// additional data items are written only from version 8.
std::string WriteAsLayout(TTaxDocument& d, const std::string& versionLine, double maxVersion,
                          bool oldPartnerLayout = false);

// A block in an older layout, as WriteAsLayout writes the sections.
std::string WriteBlockAsLayout(TBlock& b, double maxVersion, bool oldPartnerLayout);

}  // namespace docs
