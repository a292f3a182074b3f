// The warning tests of the partnership return, run in the order of its
// message list. A whole year's three-line limit is 15,001 on the installed
// rates ("C37" 15,000): receipts of exactly 15,000 are below it.
#include "StepTest.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/review/TPARTWARN.h"
#include "model/DocumentLoad.h"
#include "rtl/FileUtils.h"

namespace {

using TSet = std::function<void(docbuilder::TDocBuilder&, TPartnership&)>;

class PartnershipWarnings : public steptest::StepTest {
protected:
    // The keys of the tests that fire, in the order the message list asks
    // them, after clearing the flag as the list does.
    std::vector<std::string> Keys() {
        engine::TPARTWARN& w = E.TPARTWARN;
        w.AnyWarning = false;
        const std::pair<bool (engine::TPARTWARN::*)(), const char*> tests[] = {
            {&engine::TPARTWARN::TurnoverOverLimit, "WARN_PART_OVER15K"},
            {&engine::TPARTWARN::TurnoverBelowLimit, "WARN_PART_BELOW15K"},
            {&engine::TPARTWARN::TotalAndItemisedExpenses, "WARN_PART_EXPENSES"},
            {&engine::TPARTWARN::TotalAndItemisedRentExpenses, "WARN_PART_RENTEXPENSES"},
            {&engine::TPARTWARN::WearAndTearWithCapitalAllowances, "WARN_PART_WEAR_AND_TEAR"},
            {&engine::TPARTWARN::SharesWarning, "WARN_PART_SHARES"},
            {&engine::TPARTWARN::IncludesCompany, "WARN_PART_CT"},
            {&engine::TPARTWARN::OverFifteenMillion, "WARN_PART_15MILLION"},
        };
        std::vector<std::string> keys;
        for (const auto& [test, key] : tests)
            if ((w.*test)()) keys.push_back(key);
        EXPECT_EQ(w.AnyWarning, !keys.empty());
        return keys;
    }
};

using TKeys = std::vector<std::string>;

// A trade of a whole year with these receipts and expenses.
TTrade& Trade(docbuilder::TDocBuilder& b, double Turnover, double ThreeLine = 0, double Itemised = 0) {
    TTrade& t = b.PartnershipTrade("Trade");
    t.AccountingPeriodStart = "06/04/2001";
    t.AccountingPeriodEnd = "05/04/2002";
    t.Turnover = Turnover;
    t.OverallTotalExpenses = ThreeLine;
    t.EmployeeCosts = Itemised;
    return t;
}

}  // namespace

