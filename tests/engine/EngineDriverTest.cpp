#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"

using namespace engine;

namespace {

const std::string kInstalled = std::string(BM_DATA_DIR) + "/BM2002.INI";

rtl::TIniFile& InstalledIni() {
    static rtl::TIniFile ini(kInstalled, false);
    return ini;
}

}  // namespace

TEST(EngineDriver, CreatesEveryStepAndLoadsTheRates) {
    TBrenmor e(InstalledIni());
    EXPECT_DOUBLE_EQ(e.TVaria.C9, 0.22);
    ASSERT_EQ(e.Steps().size(), 108u);
    EXPECT_EQ(e.Steps().front(), &e.TTOTTAX);
    EXPECT_EQ(e.Steps()[5], &e.TExpenses);
    EXPECT_EQ(e.Steps().back(), &e.TP1CGT);
    EXPECT_EQ(std::set<TTaxBase*>(e.Steps().begin(), e.Steps().end()).size(), 108u);
    // The reset list: 65 distinct steps of the engine; the review holders
    // keep their flags across a reset.
    const auto& r = e.ResetSteps();
    EXPECT_EQ(r.size(), 65u);
    EXPECT_EQ(std::set<TTaxBase*>(r.begin(), r.end()).size(), 65u);
    for (TTaxBase* s : r) EXPECT_NE(std::find(e.Steps().begin(), e.Steps().end(), s), e.Steps().end());
    for (TTaxBase* kept : {static_cast<TTaxBase*>(&e.TVALID), static_cast<TTaxBase*>(&e.TWARN),
                           static_cast<TTaxBase*>(&e.TFBIVALID)})
        EXPECT_EQ(std::find(r.begin(), r.end(), kept), r.end());
    // A position reset resets nothing a full reset keeps.
    for (TTaxBase* s : e.PositionSteps())
        EXPECT_TRUE(std::find(r.begin(), r.end(), s) != r.end() || s == &e.TPersonal || s == &e.TMarried);
}

TEST(EngineDriver, BindReachesEveryStepButNotTheRateTable) {
    TBrenmor e(InstalledIni());
    TTaxDocument own, spouse;
    e.Bind(&own, &spouse);
    EXPECT_EQ(e.Document, &own);
    EXPECT_EQ(e.SpouseDocument, &spouse);
    for (TTaxBase* s : e.Steps()) {
        EXPECT_EQ(s->Document, &own);
        EXPECT_EQ(s->SpouseDocument, &spouse);
    }
    EXPECT_EQ(e.TVaria.Document, nullptr);
    // The spouse test binds the pair the other way round, then back; no
    // spouse at all is allowed.
    e.Bind(&spouse, &own);
    EXPECT_EQ(e.TSORTINC.Document, &spouse);
    EXPECT_EQ(e.TSORTINC.SpouseDocument, &own);
    e.Bind(&own, nullptr);
    EXPECT_EQ(e.TP1CGT.Document, &own);
    EXPECT_EQ(e.TP1CGT.SpouseDocument, nullptr);
}

TEST(EngineDriver, ResetKeepsTheRateTable) {
    TBrenmor e(InstalledIni());
    e.TVaria.C9 = 0.25;   // a what-if rate survives resets
    e.Reset();
    EXPECT_DOUBLE_EQ(e.TVaria.C9, 0.25);
    // A second driver on the same rates computes with the same table.
    TBrenmor copy(e.TVaria);
    EXPECT_DOUBLE_EQ(copy.TVaria.C9, 0.25);
    EXPECT_EQ(copy.TVaria.C4, e.TVaria.C4);
    EXPECT_EQ(copy.TVaria.H2, e.TVaria.H2);
}

