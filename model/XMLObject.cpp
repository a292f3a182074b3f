#include "model/XMLObject.h"

#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

using namespace rtl;

// -------------------------------------------------------------- TXMLObjectList

TXMLObject* TXMLObjectList::Add(std::unique_ptr<TXMLObject> node) {
    FItems.push_back(std::move(node));
    return FItems.back().get();
}

void TXMLObjectList::Clear() {
    while (!FItems.empty()) FItems.pop_back();   // last first
    Current = nullptr;
    CurrentIndex = -1;
}

void TXMLObjectList::Move(int from, int to) {
    if (from == to) return;
    auto node = std::move(FItems.at(static_cast<size_t>(from)));
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(node));
}

// ------------------------------------------------------------------ TXMLObject

TXMLObject::TXMLObject(std::string name, std::string value, std::string attributes, TXMLObject* parent)
    : Name(std::move(name)), Parent(parent), Value(std::move(value)), Attributes(std::move(attributes)) {
    ParseAttributes();
}

TXMLObject::~TXMLObject() = default;

TXMLObject* TXMLObject::AddChildWithAttributes(const std::string& name, const std::string& value,
                                               const std::string& attributes) {
    auto child = std::make_unique<TXMLObject>(name, value, attributes, this);
    child->Encode = Encode;
    return Children.Add(std::move(child));
}

TXMLObject* TXMLObject::AddChild(const std::string& name) { return AddChildWithAttributes(name, "", ""); }

TXMLObject* TXMLObject::AddChildWithValue(const std::string& name, const std::string& value) {
    return AddChildWithAttributes(name, value, "");
}

void TXMLObject::ClearChildren() { Children.Clear(); }

TXMLObject* TXMLObject::FindNode(const std::string& name) {
    if (SameText(Name, name)) return this;
    for (const auto& c : Children)
        if (TXMLObject* f = c->FindNode(name)) return f;
    return nullptr;
}

TXMLObject* TXMLObject::FindPath(const std::string& path) {
    TXMLObject* node = this;
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        node = node->FindElement(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (!node) throw TXMLPathNotFoundException("Specified path not found : " + path);
        if (slash == std::string::npos) return node;
        start = slash + 1;
    }
}

int TXMLObject::Depth() const {
    int d = 0;
    for (const TXMLObject* p = Parent; p; p = p->Parent) ++d;
    return d;
}

std::string TXMLObject::GetAttribute(const std::string& name) const {
    for (const std::string& line : AttributeList) {
        auto eq = line.find('=');
        if (eq != std::string::npos && SameText(line.substr(0, eq), name)) return line.substr(eq + 1);
    }
    return "";
}

