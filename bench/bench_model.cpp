// Opening and saving a whole ".tax" file as the program does (the file read,
// loaded into a document, written out again and saved over a file in the
// same folder through a temporary copy), against a plain copy of the file's
// bytes as the floor: the same file read whole and saved the same way, the
// same job without the parsing. The goal is load plus write within 2.5 times
// the copy, by wall time and by instructions, on every return there is to
// hand: every whole return among the fixtures, the returns the sample tools
// write, and long-list returns made here (LoadAndWriteOverCopy/<name>,
// counter "ratio").
//
// Each iteration is one round that times the copy and the load plus write
// of the same text in turn, the order swapped from one round to the next;
// "ratio" is the median of the rounds' ratios, "copy_us" and
// "load_write_us" the medians of their times. A busy machine slows a round
// now and then; the median leaves those rounds out where a total would not.
//
// Instructions: run one return under callgrind and compare the inclusive
// counts of CopyOnce and LoadAndWriteOnce (the system's own work in the
// calls is not counted on either side), e.g.
//   valgrind --tool=callgrind bench_model --benchmark_filter='OverCopy/sample$'
//   callgrind_annotate --inclusive=yes callgrind.out.<pid> | grep -E 'CopyOnce|LoadAndWriteOnce'
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "model/DocumentLoad.h"
#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/SysUtils.h"

namespace {

struct TReturn {
    std::string Name;
    std::string Text;
    std::string File;    // the return written out, for the rounds to open
    std::string Saved;   // where the rounds save it
};

// The folder of the benchmark's files, removed at the end.
const std::filesystem::path& Folder() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("bench_model-files-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}
const bool kCleanUp = [] {
    // Made first, so that it is still there when the handler runs.
    Folder();
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    });
    return true;
}();

bool IsWholeReturn(const std::string& text) { return text.rfind("[Tax Document]", 0) == 0; }

// Every whole return among the fixtures (block fixtures and annotated
// layouts are not returns).
void AddFixtures(std::vector<TReturn>& out) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(BM_FIXTURES))
        if (e.is_regular_file() && e.path().extension() == ".tax") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::string text = rtl::ReadFileBytes(f.string());
        if (IsWholeReturn(text)) out.push_back({f.stem().string(), std::move(text), {}, {}});
    }
}

