#include "model/XMLObject.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"
#include "rtl/WordHash.h"

using namespace rtl;

// -------------------------------------------------------------- TXMLObjectList

// Under AddressSanitizer the room not yet used is marked unreadable, so a
// stray read of a node that was never built is caught as it would be in a
// heap block of its own.
#if defined(__SANITIZE_ADDRESS__)
#define BM_XML_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_XML_ASAN 1
#endif
#endif
#ifdef BM_XML_ASAN
#include <sanitizer/asan_interface.h>
#define BM_XML_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BM_XML_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BM_XML_POISON(p, n) ((void)(p), (void)(n))
#define BM_XML_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

// One chunk: its header, room for Slots nodes (the first Used of them
// built, in the order they were added), then room for OrderRoom pointers.
// Aligned as any allocation, so the nodes start right after the header.
struct alignas(std::max_align_t) TXMLObjectList::TChunk {
    TChunk* Prev;
    size_t Slots, Used, OrderRoom;

    static size_t Bytes(size_t slots, size_t orderRoom) {
        return sizeof(TChunk) + slots * sizeof(TXMLObject) + orderRoom * sizeof(TXMLObject*);
    }
    void* Slot(size_t i) { return reinterpret_cast<char*>(this + 1) + i * sizeof(TXMLObject); }
    TXMLObject** Order() { return reinterpret_cast<TXMLObject**>(Slot(Slots)); }
};
static_assert(sizeof(TXMLObject) % alignof(TXMLObject*) == 0);
static_assert(alignof(TXMLObject) <= alignof(std::max_align_t));

TXMLObjectList::~TXMLObjectList() { Clear(); }

TXMLObject* TXMLObjectList::operator[](int i) const {
    if (i < 0 || static_cast<size_t>(i) >= FCount) throw std::out_of_range("TXMLObjectList index out of range");
    return FOrder[i];
}

void TXMLObjectList::Clear() {
    for (size_t i = FCount; i-- > 0;) FOrder[i]->~TXMLObject();   // last first
    while (FLast) {
        TChunk* prev = FLast->Prev;
        BM_XML_UNPOISON(FLast, TChunk::Bytes(FLast->Slots, FLast->OrderRoom));
        ::operator delete(FLast);
        FLast = prev;
    }
    FFirst = nullptr;
    FOrder = nullptr;
    FCount = FOrderRoom = 0;
    Current = nullptr;
    CurrentIndex = -1;
}

// A new newest chunk, its order area holding the order so far.
void TXMLObjectList::Grow(size_t slots, size_t orderRoom) {
    const size_t bytes = TChunk::Bytes(slots, orderRoom);
    auto* c = static_cast<TChunk*>(::operator new(bytes));
    c->Prev = FLast;
    c->Slots = slots;
    c->Used = 0;
    c->OrderRoom = orderRoom;
    TXMLObject** order = c->Order();
    if (FCount) std::memcpy(order, FOrder, FCount * sizeof(TXMLObject*));
    BM_XML_POISON(c->Slot(0), slots * sizeof(TXMLObject));
    BM_XML_POISON(order + FCount, (orderRoom - FCount) * sizeof(TXMLObject*));
    if (FLast) BM_XML_POISON(FOrder, FOrderRoom * sizeof(TXMLObject*));   // the old order is not read again
    else FFirst = c;
    FLast = c;
    FOrder = order;
    FOrderRoom = orderRoom;
}

void* TXMLObjectList::Room() {
    if (!FLast || FLast->Used == FLast->Slots || FCount == FOrderRoom) {
        // Each chunk as large as all before it: a list of n children takes
        // about log2(n) chunks, and its order is copied as often.
        const size_t slots = std::max<size_t>(4, FCount);
        Grow(slots, FCount + slots);
    }
    void* slot = FLast->Slot(FLast->Used);
    BM_XML_UNPOISON(slot, sizeof(TXMLObject));
    BM_XML_UNPOISON(FOrder + FCount, sizeof(TXMLObject*));
    return slot;
}

template <class... A>
TXMLObject* TXMLObjectList::Emplace(A&&... args) {
    void* slot = Room();
    // Counted only once built: a constructor that throws leaves the room free.
    auto* node = ::new (slot) TXMLObject(std::forward<A>(args)...);
    ++FLast->Used;
    FOrder[FCount++] = node;
    return node;
}

