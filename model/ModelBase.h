// The machinery every block of the ".tax" file is built on.
//
// A block class declares its stored fields once, in file order, in
// DescribeFields(). Reading, writing, the XML rendering and clearing all
// follow from that one declaration through field visitors; the export is
// written by hand on TExportWriter (see ExportWriter.h).
//
//   void TSubContractor::DescribeFields(TFieldVisitor& f) {
//       f.Int("ID", ID);
//       f.Text("Contractor", Contractor);
//       f.Real("Deduction", Deduction);
//   }
//
// The header line is handled by TBlock itself. Per-field options carry the
// version gate, number formats and XML omissions: f.Real("X", X, Since(8).Lloyds()).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Utils.h"
#include "model/XMLObject.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"
#include "rtl/TextFile.h"

using rtl::TTextReader;
using rtl::TTextWriter;

// Where a reading in the newer partner layout, of a file whose layout is in
// doubt, met its first line of that layout (see TTaxDocument::ReadText).
struct TLayoutProbe {
    // That line could not be read as the newer layout has it: the reading
    // went on in the older layout from there.
    bool Switched = false;
    // How the newer reading failed on that line.
    std::string Message;
    int Line = 0;
};

// What a reader needs to know about the file being read.
struct TReadContext {
    double Version = 8.0;
    // The personal details header carried "+"; set while reading.
    bool PartnershipDocument = false;
    // The file is read in the older partner layout (see DocumentLoad.h).
    bool OldPartnerLayout = false;
    // Every block read into is new and untouched (a document being opened),
    // so a list can read its first item into the fresh item it starts with
    // instead of building another.
    bool FreshTarget = false;
    // Set while no line of the newer partner layout has been met in a file
    // whose layout is in doubt; the first such line clears it.
    TLayoutProbe* Probe = nullptr;

    TReadContext(double version = 8.0) : Version(version) {}   // NOLINT: implicit on purpose
};

// When a line is read. Writing always writes every line.
struct TGate {
    enum Kind : unsigned char {
        Always,
        Version,               // Version >= V
        VersionOrPartnership,  // Version >= V, or the partnership marker is set
        Extension              // Version >= 7, the partnership marker set, not the older partner layout
    };
    Kind K = Always;
    double V = 0;
    bool Passes(const TReadContext& c) const;
    // The version a writer of an older layout compares with (0: always written).
    double WriteVersion() const { return K == Version ? V : 0; }
};

enum class TNumFormat : unsigned char {
    Standard,  // file: two decimals; XML: "#,##0.00;(#,##0.00); " (integers as decimal text)
    Lloyds,    // "0.00;-0.00;0.00"
    Money      // integers only: rendered in the XML by the amount format
};

struct TFieldOpts {
    TGate Gate;
    TNumFormat FileFormat = TNumFormat::Standard;
    TNumFormat XmlFormat = TNumFormat::Standard;
    bool InXml = true;
    // A total the program works out of this many fields and keeps in the
    // file: it reads back whatever those fields hold, so the range it is
    // read in is theirs this many times over.
    unsigned char Terms = 1;

    TFieldOpts& Lloyds() { FileFormat = XmlFormat = TNumFormat::Lloyds; return *this; }
    TFieldOpts& LloydsXml() { XmlFormat = TNumFormat::Lloyds; return *this; }
    TFieldOpts& MoneyXml() { XmlFormat = TNumFormat::Money; return *this; }
    TFieldOpts& NoXml() { InXml = false; return *this; }
    TFieldOpts& SumOf(unsigned char n) { Terms = n; return *this; }
};

inline TFieldOpts Since(double v) { TFieldOpts o; o.Gate = {TGate::Version, v}; return o; }
inline TFieldOpts SinceOrPartnership(double v) { TFieldOpts o; o.Gate = {TGate::VersionOrPartnership, v}; return o; }
inline TFieldOpts PartnerExtension() { TFieldOpts o; o.Gate = {TGate::Extension, 7}; return o; }
inline TFieldOpts Opts() { return {}; }

class TBlock;
class TListBase;
class TFieldVisitor;

