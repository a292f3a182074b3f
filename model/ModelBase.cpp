#include "model/ModelBase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <typeinfo>

using namespace rtl;

bool TGate::Passes(const TReadContext& c) const {
    switch (K) {
    case Always: return true;
    case Version: return c.Version >= V;
    case VersionOrPartnership: return c.Version >= V || c.PartnershipDocument;
    case Extension: return c.Version >= 7 && c.PartnershipDocument && !c.OldPartnerLayout;
    }
    return true;
}

std::string XmlAmount(double v, TNumFormat fmt) {
    // Most amounts of a return are nought, which the standard pattern's
    // zero section writes as one blank (FormatFloat reads a non-finite
    // value as nought too).
    const bool lloyds = fmt == TNumFormat::Lloyds;
    if (!lloyds && (v == 0 || !std::isfinite(v))) return " ";
    // Nearly every other amount is a whole number of pence: its digits are
    // those of the file's text, which FormatFloat would round to themselves,
    // so the pattern is laid out here from them. Any other value takes the
    // pattern's own road.
    char fixed[32];
    const char* end = FloatToFixed2Chars(v, fixed);
    if (!end) return FormatFloat(lloyds ? "0.00;-0.00;0.00" : "#,##0.00;(#,##0.00); ", v);
    const TFormatSettings& fs = FormatSettings();
    const bool neg = fixed[0] == '-';   // never for nought
    const char* digits = fixed + (neg ? 1 : 0);
    const size_t n = static_cast<size_t>(end - 3 - digits);   // integer digits, at least one
    char out[48];
    char* p = out;
    if (lloyds) {
        // "0.00;-0.00;0.00": the fixed text itself, a nought without sign.
        if (neg) *p++ = '-';
        std::memcpy(p, digits, n);
        p += n;
    } else {
        // "#,##0.00;(#,##0.00); ": groups of three, brackets for a negative.
        if (neg) *p++ = '(';
        const size_t first = n % 3 == 0 ? 3 : n % 3;
        std::memcpy(p, digits, first);
        p += first;
        for (size_t i = first; i < n; i += 3) {
            *p++ = fs.ThousandSeparator;
            std::memcpy(p, digits + i, 3);
            p += 3;
        }
    }
    *p++ = fs.DecimalSeparator;
    *p++ = end[-2];
    *p++ = end[-1];
    if (neg && !lloyds) *p++ = ')';
    return std::string(out, static_cast<size_t>(p - out));
}

std::string FileAmount(double v) { return FloatToFixed(v, 2); }

std::string RefusedFigure(double v) {
    if (!std::isfinite(v)) return "given";
    return std::fabs(v) < 1e18 ? FormatFloat("#,##0.00", v) : Format("%e", v);
}

EAmountRefused::EAmountRefused(double Value_, const double* Field_, const char* Name_)
    : EInOutError(Format("The amount %s of %s is outside the range the program takes (%s to %s)", RefusedFigure(Value_),
                         Name_, FormatFloat("#,##0.00", kLowestFigure), FormatFloat("#,##0.00", kLargestFigure))),
      Value(Value_),
      Field(Field_),
      Name(Name_) {}

void TakeWideAmount(TTextReader& F, const TTextReader::TMark& Line, double v, double& Field, const char* Name,
                    unsigned Terms) {
    if (Terms > 1 && AmountInRange(v, Terms)) {
        Field = v;
        return;
    }
    // Told on its own line, as a line that is no amount is.
    F.Restore(Line);
    throw EAmountRefused(v, &Field, Name);
}

namespace {

// Where the line a value was just read from starts: back over the line end
// passed after the value, if any, then to the start of that line.
TTextReader::TMark LineReadFrom(const TTextReader& F) {
    const std::string& t = F.Text();
    size_t p = F.Position();
    int line = F.LineNumber();
    if (p > 0 && (t[p - 1] == '\n' || t[p - 1] == '\r')) {
        if (t[p - 1] == '\n' && p > 1 && t[p - 2] == '\r') --p;
        --p;
        --line;
    }
    while (p > 0 && t[p - 1] != '\n' && t[p - 1] != '\r') --p;
    return {p, line, F.ReadPastEnd()};
}

// An amount x read for Field outside the range of one field: TakeWideAmount,
// from the line x was read from (found only on this rare road).
[[gnu::cold, gnu::noinline]] void TakeOutOfRange(TFileFields& FF, double x, double& Field, const char* Name,
                                                const TFieldOpts& O) {
    TakeWideAmount(*FF.Reader, LineReadFrom(*FF.Reader), x, Field, Name, O.Terms);
}

// Writes the value of a Text or Short line, cut to maxLen characters.
void WriteValueLine(TTextWriter& F, std::string_view s, size_t maxLen = std::string_view::npos) {
    s = s.substr(0, maxLen);
    if (std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; })) {
        F.WriteLine(s);
    } else {
        WriteFlatText(F, s);
        F.WriteLine({});
    }
}

