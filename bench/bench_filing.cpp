// The submission of a full return: building the whole request tree with the
// SA100 body (every figure read from the engine) and computing and placing
// its IRmark, beside writing the same tree as the text that is sent. The
// engine is bound and reset once, as opening the return does; the builders
// never reset it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/driver/Brenmor.h"
#include "filing/core/GovTalk.h"
#include "filing/core/IRMark.h"
#include "filing/core/Session.h"
#include "model/DocumentLoad.h"
#include "rtl/IniFiles.h"

namespace {

const rtl::TIniFile& InstalledRates() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

const char* const kFullReturn = "/model/documents/personal-v8-with-items.tax";

struct TFixture {
    engine::TBrenmor Engine{InstalledRates()};
    std::unique_ptr<fbi::TFilingSession> Session;
    bool Ok = false;
    TFixture() {
        Session = std::make_unique<fbi::TFilingSession>(fbi::TFbiConfig{}, &Engine);
        Session->OpenFile(std::string(BM_FIXTURES) + kFullReturn);
        // The fixture's reference is a placeholder text; a mark needs digits.
        Session->TaxDocument->PersonalDetails.UTR = "1234567890";
        Session->Credentials = {"AGENT01", "secret"};
        Ok = Session->DocumentOpen && Session->BuildSubmission().Ok;
    }
};

void BuildSubmissionWithIRmark(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.Session->BuildSubmission().Ok);
}
BENCHMARK(BuildSubmissionWithIRmark);

void IRmarkOnly(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(fbi::ComputeIRmark(f.Session->SubmissionMessage.get()));
}
BENCHMARK(IRmarkOnly);

void SerialiseSubmission(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(fbi::MessageText(*f.Session->SubmissionMessage));
}
BENCHMARK(SerialiseSubmission);

// The same tree written by the model's own writer, without the escaping
// and the conversion to UTF-8.
void SerialiseSubmissionAsText(benchmark::State& state) {
    TFixture f;
    if (!f.Ok) {
        state.SkipWithError("the fixture return did not open or build");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(f.Session->SubmissionMessage->AsText());
}
BENCHMARK(SerialiseSubmissionAsText);

}  // namespace
