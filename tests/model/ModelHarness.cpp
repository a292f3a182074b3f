/*
 * Gives the model tests their tools: it fills a block with numbered values, flattens it to path
 * and value entries, and compares dumps or written text. Two visitors handed to DescribeFields and
 * DescribeTrailer do the filling and dumping, and recurse when a field is itself a block or list.
 * A fill shares one seed by reference across that recursion, so nested fields continue the same
 * number series. Dumps depend on a stable visiting order, because the version check pairs the
 * entries of two blocks by position. Failures reach the running test through the gtest macros.
 */
#include "ModelHarness.h"

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>

#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace harness {

namespace {

class TFillVisitor : public TFieldVisitor {
public:
    TFillVisitor(int& seed, int listItems) : Seed(seed), ListItems(listItems) {}
    void Visit(const TFieldRef& r) override {
        // The number is taken before the switch, so a block or list field and the kinds that store
        // nothing use one up too. A new declared field therefore shifts the values of the fields
        // visited after it, and with them golden files made from a filled block.
        int s = Seed++;
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = s; break;
        // A quarter is exact in binary and needs two decimals, so seed 3 gives 3.25 and loses
        // nothing in a two-decimal text.
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = s + 0.25; break;
        case TFieldKind::Text:
        case TFieldKind::Short: *static_cast<std::string*>(r.Ptr) = std::string(r.Name) + "-" + std::to_string(s); break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate: {
            // The day stays within 1 to 28 so that it exists in each month. Seed 30 gives day 3,
            // month 7, year 1980; the same date returns only after 2100 seeds.
            char sep = rtl::FormatSettings().DateSeparator;
            *static_cast<std::string*>(r.Ptr) =
                rtl::Format("%.2d%s%.2d%s%d", 1 + s % 28, std::string(1, sep), 1 + s % 12, std::string(1, sep), 1950 + s % 50);
            break;
        }
        case TFieldKind::Memo:
            *static_cast<TStringList*>(r.Ptr) = {std::string(r.Name) + "#" + std::to_string(s), "second line " + std::to_string(s)};
            break;
        case TFieldKind::Object: FillBlock(*static_cast<TBlock*>(r.Ptr), Seed, ListItems); break;
        case TFieldKind::List: FillList(*static_cast<TListBase*>(r.Ptr), Seed, ListItems); break;
        case TFieldKind::Custom: static_cast<TCustomField*>(r.Ptr)->Fill(Seed); break;
        case TFieldKind::XmlValue:
        case TFieldKind::FixedLine: break;
        }
    }

private:
    int& Seed;
    int ListItems;
};

class TDumpVisitor : public TFieldVisitor {
public:
    TDumpVisitor(std::string prefix, double maxVersion, std::vector<DumpEntry>& out)
        : Prefix(std::move(prefix)), MaxVersion(maxVersion), Out(out) {}
    void Visit(const TFieldRef& r) override {
        // Returning before Index++ keeps these kinds out of the numbering as well as the output.
        if (r.Kind == TFieldKind::XmlValue || r.Kind == TFieldKind::FixedLine) return;
        // The position before the name keeps paths apart when two fields share a name: the first
        // field B inside block A at position 2 is /2:A/0:B.
        std::string path = Prefix + "/" + std::to_string(Index++) + ":" + r.Name;
        bool gated = r.Opts.Gate.WriteVersion() > MaxVersion;
        std::string value;
        switch (r.Kind) {
        case TFieldKind::Int: value = std::to_string(*static_cast<int*>(r.Ptr)); break;
        case TFieldKind::Real: value = rtl::FloatToFixed(*static_cast<double*>(r.Ptr), 4); break;
        case TFieldKind::Text:
        case TFieldKind::Short:
        case TFieldKind::Date:
        case TFieldKind::ShortDate: value = *static_cast<std::string*>(r.Ptr); break;
        case TFieldKind::Memo:
            for (const std::string& l : *static_cast<TStringList*>(r.Ptr)) value += l + "|";
            // The count tells one line "a|b" from two lines "a" and "b": the first gives 1:a|b|
            // and the second 2:a|b|.
            value = std::to_string(static_cast<TStringList*>(r.Ptr)->size()) + ":" + value;
            break;
        case TFieldKind::Custom: value = static_cast<TCustomField*>(r.Ptr)->Dump(); break;
        case TFieldKind::Object:
        case TFieldKind::List: {
            std::vector<DumpEntry> sub;
            // Inside a gated block the limit is lifted: the whole block becomes one gated entry,
            // so its parts need no marks of their own.
            double inner = gated ? kAllVersions : MaxVersion;
            if (r.Kind == TFieldKind::Object) {
                auto* b = static_cast<TBlock*>(r.Ptr);
                sub.push_back({path + "#header", b->Header, false});
                TDumpVisitor v(path, inner, sub);
                b->DescribeFields(v);
            } else {
                for (auto& e : DumpList(*static_cast<TListBase*>(r.Ptr), inner)) {
                    e.Path = path + e.Path;
                    sub.push_back(e);
                }
            }
            if (gated) {
                Out.push_back({path, DumpText(sub), true});
            } else {
                Out.insert(Out.end(), sub.begin(), sub.end());
            }
            return;
        }
        case TFieldKind::XmlValue:
        case TFieldKind::FixedLine: return;
        }
        Out.push_back({path, value, gated});
    }

private:
    std::string Prefix;
    double MaxVersion;
    std::vector<DumpEntry>& Out;
    int Index = 0;
};

}  // namespace

