// Gateway replies of 1, 4 and 16 MiB: reading the bytes from a file, against
// reading and parsing them into a tree, for a reply of unclosed tags (each
// of one name, or each of its own name) and for a well-formed list reply;
// and the session report's list section built from the parsed list reply.
// Parsing is linear in the size: the time per byte stays level as the size
// grows, and the parse's ratio to the read is the same at every size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <unistd.h>
#include <string>

#include "filing/core/SessionReport.h"
#include "model/XMLObject.h"
#include "rtl/FileUtils.h"

namespace {

enum TKind { kUnclosedOneName, kUnclosedManyNames, kWellFormedList };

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
    } else {
        for (unsigned i = 0; s.size() < Size; ++i) {
            if (Kind == kUnclosedOneName) s += "<Record>";
            else s += "<R" + std::to_string(i) + ">";
        }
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

void ReadBytes(benchmark::State& state) {
    const std::string& file = ReplyFile(TKind(state.range(0)), SizeOf(state));
    for (auto _ : state) {
        std::string bytes = rtl::ReadFileBytes(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SizeOf(state)));
}

void ReadAndParse(benchmark::State& state) {
    const std::string& file = ReplyFile(TKind(state.range(0)), SizeOf(state));
    for (auto _ : state) {
        TXMLObject reply("SubmissionResponse");
        reply.LoadFromFile(file);
        benchmark::DoNotOptimize(reply.Children.Count());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(SizeOf(state)));
}

void ListSection(benchmark::State& state) {
    TXMLObject reply("SubmissionResponse");
    reply.LoadFromFile(ReplyFile(kWellFormedList, SizeOf(state)));
    for (auto _ : state) {
        fbi::TReportLines lines;
        fbi::AddListSection(lines, {}, "31/01/2002 12:00:00", &reply);
        benchmark::DoNotOptimize(lines.data());
    }
}

void Sizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "MiB"})->Unit(benchmark::kMillisecond);
    for (int kind : {kUnclosedOneName, kUnclosedManyNames, kWellFormedList})
        for (int mib : {1, 4, 16}) b->Args({kind, mib});
}

BENCHMARK(ReadBytes)->Apply(Sizes);
BENCHMARK(ReadAndParse)->Apply(Sizes);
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
