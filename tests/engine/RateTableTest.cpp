#include <gtest/gtest.h>

#include <clocale>
#include <set>
#include <string>

#include "engine/driver/Varia.h"
#include "rtl/IniFiles.h"

using engine::ERateTableError;
using engine::TVaria;

namespace {

const std::string kInstalled = std::string(BM_DATA_DIR) + "/BM2002.INI";

// The installed file's text with one line changed (or removed when `to` is empty).
std::string InstalledWith(const std::string& from, const std::string& to) {
    rtl::TIniFile ini(kInstalled, false);
    std::string text = ini.Text();
    auto at = text.find("\n" + from);
    EXPECT_NE(at, std::string::npos) << from;
    auto end = text.find('\n', at + 1);
    text.replace(at + 1, end - at - (to.empty() ? 0 : 1), to);
    return text;
}

double Day(int y, int m, int d) { return rtl::EncodeDate(y, m, d); }

}  // namespace

TEST(RateTable, KeysAreTheReadingOrderWithTheirTypes) {
    const auto& keys = TVaria::Keys();
    ASSERT_EQ(keys.size(), 165u);
    std::set<std::string> names;
    int dates = 0, ints = 0, texts = 0, reals = 0;
    for (const auto& k : keys) {
        EXPECT_TRUE(names.insert(k.Name).second) << "duplicate key " << k.Name;
        switch (k.Kind) {
        case TVaria::TKind::Date: ++dates; break;
        case TVaria::TKind::Int: ++ints; break;
        case TVaria::TKind::Text: ++texts; break;
        case TVaria::TKind::Real: ++reals; break;
        }
    }
    EXPECT_EQ(dates, 21);
    EXPECT_EQ(ints, 3);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(reals, 140);
    const std::set<std::string> dateKeys = {"C3",  "C4",  "C5",  "C6",  "E14", "E15", "F14", "F15", "B21", "C21", "E29",
                                            "B35", "B36", "C35", "C36", "E56", "E57", "E59", "E60", "B96", "D74"};
    for (const auto& k : keys) EXPECT_EQ(dateKeys.count(k.Name) == 1, k.Kind == TVaria::TKind::Date) << k.Name;
    EXPECT_STREQ(keys.front().Name, "C3");
    EXPECT_STREQ(keys[18].Name, "H2");
    EXPECT_STREQ(keys.back().Name, "F82");
}

TEST(RateTable, AssignTakesEveryKey) {
    // Every key a value of its own, so a key left out of the copy shows.
    TVaria source, copy;
    int n = 0;
    for (const auto& k : TVaria::Keys()) {
        ++n;
        switch (k.Kind) {
        case TVaria::TKind::Date: source.*k.DateField = 30000 + n; break;
        case TVaria::TKind::Int: source.*k.IntField = n; break;
        case TVaria::TKind::Text: source.*k.TextField = "key " + std::to_string(n); break;
        case TVaria::TKind::Real: source.*k.RealField = n + 0.25; break;
        }
    }
    copy.Assign(source);
    for (const auto& k : TVaria::Keys()) {
        switch (k.Kind) {
        case TVaria::TKind::Date: EXPECT_EQ(copy.*k.DateField, source.*k.DateField) << k.Name; break;
        case TVaria::TKind::Int: EXPECT_EQ(copy.*k.IntField, source.*k.IntField) << k.Name; break;
        case TVaria::TKind::Text: EXPECT_EQ(copy.*k.TextField, source.*k.TextField) << k.Name; break;
        case TVaria::TKind::Real: EXPECT_EQ(copy.*k.RealField, source.*k.RealField) << k.Name; break;
        }
    }
}

TEST(RateTable, InstalledFileHoldsEveryKeyWellFormed) {
    rtl::TIniFile ini(kInstalled, false);
    // Every key of the section is one the engine reads, and none is missing.
    auto present = ini.ReadSection("Variables");
    EXPECT_EQ(present.size(), 165u);
    TVaria rates;
    ASSERT_NO_THROW(rates.Load(ini));
    for (const auto& k : TVaria::Keys()) EXPECT_TRUE(ini.ValueExists("Variables", k.Name)) << k.Name;

    // A few values of each kind, as the 2001-02 tables give them.
    EXPECT_EQ(rates.C4, Day(2001, 4, 6));
    EXPECT_EQ(rates.C5, Day(2002, 4, 5));
    EXPECT_EQ(rates.E4, 365);
    EXPECT_EQ(rates.H2, "2001-02");
    EXPECT_DOUBLE_EQ(rates.C9, 0.22);
    EXPECT_DOUBLE_EQ(rates.C10, 0.325);
    EXPECT_DOUBLE_EQ(rates.F7, 1880);
    EXPECT_DOUBLE_EQ(rates.F10, 29400);
    EXPECT_DOUBLE_EQ(rates.C13, 4535);
    EXPECT_DOUBLE_EQ(rates.C57, 7500);
    EXPECT_DOUBLE_EQ(rates.B59, 87.5);
    EXPECT_EQ(rates.F14, Day(1937, 4, 5));
    EXPECT_EQ(rates.D74, Day(2001, 6, 4));
    // Class 4: C33 is the width of the band above C32, so C32 + C33 is the
    // upper profits limit of 29,900.
    EXPECT_DOUBLE_EQ(rates.C33, 25365);
    EXPECT_DOUBLE_EQ(rates.C32 + rates.C33, 29900);
    // Every date is a real date (the placeholders of unread keys included).
    for (const auto& k : TVaria::Keys())
        if (k.Kind == TVaria::TKind::Date) {
            EXPECT_GT(rates.*k.DateField, Day(1900, 1, 1)) << k.Name;
        }
}

