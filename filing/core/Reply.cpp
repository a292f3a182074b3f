#include "filing/core/Reply.h"

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "model/XMLObject.h"
#include "rtl/SysUtils.h"
#include "rtl/WordHash.h"

namespace fbi {

namespace {

constexpr size_t npos = std::string::npos;

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that end a name in the tag index: white space, ">" and "<".
constexpr auto kNameStop = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : {' ', '\t', '\n', '\r', '>', '<'}) t[c] = true;
    return t;
}();

// Where the name that starts at From ends: its first stop byte, or End.
size_t NameEnd(const std::string& T, size_t From, size_t End) {
    const auto* p = reinterpret_cast<const unsigned char*>(T.data());
    while (From < End && !kNameStop[p[From]]) ++From;
    return From;
}

// A tag (the text between "<" and its ">") split at its first white space
// into its name and attribute text.
void SplitTag(std::string_view Tag, std::string_view& Name, std::string_view& Attributes) {
    size_t b = 0;
    while (b < Tag.size() && !IsBlank(Tag[b])) ++b;
    Name = Tag.substr(0, b);
    Attributes = b < Tag.size() ? Tag.substr(b + 1) : std::string_view();
}

bool IsCommentOrData(std::string_view Tag) {
    return !Tag.empty() && Tag.front() == '!' && (Tag.starts_with("!--") || Tag.starts_with("![CDATA["));
}

uint32_t Hash(std::string_view s) {
    uint64_t h = rtl::WordHash(s);
    // Every byte reaches the low bits, which pick the slot.
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

}  // namespace

// ----------------------------------------------------------------- parsing
//
// The tree's parser ends each element at the first close tag of its name
// after its open tag's ">", or else at the first open tag of that name; a
// search per element would take time growing with the square of the size.
// Before the parse, one backward pass over the "<"s answers that question
// for every tag at once: walking from the end, it keeps for each name the
// nearest open and close tag seen so far, and answers each tag's question
// once every tag beyond its ">" has been seen. The table of names lives
// only for that pass. The answers are kept only for the tags the parse will
// ask about, as a few bytes each, and freed as the parse passes them.
struct TReplyParse {
    TReplyParse(const std::string& Text, TReply& Reply) : T(Text), R(Reply) {}
    const std::string& T;
    TReply& R;
    static constexpr uint32_t kNone = TReply::kNone;
    size_t GtFrom = npos, GtAt = npos;         // no ">" lies in [GtFrom, GtAt)

    // ------------------------------------------------------- the answers
    //
    // One entry per open tag the parse can ask about whose name is found
    // beyond its ">": the distance to the next such tag (0: the last), and
    // to the nearest open and close tag of its name (0: none), each in as
    // few bytes as it needs. The backward pass makes them from the last tag
    // to the first and stacks each one's bytes back to front; the forward
    // parse pops them first to last, each in its own order, and frees a
    // block of the stack once it has read past it.
    static constexpr size_t kStackBlock = 16384;
    std::vector<std::unique_ptr<uint8_t[]>> Stack;
    size_t StackSize = 0;
    size_t FirstAnswer = npos;   // where the first entry's tag is

    void Push(uint8_t B) {
        if (StackSize % kStackBlock == 0) Stack.push_back(std::make_unique_for_overwrite<uint8_t[]>(kStackBlock));
        Stack[StackSize / kStackBlock][StackSize % kStackBlock] = B;
        ++StackSize;
    }
    uint8_t Pop() {
        --StackSize;
        const uint8_t b = Stack[StackSize / kStackBlock][StackSize % kStackBlock];
        if (StackSize % kStackBlock == 0) Stack[StackSize / kStackBlock].reset();
        return b;
    }
    void PushEntry(size_t Next, size_t Open, size_t Close) {
        uint8_t bytes[16];
        size_t n = 0;
        for (size_t v : {Next, Open, Close}) {
            for (; v >= 0x80; v >>= 7) bytes[n++] = static_cast<uint8_t>(v | 0x80);
            bytes[n++] = static_cast<uint8_t>(v);
        }
        while (n > 0) Push(bytes[--n]);
    }
    size_t PopNumber() {
        size_t v = 0;
        for (unsigned shift = 0;; shift += 7) {
            const uint8_t b = Pop();
            v |= static_cast<size_t>(b & 0x7F) << shift;
            if (b < 0x80) return v;
        }
    }