// An unusual line or group of lines that the plain kinds cannot express.
class TCustomField {
public:
    virtual ~TCustomField() = default;
    virtual void Read(TTextReader& F, TReadContext& ctx) = 0;
    virtual void Write(TTextWriter& F) const = 0;
    virtual void WriteXML(TXMLObject* Parent) const = 0;
    virtual void Clear() = 0;
    // For the round-trip tests: set distinct values, and describe the values.
    virtual void Fill(int& seed) = 0;
    virtual std::string Dump() const = 0;
    // The amounts of the line, as Real fields, for finding one by where it
    // is held (AmountPlaces.h).
    virtual void DescribeAmounts(TFieldVisitor& f) {}
};

enum class TFieldKind : unsigned char {
    Int, Real, Text, Short, Date, ShortDate, Memo, Object, List, XmlValue, FixedLine, Custom
};

struct TFieldRef {
    TFieldKind Kind;
    const char* Name;   // the XML element name (and the field's name)
    void* Ptr;
    TFieldOpts Opts;
    int Pivot = 1;      // dates
};

// Reading and writing the file, field by field. The file's readers and
// writers go through these direct calls, one per kind, rather than through
// Visit and a switch on the kind: the kind changes from one field to the
// next, and the jump it took was mispredicted field after field.
class TFileFields {
public:
    TTextReader* Reader = nullptr;   // reading when set, writing otherwise
    TReadContext* Ctx = nullptr;
    TTextWriter* Writer = nullptr;
    double MaxVersion = 0;           // writing: lines gated above it are left out

    void Int(int& v, const TFieldOpts& o);
    // Name is the field's, for the message refusing an amount outside the
    // range the program takes.
    void Real(const char* name, double& v, const TFieldOpts& o);
    // Text (maxLen npos) and Short (maxLen 255) lines.
    void Text(std::string& v, const TFieldOpts& o, size_t maxLen);
    void Date(std::string& v, const TFieldOpts& o, int pivot, size_t maxLen);
    void Memo(TStringList& v, const TFieldOpts& o);
    void Object(TBlock& b, const TFieldOpts& o);
    void List(TListBase& l, const TFieldOpts& o);
    void FixedLine(const char* text);
    void Custom(TCustomField& c, const TFieldOpts& o);

private:
    void ProbeLayout(bool amount);
    void MeetExtension(const TFieldOpts& o, bool amount = false) {
        if (o.Gate.K == TGate::Extension && Ctx->Probe) ProbeLayout(amount);
    }
};

class TFieldVisitor {
public:
    virtual ~TFieldVisitor() = default;
    virtual void Visit(const TFieldRef& f) = 0;

    void Int(const char* name, int& v, TFieldOpts o = {}) {
        if (FFile) FFile->Int(v, o);
        else Visit({TFieldKind::Int, name, &v, o});
    }
    void Real(const char* name, double& v, TFieldOpts o = {}) {
        if (FFile) FFile->Real(name, v, o);
        else Visit({TFieldKind::Real, name, &v, o});
    }
    void Text(const char* name, std::string& v, TFieldOpts o = {}) {
        if (FFile) FFile->Text(v, o, std::string::npos);
        else Visit({TFieldKind::Text, name, &v, o});
    }
    // At most 255 characters: reading keeps the first 255, writing cuts.
    void Short(const char* name, std::string& v, TFieldOpts o = {}) {
        if (FFile) FFile->Text(v, o, 255);
        else Visit({TFieldKind::Short, name, &v, o});
    }
    // A Text line passed through NormaliseDate with the pivot on reading.
    void Date(const char* name, std::string& v, int pivot, TFieldOpts o = {}) {
        if (FFile) FFile->Date(v, o, pivot, std::string::npos);
        else Visit({TFieldKind::Date, name, &v, o, pivot});
    }
    void ShortDate(const char* name, std::string& v, int pivot, TFieldOpts o = {}) {
        if (FFile) FFile->Date(v, o, pivot, 255);
        else Visit({TFieldKind::ShortDate, name, &v, o, pivot});
    }
    // A string list in the memo layout; in the XML an element with one "Line" per line.
    void Memo(const char* name, TStringList& v, TFieldOpts o = {}) {
        if (FFile) FFile->Memo(v, o);
        else Visit({TFieldKind::Memo, name, &v, o});
    }
    // An owned block at this place; its element is named by its own header.
    void Object(TBlock& b, TFieldOpts o = {}) {
        if (FFile) FFile->Object(b, o);
        else Visit({TFieldKind::Object, "", &b, o});
    }
    void List(TListBase& l, TFieldOpts o = {}) {
        if (FFile) FFile->List(l, o);
        else Visit({TFieldKind::List, "", &l, o});
    }
    // An element of the XML rendering that has no line in the file.
    void XmlValue(const char* name, std::string& v) {
        if (!FFile) Visit({TFieldKind::XmlValue, name, &v, {}});
    }
    // A line written as given and skipped on reading.
    void FixedLine(const char* text) {
        if (FFile) FFile->FixedLine(text);
        else Visit({TFieldKind::FixedLine, text, nullptr, {}});
    }
    void Custom(TCustomField& c, TFieldOpts o = {}) {
        if (FFile) FFile->Custom(c, o);
        else Visit({TFieldKind::Custom, "", &c, o});
    }

protected:
    // Set by the file's reader and writer (see TFileFields).
    TFileFields* FFile = nullptr;
};

