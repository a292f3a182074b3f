// The largest amounts a return holds, in lists of ten thousand items: the
// totals the engine carries are the exact sums of their pence, far past
// what a double adds exactly.
#include <functional>
#include <string>

#include "StepTest.h"
#include "rtl/Money.h"

namespace {

class LargeAmounts : public steptest::StepTest {};

TEST_F(LargeAmounts, TotalsOfLongListsAreTheirExactSums) {
    constexpr int kItems = 10000;
    // Pence of the largest amount and a little below it, varying in every place.
    auto pence = [](int i) { return 999999999999LL - (i * 7919LL) % 100000; };
    struct TList {
        const char* What;
        std::function<void(docbuilder::TDocBuilder&, int, double)> Add;
        std::function<double(engine::TBrenmor&)> Total;
    };
    const TList lists[] = {
        {"jobs", [](docbuilder::TDocBuilder& b, int i, double x) { b.Job("Employer " + std::to_string(i), x); },
         [](engine::TBrenmor& e) { return e.TAJOB.TotalTaxableEmploymentIncome(); }},
        {"businesses",
         [](docbuilder::TDocBuilder& b, int i, double x) { b.Business("Business " + std::to_string(i)).BusinessIncome.Turnover = x; },
         [](engine::TBrenmor& e) { return e.TNICS.TotalBusinessChargeableProfits(); }},
        {"disposals",
         [](docbuilder::TDocBuilder& b, int i, double x) {
             TCGTAsset& a = b.Disposal("Asset " + std::to_string(i), x, x);
             a.DateOfAcquisition = "01/05/2000";
             a.DateOfDisposal = "01/03/2001";
         },
         [](engine::TBrenmor& e) { return e.TCGT.TotalGains(); }},
    };
    for (const TList& l : lists) {
        SCOPED_TRACE(l.What);
        docbuilder::TDocBuilder& b = NewReturn();
        rtl::TPence total = 0;
        for (int i = 0; i < kItems; ++i) {
            l.Add(b, i, static_cast<double>(pence(i)) / 100);
            total += pence(i);
        }
        E.Reset();
        EXPECT_EQ(l.Total(E), rtl::PoundsOf(total));
    }
}

}  // namespace
