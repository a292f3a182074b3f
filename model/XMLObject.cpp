#include "model/XMLObject.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

using namespace rtl;

// -------------------------------------------------------------- TXMLObjectList

TXMLObject* TXMLObjectList::Add(std::unique_ptr<TXMLObject> node) {
    // Room for a few at once: grown one by one, a node's list took as many
    // allocations as its children's count doubles, nearly one in six of a parse.
    if (FItems.capacity() == 0) FItems.reserve(8);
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

void TXMLObjectList::TakeAll(TXMLObjectList& from) {
    if (&from == this) return;
    FItems.reserve(FItems.size() + from.FItems.size());
    for (auto& node : from.FItems) FItems.push_back(std::move(node));
    from.FItems.clear();
    from.Current = nullptr;
    from.CurrentIndex = -1;
}

// ------------------------------------------------------------------ TXMLObject

TXMLObject::TXMLObject(std::string name, std::string value, std::string attributes, TXMLObject* parent)
    : Name(std::move(name)), Parent(parent), Value(std::move(value)), Attributes(std::move(attributes)) {
    ParseAttributes();
}

TXMLObject::~TXMLObject() = default;

TXMLObject* TXMLObject::AddChildWithAttributes(std::string name, std::string value, std::string attributes) {
    auto child = std::make_unique<TXMLObject>(std::move(name), std::move(value), std::move(attributes), this);
    child->Encode = Encode;
    return Children.Add(std::move(child));
}

TXMLObject* TXMLObject::AddChild(std::string name) { return AddChildWithAttributes(std::move(name), {}, {}); }

TXMLObject* TXMLObject::AddChildWithValue(std::string name, std::string value) {
    return AddChildWithAttributes(std::move(name), std::move(value), {});
}

void TXMLObject::ClearChildren() { Children.Clear(); }

void TXMLObject::AdoptChildren(TXMLObject& from) {
    if (&from == this) return;
    for (const auto& c : from.Children) c->Parent = this;
    Children.TakeAll(from.Children);
}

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
//
// Each element's end is the first close tag of its name ahead, so a plain
// search per element costs the rest of the text and a reply of unclosed tags
// takes time growing with the square of its size. Instead one pass indexes
// every "<name" and "</name" by name, and since the parse only ever moves
// forward, each name's list is walked by a cursor: the whole parse is linear
// in the size of the text, whatever it holds.

namespace {
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsEndDelimiter(char c) { return IsBlank(c) || c == '>'; }


// The first byte of s that is in stops (or s's end). s lies in a text that
// a NUL ends and that holds one of stops after s, as a parsed text does
// ('>' after every tag, '<' or the end after every name): strcspn stops there
// at the latest. It also stops at a NUL, which a name may hold: the scan
// goes on past it. A library scan instead of a loop of compares per byte.
size_t ScanTo(std::string_view s, const char* stops) {
    size_t b = 0;
    while (true) {
        b += std::strcspn(s.data() + b, stops);
        if (b >= s.size() || s[b] != '\0') return std::min(b, s.size());
        ++b;
    }
}

// A tag's name and attribute text: split at its first white space. The
// tag is a view of the parsed text, ended by its '>'.
std::pair<std::string, std::string> SplitTag(std::string_view tag) {
    const size_t b = ScanTo(tag, " \t\n\r>");
    if (b == tag.size()) return {std::string(tag), ""};
    return {std::string(tag.substr(0, b)), std::string(tag.substr(b + 1))};
}

// Every "<name" and every "</name" of the text, each name's tags chained
// in order, and a cursor per name and kind that the forward-moving parse
// advances. The chains and the table of names are a few flat arrays, so a
// text of millions of distinct names costs no allocation per name; they
// hold 32-bit offsets for any text under 4 GiB, which halves the memory a
// reply of millions of tags touches.
class TParseIndex {
public:
    explicit TParseIndex(const std::string& text) : Text(text) {}
    virtual ~TParseIndex() = default;
    const std::string& Text;

    // The first "</name" followed by white space or ">" (Close), or the
    // first "<name" (Open, an ending "/" of the name dropped), at or after from.
    virtual size_t FindClose(const std::string& name, size_t from) = 0;
    virtual size_t FindOpen(const std::string& name, size_t from) = 0;

    size_t NextGt(size_t from) {
        if (from >= GtFrom && from <= GtAt) return GtAt;
        GtFrom = from;
        GtAt = Text.find('>', from);
        return GtAt;
    }

private:
    // The last search for ">": no ">" lies in [GtFrom, GtAt).
    size_t GtFrom = std::string::npos, GtAt = std::string::npos;
};

template <class TOffset>
class TTagIndex final : public TParseIndex {
public:
    explicit TTagIndex(const std::string& text) : TParseIndex(text) {
        const std::string_view t(text);
        size_t tags = 0;
        for (size_t q = t.find('<'); q != std::string_view::npos; q = t.find('<', q + 1)) ++tags;
        size_t slots = 16;
        while (slots < 2 * tags) slots *= 2;
        FSlots.assign(slots, kNone);
        FTags.reserve(tags);
        FNames.reserve(tags);
        // A name runs from after "<" or "</" to white space, ">" or the next
        // "<", so the names never overlap and the pass reads each byte once.
        auto nameEnd = [&](size_t p) { return p + ScanTo(t.substr(p), " \t\n\r><"); };
        for (size_t q = t.find('<'); q != std::string_view::npos;) {
            const size_t e = nameEnd(q + 1);
            std::string_view name = t.substr(q + 1, e - q - 1);
            if (!name.empty() && name.front() == '/' && e < t.size() && IsEndDelimiter(t[e]))
                Append(Lookup(name.substr(1), true)->Close, q);
            if (!name.empty() && name.back() == '/') name.remove_suffix(1);
            Append(Lookup(name, true)->Open, q);
            q = t.find('<', e);
        }
    }

    size_t FindClose(const std::string& name, size_t from) override { return Find(name, from, &TName::Close); }
    size_t FindOpen(const std::string& name, size_t from) override { return Find(name, from, &TName::Open); }

private:
    static constexpr TOffset kNone = TOffset(-1);
    // One tag: where its "<" is, and the next tag of its name and kind.
    struct TTag {
        TOffset At, Next;
    };
    // One name's chain of tags of one kind: its first and last, and the
    // cursor: the first tag at or after the last search's start.
    struct TChain {
        TOffset Head = kNone, Tail = kNone, Cursor = kNone, From = 0;
    };
    struct TName {
        TOffset At, Size;   // the name, in the text
        TChain Open, Close;
    };
    std::vector<TTag> FTags;
    std::vector<TName> FNames;
    std::vector<TOffset> FSlots;   // open addressing: an index into FNames, or kNone

    std::string_view NameText(const TName& n) const { return std::string_view(Text).substr(n.At, n.Size); }

    TName* Lookup(std::string_view name, bool add) {
        const size_t mask = FSlots.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(name) & mask;; i = (i + 1) & mask) {
            if (FSlots[i] == kNone) {
                if (!add) return nullptr;
                FSlots[i] = TOffset(FNames.size());
                FNames.push_back({TOffset(name.data() - Text.data()), TOffset(name.size()), {}, {}});
                return &FNames.back();
            }
            if (NameText(FNames[FSlots[i]]) == name) return &FNames[FSlots[i]];
        }
    }

    void Append(TChain& chain, size_t at) {
        const TOffset tag = TOffset(FTags.size());
        FTags.push_back({TOffset(at), kNone});
        if (chain.Tail == kNone) chain.Head = chain.Cursor = tag;
        else FTags[chain.Tail].Next = tag;
        chain.Tail = tag;
    }

    size_t Find(const std::string& name, size_t from, TChain TName::*kind) {
        TName* n = Lookup(name, false);
        if (!n) return std::string::npos;
        TChain& c = n->*kind;
        // The parse only moves forward; a search that starts behind the last
        // (which it never makes) starts again from the first tag.
        if (from < c.From) c.Cursor = c.Head;
        c.From = TOffset(from);
        TOffset i = c.Cursor;
        while (i != kNone && FTags[i].At < from) i = FTags[i].Next;
        c.Cursor = i;
        return i == kNone ? std::string::npos : FTags[i].At;
    }
};

// 32-bit offsets wherever they reach (a text shorter than 4 GiB).
std::unique_ptr<TParseIndex> MakeIndex(const std::string& text) {
    if (text.size() < UINT32_MAX) return std::make_unique<TTagIndex<uint32_t>>(text);
    return std::make_unique<TTagIndex<uint64_t>>(text);
}

// The index of the text being parsed on this thread. Parse is reached only
// through LoadFromString and LoadFromFile, which build the index first.
thread_local TParseIndex* tIndex = nullptr;

struct TIndexScope {
    TParseIndex* Outer;
    explicit TIndexScope(TParseIndex& Index) : Outer(tIndex) { tIndex = &Index; }
    ~TIndexScope() { tIndex = Outer; }
};
}  // namespace