    // The entry the parse has reached: its tag, the distance to the next,
    // and its answers (npos: none).
    bool Have = false;
    size_t At = 0, Next = 0, Open = npos, Close = npos;

    void ReadEntry() {
        Next = PopNumber();
        const size_t open = PopNumber(), close = PopNumber();
        Open = open ? At + open : npos;
        Close = close ? At + close : npos;
    }
    void StartAnswers() {
        Have = FirstAnswer != npos;
        if (Have) {
            At = FirstAnswer;
            ReadEntry();
        }
    }

    // Where the element whose open tag is at L ends within [From, Finish):
    // its first close tag there, else its first open tag after From (npos
    // for none; the caller checks Finish). The parse asks in the order of
    // the text.
    size_t FindEnd(size_t L, size_t Finish) {
        while (Have && At < L) {
            if (Next == 0) {
                Have = false;
                break;
            }
            At += Next;
            ReadEntry();
        }
        if (!Have || At != L) return npos;
        if (Close != npos && Close < Finish) return Close;
        return Open;
    }

    // ------------------------------------------------------- the names

    struct TName {
        uint32_t At, Size, Hash, Open, Close;
    };
    // In blocks of their own: growing never copies them.
    static constexpr size_t kBlock = 1024;
    std::vector<std::unique_ptr<TName[]>> Names;
    size_t NameCount = 0;
    std::vector<uint32_t> Slots;   // open addressing, at most half full
    // The name the last query looked for, kept for the same tag's entry.
    size_t LastTag = npos, LastEnd = 0;
    uint32_t LastHash = 0;

    TName& NameAt(size_t i) { return Names[i / kBlock][i % kBlock]; }

    TName* Find(std::string_view Name, uint32_t H, bool Add) {
        const size_t mask = Slots.size() - 1;
        for (size_t i = H & mask;; i = (i + 1) & mask) {
            if (Slots[i] == kNone) {
                if (!Add) return nullptr;
                if (NameCount % kBlock == 0) Names.push_back(std::make_unique_for_overwrite<TName[]>(kBlock));
                Slots[i] = static_cast<uint32_t>(NameCount);
                TName* added = &NameAt(NameCount++);
                *added = {static_cast<uint32_t>(Name.data() - T.data()), static_cast<uint32_t>(Name.size()), H, kNone,
                          kNone};
                if (2 * NameCount > Slots.size()) Grow();
                return added;
            }
            TName& n = NameAt(Slots[i]);
            if (n.Hash == H && n.Size == Name.size() && std::memcmp(T.data() + n.At, Name.data(), Name.size()) == 0)
                return &n;
        }
    }
    TName* Find(std::string_view Name, bool Add) { return Find(Name, Hash(Name), Add); }

    void Grow() {
        std::vector<uint32_t> slots(2 * Slots.size(), kNone);
        const size_t mask = slots.size() - 1;
        for (size_t k = 0; k < NameCount; ++k) {
            size_t i = NameAt(k).Hash & mask;
            while (slots[i] != kNone) i = (i + 1) & mask;
            slots[i] = static_cast<uint32_t>(k);
        }
        Slots.swap(slots);
    }

    // The tag at the "<" at Lt becomes the nearest of its names: as a close
    // tag ("</name" then white space or ">") and as an open tag (its name
    // without one ending "/"), as the tree's index takes them.
    void Enter(size_t Lt) {
        const size_t at = Lt + 1;
        const bool known = Lt == LastTag;
        const size_t e = known ? LastEnd : NameEnd(T, at, T.size());
        std::string_view name(T.data() + at, e - at);
        if (!name.empty() && name.front() == '/' && e < T.size() && (IsBlank(T[e]) || T[e] == '>'))
            Find(name.substr(1), true)->Close = static_cast<uint32_t>(Lt);
        if (!name.empty() && name.back() == '/') Find(name.substr(0, name.size() - 1), true)->Open = static_cast<uint32_t>(Lt);
        else Find(name, known ? LastHash : Hash(name), true)->Open = static_cast<uint32_t>(Lt);
    }