TEST(EngineDriver, ProcessWideEngine) {
    FreeEngine();
    EXPECT_FALSE(EngineCreated());
    EXPECT_THROW(Engine(), std::logic_error);

    // Without a configuration file open the engine is not created.
    AppIniFile.reset();
    EXPECT_THROW(CreateEngine(), ERateTableError);
    EXPECT_FALSE(EngineCreated());

    AppIniFile = std::make_unique<rtl::TIniFile>(kInstalled, false);
    TBrenmor& e = CreateEngine();
    EXPECT_TRUE(EngineCreated());
    EXPECT_EQ(&Engine(), &e);
    EXPECT_DOUBLE_EQ(Engine().TVaria.C57, 7500);

    // A configuration file that lacks a key leaves no engine behind.
    AppIniFile = std::make_unique<rtl::TIniFile>(rtl::TIniFile::FromText("[Variables]\nC3=05/04/2001\n"));
    EXPECT_THROW(CreateEngine(), ERateTableError);
    EXPECT_FALSE(EngineCreated());
    AppIniFile.reset();
    FreeEngine();
}

TEST(EngineCache, MemoKeepsItsValueUntilReset) {
    TMemo<double> m;
    int computed = 0;
    double source = 10;
    auto get = [&] { return m.Get([&] { ++computed; return source; }); };
    EXPECT_EQ(get(), 10);
    source = 20;   // an edit after the first answer
    EXPECT_EQ(get(), 10);
    EXPECT_EQ(computed, 1);
    m.Reset();
    EXPECT_FALSE(m.Answered());
    EXPECT_EQ(m.Value(), 10);   // Reset clears the flag, not the value
    EXPECT_EQ(get(), 20);
    EXPECT_EQ(computed, 2);
}