// A line holding the integer v.
void WriteIntLine(TTextWriter& F, int v) {
    char* p = F.Claim(13);   // "-2147483648" and the line end
    F.EndLineAt(std::to_chars(p, p + 11, v).ptr);
}

// Calls the file handler's method for the field's kind (the readers and
// writers of the file never come here: TFieldVisitor calls them directly).
void Dispatch(TFileFields& ff, const TFieldRef& r) {
    switch (r.Kind) {
    case TFieldKind::Int: ff.Int(*static_cast<int*>(r.Ptr), r.Opts); break;
    case TFieldKind::Real: ff.Real(r.Name, *static_cast<double*>(r.Ptr), r.Opts); break;
    case TFieldKind::Text: ff.Text(*static_cast<std::string*>(r.Ptr), r.Opts, std::string::npos); break;
    case TFieldKind::Short: ff.Text(*static_cast<std::string*>(r.Ptr), r.Opts, 255); break;
    case TFieldKind::Date: ff.Date(*static_cast<std::string*>(r.Ptr), r.Opts, r.Pivot, std::string::npos); break;
    case TFieldKind::ShortDate: ff.Date(*static_cast<std::string*>(r.Ptr), r.Opts, r.Pivot, 255); break;
    case TFieldKind::Memo: ff.Memo(*static_cast<TStringList*>(r.Ptr), r.Opts); break;
    case TFieldKind::Object: ff.Object(*static_cast<TBlock*>(r.Ptr), r.Opts); break;
    case TFieldKind::List: ff.List(*static_cast<TListBase*>(r.Ptr), r.Opts); break;
    case TFieldKind::FixedLine: ff.FixedLine(r.Name); break;
    case TFieldKind::Custom: ff.Custom(*static_cast<TCustomField*>(r.Ptr), r.Opts); break;
    case TFieldKind::XmlValue: break;
    }
}

class TReadVisitor : public TFieldVisitor {
public:
    TReadVisitor(TTextReader& f, TReadContext& ctx) {
        FF.Reader = &f;
        FF.Ctx = &ctx;
        FFile = &FF;
    }
    void Visit(const TFieldRef& r) override { Dispatch(FF, r); }

private:
    TFileFields FF;
};

class TWriteVisitor : public TFieldVisitor {
public:
    TWriteVisitor(TTextWriter& f, double maxVersion) {
        FF.Writer = &f;
        FF.MaxVersion = maxVersion;
        FFile = &FF;
    }
    void Visit(const TFieldRef& r) override { Dispatch(FF, r); }

private:
    TFileFields FF;
};

class TXmlVisitor : public TFieldVisitor {
public:
    explicit TXmlVisitor(TXMLObject* node) : Node(node) {}
    void Visit(const TFieldRef& r) override {
        if (!r.Opts.InXml) return;
        switch (r.Kind) {
        case TFieldKind::Int: {
            int v = *static_cast<int*>(r.Ptr);
            Node->AddChildWithValue(r.Name, r.Opts.XmlFormat == TNumFormat::Money ? XmlAmount(v) : std::to_string(v));
            break;
        }
        case TFieldKind::Real:
            Node->AddChildWithValue(r.Name, XmlAmount(*static_cast<double*>(r.Ptr), r.Opts.XmlFormat));
            break;
        case TFieldKind::Text:
        case TFieldKind::Short:
        case TFieldKind::Date:
        case TFieldKind::ShortDate:
        case TFieldKind::XmlValue: Node->AddChildWithValue(r.Name, *static_cast<std::string*>(r.Ptr)); break;
        case TFieldKind::Memo: {
            TXMLObject* m = Node->AddChild(r.Name);
            for (const std::string& line : *static_cast<TStringList*>(r.Ptr)) m->AddChildWithValue("Line", line);
            break;
        }
        case TFieldKind::Object: static_cast<TBlock*>(r.Ptr)->WriteXML(Node); break;
        case TFieldKind::List: static_cast<TListBase*>(r.Ptr)->WriteXML(Node); break;
        case TFieldKind::FixedLine: break;
        case TFieldKind::Custom: static_cast<TCustomField*>(r.Ptr)->WriteXML(Node); break;
        }
    }

private:
    TXMLObject* Node;
};