    // The last "<" before To; npos for none.
    size_t LastLt(size_t To) const {
        const void* q = To ? memrchr(T.data(), '<', To) : nullptr;
        return q ? static_cast<size_t>(static_cast<const char*>(q) - T.data()) : npos;
    }

    // Every tag whose "<" lies in [From, To) entered, the last first.
    void EnterAll(size_t From, size_t To) {
        for (size_t at = LastLt(To); at != npos && at >= From; at = LastLt(at)) Enter(at);
    }

    void Index() {
        const char* t = T.data();
        const size_t n = T.size();
        Slots.assign(16, kNone);
        size_t next = n;        // the "<" after this one (n: none)
        size_t gtNext = npos;   // the ">" ending the tag after this one
        size_t entered = n;     // every tag from here on is entered
        for (size_t lt = LastLt(n); lt != npos; next = lt, lt = LastLt(lt)) {
            const size_t from = lt + 1;
            const void* g = std::memchr(t + from, '>', next - from);
            const size_t gt = g ? static_cast<size_t>(static_cast<const char*>(g) - t) : gtNext;
            if (gt != gtNext) {
                // The tags after this one lie beyond its ">": they may end it.
                EnterAll(next, entered);
                entered = next;
            }
            gtNext = gt;
            if (gt == npos) continue;   // never parsed as a tag
            // The parse asks only about a tag that may have an end: not an
            // empty-element tag, a declaration, a comment or character data.
            const std::string_view tag(t + from, gt - from);
            if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) continue;
            if (IsCommentOrData(tag)) continue;
            // The name the parse will look for: up to white space or ">";
            // one holding "<" is no name any tag has.
            const size_t e = NameEnd(T, from, n);
            if (T[e] == '<') continue;
            const std::string_view query(t + from, e - from);
            LastTag = lt;
            LastEnd = e;
            LastHash = Hash(query);
            const TName* name = Find(query, LastHash, false);
            if (!name || (name->Open == kNone && name->Close == kNone)) continue;
            PushEntry(FirstAnswer == npos ? 0 : FirstAnswer - lt, name->Open == kNone ? 0 : name->Open - lt,
                      name->Close == kNone ? 0 : name->Close - lt);
            FirstAnswer = lt;
        }
        Names.clear();
        Names.shrink_to_fit();
        std::vector<uint32_t>().swap(Slots);
        StartAnswers();
    }

    size_t NextGt(size_t From) {
        if (From >= GtFrom && From <= GtAt) return GtAt;
        GtFrom = From;
        GtAt = T.find('>', From);
        return GtAt;
    }

    // ------------------------------------------------------- the nodes

    void AddText(size_t From, size_t To) { R.Add(TReply::kText, From, To - From); }
    void AddEmpty(size_t Tag) { R.Add(TReply::kEmpty, Tag, 0); }
    // The value of the root, or of an element whose open tag ends just before From.
    void SetValue(uint32_t Node, size_t From, size_t To) {
        TReply::TBlock& b = *R.FBlocks[Node / TReply::kBlock];
        if (Node == 0) b.At[0] = static_cast<uint32_t>(From);
        b.Extra[Node % TReply::kBlock] = static_cast<uint32_t>(To - From);
    }

    // The nodes of [Start, Finish) as children of Self, by the tree
    // parser's rules; and the text after the last element.
    void Parse(uint32_t Self, size_t Start, size_t Finish, int Depth) {
        const std::string_view all(T);
        const bool topLevel = Start == 0;
        auto findLt = [&](size_t From) {
            const size_t p = T.find('<', From);
            return p < Finish ? p : npos;
        };
        size_t L = findLt(Start);
        if (L == npos) {
            SetValue(Self, Start, Finish);
            return;
        }
        size_t P = Start;
        while (L != npos) {
            if (P < L) AddText(P, L);
            const size_t gt = NextGt(L + 1);
            if (gt == npos) {
                // A "<" that never closes: the rest is text, and parsing ends.
                AddText(L, Finish);
                return;
            }
            std::string_view tag = all.substr(L + 1, gt - L - 1);
            P = gt + 1;
            if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) {
                if (tag.front() == '?' && topLevel) {
                    std::string_view name, attributes;
                    SplitTag(tag, name, attributes);
                    R.FRootName.assign(name);
                    R.FRootAttributes.assign(attributes);
                } else {
                    AddEmpty(L);
                }
            } else if (IsCommentOrData(tag)) {
                const bool comment = tag[1] == '-';
                const size_t open = L + (comment ? 4 : 9);
                // Searched only up to the range's end: one found beyond it ends nothing here.
                const std::string_view rest = open < Finish ? all.substr(open, Finish - open) : std::string_view();
                const size_t found = rest.find(comment ? "--" : "]]");
                if (found == npos) {
                    R.Add(TReply::kData, L, rest.size());
                    return;
                }
                const size_t close = open + found;
                R.Add(TReply::kData, L, found);
                const size_t after = NextGt(close);
                P = after == npos ? Finish : after + 1;
            } else {
                const size_t E = FindEnd(L, Finish);
                if (E != npos && E < Finish) {
                    const uint32_t child = R.Add(TReply::kLeaf, L, 0);
                    if (P < E) {
                        if (Depth + 1 < TXMLObject::MaxParseDepth) Parse(child, P, E, Depth + 1);
                        else SetValue(child, P, E);
                    }
                    if (R.FCount > child + 1) {
                        TReply::TBlock& b = *R.FBlocks[child / TReply::kBlock];
                        b.Kind[child % TReply::kBlock] = TReply::kParent;
                        b.Extra[child % TReply::kBlock] = R.FCount;
                    }
                    const size_t after = NextGt(E);
                    P = after == npos ? Finish : after + 1;
                } else {
                    AddEmpty(L);
                }
            }
            if (P >= Finish) return;
            L = findLt(P);
            if (L != npos && L + 1 < Finish && T[L + 1] == '/') L = findLt(L + 1);
        }
        // Text after the last element is part of the content too.
        if (P < Finish) AddText(P, Finish);
    }
};

