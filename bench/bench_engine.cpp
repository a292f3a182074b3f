// One return computed as the SA100 pages compute it: bind, reset, name the
// Class 4 business, then read every engine figure the twelve pages show
// (page predicates, savings, pensions and benefits, reliefs, allowances,
// tax credits, the tax calculation and repayment). The time per iteration
// is the time per return.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/driver/Brenmor.h"
#include "engine/driver/SA100Figures.h"
#include "engine/review/ReviewLists.h"
#include "model/DocumentLoad.h"
#include "model/TaxDoc.h"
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

// Every foreign income item of the return claims foreign tax credit relief.
void ClaimForeignRelief(TTaxDocument& d) {
    TForeign& f = d.Income.Foreign;
    auto claim = [](auto& list) {
        for (auto& i : list) i->ClaimingRelief = 1;
    };
    claim(f.ForeignSavingsList);
    claim(f.ForeignDividendList);
    claim(f.ForeignTrustIncomeList);
    claim(f.ForeignPropertyList);
    claim(f.ForeignOtherIncome.ForeignOtherIncomePensionList);
    claim(f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList);
    claim(f.ForeignTaxCreditList);
    claim(f.ForeignTrustOtherIncomeList);
    claim(f.ForeignRemittanceDividendList);
}

void ComputeReturn(benchmark::State& state, const std::string& fixture, bool carryBack,
                   bool foreignRelief = false) {
    TLoadResult r = LoadTaxDocumentText(rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/" + fixture));
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    if (!carryBack) {
        r.Document->Outgoings.PensionContributions.RAPaymentsBroughtBack = 0;
        r.Document->Outgoings.PensionContributions.ECPaymentsBroughtBack = 0;
    }
    if (foreignRelief) ClaimForeignRelief(*r.Document);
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

// The review list of the full return with a spouse's return bound (the
// return itself, married throughout): the five validation tests and the
// seventy warnings, the spouse tests on a second engine, and the message
// files read from the installed folder.
void ReviewListWithSpouse(benchmark::State& state) {
    const std::string text = rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax");
    TLoadResult own = LoadTaxDocumentText(text);
    TLoadResult spouse = LoadTaxDocumentText(text);
    if (!own.Ok() || !spouse.Ok()) {
        state.SkipWithError("fixture");
        return;
    }
    for (TTaxDocument* d : {own.Document.get(), spouse.Document.get()}) {
        d->PersonalDetails.StartOfYearStatus = 1;
        d->PersonalDetails.EndOfYearStatus = 1;
    }
    engine::TBrenmor E(InstalledRates());
    TStringList list;
    for (auto _ : state) {
        E.Bind(own.Document.get(), spouse.Document.get());
        E.Reset();
        benchmark::DoNotOptimize(engine::BuildReviewMessages(E, std::string(BM_DATA_DIR) + "/Messages/", list));
    }
    state.counters["lines"] = static_cast<double>(list.size());
}
BENCHMARK(ReviewListWithSpouse);

// Every engine figure of the partnership return's pages (SA800, SA801 to
// SA804, SA800PS) and its warnings, for every trade, property, item and
// partner, summed as above.
double ReadPartnershipReturn(engine::TBrenmor& E) {
    double sum = 0;
    int ticks = 0;
    auto add = [&](double v) { sum += v; };
    auto tick = [&](bool b) { ticks += b ? 1 : 0; };
    const TPartnership& p = E.Document->Partnership;

    tick(E.NeedPartnershipLandPropertyPages());
    tick(E.NeedPartnershipForeignPages());
    tick(E.PartnershipHasTrade());
    tick(E.NeedPartnershipDisposalPages());
    tick(E.NeedPartnershipStatementPages());

    for (const auto& t : p.TradeList) {
        add(E.TPARTCAPT.CapitalAllowances(*t));
        add(E.TPARTCAPT.BalancingCharges(*t));
        add(E.TPARTEXP.TotalExpenses(*t));
        add(E.TPARTEXP.OverheadExpenses(*t));
        add(E.TPARTEXP.DisallowableExpenses(*t));
        add(E.TPARTTURN.TurnoverAndOtherIncome(*t));
        add(E.TPARTTURN.TurnoverThreshold(*t));
        add(E.TPARTTURN.Turnover(*t));
        add(E.TPARTTURN.GrossProfit(*t));
        add(E.TPARTTURN.NetProfit(*t));
        add(E.TPARTTURN.GoodsTaken(*t));
        add(E.TPARTTURN.AdditionsToNetProfit(*t));
        add(E.TPARTTURN.DeductionsFromNetProfit(*t));
        add(E.TPARTTURN.TotalDeductions(*t));
        add(E.TPARTTURN.AdjustedProfit(*t));
        add(E.TPARTTURN.ShortAccountsIncome(*t));
        add(E.TPARTTURN.ShortAccountsDeductions(*t));
        add(E.TPARTTURN.ShortAccountsProfit(*t));
        add(E.TPARTTRADE.Profit(*t));
        add(E.TPARTTRADE.Loss(*t));
        add(E.TPARTTOTALS.TradeProfit(*t));
        add(E.TPARTTOTALS.TradeLoss(*t));
        add(E.TPARTTOTALS.TradeAdjustmentOnTransition(*t));
        add(E.TPARTTOTALS.TradeCISDeductions(*t));
        add(E.TPARTTOTALS.TradeOtherTaxDeducted(*t));
        add(E.TPARTTOTALS.TradeCharges(*t));
    }

    // SA801: land and property.
    add(E.TPARTHOLLETS.TotalIncome());
    add(E.TPARTHOLLETS.Expenses());
    add(E.TPARTHOLLETS.NetIncome());
    add(E.TPARTHOLLETS.PrivateUse());
    add(E.TPARTHOLLETS.BalancingCharges());
    add(E.TPARTHOLLETS.AddBacks());
    add(E.TPARTHOLLETS.CapitalAllowances());
    add(E.TPARTHOLLETS.Profit());
    add(E.TPARTHOLLETS.Loss());
    add(E.TPARTOTHERRENTALS.Income());
    add(E.TPARTOTHERRENTALS.ChargeablePremiums());
    add(E.TPARTOTHERRENTALS.ReversePremiums());
    add(E.TPARTOTHERRENTALS.TotalIncome());
    add(E.TPARTOTHERRENTALS.Expenses());
    add(E.TPARTOTHERRENTALS.NetIncome());
    add(E.TPARTOTHERRENTALS.AddBacks());
    add(E.TPARTOTHERRENTALS.Allowances());
    add(E.TPARTOTHERRENTALS.ProfitOrLoss());

    // SA802: foreign income and property.
    for (const auto& i : p.Foreign.NoUKTaxInterestList) add(E.TPARTFOREIGNNOUKTAX.SavingsAmount(*i));
    for (const auto& i : p.Foreign.NoUKTaxDividendsList) add(E.TPARTFOREIGNNOUKTAX.DividendAmount(*i));
    add(E.TPARTFOREIGNNOUKTAX.ForeignSavings());
    add(E.TPARTFOREIGNNOUKTAX.ForeignDividends());
    add(E.TPARTFOREIGNNOUKTAX.PropertyProfit());
    add(E.TPARTFOREIGNNOUKTAX.PropertyForeignTax());
    add(E.TPARTFOREIGNNOUKTAX.ChargeablePremiums());
    add(E.TPARTFOREIGNNOUKTAX.PremiumsForeignTax());
    add(E.TPARTFOREIGNNOUKTAX.OtherForeignIncome());
    add(E.TPARTFOREIGNNOUKTAX.TotalForeignTax());
    for (const auto& f : p.Foreign.PartnershipForeignPropertyList) {
        add(E.TPARTFOREIGNPROPERTY.Expenses(*f));
        add(E.TPARTFOREIGNPROPERTY.NetRents(*f));
        add(E.TPARTFOREIGNPROPERTY.AddBacks(*f));
        add(E.TPARTFOREIGNPROPERTY.Allowances(*f));
        add(E.TPARTFOREIGNPROPERTY.Profit(*f));
        add(E.TPARTFOREIGNPROPERTY.Loss(*f));
        add(E.TPARTFOREIGNPROPERTY.RemittableProfit(*f));
        add(E.TPARTFOREIGNPROPERTY.ForeignTax(*f));
        add(E.TPARTFOREIGNPROPERTY.ProfitAfterLosses(*f));
    }
    add(E.TPARTFOREIGNPROPERTY.NetProfit());
    add(E.TPARTFOREIGNPROPERTY.NetLoss());
    add(E.TPARTFOREIGNPROPERTY.TotalForeignTax());
    add(E.TPARTFOREIGNPROPERTY.TotalProfitAfterLosses());

    // SA804 and SA800 page 8: savings.
    tick(E.TPARTINTEREST.SavingsPagesNeeded());
    add(E.TPARTINTEREST.TotalSavingsIncome());
    add(E.TPARTINTEREST.NetInterest());
    add(E.TPARTINTEREST.NetInterestTax());
    add(E.TPARTINTEREST.NetInterestGross());
    add(E.TPARTINTEREST.UnitTrustInterest());
    add(E.TPARTINTEREST.UnitTrustInterestTax());
    add(E.TPARTINTEREST.UnitTrustInterestGross());
    add(E.TPARTINTEREST.FirstOptionInterest());
    add(E.TPARTINTEREST.FirstOptionTax());
    add(E.TPARTINTEREST.FirstOptionGross());
    add(E.TPARTINTEREST.OtherSavingsNet());
    add(E.TPARTINTEREST.OtherSavingsTax());
    add(E.TPARTINTEREST.OtherSavingsGross());
    add(E.TPARTINTEREST.BankInterestGross());
    add(E.TPARTINTEREST.NationalSavingsGross());
    add(E.TPARTINTEREST.OtherInterestGross());
    add(E.TPARTINTEREST.UntaxedUKSavings());
    add(E.TPARTINTEREST.TaxedInterestGross());
    add(E.TPARTINTEREST.TaxDeducted());
    add(E.TPARTDIVIDENDS.UKShareDividends());
    add(E.TPARTDIVIDENDS.UKShareTaxCredit());
    add(E.TPARTDIVIDENDS.UKShareDividendsGross());
    add(E.TPARTDIVIDENDS.UnitTrustDividends());
    add(E.TPARTDIVIDENDS.UnitTrustTaxCredit());
    add(E.TPARTDIVIDENDS.UnitTrustDividendsGross());
    add(E.TPARTDIVIDENDS.StockDividends());
    add(E.TPARTDIVIDENDS.StockDividendsNotionalTax());
    add(E.TPARTDIVIDENDS.StockDividendsGross());
    add(E.TPARTDIVIDENDS.LoansWrittenOffAmount());
    add(E.TPARTDIVIDENDS.NonQualifyingAndLoansNotionalTax());
    add(E.TPARTDIVIDENDS.NonQualifyingAndLoansGross());
    add(E.TPARTDIVIDENDS.TaxCredits());
    add(E.TPARTDIVIDENDS.NotionalTax());
    add(E.TPARTDIVIDENDS.TotalGross());

    // SA800PS: the statement.
    const engine::TPARTTOTALS& s = E.TPARTTOTALS;
    add(s.UntaxedUKSavings());
    add(s.UntaxedForeignSavings());
    add(s.ForeignDividends());
    add(s.OtherUntaxedIncome());
    add(s.LossFromOtherUntaxedUKIncome());
    add(s.OtherUntaxedForeignIncome());
    add(s.IncomeFromOffshoreFunds());
    add(s.ProfitLossOnPropertyInUK());
    add(s.ProfitOnFurnishedHolLets());
    add(s.LossOnFurnishedHolLets());
    add(s.LossOnForeignLetProperty());
    add(s.TaxedSavingsAtLowerRate());
    add(s.TaxedSavingsAtHigherRate());
    add(s.UKIncomeTax());
    add(s.UKTaxCredits());
    add(s.UKNotionalIncomeTax());
    add(s.ForeignTaxPaid());
    add(s.ChargeableAssetsProceeds());
    for (const auto& partner : p.PartnershipPartnerList) {
        const TPartner& q = *partner;
        for (const auto& line : q.PartnershipStatementItemList) {
            add(s.ItemShareOfProfit(*line));
            add(s.ItemAdjustmentOnTransition(*line));
            add(s.ItemShareOfLoss(*line));
            add(s.ItemSC60Deductions(*line));
            add(s.ItemOtherTaxDeducted(*line));
            add(s.ItemTradeCharges(*line));
        }
        add(s.PartnerChargeableAssetsShare(q));
        add(s.PartnerUntaxedUKSavings(q));
        add(s.PartnerUntaxedForeignSavings(q));
        add(s.PartnerForeignDividends(q));
        add(s.PartnerOtherUntaxedIncome(q));
        add(s.PartnerLossFromOtherUntaxedUKIncome(q));
        add(s.PartnerOtherUntaxedForeignIncome(q));
        add(s.PartnerIncomeFromOffshoreFunds(q));
        add(s.PartnerProfitLossOnPropertyInUK(q));
        add(s.PartnerProfitOnFurnishedHolLets(q));
        add(s.PartnerLossOnFurnishedHolLets(q));
        add(s.PartnerLossOnForeignLetProperty(q));
        add(s.PartnerTaxedSavingsAtLowerRate(q));
        add(s.PartnerTaxedSavingsAtHigherRate(q));
        add(s.PartnerUKIncomeTax(q));
        add(s.PartnerUKTaxCredits(q));
        add(s.PartnerUKNotionalIncomeTax(q));
        add(s.PartnerForeignTaxPaid(q));
    }

    // The partnership's message list.
    engine::TPARTWARN& w = E.TPARTWARN;
    w.AnyWarning = false;
    tick(w.TurnoverOverLimit());
    tick(w.TurnoverBelowLimit());
    tick(w.TotalAndItemisedExpenses());
    tick(w.TotalAndItemisedRentExpenses());
    tick(w.WearAndTearWithCapitalAllowances());
    tick(w.SharesWarning());
    tick(w.IncludesCompany());
    tick(w.OverFifteenMillion());

    return sum + ticks;
}

// The model's partnership return (every field filled, one item per list,
// two partners), bound, reset and read for every figure of its pages.
void PartnershipReturn(benchmark::State& state) {
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/partnership-v8.tax"));
    if (!r.Ok()) {
        state.SkipWithError(r.Message.c_str());
        return;
    }
    engine::TBrenmor E(InstalledRates());
    for (auto _ : state) {
        E.Bind(r.Document.get(), nullptr);
        E.Reset();
        benchmark::DoNotOptimize(ReadPartnershipReturn(E));
    }
}
BENCHMARK(PartnershipReturn);

// The full return with every foreign item claiming foreign tax credit relief
// (ten sources with foreign tax: the relief works the return out again
// without each in turn), with and without the carry-back.
void SA100FullReturnClaimingForeignRelief(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", true, true);
}
BENCHMARK(SA100FullReturnClaimingForeignRelief);

void SA100FullReturnClaimingForeignReliefWithoutCarryBack(benchmark::State& state) {
    ComputeReturn(state, "model/documents/personal-v8-with-items.tax", false, true);
}
BENCHMARK(SA100FullReturnClaimingForeignReliefWithoutCarryBack);

// ------------------------------------------------------------------ growth
//
// The full return with N items in each of six lists (capital gains
// disposals, foreign savings items, jobs, businesses, share events and
// savings items), written as a file once. Each iteration loads the file and
// then computes the loaded return from cold (bound, reset and every
// SA100 figure read): "ratio" is the engine's time over the load's, which
// stays flat as N grows when no step is worse than linear in its list.
// With TaxedForeign the foreign items carry foreign tax and claim credit
// relief (dividends too), so each is a source the relief works out.
// Only is the one list that grows (the others keep their single item), or
// EveryList. The savings section grows by its gains on life insurance
// policies: the engine walks those, while its interest and dividends reach
// the engine as the totals the screens keep, so more of those items would
// measure the load alone.
enum TGrowing { EveryList, Disposals, ForeignItems, Jobs, Businesses, ShareEvents, LifeGains };
std::string GeneratedReturn(int N, bool TaxedForeign = false, TGrowing Only = EveryList, bool CarryBack = true) {
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/personal-v8-with-items.tax"));
    if (!r.Ok()) return {};
    TTaxDocument& d = *r.Document;
    // The return's own foreign saving claims relief too: the first source.
    if (TaxedForeign) d.Income.Foreign.ForeignSavingsList[0]->ClaimingRelief = 1;
    // The return brings pension contributions back from the next year, so
    // the carry-back computes it a second time with them.
    if (!CarryBack) {
        d.Outgoings.PensionContributions.ECPaymentsBroughtBack = 0;
        d.Outgoings.PensionContributions.RAPaymentsBroughtBack = 0;
    }
    static const char* const acquired[] = {"01/01/1985", "16/03/1998", "01/05/1999", "10/05/2000"};
    for (int i = 1; i < N; ++i) {
        const double x = 1000 + (i * 37) % 5000;
        const auto grows = [Only](TGrowing k) { return Only == EveryList || Only == k; };
        if (grows(Disposals)) {
            TCGTAsset& a = *d.CapitalGains.CGTAssetList.AddNew();
            a.Description = "Shares " + std::to_string(i);
            a.DisposalProceeds = 2 * x;
            a.GainLoss = i % 5 == 0 ? -x / 4 : x;
            a.DateOfAcquisition = acquired[i % 4];
            a.DateOfDisposal = "01/06/2001";
            a.BusinessAsset = i % 3 == 0 ? 1 : 0;
            a.PrivateUsePC = i % 6 == 0 ? 25 : 0;
        }
        if (grows(ForeignItems)) {
            // Alone, one source per step after the return's own saving:
            // savings and dividends by turns. With the other lists, a saving
            // and a dividend per step.
            const bool alone = Only == ForeignItems && TaxedForeign;
            if (!alone || i % 2 == 1) {
                TForeignSaving& f = *d.Income.Foreign.ForeignSavingsList.AddNew();
                f.Country = "FRA";
                f.AmountBeforeTax = x / 10;
                f.ClaimingRelief = TaxedForeign ? 1 : 0;
                if (TaxedForeign) {
                    // Rates of foreign tax from 5% to 24%, so the sources sort.
                    f.ForeignTax = f.AmountBeforeTax * (5 + i % 20) / 100;
                    f.RelevantDeductions = i % 7 == 0 ? 10 : 0;
                }
            }
            if (TaxedForeign && (!alone || i % 2 == 0)) {
                TForeignDividend& v = *d.Income.Foreign.ForeignDividendList.AddNew();
                v.Country = "DEU";
                v.AmountBeforeTax = x / 20;
                v.ForeignTax = v.AmountBeforeTax * (1 + i % 15) / 100;
                v.ClaimingRelief = 1;
            }
        }
        if (grows(Jobs)) {
            TJob& j = *d.Income.Employment.JobList.AddNew();
            j.JobEmployer = "Employer " + std::to_string(i);
            j.JobGrossIncome = x;
            j.JobTaxDeducted = x / 5;
        }
        if (grows(Businesses)) {
            TBusiness& b = *d.Income.SelfEmployment.BusinessList.AddNew();
            b.BusinessDetails.Name = "Business " + std::to_string(i);
            b.BusinessIncome.Turnover = 3 * x;
        }
        if (grows(ShareEvents)) {
            TApprTaxableEvent& e = *d.Income.Employment.Shareschemes.ApprovedTaxableEventList.AddNew();
            e.EventName = "Option " + std::to_string(i);
            e.TaxableAmount = x / 20;
        }
        if (grows(LifeGains)) {
            TLifeInsuranceGainNoTax& g = *d.Income.Savings.LifeInsurance.LifeInsuranceGainsNoTax.AddNew();
            g.Policy = "Policy " + std::to_string(i);
            g.Gain = x / 50;
            g.Duration = 1 + i % 9;
        }
    }
    rtl::TTextWriter w;
    d.WriteText(w);
    return w.Text();
}

void GrowthOverLoad(benchmark::State& state, bool TaxedForeign, TGrowing Only = EveryList, bool CarryBack = true) {
    const std::string text = GeneratedReturn(static_cast<int>(state.range(0)), TaxedForeign, Only, CarryBack);
    using TClock = std::chrono::steady_clock;
    TClock::duration load{}, compute{};
    engine::TBrenmor E(InstalledRates());
    for (auto _ : state) {
        const auto t0 = TClock::now();
        TLoadResult r = LoadTaxDocumentText(text);
        const auto t1 = TClock::now();
        if (!r.Ok()) {
            state.SkipWithError(r.Message.c_str());
            return;
        }
        E.Bind(r.Document.get(), nullptr);
        E.Reset();   // nothing cached from the last iteration's return
        benchmark::DoNotOptimize(ReadSA100(E));
        compute += TClock::now() - t1;
        load += t1 - t0;
    }
    const double n = static_cast<double>(state.iterations());
    if (TaxedForeign) {
        // The sources the relief worked out (each claiming, with foreign tax).
        int sources = 0;
        for (const auto& i : E.TTotTCR.Items) sources += E.TTAXINC.ItemClaimsWithForeignTax(*i) ? 1 : 0;
        state.counters["sources"] = sources;
    }
    state.counters["load_us"] = std::chrono::duration<double, std::micro>(load).count() / n;
    state.counters["engine_us"] = std::chrono::duration<double, std::micro>(compute).count() / n;
    state.counters["ratio"] = std::chrono::duration<double>(compute) / std::chrono::duration<double>(load);
}
void GrowthEngineOverLoad(benchmark::State& state) { GrowthOverLoad(state, false); }
BENCHMARK(GrowthEngineOverLoad)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same with every foreign item taxed abroad and claiming credit relief.
void GrowthForeignReliefOverLoad(benchmark::State& state) { GrowthOverLoad(state, true); }
BENCHMARK(GrowthForeignReliefOverLoad)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Foreign tax credit relief alone: only the foreign savings and dividends
// grow, N sources all claiming relief, so the relief's cost per source is
// not hidden behind five other lists.
void GrowthForeignReliefAloneOverLoad(benchmark::State& state) { GrowthOverLoad(state, true, ForeignItems); }
BENCHMARK(GrowthForeignReliefAloneOverLoad)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same return without contributions brought back: no carry-back, so
// the relief is worked out once, for the return alone.
void GrowthForeignReliefAloneWithoutCarryBackOverLoad(benchmark::State& state) {
    GrowthOverLoad(state, true, ForeignItems, false);
}
BENCHMARK(GrowthForeignReliefAloneWithoutCarryBackOverLoad)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// One list at a time grows: range(1) is the list (TGrowing, 1 to 6).
void GrowthOneListOverLoad(benchmark::State& state) {
    static const char* const names[] = {"", "disposals", "foreign", "jobs", "businesses", "shares", "life gains"};
    const auto only = static_cast<TGrowing>(state.range(1));
    state.SetLabel(names[only]);
    GrowthOverLoad(state, false, only);
}
BENCHMARK(GrowthOneListOverLoad)
    ->ArgsProduct({{1, 10, 100, 1000}, {Disposals, ForeignItems, Jobs, Businesses, ShareEvents, LifeGains}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
