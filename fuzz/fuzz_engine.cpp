// The engine: a filled return (and, on some inputs, a spouse's) whose
// amounts, dates and flags come from the input, each within what an entry
// screen accepts, is bound, reset and read for every figure the SA100 pages
// show. No figure may throw, and none may be NaN or infinite.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <sanitizer/allocator_interface.h>

#include "FuzzCheck.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/SA100Figures.h"
#include "model/DocumentLoad.h"
#include "model/OtherIncome.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"

namespace {

// The lists an input grew, in the order it grew them, each with its count
// before.
using TGrown = std::vector<std::pair<TListBase*, int>>;

// The input's values, as FuzzedDataProvider gives them (each from bytes
// taken off the end). Its general ConsumeIntegralInRange made a dozen traced
// comparisons per byte, for a few thousand fields an input; here the number
// of bytes a range takes is known when compiling. Every 256 inputs the
// return filled from these is checked against the return filled through
// FuzzedDataProvider itself (CheckFillAgainstVisitor).
class TInput {
public:
    TInput(const uint8_t* data, size_t size) : Data(data), Left(size) {}

    // Bytes enough for any one field's value.
    static constexpr size_t FieldBytes = 8;

    // ConsumeIntegralInRange(0, Span - 1): as many bytes as the range needs
    // (fewer when the input ends), the first taken the highest, mod Span.
    // Sure: at least FieldBytes are left, so no byte is counted off.
    template <uint64_t Span, bool Sure = false>
    uint64_t Below() {
        constexpr int bytes = BytesFor(Span - 1);
        uint64_t v = 0;
        if constexpr (Sure) {
            static_assert(bytes <= int(FieldBytes));
            for (int i = 0; i < bytes; ++i) v = v << 8 | Data[--Left];
        } else {
            for (int i = 0; i < bytes && Left != 0; ++i) v = v << 8 | Data[--Left];
        }
        return v % Span;
    }
    // The same for a span known only when running, of at most 256.
    template <bool Sure = false>
    unsigned BelowSmall(unsigned span) {
        if constexpr (Sure) return Data[--Left] % span;
        return Left != 0 ? Data[--Left] % span : 0;
    }
    template <bool Sure = false>
    bool Bool() {
        if constexpr (Sure) return (Data[--Left] & 1) != 0;
        return Left != 0 && (Data[--Left] & 1) != 0;
    }
    bool Ended() const { return Left == 0; }
    bool HasField() const { return Left >= FieldBytes; }

private:
    static constexpr int BytesFor(uint64_t range) {
        int n = 0;
        while (n < 8 && (range >> (8 * n)) > 0) ++n;
        return n;
    }

    const uint8_t* Data;
    size_t Left;
};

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
template <bool Sure = false>
double InputAmount(TInput& in) {
    switch (in.Below<4, Sure>()) {
    case 0: return 0;
    case 1: return static_cast<int64_t>(in.Below<100001, Sure>()) / 100.0;
    case 2: return static_cast<int64_t>(in.Below<20000001, Sure>()) / 100.0;
    default: return static_cast<int64_t>(in.Below<1000000000000, Sure>()) / 100.0;
    }
}

// A date as a date field takes it: a valid day, or none (the blank date).
const int DaysInMonth[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int DayOf(int day, int month, int year) {
    if (month == 2 && day == 29 && !(year % 4 == 0 && (year % 100 != 0 || year % 400 == 0))) return 28;
    return day;
}

void InputDate(FuzzedDataProvider& in, std::string& date) {
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
        date = BlankDate();
        return;
    }
    const int year = in.ConsumeIntegralInRange<int>(1890, 2030);
    const int month = in.ConsumeIntegralInRange<int>(1, 12);
    const int day = DayOf(in.ConsumeIntegralInRange<int>(1, DaysInMonth[month - 1]), month, year);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
    date = text;
}
const std::string& Blank() {
    static const std::string blank = BlankDate();
    return blank;
}

template <bool Sure = false>
void InputDate(TInput& in, std::string& date) {
    if (in.Below<8, Sure>() == 0) {
        date = Blank();
        return;
    }
    const int year = 1890 + static_cast<int>(in.Below<141, Sure>());
    const int month = 1 + static_cast<int>(in.Below<12, Sure>());
    const int day = DayOf(1 + static_cast<int>(in.BelowSmall<Sure>(DaysInMonth[month - 1])), month, year);
    // dd/mm/yyyy, as the snprintf above writes it
    const char text[10] = {char('0' + day / 10),  char('0' + day % 10),          '/',
                           char('0' + month / 10), char('0' + month % 10),        '/',
                           char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10)};
    date.assign(text, sizeof text);
}