TReply::TReply(std::string RootName) : FRootName(std::move(RootName)) { Add(kText, 0, 0); }

uint32_t TReply::Add(TKind Kind, size_t At, size_t Extra) {
    if (FCount % kBlock == 0) FBlocks.push_back(std::unique_ptr<TBlock>(new TBlock));
    TBlock& b = *FBlocks[FCount / kBlock];
    const size_t i = FCount % kBlock;
    b.Kind[i] = Kind;
    b.At[i] = static_cast<uint32_t>(At);
    b.Extra[i] = static_cast<uint32_t>(Extra);
    return FCount++;
}

uint32_t TReply::EndOf(uint32_t I) const {
    if (I == 0) return FCount;
    return KindOf(I) == kParent ? ExtraOf(I) : I + 1;
}

void TReply::Load(std::string Text) {
    if (Text.size() >= kNone) throw std::length_error("A reply of 4 GiB or more cannot be read");
    FText = std::move(Text);
    FBlocks.clear();
    FCount = 0;
    Add(kText, 0, 0);
    TReplyParse parse(FText, *this);
    parse.Index();
    parse.Parse(0, 0, FText.size(), 0);
}

void TReply::Split(uint32_t Tag, std::string_view& Name, std::string_view& Attributes) const {
    const size_t gt = FText.find('>', Tag + 1);
    std::string_view tag = std::string_view(FText).substr(Tag + 1, gt - Tag - 1);
    // As the parse took the tag: an empty-element tag without its "/", a
    // comment or character data without attributes.
    if (!tag.empty() && (tag.front() == '?' || tag.back() == '/')) {
        if (tag.front() != '?') tag.remove_suffix(1);
        SplitTag(tag, Name, Attributes);
    } else {
        SplitTag(tag, Name, Attributes);
        if (IsCommentOrData(tag)) Attributes = {};
    }
}

