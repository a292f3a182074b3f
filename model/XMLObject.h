// The program's own XML tree: a forgiving parser, a tab-indented writer and
// lookups by name. Used for the document rendering, the navigator and every
// filing message.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/Utils.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

class TXMLObject;

// Raised by TXMLObject::FindPath when a step of the path finds nothing.
class TXMLPathNotFoundException : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The children of one node, owned, in order. The nodes themselves live in
// chunks of the list's own, each as large as all before it (or as the room
// reserved), and the newest chunk also holds the order of every child: a
// parse or a rendering of thousands of nodes takes a few allocations per
// parent where it took one per node, and more for the list. A node leaves
// its list only with all the others (Clear, or TakeAll, which hands over
// their chunks too), so a chunk lives exactly as long as its nodes.
// Current/CurrentIndex are for callers; the tree's own operations do not
// use them.
class TXMLObjectList {
public:
    TXMLObject* Current = nullptr;
    int CurrentIndex = -1;

    TXMLObjectList() = default;
    ~TXMLObjectList();
    TXMLObjectList(const TXMLObjectList&) = delete;
    TXMLObjectList& operator=(const TXMLObjectList&) = delete;

    int Count() const { return static_cast<int>(FCount); }
    // Raises std::out_of_range for an index outside the list.
    TXMLObject* operator[](int i) const;
    void Clear();
    // Moves the child at `from` to position `to` (used to order rendered
    // children); raises std::out_of_range when either is outside the list.
    void Move(int from, int to);
    // Appends every item of `from`, in order, leaving it empty.
    void TakeAll(TXMLObjectList& from);
    // Room for n children in one piece, for a list that has none yet (else
    // nothing): a caller that knows how many are coming saves the growth.
    void Reserve(size_t n) {
        if (!FLast && n) Grow(n, n);
    }

    TXMLObject* const* begin() const { return FOrder; }
    TXMLObject* const* end() const { return FOrder + FCount; }

private:
    friend class TXMLObject;
    struct TChunk;
    // A new child at the end, built in the list's own room from the arguments.
    template <class... A>
    TXMLObject* Emplace(A&&... args);
    // The storage of the next child, with room for it in the order.
    void* Room();
    void Grow(size_t slots, size_t orderRoom);

    TChunk* FLast = nullptr;        // the newest chunk; each links to the one before
    TChunk* FFirst = nullptr;       // the oldest, so that another list's chunks join in one step
    TXMLObject** FOrder = nullptr;  // FCount children, in FLast's order area
    size_t FCount = 0;
    size_t FOrderRoom = 0;
};

class TXMLObject {
public:
    // Deeper nesting than this is kept as the text of the innermost node.
    static constexpr int MaxParseDepth = 200;

    std::string Name;
    TXMLObject* Parent = nullptr;
    std::string Value;
    std::string Attributes;       // raw text after the name in the open tag
    TXMLObjectList Children;
    bool Encode = false;          // leaf values written through EncodeSpecialChars
    TStringList AttributeList;    // "name=value" lines parsed from Attributes

    TXMLObject(std::string name = "", std::string value = "", std::string attributes = "",
               TXMLObject* parent = nullptr);
    virtual ~TXMLObject();
    TXMLObject(const TXMLObject&) = delete;
    TXMLObject& operator=(const TXMLObject&) = delete;

    // The texts by value, as below: a name built from a literal is built once.
    TXMLObject* AddChild(std::string name);
    TXMLObject* AddChildWithValue(std::string name, std::string value);
    // Takes the texts by value: a caller done with them moves them in.
    TXMLObject* AddChildWithAttributes(std::string name, std::string value, std::string attributes);
    void ClearChildren();
    // Moves every child of `from`, in order, to the end of this node's.
    void AdoptChildren(TXMLObject& from);

    // This node or the first descendant (pre-order) whose name equals name,
    // without regard to case; nullptr when none.
    TXMLObject* FindNode(const std::string& name);
    // The same search, under the name the filing program uses.
    TXMLObject* FindElement(const std::string& name) { return FindNode(name); }
    // Follows path, "/" between the names, one FindElement per step starting
    // from this node, each step from the node the last one found. Raises
    // TXMLPathNotFoundException "Specified path not found : " + path when a
    // step finds nothing.
    TXMLObject* FindPath(const std::string& path);
    // Replaces Node's text.
    static void SetNodeText(TXMLObject* Node, const std::string& Text) { Node->Value = Text; }
    int Depth() const;
    bool HasChildren() const { return Children.Count() > 0; }
    std::string GetAttribute(const std::string& name) const;
    // 0: all taken; 1: "=" where a name or value was expected; 2: a name
    // where "=" was expected.
    int ParseAttributes();

    // Parses the file's text into this node and rebuilds AttributeList.
    // Raises EFileError when the file cannot be read; the node is unchanged then.
    virtual void LoadFromFile(const std::string& fileName);
    void LoadFromString(const std::string& s);

    std::string AsText() const;
    virtual void WriteTo(rtl::TTextWriter& F) const;
    void SaveToFile(const std::string& fileName) const;
    virtual std::string OpenTag() const;
    virtual std::string CloseTag() const;

    // The tree as a well-formed UTF-8 XML file: a declaration with the
    // encoding, values escaped, element names restricted to name characters.
    std::string AsWellFormedXML() const;

private:
    friend class TXMLObjectList;
    struct TMoveIn {};
    struct TInPlace {};
    TXMLObject(TMoveIn, std::string&& name, std::string&& value, TXMLObject* parent);
    TXMLObject(TInPlace, std::string_view name, std::string_view value, std::string_view attributes,
               TXMLObject* parent);
    // Appends the nodes of the text (as LoadFromString) to this node's.
    void Parse(const std::string& text);
};