class TClearVisitor : public TFieldVisitor {
public:
    void Visit(const TFieldRef& r) override {
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = 0; break;
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = 0; break;
        case TFieldKind::Text:
        case TFieldKind::Short:
        case TFieldKind::Date:
        case TFieldKind::ShortDate:
        case TFieldKind::XmlValue: static_cast<std::string*>(r.Ptr)->clear(); break;
        case TFieldKind::Memo: static_cast<TStringList*>(r.Ptr)->clear(); break;
        case TFieldKind::Custom: static_cast<TCustomField*>(r.Ptr)->Clear(); break;
        case TFieldKind::Object:
        case TFieldKind::List:
        case TFieldKind::FixedLine: break;
        }
    }
};

void ReorderChildren(TXMLObject* node, const std::vector<std::string>& order) {
    int next = 0;
    for (const std::string& name : order) {
        for (int i = next; i < node->Children.Count(); ++i) {
            if (node->Children[i]->Name == name) {
                node->Children.Move(i, next++);
                break;
            }
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ TFileFields

void TFileFields::Int(int& v, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) v = Reader->ReadInteger();
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        WriteIntLine(*Writer, v);
    }
}

void TFileFields::Real(const char* name, double& v, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o, true);
        if (o.Gate.Passes(*Ctx)) {
            // TryReadReal straight away, a call fewer for every amount; the
            // field keeps its value when the line is no amount.
            double x;
            if (!Reader->TryReadReal(x)) throw EInOutError(kInvalidNumericInput);
            // Every amount of a file comes through here: the range costs two
            // comparisons, and all else is left to the road of the rare
            // amount outside it, which takes only what is at hand.
            if (x <= kLargestFigure && x >= kLowestFigure) [[likely]]
                v = x;
            else
                TakeOutOfRange(*this, x, v, name, o);
        }
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        // Formatted in place; the rare amount FloatToFixedChars refuses
        // takes FileAmount instead.
        char* p = Writer->Claim(34);
        if (char* end = FloatToFixed2Chars(v, p)) {
            Writer->EndLineAt(end);
        } else {
            Writer->CutAt(p);
            Writer->WriteLine(FileAmount(v));
        }
    }
}

void TFileFields::Text(std::string& v, const TFieldOpts& o, size_t maxLen) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) Reader->ReadLineInto(v, maxLen);
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        WriteValueLine(*Writer, v, maxLen);
    }
}

void TFileFields::Date(std::string& v, const TFieldOpts& o, int pivot, size_t maxLen) {
    if (Reader) {
        MeetExtension(o);
        if (!o.Gate.Passes(*Ctx)) return;
        Reader->ReadLineInto(v, maxLen);
        if (v.size() < 10) v = NormaliseDate(v, pivot);   // a longer one is kept as it is
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        WriteValueLine(*Writer, v, maxLen);
    }
}

void TFileFields::Memo(TStringList& v, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) ReadTextLines(*Reader, v, Ctx->Version);
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        WriteTextLines(*Writer, v);
    }
}

void TFileFields::Object(TBlock& b, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) b.ReadText(*Reader, *Ctx);
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        b.WriteTextAsVersion(*Writer, MaxVersion);
    }
}

void TFileFields::List(TListBase& l, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) l.ReadText(*Reader, *Ctx);
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        l.WriteTextAsVersion(*Writer, MaxVersion);
    }
}

// The two partner layouts agree up to the first line only the newer one
// has, the first amount of the first partner. When that line is no amount,
// the newer reading would stop there: how it would fail is noted, and the
// reading goes on in the older layout, which has read the same so far.
void TFileFields::ProbeLayout(bool amount) {
    TLayoutProbe& probe = *Ctx->Probe;
    Ctx->Probe = nullptr;
    if (!amount) return;
    const TTextReader::TMark at = Reader->Mark();
    double unused;
    if (!Reader->TryReadReal(unused)) {
        probe.Switched = true;
        probe.Message = kInvalidNumericInput;
        probe.Line = Reader->LineNumber();
        Ctx->OldPartnerLayout = true;
    }
    Reader->Restore(at);
}

void TFileFields::FixedLine(const char* text) {
    if (Reader) Reader->ReadLine();
    else Writer->WriteLine(text);
}

void TFileFields::Custom(TCustomField& c, const TFieldOpts& o) {
    if (Reader) {
        MeetExtension(o);
        if (o.Gate.Passes(*Ctx)) c.Read(*Reader, *Ctx);
    } else if (o.Gate.WriteVersion() <= MaxVersion) {
        c.Write(*Writer);
    }
}

// ---------------------------------------------------------------------- TBlock

std::ostream& operator<<(std::ostream& os, const TBlockHeader& h) { return os << h.View(); }

