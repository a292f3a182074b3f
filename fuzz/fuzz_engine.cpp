// The engine: a filled return (and, on some inputs, a spouse's) whose
// amounts, dates and flags come from the input, each within what an entry
// screen accepts, is bound, reset and read for every figure the SA100 pages
// show. No figure may throw, and none may be NaN or infinite.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "engine/driver/Brenmor.h"
#include "engine/driver/SA100Figures.h"
#include "model/DocumentLoad.h"
#include "model/OtherIncome.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"

namespace {

// Every section filled, one or two items a list: the personal return and
// the partnership return of the model's fixtures.
const std::string& FixtureText(bool partnership) {
    static const std::string personal =
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax");
    static const std::string firm = rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/partnership-v8.tax");
    return partnership ? firm : personal;
}

std::unique_ptr<TTaxDocument> Fixture(bool partnership) {
    TLoadResult r = LoadTaxDocumentText(FixtureText(partnership));
    Require(r.Ok(), "the fixture return does not load: " + r.Message);
    return std::move(r.Document);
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
// texts and memos keep the fixture's. A list may get one more item.
class TFromInput : public TFieldVisitor {
public:
    explicit TFromInput(FuzzedDataProvider& in) : In(in) {}

    void Block(TBlock& b) {
        if (auto* item = dynamic_cast<TOtherIncomeItem*>(&b)) {
            item->TaxDeducted = InputAmount(In);
            item->NetAmount = InputAmount(In);
            item->GrossAmount = InputAmount(In);
        }
        b.DescribeFields(*this);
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
            if (In.ConsumeIntegralInRange<int>(0, 15) == 0) l.AddBlock();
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

void Fill(TTaxDocument& d, FuzzedDataProvider& in) {
    TFromInput f(in);
    TBlock* sections[] = {&d.PersonalDetails, &d.Income,       &d.Outgoings,        &d.Allowances,
                          &d.CapitalGains,    &d.OtherInformation, &d.Partnership};
    for (TBlock* s : sections) f.Block(*s);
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const bool partnership = in.ConsumeBool();
    const bool withSpouse = in.ConsumeBool();
    auto doc = Fixture(partnership);
    std::unique_ptr<TTaxDocument> spouse = withSpouse ? Fixture(false) : nullptr;
    Fill(*doc, in);
    if (spouse) Fill(*spouse, in);

    engine::TBrenmor& E = Engine();
    try {
        E.Bind(doc.get(), spouse.get());
        E.Reset();
        TCheckFigures check;
        engine::VisitSA100Figures(E, check);
    } catch (const std::exception& e) {
        Require(false, std::string("a figure threw: ") + e.what());
    }
    E.Bind(nullptr, nullptr);
    return 0;
}