void FillBlock(TBlock& b, int& seed, int listItems) {
    TFillVisitor v(seed, listItems);
    b.DescribeFields(v);
}

void FillList(TListBase& l, int& seed, int listItems) {
    while (l.Count() < listItems) l.AddBlock();
    // Items beyond listItems are filled too; the loop above only grows the list and never shortens
    // it.
    for (int i = 0; i < l.Count(); ++i) FillBlock(l.BlockAt(i), seed, listItems);
    TFillVisitor v(seed, listItems);
    l.DescribeTrailer(v);
}

std::vector<DumpEntry> DumpBlock(TBlock& b, double maxVersion) {
    std::vector<DumpEntry> out;
    out.push_back({"#header", b.Header, false});
    TDumpVisitor v("", maxVersion, out);
    b.DescribeFields(v);
    return out;
}

// Item paths look like [0]#header and [1]/0:B, and the fields after the items like [trailer]/0:B.
// A list field puts its own path in front of these.
std::vector<DumpEntry> DumpList(TListBase& l, double maxVersion) {
    std::vector<DumpEntry> out;
    out.push_back({"#count", std::to_string(l.Count()), false});
    for (int i = 0; i < l.Count(); ++i)
        for (auto& e : DumpBlock(l.BlockAt(i), maxVersion)) {
            e.Path = "[" + std::to_string(i) + "]" + e.Path;
            out.push_back(e);
        }
    TDumpVisitor v("[trailer]", maxVersion, out);
    l.DescribeTrailer(v);
    return out;
}

std::string DumpText(const std::vector<DumpEntry>& d) {
    std::string s;
    for (const auto& e : d) s += e.Path + "=" + e.Value + "\n";
    return s;
}

std::string WriteBlock(TBlock& b) {
    TTextWriter w;
    b.WriteText(w);
    return w.TakeText();
}

std::string WriteList(TListBase& l) {
    TTextWriter w;
    l.WriteText(w);
    return w.TakeText();
}

std::string ExportBlock(TBlock& b) {
    TTextWriter w;
    b.ExportText(w);
    return w.TakeText();
}

std::string XmlOf(TBlock& b) {
    TXMLObject root("Root");
    b.WriteXML(&root);
    // The block must have added an element under root, since child 0 is taken without looking at
    // the count. The list overload returns an empty text when nothing was added.
    return root.Children[0]->AsText();
}

std::string XmlOf(TListBase& l) {
    TXMLObject root("Root");
    l.WriteXML(&root);
    return root.Children.Count() ? root.Children[0]->AsText() : std::string();
}