// The returns the sample tools write (when they are built beside this one).
void AddToolReturns(std::vector<TReturn>& out) {
#ifdef BM_TOOLS_DIR
    struct TTool {
        const char* Name;
        const char* Program;
        const char* Argument;
    };
    static const TTool tools[] = {
        {"sample", "make_sample_tax", ""},
        {"long-lists-tool", "make_long_lists_tax", ""},
        {"long-lists-tool-short", "make_long_lists_tax", "short"},
        {"partnership-sample-short", "make_partnership_sample", "short"},
        {"partnership-sample-full", "make_partnership_sample", "full"},
        {"partnership-sample-edge", "make_partnership_sample", "edge"},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("bench_model-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const TTool& t : tools) {
        const std::filesystem::path program = std::filesystem::path(BM_TOOLS_DIR) / t.Program;
        const std::filesystem::path file = dir / (std::string(t.Name) + ".tax");
        if (!std::filesystem::exists(program)) continue;
        const std::string command =
            "'" + program.string() + "' '" + file.string() + "' " + t.Argument + " > /dev/null 2>&1";
        if (std::system(command.c_str()) == 0 && std::filesystem::exists(file)) {
            std::string text = rtl::ReadFileBytes(file.string());
            if (IsWholeReturn(text)) out.push_back({t.Name, std::move(text), {}, {}});
        }
    }
    std::filesystem::remove_all(dir);
#else
    (void)out;
#endif
}

// Fills every field of a block with values of the kinds a return holds:
// amounts nought, whole pounds, pounds and pence, negative and from ten
// million up; flags, counts and codes; texts of any length up to a line of
// an address; dates; memos of a few lines. A list directly under a section
// grows to TopItems items, a list inside an item to two.
class TFillVisitor : public TFieldVisitor {
public:
    TFillVisitor(unsigned& seed, int topItems, int depth) : Seed(seed), TopItems(topItems), Depth(depth) {}

    void Visit(const TFieldRef& r) override {
        const unsigned x = Next();
        switch (r.Kind) {
        case TFieldKind::Int: *static_cast<int*>(r.Ptr) = x % 3 == 0 ? 0 : static_cast<int>(x % 40); break;
        case TFieldKind::Real: *static_cast<double*>(r.Ptr) = Amount(x); break;
        case TFieldKind::Text:
        case TFieldKind::Short: *static_cast<std::string*>(r.Ptr) = Words(x % 6); break;
        case TFieldKind::Date:
        case TFieldKind::ShortDate:
            *static_cast<std::string*>(r.Ptr) = rtl::Format("%.2d/%.2d/%d", static_cast<int>(1 + x % 28),
                                                            static_cast<int>(1 + x / 28 % 12),
                                                            static_cast<int>(1930 + x / 336 % 72));
            break;
        case TFieldKind::Memo: {
            TStringList& m = *static_cast<TStringList*>(r.Ptr);
            m.clear();
            for (unsigned i = 0; i < x % 4; ++i) m.push_back(Words(1 + i));
            break;
        }
        case TFieldKind::Object: Fill(*static_cast<TBlock*>(r.Ptr), Depth); break;
        case TFieldKind::List: {
            TListBase& l = *static_cast<TListBase*>(r.Ptr);
            const int items = Depth == 0 ? TopItems : 2;
            while (l.Count() < items) l.AddBlock();
            for (int i = 0; i < l.Count(); ++i) Fill(l.BlockAt(i), Depth + 1);
            TFillVisitor trailer(Seed, TopItems, Depth + 1);
            l.DescribeTrailer(trailer);
            break;
        }
        case TFieldKind::Custom: {
            int s = static_cast<int>(x % 1000);
            static_cast<TCustomField*>(r.Ptr)->Fill(s);
            break;
        }
        case TFieldKind::XmlValue:
        case TFieldKind::FixedLine: break;
        }
    }

    void Fill(TBlock& b, int depth) {
        TFillVisitor v(Seed, TopItems, depth);
        b.DescribeFields(v);
    }

private:
    unsigned Next() { return Seed = Seed * 1664525u + 1013904223u, Seed >> 8; }
    double Amount(unsigned x) {
        const double pounds = static_cast<double>(Next() % 100000);
        const double pence = static_cast<double>(Next() % 100) / 100;
        switch (x % 10) {
        case 0: case 1: case 2: return 0;
        case 3: case 4: case 5: return pounds;
        case 6: case 7: return pounds + pence;
        case 8: return -(pounds + pence);
        default: return 10000000 + pounds * 1000 + pence;
        }
    }
    std::string Words(unsigned n) {
        static const char* const words[] = {"Orchard", "Lane", "Little", "Brampton", "Holdings", "Ltd", "12",
                                            "Mill", "Street", "Account", "&", "Sons", "Deposit", "Trust"};
        std::string s;
        for (unsigned i = 0; i < n; ++i) {
            if (i) s += ' ';
            s += words[Next() % (sizeof words / sizeof *words)];
        }
        return s;
    }

    unsigned& Seed;
    int TopItems;
    int Depth;
};

// A return with every field filled and every list of its sections
// TopItems long; a partnership return when Partnership is set.
std::string FilledReturn(int TopItems, bool Partnership) {
    TTaxDocument d;
    unsigned seed = 12345u + static_cast<unsigned>(TopItems) + (Partnership ? 7u : 0u);
    TFillVisitor fill(seed, TopItems, 0);
    for (TBlock* b : std::initializer_list<TBlock*>{&d.PersonalDetails, &d.Income, &d.Outgoings, &d.Allowances,
                                                    &d.CapitalGains, &d.OtherInformation, &d.Partnership})
        fill.Fill(*b, 0);
    if (Partnership) d.PersonalDetails.Header = "[Personal Details+]";
    d.CorrelationID = "0123456789ABCDEF";
    d.AdditionalDataItems = {"Additional information", "Second line"};
    rtl::TTextWriter w;
    d.WriteText(w);
    return w.TakeText();
}

// The full personal return of the fixtures with N items in each of six
// lists (disposals, foreign savings, jobs, businesses, share events and
// gross interest), as a long return of one kind of item grows.
std::string LongListReturn(int N) {
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax"));
    if (!r.Ok()) return {};
    TTaxDocument& d = *r.Document;
    for (int i = 1; i < N; ++i) {
        const double x = 1000 + (i * 37) % 5000 + (i % 7) * 0.13;
        TCGTAsset& a = *d.CapitalGains.CGTAssetList.AddNew();
        a.Description = "Shares " + std::to_string(i);
        a.DisposalProceeds = 2 * x;
        a.GainLoss = i % 5 == 0 ? -x / 4 : x;
        a.DateOfAcquisition = "16/03/1998";
        a.DateOfDisposal = "01/06/2001";
        TForeignSaving& f = *d.Income.Foreign.ForeignSavingsList.AddNew();
        f.Country = "FRA";
        f.AmountBeforeTax = x / 10;
        f.ForeignTax = i % 3 == 0 ? 0 : x / 100;
        TJob& j = *d.Income.Employment.JobList.AddNew();
        j.JobEmployer = "Employer " + std::to_string(i);
        j.JobGrossIncome = x;
        j.JobTaxDeducted = x / 5;
        TBusiness& b = *d.Income.SelfEmployment.BusinessList.AddNew();
        b.BusinessDetails.Name = "Business " + std::to_string(i);
        b.BusinessIncome.Turnover = 3 * x;
        TApprTaxableEvent& e = *d.Income.Employment.Shareschemes.ApprovedTaxableEventList.AddNew();
        e.EventName = "Option " + std::to_string(i);
        e.TaxableAmount = x / 20;
        TInterestGross& g = *d.Income.Savings.Interest.InterestGrossList.AddNew();
        g.Name = "Bank " + std::to_string(i);
        g.GrossAmountPaid = x / 50;
    }
    rtl::TTextWriter w;
    d.WriteText(w);
    return w.TakeText();
}

const std::vector<TReturn>& Returns() {
    static const std::vector<TReturn> returns = [] {
        std::vector<TReturn> out;
        AddFixtures(out);
        AddToolReturns(out);
        for (int n : {1, 10, 100}) {
            out.push_back({"filled-personal-" + std::to_string(n), FilledReturn(n, false), {}, {}});
            out.push_back({"filled-partnership-" + std::to_string(n), FilledReturn(n, true), {}, {}});
        }
        for (int n : {100, 1000}) out.push_back({"six-lists-" + std::to_string(n), LongListReturn(n), {}, {}});
        // Numbered: two fixtures of one name may lie in different folders.
        for (size_t i = 0; i < out.size(); ++i) {
            out[i].File = (Folder() / (std::to_string(i) + ".tax")).string();
            out[i].Saved = (Folder() / (std::to_string(i) + ".saved.tax")).string();
            rtl::SaveFileAtomic(out[i].File, out[i].Text);
        }
        return out;
    }();
    return returns;
}

// The floor: the file's bytes read whole and saved as a file again.
[[gnu::noinline]] void CopyOnce(const TReturn& Return) {
    const std::string bytes = rtl::ReadFileBytes(Return.File);
    rtl::SaveFileAtomic(Return.Saved, bytes);
}

// Opening and saving: the file loaded into a document, written and saved.
[[gnu::noinline]] bool LoadAndWriteOnce(const TReturn& Return) {
    TLoadResult r = LoadTaxDocumentFile(Return.File);
    if (!r.Ok()) return false;
    rtl::TTextWriter w;
    r.Document->WriteText(w);
    rtl::SaveFileAtomic(Return.Saved, w.Text());
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    const size_t mid = v.size() / 2;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
    return v[mid];
}

void LoadAndWriteOverCopy(benchmark::State& state, const TReturn& Return) {
    using TClock = std::chrono::steady_clock;
    if (!LoadAndWriteOnce(Return)) {
        state.SkipWithError(("not loaded: " + LoadTaxDocumentText(Return.Text).Message).c_str());
        return;
    }
    std::vector<double> copies, loadWrites, ratios;
    bool copyFirst = true;
    for (auto _ : state) {
        double copy = 0, loadWrite = 0;
        for (int step = 0; step < 2; ++step) {
            const auto t0 = TClock::now();
            if ((step == 0) == copyFirst) CopyOnce(Return);
            else LoadAndWriteOnce(Return);
            const double us = std::chrono::duration<double, std::micro>(TClock::now() - t0).count();
            ((step == 0) == copyFirst ? copy : loadWrite) = us;
        }
        copyFirst = !copyFirst;
        copies.push_back(copy);
        loadWrites.push_back(loadWrite);
        ratios.push_back(loadWrite / copy);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Return.Text.size()));
    state.counters["kB"] = static_cast<double>(Return.Text.size()) / 1024;
    state.counters["copy_us"] = Median(copies);
    state.counters["load_write_us"] = Median(loadWrites);
    state.counters["ratio"] = Median(ratios);
}