// A whole number as a check box, a choice or a count field takes it.
int InputWhole(FuzzedDataProvider& in) {
    return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(0, 4) : in.ConsumeIntegralInRange<int>(0, 999);
}
template <bool Sure = false>
int InputWhole(TInput& in) {
    return static_cast<int>(in.Bool<Sure>() ? in.Below<5, Sure>() : in.Below<1000, Sure>());
}

// Whether a list gets one more item.
bool InputGrows(FuzzedDataProvider& in) { return in.ConsumeIntegralInRange<int>(0, 15) == 0; }
template <bool Sure = false>
bool InputGrows(TInput& in) {
    return in.Below<16, Sure>() == 0;
}

const std::vector<TBlock*> Sections(TTaxDocument& d) {
    return {&d.PersonalDetails, &d.Income,           &d.Outgoings,  &d.Allowances,
            &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
}

// Sets every amount, date and whole number of a block from the input;
// texts and memos keep the fixture's. A list may get one more item; every
// list grown is kept in Grown, in order, with its count before, for the
// fixture to shrink back. This walk is the definition of what an input
// sets: the fixture's plan (TFixture::Fill) sets the same fields in the
// same order, and fills the items an input adds through this walk.
template <class Source>
class TFromInput : public TFieldVisitor {
public:
    TFromInput(Source& in, TGrown& grown) : In(in), Grown(grown) {}

    void Block(TBlock& b) {
        if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) {
            item->TaxDeducted = InputAmount(In);
            item->NetAmount = InputAmount(In);
            item->GrossAmount = InputAmount(In);
        }
        b.DescribeFields(*this);
    }

    void Fill(TTaxDocument& d) {
        for (TBlock* s : Sections(d)) Block(*s);
    }

    void Visit(const TFieldRef& r) override {
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = InputWhole(In); break;
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = InputAmount(In); break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate: InputDate(In, *static_cast<std::string*>(r.Ptr)); break;
        case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
        case TFieldKind::List: {
            auto& l = *static_cast<TListBase*>(r.Ptr);
            // A new item starts as a screen's new record: its own texts.
            if (InputGrows(In)) {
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
    Source& In;
    TGrown& Grown;
};

// Every value a return's fields hold, in the walk's order, with every
// list's count: two returns with the same dump were filled alike.
class TDump : public TFieldVisitor {
public:
    std::string Text;

    void Block(TBlock& b) {
        if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) {
            Raw(item->TaxDeducted);
            Raw(item->NetAmount);
            Raw(item->GrossAmount);
        }
        b.DescribeFields(*this);
    }
    void Document(TTaxDocument& d) {
        for (TBlock* s : Sections(d)) Block(*s);
    }
    void Visit(const TFieldRef& r) override {
        Text += static_cast<char>(r.Kind);
        switch (r.Kind) {
        case TFieldKind::Int: Raw(*static_cast<int*>(r.Ptr)); break;
        case TFieldKind::Real: Raw(*static_cast<double*>(r.Ptr)); break;
        case TFieldKind::Text:
        case TFieldKind::Short:
        case TFieldKind::Date:
        case TFieldKind::ShortDate: {
            const auto& s = *static_cast<std::string*>(r.Ptr);
            Raw(s.size());
            Text += s;
            break;
        }
        case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
        case TFieldKind::List: {
            auto& l = *static_cast<TListBase*>(r.Ptr);
            Raw(l.Count());
            for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
            l.DescribeTrailer(*this);
            break;
        }
        default: break;
        }
    }

private:
    template <class T>
    void Raw(const T& v) {
        Text.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
};

// The steps of TFromInput's walk, planned once: the walk through every
// block's DescribeFields and the visitor's calls, with a dynamic type check
// on each, cost more than the setting. A fixture's plan holds its fields'
// addresses, with the loaded items of a list in line between ListStart and
// ListEnd. An item plan, for the items an input adds, holds the fields'
// places in the item, so one plan serves every item of its class; ListAll
// fills a list's items each by its class's plan.
enum class TStepKind : unsigned char { Int, Real, Date, ListStart, ListEnd, ListAll };
struct TItemPlan;
struct TStep {
    TStepKind Kind;
    unsigned List = 0;              // ListStart, ListEnd: the list's place in the fixture's Grows
    std::intptr_t At = 0;           // the address (a fixture's plan) or the place in the item
    TItemPlan* Items = nullptr;     // ListEnd, ListAll: the plan of the last item's class met
};

struct TItemPlan {
    const std::type_info* Type = nullptr;
    bool Planned = true;   // false: a field lies outside the item, which the walk fills instead
    std::vector<TStep> Steps;
};

// Lists the steps of TFromInput's walk over a block, at the fields'
// addresses less Base. With Inline, a list's items are planned in line
// (a fixture); otherwise by their class (an item, whose fields must all
// lie in [Start, End)).
class TPlanner : public TFieldVisitor {
public:
    TPlanner(std::vector<TStep>& steps, bool inLine, std::intptr_t base = 0, const char* start = nullptr,
             const char* end = nullptr)
        : Steps(steps), InLine(inLine), Base(base), Start(start), End(end) {}
    unsigned Lists = 0;
    bool Inside = true;

    void Block(TBlock& b) {
        if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) {
            Add(TStepKind::Real, &item->TaxDeducted);
            Add(TStepKind::Real, &item->NetAmount);
            Add(TStepKind::Real, &item->GrossAmount);
        }
        b.DescribeFields(*this);
    }
    void Visit(const TFieldRef& r) override {
        switch (r.Kind) {
        case TFieldKind::Int: Add(TStepKind::Int, r.Ptr); break;
        case TFieldKind::Real: Add(TStepKind::Real, r.Ptr); break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate: Add(TStepKind::Date, r.Ptr); break;
        case TFieldKind::Object: Block(*static_cast<TBlock*>(r.Ptr)); break;
        case TFieldKind::List: {
            auto& l = *static_cast<TListBase*>(r.Ptr);
            if (InLine) {
                const unsigned list = Lists++;
                Add(TStepKind::ListStart, &l, list);
                for (int i = 0; i < l.Count(); ++i) Block(l.BlockAt(i));
                Add(TStepKind::ListEnd, &l, list);
            } else {
                Add(TStepKind::ListAll, &l);
            }
            l.DescribeTrailer(*this);
            break;
        }
        default: break;
        }
    }

private:
    void Add(TStepKind k, void* p, unsigned list = 0) {
        const char* at = static_cast<const char*>(p);
        if (Start && (at < Start || at >= End)) Inside = false;
        Steps.push_back({k, list, reinterpret_cast<std::intptr_t>(at) - Base});
    }

    std::vector<TStep>& Steps;
    const bool InLine;
    const std::intptr_t Base;
    const char* Start;
    const char* End;
};

// The plan of an item's class, made from the first item of the class met.
TItemPlan& ItemPlanOf(TBlock& b) {
    static std::map<std::type_index, std::unique_ptr<TItemPlan>> plans;
    auto& plan = plans[std::type_index(typeid(b))];
    if (!plan) {
        plan = std::make_unique<TItemPlan>();
        plan->Type = &typeid(b);
        // An added item is one allocation of its own: its fields must lie in it.
        const void* start = dynamic_cast<const void*>(&b);
        const bool own = __sanitizer_get_ownership(start) != 0;
        const char* from = static_cast<const char*>(start);
        TPlanner planner(plan->Steps, false, reinterpret_cast<std::intptr_t>(&b), from,
                         from + (own ? __sanitizer_get_allocated_size(start) : 0));
        planner.Block(b);
        plan->Planned = own && planner.Inside;
    }
    return *plan;
}

// How a step reads its value: Sure, with bytes enough left for any field;
// Checked, near the end; Ended, with none left (every value its zero, every
// list grown by a blank item, as FuzzedDataProvider gives).
enum class TMode { Sure, Checked, Ended };

void FillItem(TItemPlan*& plan, TBlock& b, TInput& in, TGrown& grown);

template <TMode M>
bool Grows(TInput& in) {
    if constexpr (M == TMode::Ended) return true;
    else return InputGrows<M == TMode::Sure>(in);
}

// One step of a plan; p is its field or list.
template <TMode M>
void Fill(TStep& s, char* p, TInput& in, TGrown& grown, char* grows) {
    constexpr bool sure = M == TMode::Sure;
    switch (s.Kind) {
    case TStepKind::Int: *reinterpret_cast<int*>(p) = M == TMode::Ended ? 0 : InputWhole<sure>(in); break;
    case TStepKind::Real: *reinterpret_cast<double*>(p) = M == TMode::Ended ? 0 : InputAmount<sure>(in); break;
    case TStepKind::Date:
        if constexpr (M == TMode::Ended) *reinterpret_cast<std::string*>(p) = Blank();
        else InputDate<sure>(in, *reinterpret_cast<std::string*>(p));
        break;
    case TStepKind::ListStart: {
        grows[s.List] = Grows<M>(in);
        if (grows[s.List]) {
            auto& l = *reinterpret_cast<TListBase*>(p);
            grown.emplace_back(&l, l.Count());
            l.AddBlock();
        }
        break;
    }
    case TStepKind::ListEnd:
        // The added item comes after the loaded ones, before the trailer.
        if (grows[s.List]) {
            auto& l = *reinterpret_cast<TListBase*>(p);
            FillItem(s.Items, l.BlockAt(l.Count() - 1), in, grown);
        }
        break;
    case TStepKind::ListAll: {
        auto& l = *reinterpret_cast<TListBase*>(p);
        if (Grows<M>(in)) {
            grown.emplace_back(&l, l.Count());
            l.AddBlock();
        }
        for (int i = 0; i < l.Count(); ++i) FillItem(s.Items, l.BlockAt(i), in, grown);
        break;
    }
    }
}

// Steps from `from` on, each at base + its place, while the input lasts;
// returns the first step left.
TStep* FillFromInput(TStep* from, TStep* to, std::intptr_t base, TInput& in, TGrown& grown, char* grows) {
    auto at = [base](const TStep* s) { return reinterpret_cast<char*>(base + s->At); };
    for (; from != to && in.HasField(); ++from) Fill<TMode::Sure>(*from, at(from), in, grown, grows);
    for (; from != to && !in.Ended(); ++from) Fill<TMode::Checked>(*from, at(from), in, grown, grows);
    return from;
}

// Steps [from, to) of a plan, each at base + its place.
void FillSteps(TStep* from, TStep* to, std::intptr_t base, TInput& in, TGrown& grown, char* grows) {
    from = FillFromInput(from, to, base, in, grown, grows);
    for (; from != to; ++from) Fill<TMode::Ended>(*from, reinterpret_cast<char*>(base + from->At), in, grown, grows);
}

// What TFromInput does to an added item.
void FillItem(TItemPlan*& plan, TBlock& b, TInput& in, TGrown& grown) {
    if (!plan || *plan->Type != typeid(b)) plan = &ItemPlanOf(b);
    if (!plan->Planned) {
        TFromInput<TInput>(in, grown).Block(b);
        return;
    }
    FillSteps(plan->Steps.data(), plan->Steps.data() + plan->Steps.size(), reinterpret_cast<std::intptr_t>(&b), in,
              grown, nullptr);
}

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
        TPlanner planner(Plan, true);
        for (TBlock* s : Sections(*Doc)) planner.Block(*s);
        Grows.resize(planner.Lists);
        for (size_t i = 0; i < Plan.size(); ++i)
            if (Plan[i].Kind == TStepKind::ListStart || Plan[i].Kind == TStepKind::ListEnd) ListSteps.push_back(i);
        Clean = Plan.size();
    }

    TTaxDocument& Document() { return *Doc; }

    // What TFromInput does to the return as loaded. Where the input ends,
    // every field left goes to its zero: the fields from Clean on are there
    // already, from the last input, so only their lists are grown.
    void Fill(TInput& in, TGrown& grown) {
        TStep* const first = Plan.data();
        TStep* step = FillFromInput(first, first + Plan.size(), 0, in, grown, Grows.data());
        const size_t ended = static_cast<size_t>(step - first);
        for (TStep* clean = first + std::max(Clean, ended); step < clean; ++step)
            Fill<TMode::Ended>(*step, reinterpret_cast<char*>(step->At), in, grown, Grows.data());
        const auto lists = std::lower_bound(ListSteps.begin(), ListSteps.end(), std::max(Clean, ended));
        for (auto l = lists; l != ListSteps.end(); ++l)
            Fill<TMode::Ended>(first[*l], reinterpret_cast<char*>(first[*l].At), in, grown, Grows.data());
        Clean = ended;
    }

    // Removes the items an input added, in the order it added them: the
    // last first, so a list inside an added item goes before its item.
    void Shrink(const TGrown& grown) {
        for (auto g = grown.rbegin(); g != grown.rend(); ++g) {
            g->first->RemoveLastBlock();
            // The message is built only when the check fails: it costs an allocation.
            if (g->first->Count() != g->second) Require(false, "a grown list does not shrink back to its items");
        }
    }

    // The return, with every field an input sets at zero, must be the
    // return as loaded: otherwise the inputs would not all start alike.
    void CheckAsLoaded() {
        Require(ZeroedText() == Zeroed, "the fixture return is not as loaded after an input");
        Clean = Plan.size();   // the dates are empty, not blank
    }

private:
    // Sets every field an input sets to zero (or no date), in the lists
    // and their items too.
    class TZeroWalk : public TFieldVisitor {
    public:
        void Document(TTaxDocument& d) {
            for (TBlock* s : Sections(d)) Block(*s);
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
    std::string Zeroed;        // the return as loaded, every field an input sets at zero
    std::vector<TStep> Plan;   // the fields an input sets, in order
    std::vector<char> Grows;   // per list of the plan: whether this input grew it
    std::vector<size_t> ListSteps;   // the places of the plan's ListStart and ListEnd steps
    size_t Clean = 0;          // from this step on, every field holds its zero (or the blank date)
};

TFixture& Fixture(bool partnership, bool spouse = false) {
    static TFixture personal("personal-v8-with-items.tax");
    static TFixture firm("partnership-v8.tax");
    static TFixture spouses("personal-v8-with-items.tax");
    return spouse ? spouses : partnership ? firm : personal;
}

std::string Dump(TFixture& doc, TFixture* spouse) {
    TDump d;
    d.Document(doc.Document());
    if (spouse) d.Document(spouse->Document());
    return d.Text;
}

// The returns as the plan filled them must be the returns TFromInput fills
// through FuzzedDataProvider from the same input. Leaves the returns filled
// by TFromInput, with what it grew in grown and grownSpouse.
void CheckFillAgainstVisitor(const uint8_t* data, size_t size, TFixture& doc, TFixture* spouse, TGrown& grown,
                             TGrown& grownSpouse) {
    const std::string planned = Dump(doc, spouse);
    doc.Shrink(grown);
    if (spouse) spouse->Shrink(grownSpouse);
    grown.clear();
    grownSpouse.clear();
    FuzzedDataProvider in(data, size);
    const bool partnership = in.ConsumeBool();
    const bool withSpouse = in.ConsumeBool();
    Require(&Fixture(partnership) == &doc && withSpouse == (spouse != nullptr), "the input's returns differ");
    TFromInput<FuzzedDataProvider>(in, grown).Fill(doc.Document());
    if (spouse) TFromInput<FuzzedDataProvider>(in, grownSpouse).Fill(spouse->Document());
    Require(Dump(doc, spouse) == planned, "the plan fills the returns otherwise than the walk");
}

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

// FUZZ_ENGINE_CHECK_EVERY_FILL=1 checks every input's fill against the walk
// (to replay a corpus with the check).
bool CheckEveryFill() {
    static const bool every = [] {
        const char* v = std::getenv("FUZZ_ENGINE_CHECK_EVERY_FILL");
        return v && std::strcmp(v, "1") == 0;
    }();
    return every;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TInput in(data, size);
    const bool partnership = in.Bool();
    const bool withSpouse = in.Bool();
    TFixture& doc = Fixture(partnership);
    TFixture* spouse = withSpouse ? &Fixture(false, true) : nullptr;
    // Kept from input to input, for their room.
    static TGrown grown, grownSpouse;
    grown.clear();
    grownSpouse.clear();
    doc.Fill(in, grown);
    if (spouse) spouse->Fill(in, grownSpouse);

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
    // Now and then, the fill against the walk that defines it, and the
    // whole return against the return as loaded: doing both for every
    // input would cost several times the input itself.
    static unsigned runs = 0;
    const bool now = ++runs % 256 == 0;
    if (now || CheckEveryFill()) CheckFillAgainstVisitor(data, size, doc, spouse, grown, grownSpouse);
    doc.Shrink(grown);
    if (spouse) spouse->Shrink(grownSpouse);
    if (now) {
        doc.CheckAsLoaded();
        if (spouse) spouse->CheckAsLoaded();
    }
    return 0;
}
