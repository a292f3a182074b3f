// A gateway reply, parsed by the forgiving rules of the program's XML tree
// (an element ends at the first close tag of its name ahead, else at the
// next open tag of its name; a tag that never ends is an empty element; a
// leaf's value is its text as written, references undecoded; nothing is
// ever refused), with one difference: text after the last element inside
// an element is kept, so the whole content of an element holding markup
// can be shown.
//
// A reply may be as large as the gateway's cap, millions of tags. Each node
// is held as two numbers into the reply's own text and a kind, so a parsed
// reply takes a few bytes of memory per byte of text, where a tree of nodes
// with texts of their own took dozens. Plain C++.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fbi {

class TReply;

// A node of a parsed reply: an element, or the text between elements (an
// empty name). A default one is no node, and false.
class TReplyNode {
public:
    TReplyNode() = default;
    explicit operator bool() const { return R_ != nullptr; }

    // The name as the tree's parser takes it ("" for text; comments and
    // character data sections are named by their tag, as "!--" and
    // "![CDATA[" begin).
    std::string_view Name() const;
    // The text as written: a leaf's content (" " for a tag with no end or
    // an empty-element tag), "" for an element with children.
    std::string_view Value() const;
    // The raw text after the name in the open tag.
    std::string_view Attributes() const;
    // The value of the attribute Name (any case), as the tree's attribute
    // list gives it; empty when there is none.
    std::string Attribute(const std::string& Name) const;
    bool HasChildren() const;
    // This node or the first node below it, in document order, whose name
    // is Name in any case; none when there is none.
    TReplyNode FindElement(std::string_view Name) const;

    // The children, in order: for (TReplyNode c : Node.Children()) ...
    class TIterator {
    public:
        TReplyNode operator*() const { return {R_, I_}; }
        TIterator& operator++();
        bool operator!=(const TIterator& O) const { return I_ != O.I_; }

    private:
        friend class TReplyNode;
        TIterator(const TReply* R, uint32_t I) : R_(R), I_(I) {}
        const TReply* R_;
        uint32_t I_;
    };
    struct TChildren {
        TIterator First, Last;
        TIterator begin() const { return First; }
        TIterator end() const { return Last; }
    };
    TChildren Children() const;

private:
    friend class TReply;
    TReplyNode(const TReply* R, uint32_t I) : R_(R), I_(I) {}
    // The name and the attributes of the open tag.
    void NameAndAttributes(std::string_view& Name, std::string_view& Attributes) const;
    const TReply* R_ = nullptr;
    uint32_t I_ = 0;
};

class TReply {
public:
    // The root takes RootName, unless the text starts with a declaration
    // ("<?xml ...?>"), which names it as the tree's parser does.
    explicit TReply(std::string RootName);
    TReply(const TReply&) = delete;
    TReply& operator=(const TReply&) = delete;

    // Takes over Text and parses it; what the reply held before goes.
    // Raises std::length_error for a text of 4 GiB or more.
    void Load(std::string Text);

    const std::string& Text() const { return FText; }
    TReplyNode Root() const { return {this, 0}; }
    TReplyNode FindElement(std::string_view Name) const { return Root().FindElement(Name); }
    // The reply written out as the program's XML tree writes the same
    // parse: one element a line, tab indented, text between elements left out.
    std::string AsText() const;
    size_t NodeCount() const { return FCount; }

private:
    friend class TReplyNode;
    friend struct TReplyParse;
    static constexpr uint32_t kNone = UINT32_MAX;
    // What a node is, and so what its two numbers mean. At is where its
    // tag's "<" is, or for text where the text starts; Extra is the size
    // of its value, or for an element with children the index after its
    // last descendant.
    enum TKind : uint8_t {
        kText,      // the value is the text [At, At + Extra); so is the root's
        kLeaf,      // the value follows the open tag's ">", Extra bytes
        kParent,    // children up to Extra; the value ""
        kEmpty,     // no end, or an empty-element tag: the value " "
        kData,      // a comment or character data: the value follows "<!--" or "<![CDATA["
    };
    // In blocks: growing never copies the nodes made, nor holds twice their room.
    static constexpr size_t kBlock = 2048;
    struct TBlock {
        uint32_t At[kBlock], Extra[kBlock];
        TKind Kind[kBlock];
    };
    std::string FText;
    std::string FRootName, FRootAttributes;
    std::vector<std::unique_ptr<TBlock>> FBlocks;
    uint32_t FCount = 0;

    uint32_t Add(TKind Kind, size_t At, size_t Extra);
    TKind KindOf(uint32_t I) const { return FBlocks[I / kBlock]->Kind[I % kBlock]; }
    uint32_t AtOf(uint32_t I) const { return FBlocks[I / kBlock]->At[I % kBlock]; }
    uint32_t ExtraOf(uint32_t I) const { return FBlocks[I / kBlock]->Extra[I % kBlock]; }
    // The index after the node's last descendant.
    uint32_t EndOf(uint32_t I) const;
    // The tag's name and attributes, read again from the text.
    void Split(uint32_t Tag, std::string_view& Name, std::string_view& Attributes) const;
};

}  // namespace fbi