TEST(RateTable, LoadsWhateverTheUserSettings) {
    rtl::TFormatSettings saved = rtl::FormatSettings();
    rtl::TFormatSettings& fs = rtl::FormatSettings();
    fs.DecimalSeparator = ',';
    fs.ThousandSeparator = '.';
    fs.DateSeparator = '-';
    fs.ShortDateFormat = "MM-dd-yyyy";
    fs.TwoDigitYearCenturyWindow = 0;
    const char* oldLocale = std::setlocale(LC_ALL, nullptr);
    std::string restoreLocale = oldLocale ? oldLocale : "C";
    // A comma locale where the system has one; the loader must not care.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) std::setlocale(LC_ALL, "fr_FR.UTF-8");

    TVaria rates;
    EXPECT_NO_THROW(rates.LoadFromFile(kInstalled));
    EXPECT_DOUBLE_EQ(rates.C9, 0.22);
    EXPECT_EQ(rates.C4, Day(2001, 4, 6));
    EXPECT_EQ(rates.E60, Day(1998, 3, 17));
    // The user's settings are left as they were.
    EXPECT_EQ(fs.DecimalSeparator, ',');
    EXPECT_EQ(fs.DateSeparator, '-');
    EXPECT_EQ(fs.ShortDateFormat, "MM-dd-yyyy");
    EXPECT_EQ(fs.TwoDigitYearCenturyWindow, 0);

    std::setlocale(LC_ALL, restoreLocale.c_str());
    fs = saved;
}

TEST(RateTable, FailsWholeNamingFileAndKey) {
    struct Case {
        const char* What;
        std::string Text;
        std::string Key;
        std::string InMessage;
    };
    const Case cases[] = {
        {"missing key", InstalledWith("B98=", ""), "B98", "the key \"B98\" is missing"},
        {"decimal comma", InstalledWith("C9=", "C9=0,22"), "C9", "holds \"0,22\", which is not a number"},
        {"malformed date", InstalledWith("C4=", "C4=31/02/2001"), "C4", "which is not a date"},
        {"integer with decimals", InstalledWith("E4=", "E4=365.0"), "E4", "which is not a whole number"},
        {"empty value", InstalledWith("C57=", "C57="), "C57", "\"C57\" in section [Variables] of \"BM2002.INI\" has no value"},
        {"first key missing", InstalledWith("C3=", ""), "C3", "\"C3\""},
        // A table from before C23 was the payments relieved, not the relief.
        {"C23 of an earlier version", InstalledWith("C23=", "C23=22"), "C23",
         "holds \"22\", the relief on payments for widow's and orphan's benefits as an earlier version kept it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TVaria rates;
        rates.C7 = 0.5;   // whatever it held before stays
        try {
            rates.Load(rtl::TIniFile::FromText(c.Text));
            ADD_FAILURE() << "loaded";
        } catch (const ERateTableError& e) {
            EXPECT_EQ(e.Key, c.Key);
            EXPECT_NE(std::string(e.what()).find(c.InMessage), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("BM2002.INI"), std::string::npos) << e.what();
        }
        // Nothing of the table was taken: keys before the bad one too.
        EXPECT_EQ(rates.C3, 0);
        EXPECT_EQ(rates.C4, 0);
        EXPECT_EQ(rates.C7, 0.5);
        EXPECT_EQ(rates.F82, 0);
    }
}

TEST(RateTable, MissingFileFailsNamingIt) {
    const std::string missing = std::string(BM_FIXTURES) + "/no-such-folder/BM2002.INI";
    for (int viaIni = 0; viaIni < 2; ++viaIni) {
        TVaria rates;
        try {
            if (viaIni) rates.Load(rtl::TIniFile(missing, false));
            else rates.LoadFromFile(missing);
            ADD_FAILURE() << "loaded";
        } catch (const ERateTableError& e) {
            EXPECT_EQ(e.FileName, missing);
            EXPECT_EQ(e.Key, "");
            EXPECT_NE(std::string(e.what()).find(missing + "\" was not found"), std::string::npos) << e.what();
        }
        // It is a conversion error for callers that catch those.
        EXPECT_THROW(rates.LoadFromFile(missing), rtl::EConvertError);
    }
}
