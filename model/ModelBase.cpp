#include "model/ModelBase.h"

#include <charconv>
#include <limits>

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
    return FormatFloat(fmt == TNumFormat::Lloyds ? "0.00;-0.00;0.00" : "#,##0.00;(#,##0.00); ", v);
}

std::string FileAmount(double v) { return FloatToFixed(v, 2); }

namespace {

// Writes the value of a Text or Short line, cut to maxLen characters.
void WriteValueLine(TTextWriter& F, std::string_view s, size_t maxLen = std::string_view::npos) {
    WriteFlatText(F, s.substr(0, maxLen));
    F.WriteLine({});
}

class TReadVisitor : public TFieldVisitor {
public:
    TReadVisitor(TTextReader& f, TReadContext& ctx) : F(f), Ctx(ctx) {}
    void Visit(const TFieldRef& r) override {
        if (r.Kind == TFieldKind::XmlValue || !r.Opts.Gate.Passes(Ctx)) return;
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = F.ReadInteger(); break;
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = F.ReadReal(); break;
        case TFieldKind::Text: *static_cast<std::string*>(r.Ptr) = F.ReadLine(); break;
        case TFieldKind::Short: *static_cast<std::string*>(r.Ptr) = F.ReadShortLine(); break;
        case TFieldKind::Date: *static_cast<std::string*>(r.Ptr) = NormaliseDate(F.ReadLine(), r.Pivot); break;
        case TFieldKind::ShortDate:
            *static_cast<std::string*>(r.Ptr) = NormaliseDate(F.ReadShortLine(), r.Pivot);
            break;
        case TFieldKind::Memo: ReadTextLines(F, *static_cast<TStringList*>(r.Ptr), Ctx.Version); break;
        case TFieldKind::Object: static_cast<TBlock*>(r.Ptr)->ReadText(F, Ctx); break;
        case TFieldKind::List: static_cast<TListBase*>(r.Ptr)->ReadText(F, Ctx); break;
        case TFieldKind::FixedLine: F.ReadLine(); break;
        case TFieldKind::Custom: static_cast<TCustomField*>(r.Ptr)->Read(F, Ctx); break;
        case TFieldKind::XmlValue: break;
        }
    }

private:
    TTextReader& F;
    TReadContext& Ctx;
};

class TWriteVisitor : public TFieldVisitor {
public:
    TWriteVisitor(TTextWriter& f, double maxVersion) : F(f), MaxVersion(maxVersion) {}
    void Visit(const TFieldRef& r) override {
        if (r.Kind == TFieldKind::XmlValue || r.Opts.Gate.WriteVersion() > MaxVersion) return;
        switch (r.Kind) {
        case TFieldKind::Int: {
            char buf[16];
            F.WriteLine(std::string_view(buf, std::to_chars(buf, buf + sizeof buf, *static_cast<int*>(r.Ptr)).ptr - buf));
            break;
        }
        case TFieldKind::Real: F.WriteLine(FileAmount(*static_cast<double*>(r.Ptr))); break;
        case TFieldKind::Text:
        case TFieldKind::Date: WriteValueLine(F, *static_cast<std::string*>(r.Ptr)); break;
        case TFieldKind::Short:
        case TFieldKind::ShortDate: WriteValueLine(F, *static_cast<std::string*>(r.Ptr), 255); break;
        case TFieldKind::Memo: WriteTextLines(F, *static_cast<TStringList*>(r.Ptr)); break;
        case TFieldKind::Object: static_cast<TBlock*>(r.Ptr)->WriteTextAsVersion(F, MaxVersion); break;
        case TFieldKind::List: static_cast<TListBase*>(r.Ptr)->WriteTextAsVersion(F, MaxVersion); break;
        case TFieldKind::FixedLine: F.WriteLine(r.Name); break;
        case TFieldKind::Custom: static_cast<TCustomField*>(r.Ptr)->Write(F); break;
        case TFieldKind::XmlValue: break;
        }
    }

private:
    TTextWriter& F;
    double MaxVersion;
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

// ---------------------------------------------------------------------- TBlock

void TBlock::ReadText(TTextReader& F, TReadContext& ctx) {
    Header = HeaderIsText() ? F.ReadLine() : F.ReadShortLine();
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

void TBlock::WriteXML(TXMLObject* Parent) {
    XMLNode = Parent->AddChild(ElementName());
    TXmlVisitor v(XMLNode);
    DescribeFields(v);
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
        b->ReadText(F, ctx);
        AppendBlock(std::move(b));
    }
    if (Count() == 0) AppendBlock(NewBlock());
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
        F.WriteLine(std::to_string(Count()));
        for (int i = 0; i < Count(); ++i) BlockAt(i).WriteTextAsVersion(F, maxVersion);
    }
    TWriteVisitor v(F, maxVersion);
    DescribeTrailer(v);
}

void TListBase::WriteXML(TXMLObject* Parent) {
    if (FListElement.empty()) return;
    XMLNode = Parent->AddChild(std::string(FListElement));
    if (!FCountElement.empty()) XMLNode->AddChildWithValue(std::string(FCountElement), std::to_string(Count()));
    for (int i = 0; i < Count(); ++i) BlockAt(i).WriteXML(XMLNode);
    TXmlVisitor v(XMLNode);
    DescribeTrailer(v);
}
