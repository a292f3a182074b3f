#include "FuzzCheck.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstdio>
#include <cstdlib>

void Require(bool holds, const std::string& what) {
    if (holds) return;
    std::fprintf(stderr, "\n*** check failed: %s\n", what.c_str());
    std::abort();
}

namespace {
// The parser interns every name it reads in a dictionary. A fresh one per
// text made an allocation or more per distinct name, over a thousand for a
// return's XML file; one kept from text to text already holds the names a
// text repeats. A dictionary only interns strings, so the verdict is the
// same, but for its limit on the bytes it holds (checked only when a new
// pool of strings is needed; each pool at least four times the last): kept
// under kBound, and used only for texts under kBound (which add at most
// twice their size), it holds a few MB at most, far below the limit, which
// such a text alone never reaches either. A larger text, or one after the
// kept dictionary has grown past kBound, gets a fresh one (the latter by
// dropping the kept one), so memory stays bounded however long a run is.
constexpr size_t kBound = 256 * 1024;

class TKeptDict {
public:
    ~TKeptDict() {
        if (FDict) xmlDictFree(FDict);
    }
    // The kept dictionary, new when it has grown past kBound; nullptr when
    // none can be made.
    xmlDictPtr Get() {
        if (FDict && xmlDictGetUsage(FDict) > kBound) {
            xmlDictFree(FDict);
            FDict = nullptr;
        }
        if (!FDict) {
            FDict = xmlDictCreate();
            // The limit a parser context gives its own dictionary.
            if (FDict) xmlDictSetLimit(FDict, XML_MAX_DICTIONARY_LIMIT);
        }
        return FDict;
    }

private:
    xmlDictPtr FDict = nullptr;
};
}  // namespace

bool IsWellFormedXml(const std::string& text) {
    // The parser alone, with no handler and no tree: it still checks every
    // rule of well-formedness, several times faster than building a tree.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    static thread_local TKeptDict kept;
    xmlDictPtr dict = text.size() < kBound ? kept.Get() : nullptr;
    if (!dict) return xmlSAXUserParseMemory(&sax, nullptr, text.data(), static_cast<int>(text.size())) == 0;

    // What xmlSAXUserParseMemory does, with the kept dictionary in place of
    // the context's own (which holds nothing yet: the parse starts with an
    // empty context).
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size()));
    if (!ctxt) return false;
    xmlDictFree(ctxt->dict);
    ctxt->dict = dict;
    xmlDictReference(dict);
    xmlSAXHandlerPtr own = ctxt->sax;
    ctxt->sax = &sax;
    xmlParseDocument(ctxt);
    const bool wellFormed = ctxt->wellFormed != 0;
    ctxt->sax = own;
    if (ctxt->myDoc) {
        xmlFreeDoc(ctxt->myDoc);
        ctxt->myDoc = nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return wellFormed;
}
