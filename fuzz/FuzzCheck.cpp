#include "FuzzCheck.h"

#include <libxml/parser.h>

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "\n*** check failed: %s\n", what.c_str());
    std::abort();
}

bool IsWellFormedXml(const std::string& text) {
    // The parser alone, with no handler and no tree: it still checks every
    // rule of well-formedness, several times faster than building a tree.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    return xmlSAXUserParseMemory(&sax, nullptr, text.data(), static_cast<int>(text.size())) == 0;
}