// The caller passes fresh and back at their start values. The version must agree with the one in
// ctx: the first drives writing and dumping, the second drives reading.
void ExpectVersionGates(TBlock& fresh, TBlock& filled, TBlock& back, double version, TReadContext ctx) {
    int seed = 1;
    FillBlock(filled, seed);
    TTextWriter w;
    filled.WriteTextAsVersion(w, version);
    TTextReader r(w.Text());
    back.ReadText(r, ctx);
    EXPECT_TRUE(r.Eof()) << "the reader did not consume every line written";
    std::map<std::string, std::string> start;
    for (const auto& e : DumpBlock(fresh, version)) start[e.Path] = e.Value;
    auto want = DumpBlock(filled, version);
    auto got = DumpBlock(back, version);
    // A fatal check, because the loop below indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size());
    int gatedSeen = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].Path, want[i].Path);
        if (want[i].Gated) {
            ++gatedSeen;
            // Items that only the filled block has start as a fresh first item does.
            std::string path = want[i].Path;
            // For example /3:L[1]/0:B, absent from a fresh list of one item, is looked up as
            // /3:L[0]/0:B.
            if (!start.count(path)) path = std::regex_replace(path, std::regex(R"(\[[0-9]+\])"), "[0]");
            EXPECT_EQ(got[i].Value, start[path]) << want[i].Path << " should keep its start value";
        } else {
            EXPECT_EQ(got[i].Value, want[i].Value) << want[i].Path;
        }
    }
    // Without this, a block with no gated field would pass though no gate was tested.
    EXPECT_GT(gatedSeen, 0) << "no field is gated above version " << version;
}

void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::string path = std::string(BM_FIXTURES) + "/" + name;
    // An update run returns before comparing, so it reports no difference. Values other than 1
    // leave the comparison on.
    if (const char* u = std::getenv("BM_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        rtl::SaveFileAtomic(path, actual);
        return;
    }
    std::string expected;
    try {
        expected = rtl::ReadFileBytes(path);
    } catch (const std::exception& e) {
        FAIL() << "missing golden file " << path << " (run with BM_UPDATE_GOLDEN=1 to create it)";
    }
    if (expected == actual) return;
    // Unlike SplitLines this keeps the carriage return, so a changed line ending counts as a
    // difference.
    auto split = [](const std::string& s) {
        std::vector<std::string> lines;
        std::string cur;
        for (char c : s) {
            if (c == '\n') {
                lines.push_back(cur);
                cur.clear();
            } else {
                cur += c;
            }
        }
        if (!cur.empty()) lines.push_back(cur);
        return lines;
    };
    auto a = split(actual), e = split(expected);
    std::ostringstream diff;
    size_t n = std::max(a.size(), e.size());
    int shown = 0;
    // Lines are paired by number, so one inserted line can make those after it differ too; the
    // report stops at 20.
    for (size_t i = 0; i < n && shown < 20; ++i) {
        std::string al = i < a.size() ? a[i] : "<none>", el = i < e.size() ? e[i] : "<none>";
        if (al != el) {
            diff << "line " << i + 1 << ":\n  expected: [" << el << "]\n  actual:   [" << al << "]\n";
            ++shown;
        }
    }
    // The failure is raised even when the listing is empty, as when only the final line end
    // differs.
    ADD_FAILURE() << name << " differs from its golden file:\n" << diff.str();
}

// Drops carriage returns wherever they stand and keeps a last line that has no line end. A final
// line end adds no empty line, and empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else if (c != '\r') {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// A gated path ends in the field's own name, so /2:A/0:B gives B. A block gated as a whole yields
// just its own name, not those of its parts.
std::vector<std::string> GatedNames(TBlock& b, double version) {
    std::vector<std::string> names;
    for (const auto& e : DumpBlock(b, version))
        if (e.Gated) names.push_back(e.Path.substr(e.Path.rfind(':') + 1));
    return names;
}

TReadContext Context(double version, bool partnershipDocument, bool oldPartnerLayout) {
    TReadContext c(version);
    c.PartnershipDocument = partnershipDocument;
    c.OldPartnerLayout = oldPartnerLayout;
    return c;
}

}  // namespace harness