void TXMLObject::Parse(const std::string& text, size_t start, size_t finish, int depth) {
    TParseIndex& S = *tIndex;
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
        if (P < L) AddChildWithAttributes("", text.substr(P, L - P), "");
        size_t gt = S.NextGt(L + 1);
        if (gt == std::string::npos) {
            // A "<" that never closes: the rest is text, and parsing ends.
            AddChildWithAttributes("", text.substr(L, finish - L), "");
            return;
        }
        // A view: only the name and attributes are copied, into the node.
        std::string_view tag = std::string_view(text).substr(L + 1, gt - L - 1);
        P = gt + 1;
        auto [tagName, tagAttrs] = SplitTag(tag);
        if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) {
            if (tag.front() != '?') {
                tag.remove_suffix(1);
                std::tie(tagName, tagAttrs) = SplitTag(tag);
            }
            if (!tag.empty() && tag.front() == '?' && topLevel) {
                Name = std::move(tagName);
                Attributes = std::move(tagAttrs);
            } else {
                AddChildWithAttributes(std::move(tagName), " ", std::move(tagAttrs));
            }
        } else if (!tag.empty() && tag.front() == '!' && (tag.rfind("!--", 0) == 0 || tag.rfind("![CDATA[", 0) == 0)) {
            const bool comment = tag[1] == '-';
            const size_t open = L + (comment ? 4 : 9);
            // Searched only up to the range's end: one found beyond it ends nothing here.
            const std::string_view rest =
                open < finish ? std::string_view(text).substr(open, finish - open) : std::string_view();
            const size_t found = rest.find(comment ? "--" : "]]");
            if (found == std::string_view::npos) {
                AddChildWithAttributes(std::move(tagName), std::string(rest), "");
                return;
            }
            const size_t close = open + found;
            AddChildWithAttributes(std::move(tagName), text.substr(open, close - open), "");
            size_t after = S.NextGt(close);
            P = after == std::string::npos ? finish : after + 1;
        } else {
            size_t E = S.FindClose(tagName, P);
            if (E == std::string::npos || E >= finish) E = S.FindOpen(tagName, P);
            if (E != std::string::npos && E < finish) {
                TXMLObject* child = AddChildWithAttributes(std::move(tagName), "", std::move(tagAttrs));
                if (P < E) {
                    if (depth + 1 < MaxParseDepth)
                        child->Parse(text, P, E, depth + 1);
                    else
                        child->Value = text.substr(P, E - P);
                }
                size_t after = S.NextGt(E);
                P = after == std::string::npos ? finish : after + 1;
            } else {
                AddChildWithAttributes(std::move(tagName), " ", std::move(tagAttrs));
            }
        }
        if (P >= finish) break;
        L = findLt(P);
        if (L != std::string::npos && L + 1 < finish && text[L + 1] == '/') L = findLt(L + 1);
    }
}

