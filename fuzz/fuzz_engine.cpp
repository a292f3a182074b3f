// The engine: a filled return (and, on some inputs, a spouse's) whose
// amounts, dates and flags come from the input, each within what an entry
// screen accepts, is bound, reset and read for every figure the SA100 pages
// show. No figure may throw, and none may be NaN or infinite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/SA100Figures.h"
#include "model/DocumentLoad.h"
#include "model/OtherIncome.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"

namespace {

// Every section filled, one or two items a list: the personal return and
// the partnership return of the model's fixtures, and a second personal
// return for the spouse. Each is read once: reading a return per input took
// a third of the run. Every input sets every amount, date and whole number
// afresh, and a list an input grows is read back from its text as loaded
// (TFixture::Restore), so each input starts from the returns as read.
class TFixture {
public:
    explicit TFixture(const char* name) {
        TLoadResult r = LoadTaxDocumentText(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/" + name));
        Require(r.Ok() && !r.OldPartnerLayout, "the fixture return does not load: " + r.Message);
        Doc = std::move(r.Document);
        Ctx.PartnershipDocument = Doc->PartnershipDocument;
        TListWalk walk([this](TListBase& l) { Keep(l); });
        walk.Document(*Doc);
        // Reading every list back must give the return as loaded but for
        // what every input sets anyway (a personal return's partnership
        // section, kept as created, has blank dates that read back as
        // "  /  /    "). Otherwise the inputs would not all start alike.
        TListWalk zero([](TListBase&) {}, true, true);
        zero.Document(*Doc);
        const std::string loaded = SavedText(*Doc);
        std::vector<TListBase*> outer;
        TListWalk sections([&](TListBase& l) { outer.push_back(&l); }, false);
        sections.Document(*Doc);
        for (TListBase* l : outer) Restore(*l);
        zero.Document(*Doc);
        Require(SavedText(*Doc) == loaded, "the fixture's lists do not read back as they were loaded");
    }

    TTaxDocument& Document() { return *Doc; }

    // Reads the list back from its text as loaded. Its items are new
    // objects: the lists inside them take over the texts of the lists in
    // the old items, in the same order, since they were read from the same text.
    void Restore(TListBase& l) {
        auto found = Lists.find(&l);
        Require(found != Lists.end(), "a grown list is not one of the fixture's");
        std::vector<std::string> inner;
        TListWalk forget([&](TListBase& i) {
            // Lists inside the items an input added are not the fixture's.
            auto f = Lists.find(&i);
            if (f == Lists.end()) return;
            inner.push_back(std::move(f->second));
            Lists.erase(f);
        });
        forget.Items(l);
        rtl::TTextReader reader(found->second);
        TReadContext ctx = Ctx;
        l.ReadText(reader, ctx);
        size_t next = 0;
        TListWalk keep([&](TListBase& i) {
            Require(next < inner.size(), "a fixture list reads back with more lists inside");
            Lists[&i] = std::move(inner[next++]);
        });
        keep.Items(l);
        Require(next == inner.size(), "a fixture list reads back with fewer lists inside");
    }

private:
    // Calls Found for every list inside the blocks it is given, the lists
    // inside their items too.
    class TListWalk : public TFieldVisitor {
    public:
        // Inner: the lists inside a list's items as well. Zero: sets every
        // field an input sets to zero (or no date) on the way.
        explicit TListWalk(std::function<void(TListBase&)> found, bool inner = true, bool zero = false)
            : Found(std::move(found)), Inner(inner), Zero(zero) {}
        void Document(TTaxDocument& d) {
            TBlock* sections[] = {&d.PersonalDetails, &d.Income,       &d.Outgoings,        &d.Allowances,
                                  &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
            for (TBlock* s : sections) s->DescribeFields(*this);
        }
        void Items(TListBase& l) {
            for (int i = 0; i < l.Count(); ++i) l.BlockAt(i).DescribeFields(*this);
        }
        void Visit(const TFieldRef& r) override {
            switch (r.Kind) {
            case TFieldKind::Int: if (Zero) *static_cast<int*>(r.Ptr) = 0; break;
            case TFieldKind::Real: if (Zero) *static_cast<double*>(r.Ptr) = 0; break;
            case TFieldKind::Date:
            case TFieldKind::ShortDate: if (Zero) static_cast<std::string*>(r.Ptr)->clear(); break;
            case TFieldKind::Object: static_cast<TBlock*>(r.Ptr)->DescribeFields(*this); break;
            case TFieldKind::List: {
                auto& l = *static_cast<TListBase*>(r.Ptr);
                Found(l);
                if (Inner) Items(l);
                if (Zero) l.DescribeTrailer(*this);
                break;
            }
            default: break;
            }
        }

    private:
        std::function<void(TListBase&)> Found;
        bool Inner, Zero;
    };

    static std::string SavedText(TTaxDocument& d) {
        TTextWriter w;
        d.WriteText(w);
        return w.TakeText();
    }
    static std::string TextOf(TListBase& l) {
        TTextWriter w;
        l.WriteText(w);
        return w.TakeText();
    }
    void Keep(TListBase& l) { Lists[&l] = TextOf(l); }

    std::unique_ptr<TTaxDocument> Doc;
    TReadContext Ctx;
    std::unordered_map<TListBase*, std::string> Lists;   // every list of the return and its text as loaded
};

TFixture& Fixture(bool partnership, bool spouse = false) {
    static TFixture personal("personal-v8-with-items.tax");
    static TFixture firm("partnership-v8.tax");
    static TFixture spouses("personal-v8-with-items.tax");
    return spouse ? spouses : partnership ? firm : personal;
}

// An amount as a numeric field takes it: 0 to 9,999,999,999.99 in pence,
// mostly of an everyday size.
double InputAmount(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return 0;
    case 1: return in.ConsumeIntegralInRange<int64_t>(0, 100000) / 100.0;
    case 2: return in.ConsumeIntegralInRange<int64_t>(0, 20000000) / 100.0;
    default: return in.ConsumeIntegralInRange<int64_t>(0, 999999999999) / 100.0;
    }
}

// A date as a date field takes it: a valid day, or none (the blank date).
std::string InputDate(FuzzedDataProvider& in) {
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) return BlankDate();
    const int year = in.ConsumeIntegralInRange<int>(1890, 2030);
    const int month = in.ConsumeIntegralInRange<int>(1, 12);
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int day = in.ConsumeIntegralInRange<int>(1, days[month - 1]);
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) day = 28;
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    return text;
}

