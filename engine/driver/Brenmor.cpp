#include "engine/driver/Brenmor.h"

#include <stdexcept>

#include "engine/capitalgains/RPITable.h"
#include "rtl/IniFiles.h"

namespace engine {

namespace {
// The rates and the RPI tables the gain calculator indexes with are one
// table: a file missing either refuses the engine at start-up, rather than
// a gain being charged in full later because a month read as 0.
void LoadRates(TVaria& Rates, const rtl::TIniFile& Ini) {
    Rates.Load(Ini);
    LoadRPITable(Ini);
}
}  // namespace

TBrenmor::TBrenmor(const rtl::TIniFile& Ini) {
    LoadRates(TVaria, Ini);
    ListSteps();
}

TBrenmor::TBrenmor() {
    if (!AppIniFile)
        throw ERateTableError("The tax year's rates could not be loaded: no configuration file \"BM2002.INI\" is open.",
                              "BM2002.INI", "");
    LoadRates(TVaria, *AppIniFile);
    ListSteps();
}

TBrenmor::TBrenmor(const engine::TVaria& Rates) {
    TVaria.Assign(Rates);
    ListSteps();
}

TBrenmor::~TBrenmor() = default;

void TBrenmor::ListSteps() {
    FSteps = {
        &TTOTTAX, &TTOTINC, &TAJOB, &Tperks, &Tlumpsum, &TExpenses, &Twrkabrd, &TOthouts, &TALLOWS, &TPersonal,
        &TBlind, &TMarried, &TTrans, &TMarrAll, &TApa, &TWba, &TRRALLOWS, &TApaOpt, &TMntOut, &TLifeIns,
        &TEstates, &TCGT, &TLoans, &TDIVIDENDS, &TTotTCR, &TNICS, &TTopopt, &TSUM, &TTaxPaid, &TPAY, &TSELF,
        &TTURNOVER, &TBUSEXP, &TCAPITAL, &TPARTPROFIT, &TPARTINT, &TPARTTURN, &TPARTRETURN, &TPARTEXP,
        &TPARTCAPT, &TPARTTRADE, &TPARTHOLLETS, &TPARTOTHERRENTALS, &TPARTFOREIGNNOUKTAX, &TPARTFOREIGNPROPERTY,
        &TPARTINTEREST, &TPARTDIVIDENDS, &TPARTTOTALS, &TPARTVALID, &TPARTWARN, &TBENEFITS, &TPENSIONS,
        &TPenCont, &TSANDI, &TNATSAV, &TINTEREST, &TTRUSTS, &TForSandI, &TForProp, &TForOthr, &TForElse, &TTST,
        &TCarryBack, &TPROPRTY, &TOtherRentals, &THOLLETS, &TRAROPT, &TMaintIn, &TAllOthInc, &TSurpOpt,
        &TSHARESCHEMES, &TWARN, &TVALID, &TFBIVALID, &TNONRES, &TForRem, &TTAXBANDS, &TSETOFFDEDS, &TSORTINC,
        &TNOTTAX, &TCGTAX, &TCGADJUST, &TFORLIFE, &TBANDS, &TTAXINC, &TMCA, &TTCRCTC, &TPersonal2, &TTCRTOP,
        &TMOR, &TMORBEN, &TMOREXP, &TMORLUMP, &TSTUDENTS, &TPARTTAXED, &TPARTUNTAXED, &TPARTPROP, &TPARTFOREIGN,
        &TOTHSHARES, &TANNUITIES, &TWFTCDPTC, &TCTC, &TLLOYDS, &TLISHARES, &TLIINTEREST, &TLIFOREIGN,
        &TCGTLOSSES, &TP1CGT
    };
    FResetSteps = {
        &TLifeIns, &TAJOB, &TSurpOpt, &TNONRES, &TCGT, &TPARTPROFIT, &Tlumpsum, &TTST, &TSORTINC, &TRRALLOWS,
        &TALLOWS, &TBANDS, &TTAXINC, &TMCA, &TPersonal2, &TTCRCTC, &TTCRTOP, &TPAY, &TTOTTAX, &TTOTINC, &TTotTCR,
        &TSUM, &TNICS, &TMOR, &TMORBEN, &TMOREXP, &TMORLUMP, &TSTUDENTS, &TPARTTAXED, &TPARTUNTAXED, &TPARTPROP,
        &TPARTFOREIGN, &TPARTTRADE, &TPARTHOLLETS, &TPARTOTHERRENTALS, &TPARTFOREIGNNOUKTAX, &TPARTFOREIGNPROPERTY,
        &TPARTINTEREST, &TPARTDIVIDENDS, &TPARTTOTALS, &TPARTVALID, &TPARTWARN, &TOTHSHARES, &TANNUITIES,
        &TWFTCDPTC, &TCTC, &TLLOYDS, &TLISHARES, &TLIINTEREST, &TLIFOREIGN, &TCGTLOSSES, &TP1CGT, &TNOTTAX, &TSHARESCHEMES,
        &TSETOFFDEDS, &TTAXBANDS, &TTopopt, &TCGTAX, &TPenCont, &TTaxPaid, &TDIVIDENDS, &TSELF,
        &TForSandI, &TAllOthInc, &TPENSIONS,
    };
    // Income sorting, the deductions and notional tax read the sources left
    // out; these read them through those. The others of the reset list
    // (jobs, gains, Lloyd's, partnerships, the foreign items...) work from
    // the documents alone.
    FPositionSteps = {
        &TSurpOpt, &TNONRES, &TSORTINC, &TRRALLOWS, &TALLOWS, &TTCRCTC, &TPAY, &TTOTTAX, &TTOTINC, &TTotTCR,
        &TSUM, &TSTUDENTS, &TANNUITIES, &TCTC, &TNOTTAX, &TPersonal, &TMarried, &TSETOFFDEDS, &TTAXBANDS, &TCGTAX,
        &TTopopt,
    };
}

void TBrenmor::Bind(TTaxDocument* document, TTaxDocument* spouseDocument) {
    // The screens bind before every computation, mostly the pair bound
    // already: only the driver binds the steps, so each holds it then.
    if (document == Document && spouseDocument == SpouseDocument) return;
    TTaxBase::Bind(document, spouseDocument);
    for (TTaxBase* step : FSteps) step->Bind(document, spouseDocument);
}

void TBrenmor::Reset() {
    FPagesOf = nullptr;
    for (TMemo<bool>& page : FPages) page.Reset();
    // Only these steps cache. The review holders (TVALID, TWARN, TFBIVALID)
    // keep their failure flags for the review lists, and TTST keeps its
    // carry-back switch.
    for (TTaxBase* step : FResetSteps) step->Reset();
    // The allowance steps read the dates of birth once per reset: the age
    // tests ask for them many times in every computation.
    TPersonal.Reset();
    TMarried.Reset();
}

void TBrenmor::ResetPosition() {
    for (TMemo<bool>& page : FPages) page.Reset();
    for (TTaxBase* step : FPositionSteps) step->ResetPosition();
}

TTaxDocument& TBrenmor::Doc() const {
    if (!Document) throw std::logic_error("No tax document is bound to the engine");
    return *Document;
}

TBusinessNIC ChooseClass4Business(const std::vector<TClass4Candidate>& Candidates) {
    TBusinessNIC best;   // empty name, profit 0, index -1
    for (const TClass4Candidate& c : Candidates) {
        if (c.Profit > best.Profit) {
            best.Name = c.Name;
            best.Profit = c.Profit;
            best.IsPartnership = c.IsPartnership;
            best.IsLloyds = c.IsLloyds;
            best.Index = c.Index;
            best.FullPartnershipPages = c.FullPartnershipPages;
        }
    }
    return best;
}

namespace {
std::unique_ptr<TBrenmor> GEngine;
}

TBrenmor& Engine() {
    if (!GEngine) throw std::logic_error("The calculation engine has not been created");
    return *GEngine;
}

bool EngineCreated() { return GEngine != nullptr; }

TBrenmor& CreateEngine() {
    GEngine.reset();
    GEngine = std::make_unique<TBrenmor>();
    return *GEngine;
}

void FreeEngine() { GEngine.reset(); }

}  // namespace engine
