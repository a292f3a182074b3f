// The text sent, read back by an XML parser of its own (libxml2, strict):
// element lookups by name and an IRmark recomputed from the text alone.
#pragma once

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "filing/core/IRMark.h"

namespace wire {

struct TDocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocFree>;

// Parses Text strictly (no recovery, no network); nullptr when it is not well-formed XML.
inline TDoc Parse(const std::string& Text) {
    return TDoc(xmlReadMemory(Text.data(), static_cast<int>(Text.size()), "request.xml", nullptr,
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
}

inline std::string Name(const xmlNode* n) { return reinterpret_cast<const char*>(n->name); }

inline std::string Content(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

inline std::string Attribute(const xmlNode* n, const char* Name) {
    xmlChar* a = xmlGetProp(n, reinterpret_cast<const xmlChar*>(Name));
    std::string s = a ? reinterpret_cast<const char*>(a) : "";
    xmlFree(a);
    return s;
}

inline std::vector<const xmlNode*> Elements(const xmlNode* Parent) {
    std::vector<const xmlNode*> v;
    for (const xmlNode* c = Parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) v.push_back(c);
    return v;
}

// Every element reached by the names of Path ("Header/MessageDetails/Class") from Node's children, in order.
inline void FindAll(const xmlNode* Node, const std::string& Path, std::vector<const xmlNode*>& Out) {
    const size_t slash = Path.find('/');
    const std::string first = Path.substr(0, slash);
    for (const xmlNode* c : Elements(Node))
        if (Name(c) == first) {
            if (slash == std::string::npos) Out.push_back(c);
            else FindAll(c, Path.substr(slash + 1), Out);
        }
}

inline std::vector<const xmlNode*> FindAll(const TDoc& Doc, const std::string& Path) {
    std::vector<const xmlNode*> v;
    xmlNode fake{};
    fake.children = xmlDocGetRootElement(Doc.get());
    if (fake.children) {
        // The root element alone, as a child list of one.
        xmlNode* next = fake.children->next;
        fake.children->next = nullptr;
        FindAll(&fake, Path, v);
        fake.children->next = next;
    }
    return v;
}

// The text of the one element at Path; "<absent>" when there is none, "<several>" for more.
inline std::string Text(const TDoc& Doc, const std::string& Path) {
    const auto v = FindAll(Doc, Path);
    return v.empty() ? "<absent>" : v.size() > 1 ? "<several>" : Content(v[0]);
}

// The IRmark of the text, recomputed from the elements as parsed: period
// end, the last UTR key, the nominee factor and every box element at its
// table path, in exact pennies.
struct TRecomputed {
    std::string Mark;      // empty when the text lacks a period end or UTR
    std::string MarkSent;  // the ID element of type "IRmark"
};

inline void Walk(const xmlNode* n, const std::string& Path, long long& P, long long& UTR, int& Factor,
                 __int128& Boxes, std::string& Sent) {
    const std::string path = Path + "<" + Name(n) + ">";
    const std::string text = Content(n);
    if (Name(n) == "ID" && Attribute(n, "Type") == "IRmark") {
        Sent = text;
        return;
    }
    // Money and dates hold digits and separators only; the separators go.
    auto digits = [](const std::string& s) {
        std::string d;
        for (char c : s)
            if (c >= '0' && c <= '9') d += c;
        return d.empty() ? std::string("0") : d;
    };
    if (Name(n) == "PeriodEnd") P = std::stoll(digits(text));
    if (Name(n) == "Key" && Attribute(n, "Type") == "UTR") UTR = std::stoll(text);
    if (Name(n) == "NomineesBankOrBuildingSoc" && (text == "yes" || text == "YES" || text == "Yes")) Factor = 2;
    for (const auto& row : fbi::BoxTable())
        if (row.ElementName == Name(n) && fbi::ExpectedPath(row.Box) == path) {
            Boxes += static_cast<__int128>(std::stoll(digits(text))) * row.Weight;
            break;
        }
    for (const xmlNode* c : Elements(n)) Walk(c, path, P, UTR, Factor, Boxes, Sent);
}

inline TRecomputed Recompute(const TDoc& Doc) {
    long long P = -1, UTR = -1;
    int factor = 1;
    __int128 boxes = 0;
    TRecomputed r;
    Walk(xmlDocGetRootElement(Doc.get()), "<?xml>", P, UTR, factor, boxes, r.MarkSent);
    if (P < 0 || UTR < 0) return r;
    const __int128 mark = (static_cast<__int128>(200) * P + boxes + static_cast<__int128>(300) * (UTR + P / 10000)) * factor;
    r.Mark = std::to_string(static_cast<long long>(mark));
    return r;
}

}  // namespace wire