// A whole number as a check box, a choice or a count field takes it.
int InputWhole(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 4) : in.ConsumeIntegralInRange<int>(0, 999);
}

// Sets every amount, date and whole number of a block from the input;
// texts and memos keep the fixture's. A list may get one more item; the
// outermost lists grown are kept in Grown, for the fixture to read back.
class TFromInput : public TFieldVisitor {
public:
    explicit TFromInput(FuzzedDataProvider& in) : In(in) {}

    std::vector<TListBase*> Grown;

    void Block(TBlock& b) {
        if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) {
            item->TaxDeducted = InputAmount(In);
            item->NetAmount = InputAmount(In);
            item->GrossAmount = InputAmount(In);
        }
        b.DescribeFields(*this);
    }

    void Fill(TTaxDocument& d) {
        TBlock* sections[] = {&d.PersonalDetails, &d.Income,       &d.Outgoings,        &d.Allowances,
                              &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
        for (TBlock* s : sections) Block(*s);
    }

    void Visit(const TFieldRef& r) override {
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = InputWhole(In); break;
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = InputAmount(In); break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate: *static_cast<std::string*>(r.Ptr) = InputDate(In); break;
        case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
        case TFieldKind::List: {
            auto& l = *static_cast<TListBase*>(r.Ptr);
            // A new item starts as a screen's new record: its own texts.
            const bool grows = In.ConsumeIntegralInRange<int>(0, 15) == 0;
            if (grows) {
                // A list inside a grown one is read back with it.
                if (GrownDepth == 0) Grown.push_back(&l);
                ++GrownDepth;
                l.AddBlock();
            }
            for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
            l.DescribeTrailer(*this);
            if (grows) --GrownDepth;
            break;
        }
        default: break;
        }
    }

private:
    FuzzedDataProvider& In;
    int GrownDepth = 0;
};

engine::TBrenmor& Engine() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    static engine::TBrenmor E(ini);
    return E;
}

struct TCheckFigures {
    // The message is built only for a figure that fails: building it for
    // every figure cost a tenth of the run.
    void Amount(const char* name, double v) {
        if (!std::isfinite(v)) Require(false, std::string(name) + " is " + std::to_string(v));
    }
    void Flag(const char*, bool) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool partnership = in.ConsumeBool();
    const bool withSpouse = in.ConsumeBool();
    TFixture& doc = Fixture(partnership);
    TFixture* spouse = withSpouse ? &Fixture(false, true) : nullptr;
    TFromInput fill(in), fillSpouse(in);
    fill.Fill(doc.Document());
    if (spouse) fillSpouse.Fill(spouse->Document());

    engine::TBrenmor& E = Engine();
    try {
        E.Bind(&doc.Document(), spouse ? &spouse->Document() : nullptr);
        E.Reset();
        TCheckFigures check;
        engine::VisitSA100Figures(E, check);
    } catch (const std::exception& e) {
        Require(false, std::string("a figure threw: ") + e.what());
    }
    E.Bind(nullptr, nullptr);
    for (TListBase* l : fill.Grown) doc.Restore(*l);
    if (spouse)
        for (TListBase* l : fillSpouse.Grown) spouse->Restore(*l);
    return 0;
}
