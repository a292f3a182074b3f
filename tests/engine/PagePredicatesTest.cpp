/*
 * Checks the yes-or-no answers an engine gives about which parts of a tax return are needed or
 * claimed, and which single business bears Class 4. A test fills a document through TDocBuilder,
 * hands it to the engine with Bind, clears the cached answers with Reset and then asks. The order
 * matters, because an answer once given stands until the next Reset, whatever is edited meanwhile.
 * Tables of cases reach the predicates through member pointers, so one loop serves many of them.
 * The rates are loaded once and shared, and the chosen business is written to BusinessNIC, a
 * record outside the engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "DocBuilder.h"
#include "engine/driver/Brenmor.h"
#include "rtl/IniFiles.h"

using docbuilder::TDocBuilder;
using namespace engine;

namespace {

// The static inside the lambda holds the rates, and the static reference outside it makes the
// lambda run only on the first call, so the file is read once however many engines are built. The
// object has static storage, so a reference to it stays valid while the tests run.
const engine::TVaria& InstalledRates() {
    static const engine::TVaria& rates = *[] {
        static engine::TVaria r;
        r.LoadFromFile(std::string(BM_DATA_DIR) + "/BM2002.INI");
        return &r;
    }();
    return rates;
}

using TPredicate = bool (TBrenmor::*)();

// One row of the first test: the predicate must give the opposite of After on a blank return, and
// After once Set has been applied and the engine reset.
struct Case {
    const char* Name;
    TPredicate Predicate;
    std::function<void(TDocBuilder&)> Set;
    bool After = true;   // the answer once Set has been applied
};

void Apply(TDocBuilder& b, const std::function<void(TTaxDocument&)>& f) { b.With(f); }

}  // namespace

// Each predicate answers from its own fields, and keeps its first answer
// after an edit until the next reset.
TEST(PagePredicates, AnswerFromTheirFieldsAndStayStaleUntilReset) {
    // A row that sets one field shows that this field alone turns the answer. After is left out
    // where it is true; only the calculation row gives false, as a blank return already asks for
    // the calculation and CalculateTax = 0 withdraws it.
    const Case cases[] = {
        {"job", &TBrenmor::NeedEmploymentPages, [](TDocBuilder& b) { b.Job("Acme Ltd"); }},
        {"minister's church", &TBrenmor::NeedEmploymentPages, [](TDocBuilder& b) { b.Minister("St Mary's"); }},
        {"minister's appointment", &TBrenmor::NeedEmploymentPages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 d.Income.Employment.MinistersOfReligion.MORIncome.NatureOfAppointment = "Vicar";
             });
         }},
        {"share option", &TBrenmor::NeedShareSchemePages, [](TDocBuilder& b) { b.ShareOption("SAYE 1998"); }},
        {"business", &TBrenmor::NeedSelfEmploymentPages, [](TDocBuilder& b) { b.Business("Joinery"); }},
        {"partnership page", &TBrenmor::NeedPartnershipPages, [](TDocBuilder& b) { b.PartnershipPage("Smith & Co"); }},
        {"property loss", &TBrenmor::NeedLandPropertyPages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Income.Property.FHTotal = -100; }); }},
        {"rent-a-room", &TBrenmor::NeedLandPropertyPages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Income.Property.QualifyRAR = 1; }); }},
        {"reverse premiums", &TBrenmor::NeedLandPropertyPages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Income.Property.OPReversePremiums = 50; }); }},
        {"omitted foreign income", &TBrenmor::HasTaxableIncomeFromOverseas,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Income.Foreign.ForeignOtherIncome.OmittedIncome = 1; });
         }},
        {"offshore funds", &TBrenmor::HasTransferOfAssets,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 10; });
         }},
        {"only the main home", &TBrenmor::DisposedOfOnlyMainResidence,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.CapitalGains.DisposedOfHome = 1; }); }},
        {"proceeds over twice the exemption", &TBrenmor::DisposalsOverLimit,
         [](TDocBuilder& b) { b.Disposal("Shares", 15000.01); }},
        {"offshore gains over the exemption", &TBrenmor::GainsOverExemption,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.CapitalGains.AddLiabilityOffShore = 7500.01; }); }},
        {"losses brought in", &TBrenmor::GainsOverExemption,
         [](TDocBuilder& b) {
             // No gain or disposal is entered here: a loss figure of 1 is enough for
             // GainsOverExemption, as is a claim to relief on a disposal of 0 in the next row.
             Apply(b, [](TTaxDocument& d) { d.CapitalGains.CapitalLosses.UsedAgainstIncomeLastYear = 1; });
         }},
        {"relief claimed", &TBrenmor::GainsOverExemption,
         [](TDocBuilder& b) { b.Disposal("Land", 0).ReliefsBeingClaimed = 1; }},
        {"non-resident", &TBrenmor::NeedNonResidencePages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ClaimingNonRes = 1; }); }},
        {"split year", &TBrenmor::NeedNonResidencePages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ClaimingSplitYear = 1; });
         }},
        {"not ordinarily resident", &TBrenmor::NeedNonResidencePages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ClaimingNotOrd = 1; }); }},
        {"not domiciled", &TBrenmor::NeedNonResidencePages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ClaimingNonDom = 1; }); }},
        {"resident elsewhere", &TBrenmor::NeedNonResidencePages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.PersonalDetails.NonResidence.ClaimingResidentOutsideUK = 1; });
         }},
        {"other income loss brought forward", &TBrenmor::HasOtherIncome,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Income.OtherIncome.LossBroughtForward = 1; }); }},
        {"pension contribution", &TBrenmor::ClaimsPensionRelief,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Outgoings.PensionContributions.FSAVCGross = 10; }); }},
        {"venture capital trust", &TBrenmor::ClaimsOtherReliefs,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.TotalVentureCapitalTrust = 1000; });
         }},
        {"one-off charitable payments", &TBrenmor::ClaimsOtherReliefs,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Outgoings.OtherOutgoings.OneOffCharitablePaymentsIncluded = 5; });
         }},
        {"married allowance surplus", &TBrenmor::ClaimsAllowances,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Allowances.MarriedCouplesAllowance.SpouseHasSurplus = 1; });
         }},
        {"blind surplus to spouse", &TBrenmor::ClaimsAllowances,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Allowances.BlindAllowance.SurpToSpouse = 1; }); }},
        {"tax credit surplus to partner", &TBrenmor::ClaimsAllowances,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Allowances.AllowancesTaxCredits.PartnerToHaveSurplus = 1; });
         }},
        {"husband gives all to his wife", &TBrenmor::ClaimsAllowances,
         [](TDocBuilder& b) {
             // The sex matters: AllToSpouse counts as a claim from a husband but not from a wife,
             // as the matching row in LimitsAndSums shows.
             b.Person("01/01/1930", true);
             Apply(b, [](TTaxDocument& d) { d.Allowances.MarriedCouplesAllowance.AllToSpouse = 1; });
         }},
        {"student loan", &TBrenmor::StudentLoanLiable,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.OtherInformation.NeedToMakeStudentLoanRepayments = 1; });
         }},
        {"calculation not wanted", &TBrenmor::CalculateTaxRequested,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.OtherInformation.OtherTaxMatters.CalculateTax = 0; }); },
         false},
        {"repayment", &TBrenmor::ClaimsRepayment,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.OtherInformation.TaxRefund.ClaimRepayment = 1; }); }},
        {"details wrong", &TBrenmor::PersonalDetailsIncorrect,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.PersonalDetails.IncorrectDetails = 1; }); }},
        {"partnership holiday lettings", &TBrenmor::NeedPartnershipLandPropertyPages,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Partnership.PartnershipProperty.FHIncome = 1; }); }},
        {"partnership pooled expenses", &TBrenmor::NeedPartnershipLandPropertyPages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Partnership.PartnershipProperty.OPPooledExpenses = 1; });
         }},
        {"partnership trade", &TBrenmor::PartnershipHasTrade, [](TDocBuilder& b) { b.PartnershipTrade("Builders"); }},
        {"company partner", &TBrenmor::PartnershipIncludesCompany,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Partnership.IncludesACompany = 1; }); }},
        {"non-resident partner", &TBrenmor::PartnershipIncludesNonResident,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Partnership.IncludesNonResident = 1; }); }},
        {"controlled abroad", &TBrenmor::PartnershipIncludesControlledAbroad,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Partnership.IncludesControlledAbroad = 1; }); }},
        {"EEIG", &TBrenmor::PartnershipForEEIG,
         [](TDocBuilder& b) { Apply(b, [](TTaxDocument& d) { d.Partnership.CompletedOnBehalfOfEEIG = 1; }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBrenmor e(InstalledRates());
        TDocBuilder b;
        e.Bind(&b.Doc(), nullptr);
        e.Reset();
        // This call does more than check the blank return: it puts the answer in the cache.
        // Without it the next expectation would be the first question asked after the edit, and
        // would see the new fields.
        EXPECT_EQ((e.*c.Predicate)(), !c.After) << "fresh return";
        c.Set(b);
        EXPECT_EQ((e.*c.Predicate)(), !c.After) << "stale until the next reset";
        // The document is not bound again, so the new answer shows that the engine reads the
        // caller's document through the pointer and does not work from a copy taken at Bind.
        e.Reset();
        EXPECT_EQ((e.*c.Predicate)(), c.After) << "after the reset";
    }
}

// Sums that must be strictly positive, limits that must be passed, and
// totals that only count when not 0.
TEST(PagePredicates, LimitsAndSums) {
    struct Limit {
        const char* Name;
        TPredicate Predicate;
        std::function<void(TDocBuilder&)> Set;
        bool Expected;
    };
    const Limit cases[] = {
        {"proceeds exactly twice the exemption", &TBrenmor::DisposalsOverLimit,
         [](TDocBuilder& b) {
             // 10000 + 4000 + 1000 = 15000 is exactly twice the exemption of 7500, and the limit
             // has to be passed, not reached. Attributed gains count towards it beside the
             // proceeds.
             b.Disposal("Shares", 10000);
             b.Disposal("Land", 4000);
             Apply(b, [](TTaxDocument& d) { d.CapitalGains.AttributedGainsUK = 1000; });
         },
         false},
        {"a penny over twice the exemption", &TBrenmor::DisposalsOverLimit,
         [](TDocBuilder& b) {
             b.Disposal("Shares", 10000);
             b.Disposal("Land", 4000);
             Apply(b, [](TTaxDocument& d) {
                 d.CapitalGains.AttributedGainsUK = 1000;
                 // This penny makes the sum 15000.01 and turns the answer, which also shows that
                 // the non-UK gains are part of the sum.
                 d.CapitalGains.AttributedGainsNonUK = 0.01;
             });
         },
         true},
        {"gains equal to the exemption", &TBrenmor::GainsOverExemption,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 d.CapitalGains.AddLiabilityOffShore = 5000;
                 d.CapitalGains.AttributedGainsNonUK = 2500;
             });
         },
         false},
        {"losses that cancel out", &TBrenmor::GainsOverExemption,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 // The loss figures are added before they are tested: 100 - 100 = 0 gives false,
                 // though neither figure is 0.
                 d.CapitalGains.CapitalLosses.UnusedLossesLastYear = 100;
                 d.CapitalGains.CapitalLosses.UsedAgainstIncome = -100;
             });
         },
         false},
        {"property amounts that cancel out", &TBrenmor::NeedLandPropertyPages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 // The property amounts are also summed, and the sum counts when it is not 0, even
                 // below it: -100 in the first test needs the pages, 100 - 100 here does not.
                 d.Income.Property.FHIncome = 100;
                 d.Income.Property.FHRentRates = -100;
             });
         },
         false},
        {"property amounts not counted", &TBrenmor::NeedLandPropertyPages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 // Neither field is a ground for the pages: not a loss brought forward, and not
                 // ClaimingRAR, although QualifyRAR in the first test is one.
                 d.Income.Property.OPLossBroughtForward = 100;
                 d.Income.Property.ClaimingRAR = 1;
             });
         },
         false},
        {"a net loss of other income", &TBrenmor::HasOtherIncome,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) {
                 // 100 - 150 = -50: other income has to come to more than 0, unlike the property
                 // amounts, where a negative sum also counts.
                 d.Income.OtherIncome.LossBroughtForward = 100;
                 d.Income.OtherIncome.LossSustainedInTaxYear = -150;
             });
         },
         false},
        {"a wife gives all to her husband", &TBrenmor::ClaimsAllowances,
         [](TDocBuilder& b) {
             b.Person("01/01/1930", false);
             Apply(b, [](TTaxDocument& d) { d.Allowances.MarriedCouplesAllowance.AllToSpouse = 1; });
         },
         false},
        // A record is declared by its name or by any figure the engine
        // takes from it: an unnamed one with figures is taxed all the same.
        {"a trade without a description or figures", &TBrenmor::PartnershipHasTrade,
         [](TDocBuilder& b) { b.PartnershipTrade(""); }, false},
        {"a trade without a description before a described one", &TBrenmor::PartnershipHasTrade,
         [](TDocBuilder& b) {
             // With the blank trade first, a search that looked at one record only would answer
             // false; the records have to be tried until one counts.
             b.PartnershipTrade("");
             b.PartnershipTrade("Second trade");
         },
         true},
        {"a trade with turnover and no description", &TBrenmor::PartnershipHasTrade,
         [](TDocBuilder& b) { b.PartnershipTrade("").Turnover = 5000; }, true},
        {"an unnamed job with pay", &TBrenmor::NeedEmploymentPages, [](TDocBuilder& b) { b.Job("", 20000); }, true},
        {"an unnamed job with nothing the engine takes", &TBrenmor::NeedEmploymentPages,
         [](TDocBuilder& b) { b.Job("").JobPensionConts = 100; }, false},
        {"a minister with a stipend alone", &TBrenmor::NeedEmploymentPages,
         [](TDocBuilder& b) {
             Apply(b, [](TTaxDocument& d) { d.Income.Employment.MinistersOfReligion.MORIncome.SalaryStipendAmount = 10; });
         },
         true},
        {"an unnamed business with turnover", &TBrenmor::NeedSelfEmploymentPages,
         [](TDocBuilder& b) { b.Business("").BusinessIncome.Turnover = 100; }, true},
        {"an unnamed business with a balance sheet alone", &TBrenmor::NeedSelfEmploymentPages,
         [](TDocBuilder& b) { b.Business("").BusinessBalanceSheet.AssetBank = 100; }, false},
        {"an unnamed partnership with a share of profit", &TBrenmor::NeedPartnershipPages,
         [](TDocBuilder& b) { b.PartnershipPage("").ShareOfProfit = 100; }, true},
        {"an unnamed partnership without figures", &TBrenmor::NeedPartnershipPages,
         [](TDocBuilder& b) { b.PartnershipPage(""); }, false},
    };
    for (const Limit& c : cases) {
        SCOPED_TRACE(c.Name);
        TBrenmor e(InstalledRates());
        TDocBuilder b;
        // Here the document is filled before Bind, so a single Reset is enough: nothing has been
        // asked yet that could be out of date.
        c.Set(b);
        e.Bind(&b.Doc(), nullptr);
        e.Reset();
        EXPECT_EQ((e.*c.Predicate)(), c.Expected);
    }
}

TEST(PagePredicates, DerivedPredicatesAndTheSupplementaryPages) {
    // One engine serves the whole test and is bound to a new document for each case, so a Reset
    // follows each Bind to drop the answers given for the document before.
    TBrenmor e(InstalledRates());
    TDocBuilder b;
    e.Bind(&b.Doc(), nullptr);
    e.Reset();
    EXPECT_FALSE(e.NeedSupplementaryPages());
    EXPECT_FALSE(e.NeedForeignPages());
    EXPECT_FALSE(e.NeedCapitalGainsPages());
    EXPECT_FALSE(e.NeedPartnershipStatementPages());

    struct Derived {
        const char* Name;
        TPredicate Predicate;
        std::function<void(TTaxDocument&)> Set;
    };
    const Derived cases[] = {
        {"transfer of assets", &TBrenmor::NeedForeignPages,
         [](TTaxDocument& d) { d.Income.Foreign.ForeignOtherIncome.OffshoreFunds = 1; }},
        {"omitted foreign income", &TBrenmor::NeedForeignPages,
         [](TTaxDocument& d) { d.Income.Foreign.ForeignOtherIncome.OmittedIncome = 1; }},
        {"disposals", &TBrenmor::NeedCapitalGainsPages, [](TTaxDocument& d) { d.CapitalGains.AttributedGainsUK = 15001; }},
        {"gains", &TBrenmor::NeedCapitalGainsPages, [](TTaxDocument& d) { d.CapitalGains.AddLiabilityOffShore = 7501; }},
    };
    for (const Derived& c : cases) {
        SCOPED_TRACE(c.Name);
        // Nothing may be asked of the engine between the end of a pass and the next Bind: this
        // builder is destroyed with its document when the pass ends, and the engine still points
        // to it.
        TDocBuilder with;
        c.Set(with.Doc());
        e.Bind(&with.Doc(), nullptr);
        e.Reset();
        // The first test shows the offshore and omitted income fields turning their own
        // predicates; here the answer has to reach the foreign pages, and then the supplementary
        // pages as a whole.
        EXPECT_TRUE((e.*c.Predicate)());
        EXPECT_TRUE(e.NeedSupplementaryPages());
    }

    // The first true answer ends the test: later predicates are not asked,
    // so they are not cached either.
    TDocBuilder first;
    first.Job("Acme Ltd");
    e.Bind(&first.Doc(), nullptr);
    e.Reset();
    EXPECT_TRUE(e.NeedSupplementaryPages());
    // Added after the overall answer and without a Reset. NeedPartnershipPages still sees it,
    // because the job ended that test before partnerships were asked about; had they been, a
    // cached false would come back here.
    first.PartnershipPage("Smith & Co");
    EXPECT_TRUE(e.NeedPartnershipPages());
    EXPECT_TRUE(e.NeedEmploymentPages());
}

TEST(PagePredicates, ReadTheBoundDocumentNotTheSpouse) {
    TBrenmor e(InstalledRates());
    TDocBuilder own, spouse;
    spouse.Job("Acme Ltd");
    spouse.With([](TTaxDocument& d) { d.PersonalDetails.IncorrectDetails = 1; });
    // The second argument is the spouse's document. It has a job and wrong details, so a predicate
    // that read it by mistake would answer true.
    e.Bind(&own.Doc(), &spouse.Doc());
    e.Reset();
    EXPECT_FALSE(e.NeedEmploymentPages());
    EXPECT_FALSE(e.PersonalDetailsIncorrect());
    // Swapped, as the spouse tests bind them, and back.
    e.Bind(&spouse.Doc(), &own.Doc());
    e.Reset();
    EXPECT_TRUE(e.NeedEmploymentPages());
    e.Bind(&own.Doc(), &spouse.Doc());
    e.Reset();
    EXPECT_FALSE(e.NeedEmploymentPages());

    // An engine with no document throws std::logic_error when asked, rather than give an answer
    // that could be taken for a blank return's.
    TBrenmor unbound(InstalledRates());
    EXPECT_THROW(unbound.NeedEmploymentPages(), std::logic_error);
}

TEST(Class4Business, TiesKeepTheEarlierWinnerFromAStartOfZero) {
    // The three helpers fill a candidate in the order name, profit, partnership, Lloyd's, index,
    // full pages. Only a partnership page can carry the full pages flag here, and Lloyd's has a
    // fixed name and index 0.
    auto business = [](const char* name, double profit, int index) {
        return TClass4Candidate{name, profit, false, false, index, false};
    };
    auto page = [](const char* name, double profit, int index, bool full) {
        return TClass4Candidate{name, profit, true, false, index, full};
    };
    auto lloyds = [](double profit) { return TClass4Candidate{"Lloyds", profit, false, true, 0, false}; };
    struct Case {
        const char* Name;
        std::vector<TClass4Candidate> Candidates;
        std::string Winner;
        int Index;
        bool IsPartnership, IsLloyds, Full;
        double Profit;
    };
    // The best profit starts at 0 and a candidate has to exceed it, so profits of 0 and losses
    // choose nobody and leave index -1. The same strict comparison lets the earlier candidate win
    // a tie, so the order of the list (businesses, partnerships, Lloyd's) decides ties between
    // kinds.
    const Case cases[] = {
        {"nothing", {}, "", -1, false, false, false, 0},
        {"no profits", {business("A", 0, 0), page("P", 0, 0, true), lloyds(0)}, "", -1, false, false, false, 0},
        {"losses", {business("A", -500, 0), lloyds(-1)}, "", -1, false, false, false, 0},
        {"tie between businesses", {business("A", 900, 0), business("B", 900, 1)}, "A", 0, false, false, false, 900},
        {"later business larger", {business("A", 900, 0), business("B", 901, 1)}, "B", 1, false, false, false, 901},
        {"partnership ties the business",
         {business("A", 900, 0), page("P", 900, 0, true)}, "A", 0, false, false, false, 900},
        {"partnership beats the business",
         {business("A", 900, 0), page("P", 950, 0, false), page("Q", 1000, 1, true)}, "Q", 1, true, false, true, 1000},
        {"Lloyd's beats a partnership",
         {business("A", 900, 0), page("Q", 1000, 1, true), lloyds(1000.01)}, "Lloyds", 0, false, true, false, 1000.01},
        {"Lloyd's ties a partnership",
         {page("Q", 1000, 0, true), lloyds(1000)}, "Q", 0, true, false, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TBusinessNIC r = ChooseClass4Business(c.Candidates);
        EXPECT_EQ(r.Name, c.Winner);
        // The index is the candidate's own, not its place in the list: Q beats A and P from third
        // place with index 1.
        EXPECT_EQ(r.Index, c.Index);
        EXPECT_EQ(r.IsPartnership, c.IsPartnership);
        EXPECT_EQ(r.IsLloyds, c.IsLloyds);
        EXPECT_EQ(r.FullPartnershipPages, c.Full);
        EXPECT_EQ(r.Profit, c.Profit);
    }
}

TEST(Class4Business, FindClearsTheRecordFirst) {
    TBrenmor e(InstalledRates());
    TDocBuilder b;
    b.Business("Joinery");
    b.PartnershipPage("Smith & Co");
    e.Bind(&b.Doc(), nullptr);
    e.Reset();
    // Each field gets a value that differs from the cleared record. The business and the page have
    // no profit, so without the clearing the old winner's name, 5000 and index 3 would remain.
    BusinessNIC = TBusinessNIC{"Old winner", 5000, true, true, 3, true};
    const TBusinessNIC& r = e.FindClass4Business();
    // The same address: the result is the shared BusinessNIC itself and not a copy, so a later
    // search changes what r shows.
    EXPECT_EQ(&r, &BusinessNIC);
    // No business, page or Lloyd's profit yet: nobody bears Class 4.
    EXPECT_EQ(r.Name, "");
    // -1 stands for no business, since 0 is the index of a first one.
    EXPECT_EQ(r.Index, -1);
    EXPECT_EQ(r.Profit, 0);
    EXPECT_FALSE(r.IsPartnership);
    EXPECT_FALSE(r.IsLloyds);
    EXPECT_FALSE(r.FullPartnershipPages);
}
