// Loading and saving a whole ".tax" file from memory, against a plain
// line-by-line copy of the same text as the floor. The goal is load plus
// write within 2.5 times the copy, on every personal and partnership
// fixture (LoadAndWriteOverCopy, counter "ratio").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

namespace {

// The largest of the whole-document fixtures.
const std::string& LargestFixture() {
    static const std::string text = [] {
        std::string best;
        for (const auto& e : std::filesystem::directory_iterator(std::string(BM_FIXTURES) + "/model/documents")) {
            if (e.path().extension() != ".tax") continue;
            std::string t = rtl::ReadFileBytes(e.path().string());
            if (t.size() > best.size()) best = std::move(t);
        }
        return best;
    }();
    return text;
}

void SetCounters(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(LargestFixture().size()));
}

void PlainLineCopy(benchmark::State& state) {
    for (auto _ : state) {
        rtl::TTextReader r(LargestFixture());
        rtl::TTextWriter w;
        while (!r.Eof()) w.WriteLine(r.ReadLine());
        benchmark::DoNotOptimize(w.Text().data());
    }
    SetCounters(state);
}
BENCHMARK(PlainLineCopy);

void Load(benchmark::State& state) {
    for (auto _ : state) {
        TLoadResult r = LoadTaxDocumentText(LargestFixture());
        if (!r.Ok()) state.SkipWithError(r.Message.c_str());
        benchmark::DoNotOptimize(r.Document.get());
    }
    SetCounters(state);
}
BENCHMARK(Load);

void Write(benchmark::State& state) {
    TLoadResult r = LoadTaxDocumentText(LargestFixture());
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    for (auto _ : state) {
        rtl::TTextWriter w;
        r.Document->WriteText(w);
        benchmark::DoNotOptimize(w.Text().data());
    }
    SetCounters(state);
}
BENCHMARK(Write);

void LoadAndWrite(benchmark::State& state) {
    for (auto _ : state) {
        TLoadResult r = LoadTaxDocumentText(LargestFixture());
        if (!r.Ok()) state.SkipWithError(r.Message.c_str());
        rtl::TTextWriter w;
        r.Document->WriteText(w);
        benchmark::DoNotOptimize(w.Text().data());
    }
    SetCounters(state);
}
BENCHMARK(LoadAndWrite);

// One whole-document fixture: each iteration copies its text line by line,
// then loads and writes it; "ratio" is load plus write over the copy.
void LoadAndWriteOverCopy(benchmark::State& state, const std::string& Text) {
    using TClock = std::chrono::steady_clock;
    TClock::duration copy{}, loadWrite{};
    for (auto _ : state) {
        const auto t0 = TClock::now();
        {
            rtl::TTextReader r(Text);
            rtl::TTextWriter w;
            while (!r.Eof()) w.WriteLine(r.ReadLine());
            benchmark::DoNotOptimize(w.Text().data());
        }
        const auto t1 = TClock::now();
        TLoadResult r = LoadTaxDocumentText(Text);
        if (!r.Ok()) {
            state.SkipWithError(r.Message.c_str());
            return;
        }
        rtl::TTextWriter w;
        r.Document->WriteText(w);
        benchmark::DoNotOptimize(w.Text().data());
        const auto t2 = TClock::now();
        copy += t1 - t0;
        loadWrite += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["copy_us"] = std::chrono::duration<double, std::micro>(copy).count() / n;
    state.counters["load_write_us"] = std::chrono::duration<double, std::micro>(loadWrite).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(loadWrite) / std::chrono::duration<double>(copy);
}

// Every personal and partnership return among the fixtures, by name.
const bool kRegistered = [] {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::string(BM_FIXTURES) + "/model/documents"))
        if (e.path().extension() == ".tax") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        benchmark::RegisterBenchmark(("LoadAndWriteOverCopy/" + f.stem().string()).c_str(), LoadAndWriteOverCopy,
                                     rtl::ReadFileBytes(f.string()));
    return true;
}();

}  // namespace