// A block's header line. The header a class gives its blocks is a
// constant, kept by address: a document holds some three hundred blocks,
// and copying their headers was most of the allocations of building one.
// A header read from a file, or set from any other text, is kept in a
// string of its own.
class TBlockHeader {
public:
    // A text of static storage (a string literal): it is only ever built
    // at compile time, so a pointer into a temporary cannot get in.
    struct TConstant {
        std::string_view Text;
        consteval TConstant(const char* s) : Text(s) {}   // NOLINT: implicit on purpose
    };

    TBlockHeader() = default;
    TBlockHeader& operator=(TConstant c) {
        FConstant = c.Text.data();
        FConstantSize = c.Text.size();
        FText.clear();
        return *this;
    }
    // Any other text is copied (std::string only, so a literal always
    // takes the overload above).
    template <class S>
        requires std::is_same_v<std::remove_cvref_t<S>, std::string>
    TBlockHeader& operator=(S&& s) {
        FConstant = nullptr;
        FText = std::forward<S>(s);
        return *this;
    }
    void Assign(std::string_view s) {
        FConstant = nullptr;
        FText.assign(s);
    }

    std::string_view View() const { return FConstant ? std::string_view(FConstant, FConstantSize) : std::string_view(FText); }
    operator std::string_view() const { return View(); }   // NOLINT: implicit on purpose
    operator std::string() const { return std::string(View()); }   // NOLINT: implicit on purpose
    std::string str() const { return std::string(View()); }
    size_t size() const { return View().size(); }
    bool empty() const { return View().empty(); }
    size_t find(char c, size_t from = 0) const { return View().find(c, from); }
    void clear() { Assign({}); }

    friend bool operator==(const TBlockHeader& a, std::string_view b) { return a.View() == b; }

private:
    const char* FConstant = nullptr;   // when set, the header is this constant
    size_t FConstantSize = 0;
    std::string FText;
};

std::ostream& operator<<(std::ostream& os, const TBlockHeader& h);

// Base of every section, part and item class of the ".tax" file.
class TBlock {
public:
    TBlockHeader Header;
    TXMLObject* XMLNode = nullptr;   // its element of the latest rendering

    TBlock() = default;
    virtual ~TBlock() = default;
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;

    // Sets the header and the start values. Constructors of concrete classes
    // call it, so a subclass's values hold from construction.
    virtual void Clear() = 0;
    virtual void DescribeFields(TFieldVisitor& f) = 0;