const bool kRegistered = [] {
    // The allocator keeps what is freed for the next round. Otherwise it
    // gives the memory of a large return back to the system and takes it
    // again, a page fault a page, on whichever side happens to free last:
    // rounds of the larger returns then vary tenfold.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    for (const TReturn& r : Returns())
        benchmark::RegisterBenchmark(("LoadAndWriteOverCopy/" + r.Name).c_str(), LoadAndWriteOverCopy, r);
    return true;
}();

// The largest return, loaded and written apart, for a closer look at
// either half.
const TReturn& Largest() {
    return *std::max_element(Returns().begin(), Returns().end(),
                             [](const TReturn& a, const TReturn& b) { return a.Text.size() < b.Text.size(); });
}

void Load(benchmark::State& state) {
    for (auto _ : state) {
        TLoadResult r = LoadTaxDocumentText(Largest().Text);
        if (!r.Ok()) state.SkipWithError(r.Message.c_str());
        benchmark::DoNotOptimize(r.Document.get());
    }
    state.SetLabel(Largest().Name);
}
BENCHMARK(Load)->Unit(benchmark::kMillisecond);

void Write(benchmark::State& state) {
    TLoadResult r = LoadTaxDocumentText(Largest().Text);
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    for (auto _ : state) {
        rtl::TTextWriter w;
        r.Document->WriteText(w);
        benchmark::DoNotOptimize(w.Text().data());
    }
    state.SetLabel(Largest().Name);
}
BENCHMARK(Write)->Unit(benchmark::kMillisecond);

}  // namespace