void TXMLObject::LoadFromString(const std::string& s) {
    const auto index = MakeIndex(s);
    TIndexScope scope(*index);
    Parse(s, 0, s.size(), 0);
}

void TXMLObject::LoadFromFile(const std::string& fileName) {
    std::string text = ReadFileBytes(fileName);
    const auto index = MakeIndex(text);
    TIndexScope scope(*index);
    Parse(text, 0, text.size(), 0);
    ParseAttributes();
}

// ---------------------------------------------------------------------- writer

namespace {
// The tags are written straight into the output: a tag built apart cost an
// allocation per node.
std::string& AppendOpenTag(std::string& out, const TXMLObject& node) {
    out.append("<").append(node.Name);
    if (!node.Attributes.empty()) out.append(" ").append(node.Attributes);
    return out.append(">");
}

std::string& AppendCloseTag(std::string& out, const TXMLObject& node) {
    return out.append("</").append(node.Name).append(">");
}
}  // namespace

std::string TXMLObject::OpenTag() const {
    std::string tag;
    return AppendOpenTag(tag, *this);
}

std::string TXMLObject::CloseTag() const {
    std::string tag;
    return AppendCloseTag(tag, *this);
}

// Each piece is appended where it goes: joining them first would make a
// temporary string per piece and node.
// The depth is handed down: asking each node for its own walked up the
// tree from every node.
void TXMLObject::Write(std::string& out, int nodeDepth) const {
    const size_t depth = static_cast<size_t>(nodeDepth);
    if (HasChildren()) {
        AppendOpenTag(out.append(depth, '\t'), *this).append("\r\n");
        for (const auto& c : Children) c->Write(out, nodeDepth + 1);
        if (Parent) AppendCloseTag(out.append(depth, '\t'), *this).append("\r\n");
    } else if (!Name.empty() && (Name[0] == '?' || Name[0] == '!')) {
        AppendOpenTag(out.append(depth, '\t'), *this).append("\r\n");
    } else if (!Name.empty()) {
        AppendOpenTag(out.append(depth, '\t'), *this);
        if (Encode) out += EncodeSpecialChars(Value);
        else out += Value;
        AppendCloseTag(out, *this).append("\r\n");
    }
}