    // Reads the block from the current line: the header (unchecked), then
    // the declared fields, then AfterRead.
    virtual void ReadText(TTextReader& F, TReadContext& ctx);
    void ReadText(TTextReader& F, double Version) {
        TReadContext ctx(Version);
        ReadText(F, ctx);
    }
    virtual void WriteText(TTextWriter& F);
    // Writes the block leaving out the lines gated above maxVersion (the
    // layout of an older file; used by tests of the version gates).
    void WriteTextAsVersion(TTextWriter& F, double maxVersion);
    virtual void ExportText(TTextWriter& F) {}
    virtual void WriteXML(TXMLObject* Parent);

    // The element name: the header without "[", "]" and blanks.
    virtual std::string ElementName() const { return StripChars(Header.View(), "[] "); }

protected:
    // The header line is a Text line instead of a Short one.
    virtual bool HeaderIsText() const { return false; }
    // The XML children in this order, where it differs from the file order;
    // children not named keep their order after the named ones.
    virtual const std::vector<std::string>* XmlOrder() const { return nullptr; }
    // Conversions after reading (derived values, start values, flags).
    virtual void AfterRead(TReadContext& ctx) {}
    // Zero every declared number, empty every text and memo; owned blocks
    // and lists are left alone. The first call, from the constructor's
    // Clear, has nothing to do: every member starts at its declared zero.
    void ClearFields();
    // Nothing has cleared the block yet: its constructor's Clear is running
    // (or has not run). Owned blocks built with it are as their own
    // constructors cleared them.
    bool Pristine() const { return FPristine; }

    friend class TListBase;

private:
    bool FPristine = true;
};

// Base of every item list: the count line, then the items.
class TListBase {
public:
    TXMLObject* XMLNode = nullptr;
    int CurrentIndex = 0;

    // Names given as string literals are kept by address: a document holds
    // a hundred lists, and copying their names was a good part of the cost
    // of opening a file.
    template <size_t N, size_t M>
    TListBase(const char (&listElement)[N], const char (&countElement)[M])
        : FListElement(listElement, N - 1), FCountElement(countElement, M - 1) {}
    TListBase(std::string listElement, std::string countElement) {
        SetElementNames(std::move(listElement), std::move(countElement));
    }
    virtual ~TListBase() = default;
    TListBase(const TListBase&) = delete;
    TListBase& operator=(const TListBase&) = delete;

    virtual int Count() const = 0;
    virtual TBlock& BlockAt(int i) const = 0;
    // Appends a fresh item and returns it.
    virtual TBlock& AddBlock() = 0;
    // Frees the last item (what AddBlock added); nothing when there is none.
    virtual void RemoveLastBlock() = 0;
    virtual void Clear() = 0;   // frees every item

    // Frees the items, reads the count and that many items, makes the first
    // current (reading into a fresh target keeps its one item for the first). A count of 0 (or less) leaves one fresh item; the end of the
    // text before the last item raises EInOutError "Read beyond end of file".
    virtual void ReadText(TTextReader& F, TReadContext& ctx);
    void ReadText(TTextReader& F, double Version) {
        TReadContext ctx(Version);
        ReadText(F, ctx);
    }
    // Writes the count and the items; an empty list is written as one fresh item.
    virtual void WriteText(TTextWriter& F);
    void WriteTextAsVersion(TTextWriter& F, double maxVersion);
    // The list element (nothing when its name is empty), the count child
    // (left out when its name is empty), the items, then the trailing fields.
    virtual void WriteXML(TXMLObject* Parent);
    virtual void ExportText(TTextWriter& F) {}

    // Fields stored after the items (a few lists keep totals there).
    virtual void DescribeTrailer(TFieldVisitor& f) {}

    void SetElementNames(std::string listElement, std::string countElement) {
        FListOwned = std::move(listElement);
        FCountOwned = std::move(countElement);
        FListElement = FListOwned;
        FCountElement = FCountOwned;
    }
    std::string_view ListElement() const { return FListElement; }
    std::string_view CountElement() const { return FCountElement; }

protected:
    // A fresh item, not yet in the list.
    virtual std::unique_ptr<TBlock> NewBlock() const = 0;
    virtual void AppendBlock(std::unique_ptr<TBlock> b) = 0;
    // Appends a fresh item to the empty list (see TItemList: it may be
    // built only when first used).
    virtual void AppendFresh() { AppendBlock(NewBlock()); }
    void WriteItems(TTextWriter& F, double maxVersion);

private:
    std::string FListOwned, FCountOwned;
    std::string_view FListElement, FCountElement;
};