void TXMLObjectList::Move(int from, int to) {
    if (from < 0 || to < 0 || static_cast<size_t>(from) >= FCount || static_cast<size_t>(to) >= FCount)
        throw std::out_of_range("TXMLObjectList move out of range");
    if (from < to) std::rotate(FOrder + from, FOrder + from + 1, FOrder + to + 1);
    else if (to < from) std::rotate(FOrder + to, FOrder + from, FOrder + from + 1);
}

void TXMLObjectList::TakeAll(TXMLObjectList& from) {
    if (&from == this) return;
    if (!FLast) {
        // Nothing here yet: the other list's chunks and order become this one's.
        FLast = std::exchange(from.FLast, nullptr);
        FFirst = std::exchange(from.FFirst, nullptr);
        FOrder = std::exchange(from.FOrder, nullptr);
        FCount = std::exchange(from.FCount, 0);
        FOrderRoom = std::exchange(from.FOrderRoom, 0);
    } else if (from.FLast) {
        // Its chunks join this list's under the newest, which keeps the
        // order; an order too long for it moves to a new chunk of twice the
        // room, so taking lists one after another stays linear.
        TXMLObject** theirs = from.FOrder;
        const size_t n = from.FCount;
        // Room first: a failed allocation leaves both lists as they were.
        if (FOrderRoom - FCount < n) Grow(0, 2 * (FCount + n));
        from.FFirst->Prev = FLast->Prev;
        FLast->Prev = from.FLast;
        if (FFirst == FLast) FFirst = from.FFirst;
        BM_XML_UNPOISON(FOrder + FCount, n * sizeof(TXMLObject*));
        std::memcpy(FOrder + FCount, theirs, n * sizeof(TXMLObject*));
        FCount += n;
        BM_XML_POISON(theirs, from.FOrderRoom * sizeof(TXMLObject*));
        from.FLast = from.FFirst = nullptr;
        from.FOrder = nullptr;
        from.FCount = from.FOrderRoom = 0;
    }
    from.Current = nullptr;
    from.CurrentIndex = -1;
}

// ------------------------------------------------------------------ TXMLObject

TXMLObject::TXMLObject(std::string name, std::string value, std::string attributes, TXMLObject* parent)
    : Name(std::move(name)), Parent(parent), Value(std::move(value)), Attributes(std::move(attributes)) {
    if (!Attributes.empty()) ParseAttributes();
}

// The children's constructors: each text goes straight into its member, once,
// and the child takes its parent's Encode.
TXMLObject::TXMLObject(TMoveIn, std::string&& name, std::string&& value, TXMLObject* parent)
    : Name(std::move(name)), Parent(parent), Value(std::move(value)), Encode(parent->Encode) {}

TXMLObject::TXMLObject(TInPlace, std::string_view name, std::string_view value, std::string_view attributes,
                       TXMLObject* parent)
    : Name(name), Parent(parent), Value(value), Attributes(attributes), Encode(parent->Encode) {
    if (!Attributes.empty()) ParseAttributes();
}

TXMLObject::~TXMLObject() = default;

TXMLObject* TXMLObject::AddChildWithAttributes(std::string name, std::string value, std::string attributes) {
    TXMLObject* child = Children.Emplace(TMoveIn{}, std::move(name), std::move(value), this);
    if (!attributes.empty()) {
        child->Attributes = std::move(attributes);
        child->ParseAttributes();
    }
    return child;
}

TXMLObject* TXMLObject::AddChild(std::string name) {
    return Children.Emplace(TMoveIn{}, std::move(name), std::string(), this);
}

