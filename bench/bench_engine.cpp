// One return computed as the SA100 pages compute it: bind, reset, name the
// Class 4 business, then read every engine figure the twelve pages show
// (page predicates, savings, pensions and benefits, reliefs, allowances,
// tax credits, the tax calculation and repayment). The time per iteration
// is the time per return.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/driver/Brenmor.h"
#include "engine/driver/SA100Figures.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"

namespace {

const rtl::TIniFile& InstalledRates() {
    static const rtl::TIniFile ini(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
    return ini;
}

// Every figure of pages 2 to 10 that comes from the engine, summed so that
// none is optimised away.
double ReadSA100(engine::TBrenmor& E) {
    struct TSum {
        double Sum = 0;
        void Amount(const char*, double v) { Sum += v; }
        void Flag(const char*, bool b) { Sum += b ? 1 : 0; }
    } sum;
    engine::VisitSA100Figures(E, sum);
    return sum.Sum;
}

void ComputeReturn(benchmark::State& state, const std::string& fixture, bool carryBack) {
    TLoadResult r = LoadTaxDocumentText(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/" + fixture));
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    if (!carryBack) {
        r.Document->Outgoings.PensionContributions.RAPaymentsBroughtBack = 0;
        r.Document->Outgoings.PensionContributions.ECPaymentsBroughtBack = 0;
    }
    engine::TBrenmor E(InstalledRates());
    for (auto _ : state) {
        E.Bind(r.Document.get(), nullptr);
        E.Reset();
        benchmark::DoNotOptimize(ReadSA100(E));
    }
}

// Every section filled, one item per list, pension contributions brought
// back from the next year among them (so the carry-back computes the
// return twice more in a second engine).
void SA100FullReturn(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", true);
}
BENCHMARK(SA100FullReturn);

// The same without contributions brought back: no second computation.
void SA100FullReturnWithoutCarryBack(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", false);
}
BENCHMARK(SA100FullReturnWithoutCarryBack);

}  // namespace