// The owned items of a list, in order. One item, what nearly every list of
// a document holds, is kept in place; a vector is taken only for a second.
// A document holds a hundred lists, and the vector each took for its first
// item was a quarter of the allocations of building one.
//
// The fresh item a list starts with may be kept pending: counted, but built
// (as a Fresh) only when something needs the object. A file refused part-way
// leaves most lists unread, and building and freeing their fresh items (and
// the lists inside those) was a third of the cost of trying it. Dropping a
// pending item builds nothing. The accessors that build are const because
// the item is logically there already.
template <class P, class Fresh>
class TOwnedItems {
public:
    // The count is kept: the count and the range checks that use it are the
    // list's most frequent questions, and under the fuzz build each test of
    // the storage is a traced comparison.
    size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    const P* begin() const { return FMore.empty() ? &One() : FMore.data(); }
    const P* end() const { return begin() + FSize; }
    P& operator[](size_t i) { return FMore.empty() ? One() : FMore[i]; }
    const P& operator[](size_t i) const { return FMore.empty() ? One() : FMore[i]; }
    P& back() { return (*this)[FSize - 1]; }

    // A fresh item, pending, into an empty list.
    void push_pending() {
        FPending = true;
        FSize = 1;
    }

    void push_back(P p) {
        if (FSize == 0) {
            FOne = std::move(p);
        } else {
            Spill();
            FMore.push_back(std::move(p));
        }
        ++FSize;
    }
    // Not on an empty list.
    void pop_back() {
        if (FMore.empty()) {
            FOne.reset();
            FPending = false;
        } else {
            FMore.pop_back();
        }
        --FSize;
    }
    void insert(size_t i, P p) {
        Spill();
        FMore.insert(FMore.begin() + static_cast<std::ptrdiff_t>(i), std::move(p));
        ++FSize;
    }
    void erase(size_t i) {
        if (FMore.empty()) {
            FOne.reset();
            FPending = false;
        } else {
            FMore.erase(FMore.begin() + static_cast<std::ptrdiff_t>(i));
        }
        --FSize;
    }

private:
    // The item kept in place (FMore empty), built now if pending; a pending
    // item is only ever the one item.
    P& One() const {
        if (FPending) {
            FOne = std::make_unique<Fresh>();
            FPending = false;
        }
        return FOne;
    }
    // Every item into the vector (then FOne is empty while FMore is not).
    void Spill() {
        if (FMore.empty() && One()) FMore.push_back(std::move(FOne));
    }
    mutable P FOne;
    mutable bool FPending = false;
    size_t FSize = 0;
    std::vector<P> FMore;
};

// An item class whose start values depend on the settings in force when it
// is built (a blank date takes the date separator) declares
// "static constexpr bool StartFollowsSettings = true": its lists build their
// fresh item at once, so that it keeps the settings of the list's making.
template <class T>
concept CStartFollowsSettings = requires { T::StartFollowsSettings; };

// An owning list of items of class T (or of a base class Base for lists that
// may also hold base-class items). Starts with one fresh item, current
// (pending until first used: see TOwnedItems).
template <class T, class Base = T>
class TItemList : public TListBase {
public:
    TItemList() : TItemList("", "") {}
    template <size_t N, size_t M>
    TItemList(const char (&listElement)[N], const char (&countElement)[M]) : TListBase(listElement, countElement) {
        AddFresh();
    }
    TItemList(std::string listElement, std::string countElement)
        : TListBase(std::move(listElement), std::move(countElement)) {
        AddFresh();
    }

    int Count() const override { return static_cast<int>(FItems.size()); }
    Base* Items(int i) const {
        CheckIndex(i);
        return FItems[static_cast<size_t>(i)].get();
    }
    Base* operator[](int i) const { return Items(i); }
    // The current item; nullptr when the list is empty or the index is off.
    Base* Current() const {
        return CurrentIndex >= 0 && CurrentIndex < Count() ? FItems[static_cast<size_t>(CurrentIndex)].get() : nullptr;
    }
    TBlock& BlockAt(int i) const override { return *Items(i); }

