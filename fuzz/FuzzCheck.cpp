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
// return's XML file. Instead each parse's own dictionary looks first in a
// kept one, filled once by a parse of one text (made again every
// kReseedEvery texts, so it follows what is parsed) and otherwise never
// written: the names a text shares with it cost nothing, and each parse
// still frees all it allocated (a dictionary that grew during an input
// would look like a leak to the fuzzer, which then runs the input again).
// A dictionary only interns strings, so the verdict is the same, but for
// its limit on the bytes it holds (checked only when a new pool of strings
// is needed; each pool at least four times the last): texts under kBound
// add at most twice their size, a few MB of pools at most, far below the
// limit, with or without the kept names; a larger text gets the plain
// parse, with a dictionary of its own alone.
constexpr size_t kBound = 256 * 1024;
constexpr unsigned kReseedEvery = 4096;

class TKeptDict {
public:
    ~TKeptDict() { Drop(); }
    void Drop() {
        if (FDict) xmlDictFree(FDict);
        FDict = nullptr;
    }
    // The kept dictionary; nullptr when it is to be filled by this parse.
    xmlDictPtr Get() {
        if (FParses++ % kReseedEvery == 0) Drop();
        return FDict;
    }
    void Keep(xmlDictPtr dict) {
        Drop();
        FDict = dict;
    }

private:
    xmlDictPtr FDict = nullptr;
    unsigned FParses = 0;
};

// A new dictionary with the parser's limit: the one looked in first, or none.
xmlDictPtr NewDict(xmlDictPtr first) {
    xmlDictPtr dict = first ? xmlDictCreateSub(first) : xmlDictCreate();
    if (dict) xmlDictSetLimit(dict, XML_MAX_DICTIONARY_LIMIT);
    return dict;
}
}  // namespace

bool IsWellFormedXml(const std::string& text) {
    // The parser alone, with no handler and no tree: it still checks every
    // rule of well-formedness, several times faster than building a tree.
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    if (text.size() >= kBound) return xmlSAXUserParseMemory(&sax, nullptr, text.data(), static_cast<int>(text.size())) == 0;

    // What xmlSAXUserParseMemory does, with a dictionary that looks in the
    // kept one in place of the context's own (which holds nothing yet: the
    // parse starts with an empty context), or that becomes the kept one.
    static thread_local TKeptDict kept;
    xmlDictPtr first = kept.Get();
    xmlDictPtr dict = NewDict(first);
    if (!dict) return xmlSAXUserParseMemory(&sax, nullptr, text.data(), static_cast<int>(text.size())) == 0;
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(text.data(), static_cast<int>(text.size()));
    if (!ctxt) {
        xmlDictFree(dict);
        return false;
    }
    xmlDictFree(ctxt->dict);
    ctxt->dict = dict;   // the context's reference
    if (!first) {
        xmlDictReference(dict);
        kept.Keep(dict);
    }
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
