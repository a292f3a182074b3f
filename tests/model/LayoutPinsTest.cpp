// Fixed points of the ".tax" layout that do not come from this code: for
// each layout a whole file typed by hand, field by field in the order of
// the layout, every line annotated with the name of the field it holds.
// Loading the file and reading every field back by its name catches two
// fields swapped in a declaration, a line missing or added, and a gate on
// the wrong version, none of which a round trip through the same
// declarations can see.
//
// The annotated files (tests/fixtures/model/layout/) hold one line of the
// ".tax" file per line, LF-ended:
//   value    | Name         the line holds the field Name; after reading, the
//                           field holds the value (or, with "-> X", X)
//   value    | header ...   a block's header line
//   value    | count ...    a list's count line
//   value    # ...          a line of the file that this layout does not
//                           read into the document (checked only by the
//                           reading staying in step)
//   ; ...                   a comment, not a line of the file
// A value ending in "{255}" ends in the memo terminator (character 255).
#include <gtest/gtest.h>

#include <sstream>

#include "ModelHarness.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

namespace {

struct TPinLine {
    int LineNo = 0;       // of the annotated file
    std::string Value;    // the text of the ".tax" line
    std::string Name;     // empty for an unchecked line
    std::string Expected; // what the field holds after reading
};

struct TPinFile {
    std::string Text;     // the ".tax" file
    std::vector<TPinLine> Lines;
};

std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TPinFile ReadPinFile(const std::string& name) {
    TPinFile pin;
    std::istringstream in(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/layout/" + name));
    std::string line;
    int no = 0;
    while (std::getline(in, line)) {
        ++no;
        if (line.empty() || line[0] == ';') continue;
        // The annotation starts at the last " | " or " # " (or at the start).
        size_t bar = std::string::npos;
        bool checked = false;
        for (size_t p = line.size(); p-- > 0;) {
            if ((line[p] == '|' || line[p] == '#') && p + 1 < line.size() && line[p + 1] == ' ' &&
                (p == 0 || line[p - 1] == ' ')) {
                bar = p;
                checked = line[p] == '|';
                break;
            }
        }
        if (bar == std::string::npos) {
            ADD_FAILURE() << name << ":" << no << ": no annotation";
            continue;
        }
        TPinLine l;
        l.LineNo = no;
        l.Value = Trimmed(line.substr(0, bar));
        if (l.Value.size() >= 5 && l.Value.compare(l.Value.size() - 5, 5, "{255}") == 0)
            l.Value.replace(l.Value.size() - 5, 5, std::string(1, '\xFF'));
        if (checked) {
            // "header ..." and "count ..." name the line by their first word;
            // a field by the whole note, up to " -> " and what it becomes.
            std::string note = line.substr(bar + 2);
            const size_t arrow = note.find(" -> ");
            l.Name = Trimmed(note.substr(0, arrow));
            if (l.Name.rfind("header ", 0) == 0 || l.Name.rfind("count ", 0) == 0) {
                l.Name = l.Name.substr(0, l.Name.find(' '));
                l.Expected = l.Value;
            } else if (arrow != std::string::npos) {
                l.Expected = note.substr(arrow + 4);
            } else {
                l.Expected = l.Value;
                if (!l.Expected.empty() && l.Expected.back() == '\xFF') l.Expected.pop_back();
            }
        }
        pin.Text += l.Value + "\r\n";
        pin.Lines.push_back(std::move(l));
    }
    return pin;
}

struct TReadField {
    std::string Name;
    std::string Value;
};

// Every line a read document took from its file, as the field that holds
// it: the declarations walked with the same gates the reader applies.
class TFieldLister : public TFieldVisitor {
public:
    TFieldLister(const TReadContext& ctx, std::vector<TReadField>& out) : Ctx(ctx), Out(out) {}

    void Block(TBlock& b) {
        Out.push_back({"header", b.Header});
        b.DescribeFields(*this);
    }

    void Visit(const TFieldRef& r) override {
        if (r.Kind == TFieldKind::XmlValue || !r.Opts.Gate.Passes(Ctx)) return;
        switch (r.Kind) {
        case TFieldKind::Int: Out.push_back({r.Name, std::to_string(*static_cast<int*>(r.Ptr))}); break;
        case TFieldKind::Real: Out.push_back({r.Name, FileAmount(*static_cast<double*>(r.Ptr))}); break;
        case TFieldKind::Text:
        case TFieldKind::Short:
        case TFieldKind::Date:
        case TFieldKind::ShortDate: Out.push_back({r.Name, *static_cast<std::string*>(r.Ptr)}); break;
        case TFieldKind::Memo:
            for (const std::string& line : *static_cast<TStringList*>(r.Ptr)) Out.push_back({r.Name, line});
            break;
        case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
        case TFieldKind::List: {
            auto& l = *static_cast<TListBase*>(r.Ptr);
            Out.push_back({"count", std::to_string(l.Count())});
            for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
            l.DescribeTrailer(*this);
            break;
        }
        case TFieldKind::FixedLine: Out.push_back({"line", r.Name}); break;
        case TFieldKind::Custom: {
            // Named by the elements it renders, valued by the line it writes.
            auto& c = *static_cast<TCustomField*>(r.Ptr);
            TXMLObject parent("Parent");
            c.WriteXML(&parent);
            std::string names;
            for (const auto& child : parent.Children) names += (names.empty() ? "" : " ") + child->Name;
            TTextWriter w;
            c.Write(w);
            std::string text = w.Text();
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            Out.push_back({names, text});
            break;
        }
        case TFieldKind::XmlValue: break;
        }
    }

private:
    const TReadContext& Ctx;
    std::vector<TReadField>& Out;
};

std::vector<TReadField> ListFields(TTaxDocument& d, const TReadContext& ctx) {
    std::vector<TReadField> out;
    out.push_back({"header", d.Header});
    out.push_back({"CorrelationID", d.CorrelationID});
    TFieldLister lister(ctx, out);
    TBlock* sections[] = {&d.PersonalDetails, &d.Income,           &d.Outgoings,
                          &d.Allowances,      &d.CapitalGains,     &d.OtherInformation};
    for (TBlock* s : sections) lister.Block(*s);
    if (ctx.PartnershipDocument) lister.Block(d.Partnership);
    if (ctx.Version >= 8)
        for (const std::string& line : d.AdditionalDataItems) out.push_back({"AdditionalDataItems", line});
    return out;
}

struct TLayout {
    const char* File;
    double Version;
    bool Partnership;
    bool OlderPartnerLayout;
};

const TLayout kLayouts[] = {
    {"personal-v8.txt", 8, false, false},
    {"partnership-v8.txt", 8, true, false},
    {"partnership-v7.txt", 7, true, false},
    {"partnership-v7-older.txt", 7, true, true},
};

}  // namespace

TEST(LayoutPins, EveryFieldReadsItsOwnLine) {
    for (const TLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.File);
        const TPinFile pin = ReadPinFile(layout.File);
        TLoadResult r = LoadTaxDocumentText(pin.Text);
        ASSERT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
        TTaxDocument& d = *r.Document;
        EXPECT_EQ(d.PartnershipDocument, layout.Partnership);
        EXPECT_EQ(r.OldPartnerLayout, layout.OlderPartnerLayout);
        EXPECT_EQ(d.OldVersion, layout.Version < 8);

        TReadContext ctx(layout.Version);
        ctx.PartnershipDocument = d.PartnershipDocument;
        ctx.OldPartnerLayout = r.OldPartnerLayout;
        const std::vector<TReadField> read = ListFields(d, ctx);
        std::vector<const TPinLine*> typed;
        for (const TPinLine& l : pin.Lines)
            if (!l.Name.empty()) typed.push_back(&l);
        const size_t n = std::min(read.size(), typed.size());
        int shown = 0;
        for (size_t i = 0; i < n && shown < 10; ++i) {
            const TPinLine& t = *typed[i];
            if (read[i].Name != t.Name || read[i].Value != t.Expected) {
                ADD_FAILURE() << layout.File << ":" << t.LineNo << ": typed " << t.Name << " = [" << t.Expected
                              << "], read " << read[i].Name << " = [" << read[i].Value << "]";
                ++shown;
            }
        }
        EXPECT_EQ(read.size(), typed.size()) << "fields read and lines typed differ in number";
    }
}

// A personal return of version 8 still carries a partnership block (every
// save writes one); it is read past, and the section keeps its new values.
TEST(LayoutPins, APersonalReturnKeepsANewPartnershipSection) {
    TLoadResult r = LoadTaxDocumentText(ReadPinFile("personal-v8.txt").Text);
    ASSERT_TRUE(r.Ok()) << r.Message;
    TPartnership fresh;
    EXPECT_EQ(harness::DumpText(harness::DumpBlock(r.Document->Partnership)),
              harness::DumpText(harness::DumpBlock(fresh)));
}