int TXMLObject::ParseAttributes() {
    AttributeList.clear();
    const std::string& s = Attributes;
    const size_t len = s.size();
    enum { kName, kEquals, kValue } state = kName;
    std::string name;
    size_t pos = 0;
    while (len > 0 && pos < len - 1) {
        while (pos < len && static_cast<unsigned char>(s[pos]) <= 32) ++pos;
        if (pos >= len) break;
        std::string token;
        bool isEquals = false;
        char c = s[pos];
        if (c == '"' || c == '\'') {
            size_t close = s.find(c, pos + 1);
            if (close == std::string::npos) close = len;
            token = s.substr(pos + 1, close - pos - 1);
            pos = close + 1;
        } else if (c == '=') {
            token = "=";
            isEquals = true;
            ++pos;
        } else {
            size_t end = pos;
            while (end < len && s[end] != ' ' && s[end] != '=') ++end;
            token = s.substr(pos, end - pos);
            pos = end;
        }
        switch (state) {
        case kName:
            if (isEquals) return 1;
            name = token;
            state = kEquals;
            break;
        case kEquals:
            if (!isEquals) return 2;
            state = kValue;
            break;
        case kValue:
            if (isEquals) return 1;
            AttributeList.push_back(name + "=" + token);
            state = kName;
            break;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------- parser

namespace {
bool IsEndDelimiter(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '>'; }

// First "</name" at or after from that is followed by a delimiter.
size_t FindCloseTag(const std::string& text, const std::string& name, size_t from) {
    const std::string pat = "</" + name;
    for (size_t p = text.find(pat, from); p != std::string::npos; p = text.find(pat, p + 1)) {
        size_t after = p + pat.size();
        if (after < text.size() && IsEndDelimiter(text[after])) return p;
    }
    return std::string::npos;
}

std::pair<std::string, std::string> SplitTag(const std::string& tag) {
    auto b = tag.find(' ');
    if (b == std::string::npos) return {tag, ""};
    return {tag.substr(0, b), tag.substr(b + 1)};
}
}  // namespace

void TXMLObject::Parse(const std::string& text, size_t start, size_t finish, int depth) {
    const bool topLevel = start == 0;
    auto findLt = [&](size_t from) {
        size_t p = text.find('<', from);
        return p < finish ? p : std::string::npos;
    };
    size_t L = findLt(start);
    if (L == std::string::npos) {
        Value = text.substr(start, finish - start);
        return;
    }
    size_t P = start;
    while (L != std::string::npos) {
        if (P < L) AddChildWithValue("", text.substr(P, L - P));
        size_t gt = text.find('>', L + 1);
        if (gt == std::string::npos) {
            // A "<" that never closes: the rest is text, and parsing ends.
            AddChildWithValue("", text.substr(L, finish - L));
            return;
        }
        std::string tag = text.substr(L + 1, gt - L - 1);
        P = gt + 1;
        auto [tagName, tagAttrs] = SplitTag(tag);
        if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) {
            if (tag.front() != '?') {
                tag.pop_back();
                std::tie(tagName, tagAttrs) = SplitTag(tag);
            }
            if (tag.front() == '?' && topLevel) {
                Name = tagName;
                Attributes = tagAttrs;
            } else {
                AddChildWithAttributes(tagName, " ", tagAttrs);
            }
        } else if (tag.rfind("!--", 0) == 0 || tag.rfind("![CDATA[", 0) == 0) {
            const bool comment = tag[1] == '-';
            const size_t open = L + (comment ? 4 : 9);
            const size_t close = text.find(comment ? "--" : "]]", open);
            if (close == std::string::npos || close >= finish) {
                AddChildWithValue(tagName, text.substr(open, finish > open ? finish - open : 0));
                return;
            }
            AddChildWithValue(tagName, text.substr(open, close - open));
            size_t after = text.find('>', close);
            P = after == std::string::npos ? finish : after + 1;
        } else {
            size_t E = FindCloseTag(text, tagName, P);
            if (E == std::string::npos || E >= finish) E = text.find("<" + tagName, P);
            if (E != std::string::npos && E < finish) {
                TXMLObject* child = AddChildWithAttributes(tagName, "", tagAttrs);
                if (P < E) {
                    if (depth + 1 < MaxParseDepth)
                        child->Parse(text, P, E, depth + 1);
                    else
                        child->Value = text.substr(P, E - P);
                }
                size_t after = text.find('>', E);
                P = after == std::string::npos ? finish : after + 1;
            } else {
                AddChildWithAttributes(tagName, " ", tagAttrs);
            }
        }
        if (P >= finish) break;
        L = findLt(P);
        if (L != std::string::npos && L + 1 < finish && text[L + 1] == '/') L = findLt(L + 1);
    }
}

void TXMLObject::LoadFromString(const std::string& s) { Parse(s, 0, s.size(), 0); }

void TXMLObject::LoadFromFile(const std::string& fileName) {
    std::string text = ReadFileBytes(fileName);
    Parse(text, 0, text.size(), 0);
    ParseAttributes();
}

// ---------------------------------------------------------------------- writer

std::string TXMLObject::OpenTag() const {
    return Attributes.empty() ? "<" + Name + ">" : "<" + Name + " " + Attributes + ">";
}

std::string TXMLObject::CloseTag() const { return "</" + Name + ">"; }

void TXMLObject::Write(std::string& out) const {
    const std::string indent(static_cast<size_t>(Depth()), '\t');
    if (HasChildren()) {
        out += indent + OpenTag() + "\r\n";
        for (const auto& c : Children) c->Write(out);
        if (Parent) out += indent + CloseTag() + "\r\n";
    } else if (!Name.empty() && (Name[0] == '?' || Name[0] == '!')) {
        out += indent + OpenTag() + "\r\n";
    } else if (!Name.empty()) {
        out += indent + OpenTag() + (Encode ? EncodeSpecialChars(Value) : Value) + CloseTag() + "\r\n";
    }
}

std::string TXMLObject::AsText() const {
    std::string out;
    Write(out);
    return out;
}

void TXMLObject::WriteTo(TTextWriter& F) const { F.Write(AsText()); }

void TXMLObject::SaveToFile(const std::string& fileName) const { SaveFileAtomic(fileName, AsText()); }

namespace {
// Element names come from block headers as a file holds them, so a damaged
// header can hold anything. Only plain ASCII name characters are kept (no
// ":", which would make a namespace prefix), whatever the header held.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'; }

std::string XmlName(const std::string& name) {
    std::string r;
    for (char c : name)
        if (IsNameChar(c)) r += c;
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
    if (r.empty() || !(IsAsciiLetter(r[0]) || r[0] == '_')) r.insert(0, "_");
#pragma GCC diagnostic pop
    return r;
}

std::string XmlText(const std::string& value) {
    std::string r;
    for (char c : value) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '&') r += "&amp;";
        else if (c == '<') r += "&lt;";
        else if (c == '>') r += "&gt;";
        else if (u < 32 && c != '\t' && c != '\n' && c != '\r') continue;   // not allowed in XML 1.0
        else r += c;
    }
    return Cp1252ToUtf8(r);
}
}  // namespace

void TXMLObject::WriteWellFormed(std::string& out, int depth) const {
    const std::string indent(static_cast<size_t>(depth), '\t');
    if (!Parent && Name == "?xml") {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        for (const auto& c : Children) c->WriteWellFormed(out, depth + 1);
        return;
    }
    if (Name.empty() || Name[0] == '?' || Name[0] == '!') return;
    const std::string name = XmlName(Name);
    if (HasChildren()) {
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#pragma GCC diagnostic ignored "-Wrestrict"
        out += indent + "<" + name + ">\r\n";
#pragma GCC diagnostic pop
        for (const auto& c : Children) c->WriteWellFormed(out, depth + 1);
        out += indent + "</" + name + ">\r\n";
    } else {
        out += indent + "<" + name + ">" + XmlText(Value) + "</" + name + ">\r\n";
    }
}

std::string TXMLObject::AsWellFormedXML() const {
    std::string out;
    WriteWellFormed(out, Depth());
    return out;
}
