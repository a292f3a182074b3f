// The engine: a filled return (and, on some inputs, a spouse's) whose
// amounts, dates and flags come from the input, each within what an entry
// screen accepts, is bound, reset and read for every figure the SA100 pages
// show. No figure may throw, and none may be NaN or infinite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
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
// afresh, and the items an input adds to a list are removed after it
// (TFixture::Shrink), so each input starts from the returns as read.
class TFixture {
public:
    explicit TFixture(const char* name) {
        TLoadResult r = LoadTaxDocumentText(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/" + name));
        Require(r.Ok() && !r.OldPartnerLayout, "the fixture return does not load: " + r.Message);
        Doc = std::move(r.Document);
        Zeroed = ZeroedText();
    }

    TTaxDocument& Document() { return *Doc; }

    // Removes the items an input added, in the order it added them: the
    // last first, so a list inside an added item goes before its item.
    void Shrink(const std::vector<std::pair<TListBase*, int>>& grown) {
        for (auto g = grown.rbegin(); g != grown.rend(); ++g) {
            g->first->RemoveLastBlock();
            Require(g->first->Count() == g->second, "a grown list does not shrink back to its items");
        }
    }

    // The return, with every field an input sets at zero, must be the
    // return as loaded: otherwise the inputs would not all start alike.
    void CheckAsLoaded() { Require(ZeroedText() == Zeroed, "the fixture return is not as loaded after an input"); }

private:
    // Sets every field an input sets to zero (or no date), in the lists
    // and their items too.
    class TZeroWalk : public TFieldVisitor {
    public:
        void Document(TTaxDocument& d) {
            TBlock* sections[] = {&d.PersonalDetails, &d.Income,       &d.Outgoings,        &d.Allowances,
                                  &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
            for (TBlock* s : sections) Block(*s);
        }
        void Block(TBlock& b) {
            if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) item->TaxDeducted = item->NetAmount = item->GrossAmount = 0;
            b.DescribeFields(*this);
        }
        void Visit(const TFieldRef& r) override {
            switch (r.Kind) {
            case TFieldKind::Int: *static_cast<int*>(r.Ptr) = 0; break;
            case TFieldKind::Real: *static_cast<double*>(r.Ptr) = 0; break;
            case TFieldKind::Date:
            case TFieldKind::ShortDate: static_cast<std::string*>(r.Ptr)->clear(); break;
            case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
            case TFieldKind::List: {
                auto& l = *static_cast<TListBase*>(r.Ptr);
                for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
                l.DescribeTrailer(*this);
                break;
            }
            default: break;
            }
        }
    };

    std::string ZeroedText() {
        TZeroWalk zero;
        zero.Document(*Doc);
        TTextWriter w;
        Doc->WriteText(w);
        return w.TakeText();
    }

    std::unique_ptr<TTaxDocument> Doc;
    std::string Zeroed;   // the return as loaded, every field an input sets at zero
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
// texts and memos keep the fixture's. A list may get one more item; every
// list grown is kept in Grown, in order, with its count before, for the
// fixture to shrink back.
class TFromInput : public TFieldVisitor {
public:
    explicit TFromInput(FuzzedDataProvider& in) : In(in) {}

    std::vector<std::pair<TListBase*, int>> Grown;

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
                Grown.emplace_back(&l, l.Count());
                l.AddBlock();
            }
            for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
            l.DescribeTrailer(*this);
            break;
        }
        default: break;
        }
    }

private:
    FuzzedDataProvider& In;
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
    doc.Shrink(fill.Grown);
    if (spouse) spouse->Shrink(fillSpouse.Grown);
    // Now and then, the whole return against the return as loaded: writing
    // it out for every input would cost as much as the input itself.
    static unsigned runs = 0;
    if (++runs % 256 == 0) {
        doc.CheckAsLoaded();
        if (spouse) spouse->CheckAsLoaded();
    }
    return 0;
}
