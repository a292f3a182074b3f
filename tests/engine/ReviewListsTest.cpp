// The review message lists: which messages they hold in which order, the
// amounts filled into them, the gate, and what a missing message file gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "IncomeChain.h"
#include "engine/review/ReviewLists.h"
#include "rtl/Template.h"

using chain::TChain;

namespace {

// A message folder whose file of each key is the one line "<KEY>" (the
// valued ones, and those naming entries, "<KEY> xvar00"), built once and
// removed when the tests end.
struct TKeyFolder {
    std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("bm_msgkeys_" + std::to_string(::getpid()));
    std::string Text;
    TKeyFolder() {
        std::filesystem::create_directories(Path);
        for (const engine::TMessageKey& k : engine::MessageKeys()) {
            std::ofstream f(Path / (std::string(k.Key) + ".msg"), std::ios::binary);
            f << k.Key << (k.HasAmount || k.Entries ? " xvar00" : "") << "\r\n";
        }
        Text = Path.string() + "/";
    }
    ~TKeyFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
};

const std::string& KeyFolder() {
    static const TKeyFolder folder;
    return folder.Text;
}

// A return with no problem: a single person with a date of birth and a
// valid filing identity.
void Clean(TChain& c) {
    c.B.Person("01/06/1961");
    c.Doc.PersonalDetails.UTR = "1234567890";
    c.Doc.PersonalDetails.NINumber = "AB123456C";
}

}  // namespace

TEST(ReviewLists, KeyTable) {
    std::set<std::string> keys;
    int counts[5] = {};
    for (const engine::TMessageKey& k : engine::MessageKeys()) {
        EXPECT_TRUE(keys.insert(k.Key).second) << "twice: " << k.Key;
        ++counts[static_cast<int>(k.Holder)];
        EXPECT_EQ(k.Test == nullptr, k.Holder == engine::TMessageHolder::Closing) << k.Key;
    }
    EXPECT_EQ(counts[0], 5);
    EXPECT_EQ(counts[1], 74);   // seventy, a tax entered beyond its income or without one, figures that do not add up, figures without a name
    EXPECT_EQ(counts[2], 21);   // twenty, and figures without a name
    EXPECT_EQ(counts[3], 11);   // eight, a tax entered beyond its income or without one, and figures that do not add up
    EXPECT_EQ(counts[4], 2);
}

TEST(ReviewLists, ReviewList) {
    struct TCase {
        const char* What;
        std::function<void(TChain&)> Set;
        TStringList Lines;
        bool Open;
    };
    const TCase cases[] = {
        {"no problem", [](TChain&) {}, {"VAL_NO_MESSAGES", "WARN_NO_MESSAGES"}, true},
        // A failed validation runs no warning and ends the list there.
        {"no date of birth",
         [](TChain& c) {
             c.Doc.PersonalDetails.DateOfBirth = "";
             c.Doc.Income.Savings.NationalSavings.OrdinaryAccount = 10;
         },
         {"VAL_USER_DOB"},
         false},
        {"only a warning with a validation key",
         [](TChain& c) {
             c.Doc.Allowances.AllowancesTaxCredits.YourShareOfClaim = 5000;
             c.Doc.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave = 300;
             c.Doc.Allowances.AllowancesTaxCredits.ChildLivedWithYouThroughOutTaxYear = 1;
         },
         {"WARN_CTC_USER_CALCULATED", "VAL_CTC_SHARE_OVER_LIMIT", "VAL_NO_MESSAGES"},
         true},
        {"two warnings in table order",
         [](TChain& c) {
             c.Doc.OtherInformation.OtherTaxMatters.CollectPAYE = 1;
             c.Doc.Income.Savings.NationalSavings.OrdinaryAccount = 10;
         },
         {"WARN_NAT_SAVINGS", "WARN_PAYE", "VAL_NO_MESSAGES"},
         true},
    };
    for (const TCase& k : cases) {
        SCOPED_TRACE(k.What);
        TChain c;
        Clean(c);
        k.Set(c);
        c.Recompute();
        TStringList list = {"left from before"};
        EXPECT_EQ(engine::BuildReviewMessages(c.E, KeyFolder(), list), k.Open);
        EXPECT_EQ(list, k.Lines);
    }
}

TEST(ReviewLists, AmountsFilledAndEmptyForZero) {
    EXPECT_EQ(rtl::TemplateAmount(-12.5), "\xA3(12.50)");
    EXPECT_EQ(rtl::TemplateAmount(0), "");
    EXPECT_EQ(rtl::TemplateAmount(0.004), "");
    EXPECT_EQ(rtl::TemplateAmount(1234.5), "\xA3" "1,234.50");
    const std::vector<std::string> values = {"A", "B"};
    EXPECT_EQ(rtl::FillTemplate("xvar00 and XVAR01, Xvar00; xvar02 stays", values), "A and B, A; xvar02 stays");
    // The inserted text is never searched again.
    EXPECT_EQ(rtl::FillTemplate("[xvar00][xvar01]", {"xvar01", "z"}), "[xvar01][z]");
    EXPECT_EQ(rtl::FillTemplate("xvar0", values), "xvar0");

    // A Class 4 adjustment carried forward fills its message.
    TChain c;
    Clean(c);
    TStringList lines = engine::MessageLines(KeyFolder(), "WARN_EXCESS_ADJUSTS", {rtl::TemplateAmount(-12.5)});
    EXPECT_EQ(lines, TStringList{"WARN_EXCESS_ADJUSTS \xA3(12.50)"});
    lines = engine::MessageLines(KeyFolder(), "WARN_EXCESS_ADJUSTS", {rtl::TemplateAmount(0)});
    EXPECT_EQ(lines, TStringList{"WARN_EXCESS_ADJUSTS "});
}

// A missing file takes its key's place with a line naming the file; the
// build goes on and the gate follows the tests.
TEST(ReviewLists, MissingMessageFile) {
    const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                    ("bm_msgmissing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    std::ofstream(p / "WARN_NO_MESSAGES.msg") << "no warnings\n";
    TChain c;
    Clean(c);
    c.Recompute();
    TStringList list;
    EXPECT_TRUE(engine::BuildReviewMessages(c.E, p.string() + "/", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(list[0].find("VAL_NO_MESSAGES"), std::string::npos);
    EXPECT_NE(list[0].find((p / "VAL_NO_MESSAGES.msg").string()), std::string::npos);
    EXPECT_EQ(list[1], "no warnings");
    std::filesystem::remove_all(p);
}

TEST(ReviewLists, FilingList) {
    TChain c;
    c.B.Person("01/06/1961");
    c.Recompute();
    TStringList list;
    EXPECT_FALSE(engine::BuildFilingMessages(c.E, KeyFolder(), list));
    EXPECT_EQ(list, (TStringList{"VAL_FBI_DEFAULT", "VAL_FBI_UTR", "VAL_FBI_NINO"}));
    EXPECT_TRUE(c.E.TFBIVALID.AnyError);
}

TEST(ReviewLists, PartnershipList) {
    TChain c;
    c.Recompute();
    TStringList list;
    EXPECT_TRUE(engine::BuildPartnershipMessages(c.E, KeyFolder(), list));
    EXPECT_EQ(list, (TStringList{"VAL_NO_MESSAGES", "WARN_NO_MESSAGES"}));
    c.Doc.Partnership.IncludesACompany = 1;
    c.Recompute();
    EXPECT_TRUE(engine::BuildPartnershipMessages(c.E, KeyFolder(), list));
    EXPECT_EQ(list, (TStringList{"WARN_PART_CT", "WARN_PART_15MILLION", "VAL_NO_MESSAGES"}));
}

