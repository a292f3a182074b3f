/*
 * Writes whole documents or single blocks as text, either through the model's own writer or in the
 * layout of an older file. For an older layout, WriteBlockTo puts out the header and hands a
 * TLayoutVisitor to the block, which presents its fields in order. The visitor filters them, goes
 * back to WriteBlockTo or WriteListTo for nested blocks and lists, and so walks the whole tree
 * into one writer with the same limits at each level.
 */
#include "DocumentBuilder.h"

namespace docs {

namespace {

void WriteBlockTo(TTextWriter& F, TBlock& b, double maxVersion, bool oldLayout);
void WriteListTo(TTextWriter& F, TListBase& l, double maxVersion, bool oldLayout);

// Writes the declared fields as the block writer does, leaving out what an
// older file lacks. Leaf lines go through a one-field block so that their
// text is exactly what the model writes.
class TLayoutVisitor : public TFieldVisitor {
public:
    TLayoutVisitor(TTextWriter& f, double maxVersion, bool oldLayout) : F(f), MaxVersion(maxVersion), Old(oldLayout) {}
    void Visit(const TFieldRef& r) override {
        if (r.Kind == TFieldKind::XmlValue) return;
        // Leaving out an object or list drops everything inside it. A field whose write version is
        // 8 goes at a maxVersion of 7 and stays at 8.
        if (r.Opts.Gate.WriteVersion() > MaxVersion) return;
        if (Old && r.Opts.Gate.K == TGate::Extension) return;
        switch (r.Kind) {
        case TFieldKind::Object: WriteBlockTo(F, *static_cast<TBlock*>(r.Ptr), MaxVersion, Old); break;
        case TFieldKind::List: WriteListTo(F, *static_cast<TListBase*>(r.Ptr), MaxVersion, Old); break;
        default: {
            TOneField one(r);
            TTextWriter w;
            one.WriteText(w);
            // Drop the empty header line of the one-field block.
            F.Write(w.Text().substr(2));
        }
        }
    }

private:
    class TOneField : public TBlock {
    public:
        // The visitor has already applied the gate, so it is cleared on this copy; the caller's
        // field description keeps its own.
        explicit TOneField(TFieldRef r) : R(r) { R.Opts.Gate = {}; }
        void Clear() override {}
        void DescribeFields(TFieldVisitor& f) override { f.Visit(R); }

    private:
        TFieldRef R;
    };
    TTextWriter& F;
    double MaxVersion;
    bool Old;
};

void WriteBlockTo(TTextWriter& F, TBlock& b, double maxVersion, bool oldLayout) {
    F.WriteLine(b.Header);
    TLayoutVisitor v(F, maxVersion, oldLayout);
    b.DescribeFields(v);
}

// The count comes first, then the items, then the trailer fields, which pass through the same
// filters.
void WriteListTo(TTextWriter& F, TListBase& l, double maxVersion, bool oldLayout) {
    F.WriteLine(std::to_string(l.Count()));
    for (int i = 0; i < l.Count(); ++i) WriteBlockTo(F, l.BlockAt(i), maxVersion, oldLayout);
    TLayoutVisitor v(F, maxVersion, oldLayout);
    l.DescribeTrailer(v);
}

}  // namespace

std::string Write(TTaxDocument& d) {
    TTextWriter w;
    d.WriteText(w);
    return w.TakeText();
}

std::string WriteBlockAsLayout(TBlock& b, double maxVersion, bool oldPartnerLayout) {
    TTextWriter w;
    WriteBlockTo(w, b, maxVersion, oldPartnerLayout);
    return w.TakeText();
}

std::string WriteAsLayout(TTaxDocument& d, const std::string& versionLine, double maxVersion, bool oldPartnerLayout) {
    TTextWriter w;
    w.WriteLine(d.Header);
    w.WriteLine(versionLine);
    w.WriteLine(d.CorrelationID);
    // This order is the order of the sections in the file.
    TBlock* sections[] = {&d.PersonalDetails, &d.Income,           &d.Outgoings,  &d.Allowances,
                          &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
    for (TBlock* s : sections) WriteBlockTo(w, *s, maxVersion, oldPartnerLayout);
    if (maxVersion >= 8) WriteTextLines(w, d.AdditionalDataItems);
    return w.TakeText();
}

}  // namespace docs
