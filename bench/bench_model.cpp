// Loading and saving a whole ".tax" file from memory, against a plain
// line-by-line copy of the same text as the floor. The goal is load plus
// write within three times the copy.
#include <benchmark/benchmark.h>

#include <filesystem>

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

}  // namespace