    Base* Add(std::unique_ptr<Base> item) {
        FItems.push_back(std::move(item));
        return FItems.back().get();
    }
    T* AddNew() {
        auto item = std::make_unique<T>();
        T* raw = item.get();
        FItems.push_back(std::move(item));
        return raw;
    }
    TBlock& AddBlock() override { return *AddNew(); }
    void RemoveLastBlock() override {
        if (!FItems.empty()) FItems.pop_back();
    }
    void Insert(int i, std::unique_ptr<Base> item) { FItems.insert(static_cast<size_t>(i), std::move(item)); }
    void Delete(int i) {
        CheckIndex(i);
        FItems.erase(static_cast<size_t>(i));
    }
    std::unique_ptr<Base> Extract(int i) {
        Items(i);
        auto item = std::move(FItems[static_cast<size_t>(i)]);
        FItems.erase(static_cast<size_t>(i));
        return item;
    }
    void Clear() override {
        while (!FItems.empty()) FItems.pop_back();   // last first
        CurrentIndex = -1;
    }
    // Clears the list and leaves one fresh item, current.
    void Reset() {
        Clear();
        AddFresh();
        CurrentIndex = 0;
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    std::unique_ptr<TBlock> NewBlock() const override { return std::make_unique<T>(); }
    void AppendBlock(std::unique_ptr<TBlock> b) override {
        FItems.push_back(std::unique_ptr<Base>(static_cast<Base*>(b.release())));
    }
    void AppendFresh() override { AddFresh(); }

private:
    void CheckIndex(int i) const {
        if (i < 0 || i >= Count()) throw rtl::EListError(rtl::Format("List index out of bounds (%d)", i));
    }
    // Into an empty list.
    void AddFresh() {
        if constexpr (CStartFollowsSettings<T>) AddNew();
        else FItems.push_pending();
    }

    TOwnedItems<std::unique_ptr<Base>, T> FItems;
};

// The XML text of an amount: "#,##0.00;(#,##0.00); " or the Lloyd's pattern.
std::string XmlAmount(double v, TNumFormat fmt = TNumFormat::Standard);
// The file text of an amount: every integer digit and two decimals.
std::string FileAmount(double v);
// An amount of a ".tax" file outside the range the program takes
// (rtl::kLowestFigure to rtl::kLargestFigure), read from the field Name
// into Field, a member of the document being read: the load names the
// screen and entry it belongs to (AmountPlaces.h). The reader stands at the
// start of the amount's line.
class EAmountRefused : public rtl::EInOutError {
public:
    EAmountRefused(double Value, const double* Field, const char* Name);
    double Value;
    const double* Field;
    const char* Name;
};
// The figure as a message shows it: "10,000,000,000.00".
std::string RefusedFigure(double v);
// Whether an amount read from a file lies within the range the program
// takes (Terms times as wide for a total of that many fields).
inline bool AmountInRange(double v, unsigned Terms = 1) {
    return v <= rtl::kLargestFigure * Terms && v >= rtl::kLowestFigure * Terms;
}
// The road of TakeAmount for an amount outside the range of one field.
[[gnu::cold]] void TakeWideAmount(TTextReader& F, const TTextReader::TMark& Line, double v, double& Field,
                                  const char* Name, unsigned Terms);
// Field takes the amount v read from F's Line, or EAmountRefused is thrown
// with F back at the start of Line when v lies outside the range (or is no
// number): no figure is worked but those the program works exactly.
inline void TakeAmount(TTextReader& F, const TTextReader::TMark& Line, double v, double& Field, const char* Name,
                       unsigned Terms = 1) {
    if (v <= rtl::kLargestFigure && v >= rtl::kLowestFigure) [[likely]]
        Field = v;
    else
        TakeWideAmount(F, Line, v, Field, Name, Terms);
}