TXMLObject* TXMLObject::AddChildWithValue(std::string name, std::string value) {
    return Children.Emplace(TMoveIn{}, std::move(name), std::move(value), this);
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
// tag is a view of the parsed text, ended by its '>'; so are the parts,
// copied only into the node that keeps them.
std::pair<std::string_view, std::string_view> SplitTag(std::string_view tag) {
    const size_t b = ScanTo(tag, " \t\n\r>");
    if (b == tag.size()) return {tag, {}};
    return {tag.substr(0, b), tag.substr(b + 1)};
}

// The word hash mixed so that its high bits also reach the slots.
uint64_t NameHash(std::string_view name) {
    const uint64_t h = WordHash(name);
    return h ^ (h >> 29);
}

// Every "<name" and every "</name" of the text, each name's tags chained
// in order, and a cursor per name and kind that the forward-moving parse
// advances. The chains and the table of names are a few flat arrays, so a
// text of millions of distinct names costs no allocation per name; they
// hold 32-bit offsets for any text under 4 GiB, which halves the memory a
// reply of millions of tags touches.
template <class TOffset>
class TTagIndex {
public:
    explicit TTagIndex(const std::string& text) : Text(text) {
        const std::string_view t(text);
        size_t tags = 0;
        for (const char* q = static_cast<const char*>(std::memchr(t.data(), '<', t.size())); q;
             q = static_cast<const char*>(std::memchr(q + 1, '<', size_t(t.data() + t.size() - q - 1))))
            ++tags;
        size_t slots = 16;
        while (slots < 2 * tags) slots *= 2;
        FMask = slots - 1;
        // Every byte of kNone is 0xFF: one library fill instead of a loop.
        FSlots = std::make_unique_for_overwrite<TOffset[]>(slots);
        std::memset(FSlots.get(), 0xFF, slots * sizeof(TOffset));
        FTags.reserve(tags);
        FLts.reserve(tags);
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
            TName* open = Lookup(name, true);
            FLts.push_back({TOffset(q), TOffset(open - FNames.data()), TOffset(name.size())});
            Append(open->Open, q);
            q = t.find('<', e);
        }
    }

    // Where the element whose open tag at lt has the given name ends, in
    // [from, finish): the first "</name" followed by white space or ">",
    // else the first "<name" (an ending "/" of the name dropped); npos for none.
    size_t FindEnd(size_t lt, std::string_view name, size_t from, size_t finish) {
        TName* n = NameAt(lt, name);
        if (!n) return std::string::npos;
        size_t e = Find(*n, from, &TName::Close);
        if (e == std::string::npos || e >= finish) e = Find(*n, from, &TName::Open);
        return e;
    }

    size_t NextGt(size_t from) {
        if (from >= GtFrom && from <= GtAt) return GtAt;
        GtFrom = from;
        GtAt = Text.find('>', from);
        return GtAt;
    }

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
        uint32_t Hash;      // compared first: most probes of another name stop there
        TChain Open, Close;
    };
    const std::string& Text;
    // The last search for ">": no ">" lies in [GtFrom, GtAt).
    size_t GtFrom = std::string::npos, GtAt = std::string::npos;
    // Every "<", in order, with the name its open tag was indexed under
    // and that name's length there.
    struct TLt {
        TOffset At, Name, Size;
    };
    std::vector<TTag> FTags;
    std::vector<TName> FNames;
    std::vector<TLt> FLts;
    size_t FLtCursor = 0;   // the first "<" at or after the last one asked for
    std::unique_ptr<TOffset[]> FSlots;   // open addressing: an index into FNames, or kNone
    size_t FMask = 0;

    TName* Lookup(std::string_view name, bool add) {
        const uint64_t h = NameHash(name);
        const uint32_t tag = uint32_t(h);
        for (size_t i = size_t(h >> 32) & FMask;; i = (i + 1) & FMask) {
            const TOffset slot = FSlots[i];
            if (slot == kNone) {
                if (!add) return nullptr;
                FSlots[i] = TOffset(FNames.size());
                FNames.push_back({TOffset(name.data() - Text.data()), TOffset(name.size()), tag, {}, {}});
                return &FNames.back();
            }
            TName& n = FNames[slot];
            if (n.Hash == tag && n.Size == name.size() && std::memcmp(Text.data() + n.At, name.data(), name.size()) == 0)
                return &n;
        }
    }

    void Append(TChain& chain, size_t at) {
        const TOffset tag = TOffset(FTags.size());
        FTags.push_back({TOffset(at), kNone});
        if (chain.Tail == kNone) chain.Head = chain.Cursor = tag;
        else FTags[chain.Tail].Next = tag;
        chain.Tail = tag;
    }

    // The name of the tag at lt, a view of the text that starts there: the
    // name indexed for that "<" when it is as long (the same bytes then),
    // found without hashing it again, as the parse moves forward; else
    // looked up.
    TName* NameAt(size_t lt, std::string_view name) {
        while (FLtCursor < FLts.size() && FLts[FLtCursor].At < lt) ++FLtCursor;
        if (FLtCursor < FLts.size() && FLts[FLtCursor].At == lt && FLts[FLtCursor].Size == name.size())
            return &FNames[FLts[FLtCursor].Name];
        return Lookup(name, false);
    }

    size_t Find(TName& n, size_t from, TChain TName::*kind) {
        TChain& c = n.*kind;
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

// The index of the text being parsed on this thread: 32-bit offsets wherever
// they reach (a text shorter than 4 GiB). Parse is reached only through
// LoadFromString and LoadFromFile, which build the index first. A plain
// pair, not a virtual class: each call under the sanitizers checked the
// object's dynamic type.
struct TParseIndex {
    TTagIndex<uint32_t>* Small = nullptr;
    TTagIndex<uint64_t>* Large = nullptr;
    size_t FindEnd(size_t lt, std::string_view name, size_t from, size_t finish) const {
        return Small ? Small->FindEnd(lt, name, from, finish) : Large->FindEnd(lt, name, from, finish);
    }
    size_t NextGt(size_t from) const { return Small ? Small->NextGt(from) : Large->NextGt(from); }
};

thread_local const TParseIndex* tIndex = nullptr;

// Builds the text's index and makes it the thread's for the scope's life.
class TIndexScope {
public:
    explicit TIndexScope(const std::string& text) : Outer(tIndex) {
        if (text.size() < UINT32_MAX) Small.emplace(text), Index.Small = &*Small;
        else Large.emplace(text), Index.Large = &*Large;
        tIndex = &Index;
    }
    ~TIndexScope() { tIndex = Outer; }
    TIndexScope(const TIndexScope&) = delete;
    TIndexScope& operator=(const TIndexScope&) = delete;

private:
    const TParseIndex* Outer;
    std::optional<TTagIndex<uint32_t>> Small;
    std::optional<TTagIndex<uint64_t>> Large;
    TParseIndex Index;
};

// The parse's first pass: the nodes in the order they are built, as views of
// the text, each with its parent's place in the list (kRoot: the node parsed
// into) and its number of children. The nodes are built in a second pass, so
// that each list of children is allocated once at its full size.
struct TParsedNode {
    std::string_view Name, Value, Attributes;
    size_t Parent;
    size_t Children = 0;
    TXMLObject* Node = nullptr;
};
constexpr size_t kRoot = std::string::npos;

struct TScan {
    const std::string& Text;
    std::vector<TParsedNode>& Out;
    TXMLObject& Root;
    size_t RootChildren = 0;

    size_t Add(size_t parent, std::string_view name, std::string_view value, std::string_view attributes) {
        Out.push_back({name, value, attributes, parent});
        ++(parent == kRoot ? RootChildren : Out[parent].Children);
        return Out.size() - 1;
    }
    void SetValue(size_t self, size_t from, size_t to) {
        if (self == kRoot) Root.Value.assign(Text, from, to - from);
        else Out[self].Value = std::string_view(Text).substr(from, to - from);
    }
    void Parse(size_t self, size_t start, size_t finish, int depth);
};

void TScan::Parse(size_t self, size_t start, size_t finish, int depth) {
    const std::string& text = Text;
    const TParseIndex& S = *tIndex;
    const std::string_view all(text);
    const bool topLevel = start == 0;
    auto findLt = [&](size_t from) {
        size_t p = text.find('<', from);
        return p < finish ? p : std::string::npos;
    };
    size_t L = findLt(start);
    if (L == std::string::npos) {
        SetValue(self, start, finish);
        return;
    }
    size_t P = start;
    while (L != std::string::npos) {
        if (P < L) Add(self, {}, all.substr(P, L - P), {});
        size_t gt = S.NextGt(L + 1);
        if (gt == std::string::npos) {
            // A "<" that never closes: the rest is text, and parsing ends.
            Add(self, {}, all.substr(L, finish - L), {});
            return;
        }
        // Views of the text: the name and attributes are copied only into the node.
        std::string_view tag = all.substr(L + 1, gt - L - 1);
        P = gt + 1;
        auto [tagName, tagAttrs] = SplitTag(tag);
        if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) {
            if (tag.front() != '?') {
                tag.remove_suffix(1);
                std::tie(tagName, tagAttrs) = SplitTag(tag);
            }
            if (!tag.empty() && tag.front() == '?' && topLevel) {
                Root.Name.assign(tagName);
                Root.Attributes.assign(tagAttrs);
            } else {
                Add(self, tagName, " ", tagAttrs);
            }
        } else if (!tag.empty() && tag.front() == '!' && (tag.starts_with("!--") || tag.starts_with("![CDATA["))) {
            const bool comment = tag[1] == '-';
            const size_t open = L + (comment ? 4 : 9);
            // Searched only up to the range's end: one found beyond it ends nothing here.
            const std::string_view rest = open < finish ? all.substr(open, finish - open) : std::string_view();
            const size_t found = rest.find(comment ? "--" : "]]");
            if (found == std::string_view::npos) {
                Add(self, tagName, rest, {});
                return;
            }
            const size_t close = open + found;
            Add(self, tagName, all.substr(open, close - open), {});
            size_t after = S.NextGt(close);
            P = after == std::string::npos ? finish : after + 1;
        } else {
            const size_t E = S.FindEnd(L, tagName, P, finish);
            if (E != std::string::npos && E < finish) {
                const size_t child = Add(self, tagName, {}, tagAttrs);
                if (P < E) {
                    if (depth + 1 < TXMLObject::MaxParseDepth)
                        Parse(child, P, E, depth + 1);
                    else
                        SetValue(child, P, E);
                }
                size_t after = S.NextGt(E);
                P = after == std::string::npos ? finish : after + 1;
            } else {
                Add(self, tagName, " ", tagAttrs);
            }
        }
        if (P >= finish) break;
        L = findLt(P);
        if (L != std::string::npos && L + 1 < finish && text[L + 1] == '/') L = findLt(L + 1);
    }
}