// ------------------------------------------------------------------- nodes

void TReplyNode::NameAndAttributes(std::string_view& Name, std::string_view& Attributes) const {
    if (I_ == 0) {
        Name = R_->FRootName;
        Attributes = R_->FRootAttributes;
    } else if (R_->KindOf(I_) == TReply::kText) {
        Name = Attributes = {};
    } else {
        R_->Split(R_->AtOf(I_), Name, Attributes);
    }
}

std::string_view TReplyNode::Name() const {
    std::string_view name, attributes;
    NameAndAttributes(name, attributes);
    return name;
}

std::string_view TReplyNode::Attributes() const {
    std::string_view name, attributes;
    NameAndAttributes(name, attributes);
    return attributes;
}

std::string_view TReplyNode::Value() const {
    const std::string_view text(R_->FText);
    const size_t at = R_->AtOf(I_), size = R_->ExtraOf(I_);
    switch (I_ == 0 ? TReply::kText : R_->KindOf(I_)) {
    case TReply::kText: return text.substr(at, size);
    case TReply::kLeaf: return size ? text.substr(text.find('>', at + 1) + 1, size) : std::string_view();
    case TReply::kParent: return {};
    case TReply::kEmpty: return " ";
    case TReply::kData: return size ? text.substr(at + (text[at + 2] == '-' ? 4 : 9), size) : std::string_view();
    }
    return {};
}

std::string TReplyNode::Attribute(const std::string& Name) const {
    const std::string_view attributes = Attributes();
    if (attributes.empty()) return {};
    // Read as the tree reads an element's attributes.
    const TXMLObject element("a", "", std::string(attributes));
    return element.GetAttribute(Name);
}

bool TReplyNode::HasChildren() const { return R_->EndOf(I_) > I_ + 1; }

TReplyNode TReplyNode::FindElement(std::string_view Name) const {
    // Document order is the order of the nodes.
    for (uint32_t i = I_, end = R_->EndOf(I_); i < end; ++i) {
        const TReplyNode n(R_, i);
        if (rtl::SameText(n.Name(), Name)) return n;
    }
    return {};
}

TReplyNode::TChildren TReplyNode::Children() const {
    return {TIterator(R_, I_ + 1), TIterator(R_, R_->EndOf(I_))};
}

TReplyNode::TIterator& TReplyNode::TIterator::operator++() {
    I_ = R_->EndOf(I_);
    return *this;
}

// ---------------------------------------------------------------- writing

namespace {
void Write(std::string& Out, TReplyNode N, size_t Depth, bool Root) {
    const std::string_view name = N.Name(), attributes = N.Attributes();
    auto openTag = [&] {
        Out.append(Depth, '\t');
        Out += '<';
        Out += name;
        if (!attributes.empty()) {
            Out += ' ';
            Out += attributes;
        }
        Out += '>';
    };
    if (N.HasChildren()) {
        openTag();
        Out += "\r\n";
        for (TReplyNode c : N.Children()) Write(Out, c, Depth + 1, false);
        if (!Root) {
            Out.append(Depth, '\t');
            Out += "</";
            Out += name;
            Out += ">\r\n";
        }
    } else if (!name.empty() && (name[0] == '?' || name[0] == '!')) {
        openTag();
        Out += "\r\n";
    } else if (!name.empty()) {
        openTag();
        Out += N.Value();
        Out += "</";
        Out += name;
        Out += ">\r\n";
    }
}
}  // namespace

std::string TReply::AsText() const {
    std::string out;
    Write(out, Root(), 0, true);
    return out;
}

}  // namespace fbi