TEST(EngineCache, FlagFirstAnswersAReentryWithThePreviousValue) {
    TMemo<double> m;
    double seen = -1;
    double next = 5;
    std::function<double()> get = [&] {
        return m.GetFlagFirst([&] {
            seen = get();   // re-entry while computing
            return next;
        });
    };
    EXPECT_EQ(get(), 5);
    EXPECT_EQ(seen, 0);   // nothing computed before
    m.Reset();
    next = 7;
    EXPECT_EQ(get(), 7);
    EXPECT_EQ(seen, 5);   // the value of the previous computation

    // A computation that fails leaves the getter unanswered.
    m.Reset();
    EXPECT_THROW(m.GetFlagFirst([]() -> double { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(m.Answered());
}

// A value per item: kept for each of many items through the table's
// growth, and none of them after a reset.
TEST(EngineCache, ItemMemoKeepsAValuePerItemUntilReset) {
    TItemMemo<long long> m;
    std::vector<int> items(1000);
    int computed = 0;
    auto get = [&](int i, long long v) { return m.Get(&items[i], [&] { ++computed; return v; }); };
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 1000; ++i) EXPECT_EQ(get(i, i * 7 + round), i * 7 + round);
        for (int i = 999; i >= 0; --i) EXPECT_EQ(get(i, -1), i * 7 + round);
        EXPECT_EQ(computed, 1000 * (round + 1));
        m.Reset();
    }
}

// A total of figures in pounds: whole pence added as whole numbers, a
// fraction of a penny kept beside them, and pence past 64 bits still exact.
TEST(EngineCache, TotalsAreExactAtAnySize) {
    using rtl::TExact;
    using rtl::TMoney;
    struct TCase {
        const char* What;
        std::vector<TMoney> Figures;
    };
    const long long top = std::numeric_limits<long long>::max();
    const TCase cases[] = {
        {"pence", {TMoney::Of(0.1), TMoney::Of(0.2), TMoney::Of(-0.3), TMoney::Of(9999999999.99)}},
        {"fractions of a penny", {TMoney::Of(0.005), TMoney::Of(0.005), TMoney::Of(1.0 / 3), TMoney::Of(2.0 / 3)}},
        {"past 64 bits", {TMoney::Pence(top - 5), TMoney::Pence(10), TMoney::Pence(top), TMoney::Of(0.125)}},
        {"back within 64 bits", {TMoney::Pence(top), TMoney::Pence(top), TMoney::Pence(-top), TMoney::Pence(-top + 3)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TTotal t;
        TExact want;
        for (TMoney f : c.Figures) {
            t += f;
            want += f.Exact();
        }
        EXPECT_EQ(t.Money().Exact().Text(), TMoney::FromExact(want).Exact().Text());
        EXPECT_EQ(t.Value(), want.ToDouble());
    }
    // Ten thousand of the largest amounts, added and taken off.
    TTotal t;
    for (int i = 0; i < 10000; ++i) t += 9999999999.99;
    EXPECT_EQ(t.Money().WholePence(), 999999999999LL * 10000);
    for (int i = 0; i < 10000; ++i) t -= 9999999999.99;
    EXPECT_EQ(t.Money().WholePence(), 0);
    EXPECT_TRUE(t.Money().Whole());
}

TEST(EngineDates, InvalidDatesCountAsZero) {
    rtl::TFormatSettings saved = rtl::FormatSettings();
    struct Case {
        const char* Text;
        double Expected;
    };
    const Case cases[] = {
        {"06/04/2001", rtl::EncodeDate(2001, 4, 6)},
        {"29/02/2000", rtl::EncodeDate(2000, 2, 29)},
        {"01/01/1900", 2},
        {"", 0},
        {"  /  /    ", 0},
        {"  /  /  ", 0},
        {"31/02/2001", 0},
        {"30/12/1899", 0},
        {"not a date", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DateOf(c.Text), c.Expected) << c.Text;
    // Dates follow the separator in force.
    rtl::FormatSettings().DateSeparator = '-';
    EXPECT_EQ(DateOf("06-04-2001"), rtl::EncodeDate(2001, 4, 6));
    EXPECT_EQ(DateOf("06/04/2001"), 0);
    rtl::FormatSettings() = saved;
}

// DateOf takes a short cut for full day-month-year dates; under every date
// format and separator it must give what the general conversion gives.
TEST(EngineDates, FullDatesConvertAsTheGeneralConversionDoes) {
    const rtl::TFormatSettings saved = rtl::FormatSettings();
    auto general = [](const std::string& s) {
        rtl::TDateTime d = 0;
        return IsValidDate(s) && rtl::TryStrToDate(s, d) ? d : 0.0;
    };
    struct Settings {
        const char* Format;
        char Separator;
    };
    const Settings settings[] = {{"dd/MM/yyyy", '/'}, {"d/m/yy", '/'},       {"MM/dd/yyyy", '/'},
                                 {"yyyy-MM-dd", '-'}, {"dd.MM.yyyy", '.'},   {"dd MM yyyy", ' '},
                                 {"", '/'},           {"dd/MM", '/'},        {"dd1MM1yyyy", '1'}};
    std::vector<std::string> texts = {"06/04/2001", "29/02/2000", "29/02/2001", "31/12/9999", "00/01/2001",
                                      "01/13/2001", "01/00/2001", "30/12/1899", "31/12/1899", "01/01/0000",
                                      "01/01/0001", "6/4/2001",   "06/04/01",   "  /  /    ", "06/04/2001 ",
                                      " 6/04/2001", "06-04-2001", "06.04.2001", "06 04 2001", "2001-04-06",
                                      "12/11/1950", "0a/04/2001", "06/04/20x1", "06/04/-001", "+6/04/2001"};
    // And every day and month from 0 to 32 of two years.
    for (int y : {1932, 2000})
        for (int m = 0; m <= 13; ++m)
            for (int d = 0; d <= 32; ++d) {
                char buf[16];
                std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d, m, y);
                texts.push_back(buf);
            }
    for (const Settings& s : settings) {
        rtl::FormatSettings().ShortDateFormat = s.Format;
        rtl::FormatSettings().DateSeparator = s.Separator;
        for (std::string t : texts) {
            if (s.Separator != '/') std::replace(t.begin(), t.end(), '/', s.Separator);
            EXPECT_EQ(DateOf(t), general(t)) << s.Format << " '" << s.Separator << "' " << t;
        }
    }
    rtl::FormatSettings() = saved;
}