// Reused from one parse to the next: the first pass allocates nothing once
// it has grown.
thread_local std::vector<TParsedNode> tParsed;
}  // namespace

void TXMLObject::Parse(const std::string& text) {
    std::vector<TParsedNode>& parsed = tParsed;
    const size_t base = parsed.size();
    struct TRestore {
        std::vector<TParsedNode>& V;
        size_t Base;
        ~TRestore() {
            V.resize(Base);
            // A very large text does not keep its room after it.
            if (Base == 0 && V.capacity() > 65536) V = {};
        }
    } restore{parsed, base};
    TScan scan{text, parsed, *this};
    scan.Parse(kRoot, 0, text.size(), 0);
    Children.Reserve(scan.RootChildren);
    for (size_t i = base; i < parsed.size(); ++i) {
        TParsedNode& n = parsed[i];
        TXMLObject* parent = n.Parent == kRoot ? this : parsed[n.Parent].Node;
        n.Node = parent->Children.Emplace(TInPlace{}, n.Name, n.Value, n.Attributes, parent);
        n.Node->Children.Reserve(n.Children);
    }
}

void TXMLObject::LoadFromString(const std::string& s) {
    TIndexScope scope(s);
    Parse(s);
}

void TXMLObject::LoadFromFile(const std::string& fileName) {
    std::string text = ReadFileBytes(fileName);
    TIndexScope scope(text);
    Parse(text);
    ParseAttributes();
}