void TBlock::ReadText(TTextReader& F, TReadContext& ctx) {
    // The usual header is the class's own: then its constant is kept.
    const std::string_view header = F.ReadLineView(HeaderIsText() ? std::string_view::npos : 255);
    if (header != Header.View()) Header.Assign(header);
    TReadVisitor v(F, ctx);
    DescribeFields(v);
    AfterRead(ctx);
}

void TBlock::WriteText(TTextWriter& F) { WriteTextAsVersion(F, std::numeric_limits<double>::infinity()); }

void TBlock::WriteTextAsVersion(TTextWriter& F, double maxVersion) {
    WriteValueLine(F, Header, HeaderIsText() ? std::string_view::npos : 255);
    TWriteVisitor v(F, maxVersion);
    DescribeFields(v);
}

namespace {
// How many elements the last block of each class wrote, by the address of
// its type's information: a block's children then come in one allocation
// where they grew chunk by chunk. Only a guess; a wrong one costs nothing
// but room.
size_t& LastElementCount(const std::type_info& type) {
    struct TEntry {
        const std::type_info* Type = nullptr;
        size_t Count = 0;
    };
    static thread_local std::array<TEntry, 256> cache;
    TEntry& e = cache[(reinterpret_cast<uintptr_t>(&type) >> 4) % cache.size()];
    if (e.Type != &type) e = {&type, 0};
    return e.Count;
}
}  // namespace

void TBlock::WriteXML(TXMLObject* Parent) {
    XMLNode = Parent->AddChild(ElementName());
    XMLNode->Children.Reserve(LastElementCount(typeid(*this)));
    TXmlVisitor v(XMLNode);
    DescribeFields(v);
    // Looked up again: the blocks written inside may have taken the entry.
    LastElementCount(typeid(*this)) = static_cast<size_t>(XMLNode->Children.Count());
    if (const auto* order = XmlOrder()) ReorderChildren(XMLNode, *order);
}

void TBlock::ClearFields() {
    if (FPristine) {
        FPristine = false;
        return;
    }
    TClearVisitor v;
    DescribeFields(v);
}

// ------------------------------------------------------------------- TListBase

void TListBase::ReadText(TTextReader& F, TReadContext& ctx) {
    // A new document's list holds one fresh item: the first item is read into it.
    const bool intoFresh = ctx.FreshTarget && Count() == 1;
    if (!intoFresh) Clear();
    const int count = F.ReadInteger();
    for (int i = 0; i < count; ++i) {
        // A count past the end of the text is a damaged file, not a loop.
        if (F.Eof()) throw EInOutError("Read beyond end of file");
        if (i == 0 && intoFresh) {
            BlockAt(0).ReadText(F, ctx);
            continue;
        }
        std::unique_ptr<TBlock> b = NewBlock();
        try {
            b->ReadText(F, ctx);
        } catch (const EAmountRefused&) {
            // In the list, so that the load finds where the amount refused
            // was read into, and names its screen.
            AppendBlock(std::move(b));
            throw;
        }
        AppendBlock(std::move(b));
    }
    if (Count() == 0) AppendFresh();
    CurrentIndex = 0;
    TReadVisitor v(F, ctx);
    DescribeTrailer(v);
}

void TListBase::WriteText(TTextWriter& F) { WriteTextAsVersion(F, std::numeric_limits<double>::infinity()); }

void TListBase::WriteTextAsVersion(TTextWriter& F, double maxVersion) { WriteItems(F, maxVersion); }

void TListBase::WriteItems(TTextWriter& F, double maxVersion) {
    if (Count() == 0) {
        // A count of 0 could not be read back: write one fresh item instead.
        F.WriteLine("1");
        NewBlock()->WriteTextAsVersion(F, maxVersion);
    } else {
        WriteIntLine(F, Count());
        for (int i = 0; i < Count(); ++i) BlockAt(i).WriteTextAsVersion(F, maxVersion);
    }
    TWriteVisitor v(F, maxVersion);
    DescribeTrailer(v);
}

void TListBase::WriteXML(TXMLObject* Parent) {
    if (FListElement.empty()) return;
    XMLNode = Parent->AddChild(std::string(FListElement));
    XMLNode->Children.Reserve(static_cast<size_t>(Count()) + (FCountElement.empty() ? 0 : 1));
    if (!FCountElement.empty()) XMLNode->AddChildWithValue(std::string(FCountElement), std::to_string(Count()));
    for (int i = 0; i < Count(); ++i) BlockAt(i).WriteXML(XMLNode);
    TXmlVisitor v(XMLNode);
    DescribeTrailer(v);
}
