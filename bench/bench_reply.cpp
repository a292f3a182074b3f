// Gateway replies of 1, 4 and 16 MiB, read as the filing program reads a
// reply (its bytes decoded and parsed into the reply's tree), against the
// floor: reading the same bytes from a file. For a reply of unclosed tags
// (each of one name, or each of its own name), a well-formed list reply, and
// replies as dense in tags as they come: empty-element tags ("<a/>"), each
// after a character of text ("x<a/>"), bare "<>"s, and an ISO-8859-1 reply
// of an accented character before each empty-element tag.
//
// Each round times the floor and the reading in turn; "ratio" is the median
// of the rounds' ratios. "peak_per_byte" is the most memory the reading held
// at once (the reply's bytes included), per byte of reply, counted by the
// allocator. Parsing is linear in the size when the time per byte stays
// level as the size grows and the ratio is the same at every size.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "filing/core/SessionReport.h"
#include "filing/core/Reply.h"
#include "rtl/FileUtils.h"

// ------------------------------------------------------- counting allocator
//
// Every allocation of the program goes through these, so the bytes live at
// each moment, and the most of them since a mark, are known exactly.
namespace {
std::atomic<size_t> gLive{0}, gPeak{0};

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    const size_t live = gLive.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return p;
}
void Uncounted(void* p) {
    if (!p) return;
    gLive.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
void* Aligned(size_t n, std::align_val_t a) {
    void* p = nullptr;
    if (posix_memalign(&p, std::max(sizeof(void*), static_cast<size_t>(a)), n ? n : 1) != 0) p = nullptr;
    return Counted(p);
}
}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new[](size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, std::align_val_t a) { return Aligned(n, a); }
void* operator new[](size_t n, std::align_val_t a) { return Aligned(n, a); }
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete[](void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

enum TKind {
    kUnclosedOneName,
    kUnclosedManyNames,
    kWellFormedList,
    kEmptyElements,
    kTextAndEmpty,
    kBareTags,
    kLatin1TextAndEmpty,
};

std::string MakeReply(TKind Kind, size_t Size) {
    std::string s;
    s.reserve(Size + 512);
    if (Kind == kWellFormedList) {
        s = "<?xml version=\"1.0\"?>\n<GovTalkMessage><Header><MessageDetails><Class>IR-SA-SA100</Class>"
            "<Qualifier>response</Qualifier><Function>list</Function></MessageDetails></Header>"
            "<GovTalkDetails><StatusReport>\n";
        for (unsigned i = 0; s.size() < Size - 64; ++i) {
            char row[200];
            std::snprintf(row, sizeof row,
                          "  <StatusRecord><CorrelationID>%08X%08X</CorrelationID><Status>SUBMISSION_RESPONSE</Status>"
                          "<Timestamp>2002-01-31T12:%02u:%02u</Timestamp></StatusRecord>\n",
                          i, i * 2654435761u, i / 60 % 60, i % 60);
            s += row;
        }
        s += "</StatusReport></GovTalkDetails></GovTalkMessage>\n";
    } else if (Kind == kUnclosedOneName || Kind == kUnclosedManyNames) {
        for (unsigned i = 0; s.size() < Size; ++i) {
            if (Kind == kUnclosedOneName) s += "<Record>";
            else s += "<R" + std::to_string(i) + ">";
        }
    } else {
        const char* unit = Kind == kEmptyElements  ? "<a/>"
                           : Kind == kTextAndEmpty ? "x<a/>"
                           : Kind == kBareTags     ? "<>"
                                                   : "\xE9<a/>";
        if (Kind == kLatin1TextAndEmpty) s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
        while (s.size() < Size) s += unit;
    }
    return s;
}

// The reply written once per kind and size to a file of the benchmark's own.
const std::string& ReplyFile(TKind Kind, size_t Size) {
    static std::map<std::pair<int, size_t>, std::string> files;
    std::string& f = files[{Kind, Size}];
    if (f.empty()) {
        static const std::filesystem::path dir = [] {
            auto d = std::filesystem::temp_directory_path() / ("bench_reply." + std::to_string(::getpid()));
            std::filesystem::create_directories(d);
            return d;
        }();
        f = (dir / ("reply-" + std::to_string(Kind) + "-" + std::to_string(Size) + ".xml")).string();
        rtl::SaveFileAtomic(f, MakeReply(Kind, Size));
    }
    return f;
}

size_t SizeOf(const benchmark::State& state) { return static_cast<size_t>(state.range(1)) << 20; }

// The reply's bytes as the program holds them when the reply has come,
// decoded and parsed as the program does: a reply in UTF-8 becomes its
// tree's text as it stands; any other is decoded and its bytes kept, as
// the program keeps them to save the reply.
size_t ReadReply(const std::string& File) {
    std::string bytes = rtl::ReadFileBytes(File);
    std::string text, problem;
    if (fbi::ReplyIsUtf8AsItStands(bytes)) text = std::move(bytes);
    else if (!fbi::DecodeReply(bytes, text, problem)) std::abort();
    fbi::TReply reply("SubmissionResponse");
    reply.Load(std::move(text));
    return reply.NodeCount();
}

void ParseReply(benchmark::State& state) {
    const std::string& file = ReplyFile(TKind(state.range(0)), SizeOf(state));
    // The memory first, in a reading of its own.
    const size_t before = gLive.load();
    gPeak.store(before);
    benchmark::DoNotOptimize(ReadReply(file));
    const double peak = static_cast<double>(gPeak.load() - before);

    using TClock = std::chrono::steady_clock;
    std::vector<double> ratios;
    TClock::duration floor{}, reading{};
    for (auto _ : state) {
        const auto t0 = TClock::now();
        std::string bytes = rtl::ReadFileBytes(file);
        benchmark::DoNotOptimize(bytes.data());
        const auto t1 = TClock::now();
        benchmark::DoNotOptimize(ReadReply(file));
        const auto t2 = TClock::now();
        floor += t1 - t0;
        reading += t2 - t1;
        ratios.push_back(std::chrono::duration<double>(t2 - t1) / std::chrono::duration<double>(t1 - t0));
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = std::chrono::duration<double, std::milli>(floor).count() / n;
    state.counters["reading_ms"] = std::chrono::duration<double, std::milli>(reading).count() / n;
    state.counters["ratio"] = ratios[ratios.size() / 2];
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_byte"] = peak / static_cast<double>(SizeOf(state));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SizeOf(state)));
}

void ListSection(benchmark::State& state) {
    fbi::TReply reply("SubmissionResponse");
    reply.Load(rtl::ReadFileBytes(ReplyFile(kWellFormedList, SizeOf(state))));
    for (auto _ : state) {
        fbi::TReportLines lines;
        fbi::AddListSection(lines, {}, "31/01/2002 12:00:00", reply.Root());
        benchmark::DoNotOptimize(lines.data());
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "MiB"})->Unit(benchmark::kMillisecond)->UseRealTime();
    for (int kind = kUnclosedOneName; kind <= kLatin1TextAndEmpty; ++kind)
        for (int mib : {1, 4, 16}) b->Args({kind, mib});
}

BENCHMARK(ParseReply)->Apply(Sizes);
BENCHMARK(ListSection)->ArgNames({"kind", "MiB"})->Args({kWellFormedList, 16})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("bench_reply." + std::to_string(::getpid())),
                                ec);
    return 0;
}