std::string TXMLObject::AsText() const {
    std::string out;
    Write(out, Depth());
    return out;
}

void TXMLObject::WriteTo(TTextWriter& F) const { F.Write(AsText()); }

void TXMLObject::SaveToFile(const std::string& fileName) const { SaveFileAtomic(fileName, AsText()); }

namespace {
// Element names come from block headers as a file holds them, so a damaged
// header can hold anything. Only plain ASCII name characters are kept (no
// ":", which would make a namespace prefix), whatever the header held.
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsNameChar(char c) { return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.'; }

// Whether the name is kept as it is: the usual case, which needs no copy.
bool IsXmlName(const std::string& name) {
    if (name.empty() || !(IsAsciiLetter(name[0]) || name[0] == '_')) return false;
    static constexpr auto kNameChar = [] {
        std::array<bool, 256> t{};
        for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = IsNameChar(static_cast<char>(c));
        return t;
    }();
    for (char c : name)
        if (!kNameChar[static_cast<unsigned char>(c)]) return false;
    return true;
}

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

// The value escaped and in UTF-8, appended to out. Runs of bytes that stay
// as they are (plain ASCII) are copied whole.
void AppendXmlText(std::string& out, const std::string& value) {
    static constexpr auto kPlain = [] {
        std::array<bool, 256> t{};
        for (int c = 32; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '&' && c != '<' && c != '>';
        t['\t'] = t['\n'] = t['\r'] = true;
        return t;
    }();
    const size_t n = value.size();
    size_t i = 0;
    while (i < n) {
        size_t run = i;
        while (run < n && kPlain[static_cast<unsigned char>(value[run])]) ++run;
        out.append(value, i, run - i);
        if (run == n) break;
        const char c = value[run];
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (static_cast<unsigned char>(c) >= 0x80) AppendCp1252ToUtf8(out, std::string_view(&value[run], 1));
        // Any other control character is not allowed in XML 1.0: left out.
        i = run + 1;
    }
}
}  // namespace

void TXMLObject::WriteWellFormed(std::string& out, int depth) const {
    const size_t indent = static_cast<size_t>(depth);
    if (!Parent && Name == "?xml") {
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        for (const auto& c : Children) c->WriteWellFormed(out, depth + 1);
        return;
    }
    if (Name.empty() || Name[0] == '?' || Name[0] == '!') return;
    const bool kept = IsXmlName(Name);
    const std::string fixed = kept ? std::string() : XmlName(Name);
    const std::string& name = kept ? Name : fixed;
    if (HasChildren()) {
        out.append(indent, '\t').append("<").append(name).append(">\r\n");
        for (const auto& c : Children) c->WriteWellFormed(out, depth + 1);
        out.append(indent, '\t').append("</").append(name).append(">\r\n");
    } else {
        out.append(indent, '\t').append("<").append(name).append(">");
        AppendXmlText(out, Value);
        out.append("</").append(name).append(">\r\n");
    }
}

std::string TXMLObject::AsWellFormedXML() const {
    std::string out;
    WriteWellFormed(out, Depth());
    return out;
}