// ---------------------------------------------------------------------- writer

namespace {
// The written text, filled through a pointer: each node asks once for
// room for its line and copies its pieces in, where an append per piece
// checked the length and capacity each time. The room is the thread's
// buffer of the last writing, taken for the writing and handed back after
// it: a tree of the same size is written again without growing it step by
// step into fresh memory, and the text handed back is one allocation of
// its own length. A writing started during another would find the
// thread's buffer taken and start an empty one.
class TOut {
public:
    TOut() {
        S.swap(tBuffer);
        if (S.size() < 4096) S.resize(4096);
    }
    ~TOut() {
        // A very large writing does not hold its memory for good.
        if (S.size() <= kKeep) S.swap(tBuffer);
    }
    TOut(const TOut&) = delete;
    TOut& operator=(const TOut&) = delete;

    char* Room(size_t n) {
        if (S.size() - Len < n) Grow(n);
        char* p = S.data() + Len;
        Len += n;
        return p;
    }
    std::string Take() const { return std::string(S.data(), Len); }
    // For the rare values that need escaping, built apart and copied in.
    std::string Scratch;

private:
    static constexpr size_t kKeep = size_t{4} << 20;
    static thread_local std::string tBuffer;
    void Grow(size_t n) { S.resize(std::max(2 * S.size(), Len + n)); }
    std::string S;
    size_t Len = 0;
};
thread_local std::string TOut::tBuffer;

char* Put(char* p, const std::string& s) {
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

char* PutTabs(char* p, size_t n) {
    std::memset(p, '\t', n);
    return p + n;
}

size_t OpenTagSize(const TXMLObject& node) {
    return node.Name.size() + 2 + (node.Attributes.empty() ? 0 : node.Attributes.size() + 1);
}

// "<name attributes>", written where it goes: a tag built apart cost an
// allocation per node.
char* PutOpenTag(char* p, const TXMLObject& node) {
    *p++ = '<';
    p = Put(p, node.Name);
    if (!node.Attributes.empty()) {
        *p++ = ' ';
        p = Put(p, node.Attributes);
    }
    *p++ = '>';
    return p;
}

char* PutCloseTag(char* p, const std::string& name) {
    *p++ = '<';
    *p++ = '/';
    p = Put(p, name);
    *p++ = '>';
    return p;
}

char* PutLineEnd(char* p) {
    *p++ = '\r';
    *p++ = '\n';
    return p;
}

// The depth is handed down: asking each node for its own walked up the
// tree from every node.
void Write(TOut& out, const TXMLObject& node, size_t depth) {
    const std::string& name = node.Name;
    if (node.HasChildren()) {
        PutLineEnd(PutOpenTag(PutTabs(out.Room(depth + OpenTagSize(node) + 2), depth), node));
        for (const auto& c : node.Children) Write(out, *c, depth + 1);
        if (node.Parent) PutLineEnd(PutCloseTag(PutTabs(out.Room(depth + name.size() + 5), depth), name));
    } else if (!name.empty() && (name[0] == '?' || name[0] == '!')) {
        PutLineEnd(PutOpenTag(PutTabs(out.Room(depth + OpenTagSize(node) + 2), depth), node));
    } else if (!name.empty()) {
        const std::string encoded = node.Encode ? EncodeSpecialChars(node.Value) : std::string();
        const std::string& value = node.Encode ? encoded : node.Value;
        char* p = out.Room(depth + OpenTagSize(node) + value.size() + name.size() + 5);
        PutLineEnd(PutCloseTag(Put(PutOpenTag(PutTabs(p, depth), node), value), name));
    }
}
}  // namespace

std::string TXMLObject::OpenTag() const {
    std::string tag(OpenTagSize(*this), '\0');
    PutOpenTag(tag.data(), *this);
    return tag;
}

std::string TXMLObject::CloseTag() const {
    std::string tag(Name.size() + 3, '\0');
    PutCloseTag(tag.data(), Name);
    return tag;
}

std::string TXMLObject::AsText() const {
    TOut out;
    Write(out, *this, static_cast<size_t>(Depth()));
    return out.Take();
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
// The characters' marks are combined eight at a time with no branch, and
// tested once: a compare per character cost more than the rest of the tag.
bool IsXmlName(const std::string& name) {
    if (name.empty() || !(IsAsciiLetter(name[0]) || name[0] == '_')) return false;
    static constexpr auto kNameChar = [] {
        std::array<uint8_t, 256> t{};
        for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = IsNameChar(static_cast<char>(c)) ? 1 : 0;
        return t;
    }();
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    const size_t n = name.size();
    unsigned all = 1;
    size_t i = 0;
    for (; i + 8 <= n; i += 8)
        all &= kNameChar[p[i]] & kNameChar[p[i + 1]] & kNameChar[p[i + 2]] & kNameChar[p[i + 3]] &
               kNameChar[p[i + 4]] & kNameChar[p[i + 5]] & kNameChar[p[i + 6]] & kNameChar[p[i + 7]];
    for (; i < n; ++i) all &= kNameChar[p[i]];
    return all != 0;
}

std::string XmlName(const std::string& name) {
    std::string r;
    for (char c : name)
        if (IsNameChar(c)) r += c;
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#ifndef __clang__   // a warning clang does not have
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (r.empty() || !(IsAsciiLetter(r[0]) || r[0] == '_')) r.insert(0, "_");
#pragma GCC diagnostic pop
    return r;
}

// The bytes written as they are: plain ASCII, tab and line ends.
constexpr auto kPlain = [] {
    std::array<bool, 256> t{};
    for (int c = 32; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '&' && c != '<' && c != '>';
    t['\t'] = t['\n'] = t['\r'] = true;
    return t;
}();

// The length of the value's leading run of plain bytes. Eight bytes are
// tested at a time, by word arithmetic: a word with none of "&<>", no byte
// from 0x80 and no control character is plain, one compare for eight bytes.
// A word that may hold another byte is looked at byte by byte (a tab or a
// line end is plain, and the scan goes on after it).
size_t PlainPrefix(const char* p, size_t n) {
    constexpr uint64_t k01 = 0x0101010101010101ull, k80 = 0x8080808080808080ull;
    const auto zeroByte = [](uint64_t x) { return (x - k01) & ~x; };   // high bit of any 0 byte
    size_t i = 0;
    while (i + 8 <= n) {
        const uint64_t w = Load64(p + i);
        const uint64_t maybe =
            w | ((w - k01 * 0x20) & ~w) | zeroByte(w ^ (k01 * '&')) | zeroByte(w ^ (k01 * '<')) | zeroByte(w ^ (k01 * '>'));
        if (!(maybe & k80)) {
            i += 8;
            continue;
        }
        for (const size_t e = i + 8; i < e; ++i)
            if (!kPlain[static_cast<unsigned char>(p[i])]) return i;
    }
    for (; i < n; ++i)
        if (!kPlain[static_cast<unsigned char>(p[i])]) return i;
    return n;
}

// The value escaped and in UTF-8, appended to out, from its first byte
// that is not plain (the plain bytes before it are the caller's). Runs
// of plain bytes are copied whole.
void AppendXmlText(std::string& out, const std::string& value, size_t i) {
    const size_t n = value.size();
    while (i < n) {
        const size_t run = i + PlainPrefix(value.data() + i, n - i);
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

void WriteWellFormed(TOut& out, const TXMLObject& node, size_t depth) {
    if (!node.Parent && node.Name == "?xml") {
        static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
        std::memcpy(out.Room(kDeclaration.size()), kDeclaration.data(), kDeclaration.size());
        for (const auto& c : node.Children) WriteWellFormed(out, *c, depth + 1);
        return;
    }
    if (node.Name.empty() || node.Name[0] == '?' || node.Name[0] == '!') return;
    const bool kept = IsXmlName(node.Name);
    const std::string fixed = kept ? std::string() : XmlName(node.Name);
    const std::string& name = kept ? node.Name : fixed;
    if (node.HasChildren()) {
        char* p = PutTabs(out.Room(depth + name.size() + 4), depth);
        *p++ = '<';
        p = Put(p, name);
        *p++ = '>';
        PutLineEnd(p);
        for (const auto& c : node.Children) WriteWellFormed(out, *c, depth + 1);
        PutLineEnd(PutCloseTag(PutTabs(out.Room(depth + name.size() + 5), depth), name));
    } else {
        const std::string& value = node.Value;
        const size_t plain = PlainPrefix(value.data(), value.size());
        char* p = out.Room(depth + name.size() + 2 + plain + (plain == value.size() ? name.size() + 5 : 0));
        p = PutTabs(p, depth);
        *p++ = '<';
        p = Put(p, name);
        *p++ = '>';
        std::memcpy(p, value.data(), plain);
        p += plain;
        if (plain != value.size()) {
            std::string& rest = out.Scratch;
            rest.clear();
            AppendXmlText(rest, value, plain);
            p = Put(out.Room(rest.size() + name.size() + 5), rest);
        }
        PutLineEnd(PutCloseTag(p, name));
    }
}
}  // namespace

std::string TXMLObject::AsWellFormedXML() const {
    TOut out;
    WriteWellFormed(out, *this, static_cast<size_t>(Depth()));
    return out.Take();
}