TEST_F(PartnershipWarnings, EachTestOnSmallReturns) {
    struct Case {
        const char* Name;
        TSet Set;
        TKeys Keys;
    };
    const Case cases[] = {
        {"nothing entered", [](docbuilder::TDocBuilder&, TPartnership&) {}, {}},
        {"three-line accounts below the limit", [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15000, 900); },
         {}},
        {"itemised expenses above the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15001.01, 0, 900); }, {}},
        {"three-line accounts above the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15001.01, 900); }, {"WARN_PART_OVER15K"}},
        // Receipts equal to the limit are neither above nor below it.
        {"three-line accounts at the limit", [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15001, 900); }, {}},
        {"itemised expenses at the year's limit of 15,000",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15000, 0, 900); }, {"WARN_PART_BELOW15K"}},
        // Other income and goods taken count as receipts: 14,000 + 500 + 501.
        {"receipts made up to the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             TTrade& t = Trade(b, 14000, 0, 900);
             t.OtherIncomeProfits = 500;
             t.GoodsTaken = 501;
         },
         {}},
        // Half a year: a limit of 7,521.
        {"three-line accounts over half a year's limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 7521.5, 900).AccountingPeriodEnd = "05/10/2001"; },
         {"WARN_PART_OVER15K"}},
        {"both forms of expenses below the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 9000, 400, 1000); },
         {"WARN_PART_BELOW15K", "WARN_PART_EXPENSES"}},
        {"both forms of expenses above the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 90000, 400, 1000); },
         {"WARN_PART_OVER15K", "WARN_PART_EXPENSES"}},
        {"both forms at the limit", [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 15001, 400, 1000); },
         {"WARN_PART_EXPENSES"}},
        // Direct costs are itemised expenses too.
        {"cost of sales below the limit",
         [](docbuilder::TDocBuilder& b, TPartnership&) { Trade(b, 5000).CostOfSales = 1; }, {"WARN_PART_BELOW15K"}},
        // Every trade is looked at, not only the first.
        {"the second of two trades",
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             Trade(b, 20000, 0, 5000);
             Trade(b, 20000, 900);
         },
         {"WARN_PART_OVER15K"}},
        {"other property expenses twice",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipProperty.OPTotal = 500;
             p.PartnershipProperty.OPServicesCosts = 100;
         },
         {"WARN_PART_RENTEXPENSES"}},
        {"holiday lettings expenses twice",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipProperty.FHTotal = 500;
             p.PartnershipProperty.FHOtherExpenses = 100;
         },
         {"WARN_PART_RENTEXPENSES"}},
        // A total for one kind and items for the other are not both forms.
        {"a total for one kind, items for the other",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipProperty.OPTotal = 500;
             p.PartnershipProperty.FHRepairs = 100;
         },
         {}},
        {"wear and tear with capital allowances",
         [](docbuilder::TDocBuilder&, TPartnership& p) {
             p.PartnershipProperty.OPWearAndTear = 1;
             p.PartnershipProperty.OPCapitalAllowances = 1;
         },
         {"WARN_PART_WEAR_AND_TEAR"}},
        {"wear and tear alone",
         [](docbuilder::TDocBuilder&, TPartnership& p) { p.PartnershipProperty.OPWearAndTear = 1; }, {}},
        {"a company partner", [](docbuilder::TDocBuilder&, TPartnership& p) { p.IncludesACompany = 1; },
         {"WARN_PART_CT", "WARN_PART_15MILLION"}},
        {"an answer other than yes", [](docbuilder::TDocBuilder&, TPartnership& p) { p.IncludesACompany = 2; }, {}},
        {"turnover of exactly 15,000,000",
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             Trade(b, 10000000);
             Trade(b, 5000000);
         },
         {}},
        {"turnover of 15,000,000.01",
         [](docbuilder::TDocBuilder& b, TPartnership&) {
             Trade(b, 10000000);
             Trade(b, 5000000.01);
         },
         {"WARN_PART_15MILLION"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        docbuilder::TDocBuilder& b = NewReturn();
        c.Set(b, Doc().Partnership);
        EXPECT_EQ(Keys(), c.Keys);
    }
}

// A test that does not fire leaves the flag as it was; the engine's reset
// clears it, and the partnership has no validation errors.
TEST_F(PartnershipWarnings, Flags) {
    engine::TPARTWARN& w = E.TPARTWARN;
    Doc().Partnership.IncludesACompany = 1;
    EXPECT_TRUE(w.IncludesCompany());
    EXPECT_FALSE(w.SharesWarning());
    EXPECT_FALSE(w.TurnoverOverLimit());
    EXPECT_TRUE(w.AnyWarning);
    E.Reset();
    EXPECT_FALSE(w.AnyWarning);
    w.AnyWarning = true;
    w.Reset();
    EXPECT_FALSE(w.AnyWarning);

    E.TPARTVALID.AnyError = true;
    E.Reset();
    EXPECT_FALSE(E.TPARTVALID.AnyError);
}

// The partnership return of the model fixtures: one trade with both forms
// of expenses and receipts below its limit, both forms of property
// expenses, wear and tear with capital allowances, and a company answer
// (1495) that is not yes.
TEST_F(PartnershipWarnings, PartnershipReturnFromItsFile) {
    TLoadResult r = LoadTaxDocumentText(
        rtl::ReadFileBytes(std::string(BM_FIXTURES) + "/model/documents/partnership-v8.tax"));
    ASSERT_TRUE(r.Ok()) << r.Message;
    E.Bind(r.Document.get(), nullptr);
    E.Reset();
    EXPECT_EQ(Keys(), (TKeys{"WARN_PART_BELOW15K", "WARN_PART_EXPENSES", "WARN_PART_RENTEXPENSES",
                             "WARN_PART_WEAR_AND_TEAR"}));
}
