// The review lists in the document window, on the real engine and the
// installed message files: a return without a date of birth opens the
// messages instead of the summary; every installed message names a screen
// of the navigator.
#include <gtest/gtest.h>

#include <QTextBrowser>

#include <fstream>
#include <set>
#include <string_view>

#include "ShellTestEnv.h"
#include "engine/driver/Brenmor.h"
#include "engine/review/ReviewLists.h"
#include "model/BM2001Cons.h"
#include "screens/framework/ScreenTable.h"

namespace {

TEST(InstalledMessages, EveryKeyHasAFileNamingAScreen) {
    std::set<std::string> screens;
    for (const TScreenInfo& s : ScreenTable) screens.insert(s.NodeText);
    const std::string folder = std::string(BM_DATA_DIR) + "/Messages/";
    for (const engine::TMessageKey& k : engine::MessageKeys()) {
        SCOPED_TRACE(k.Key);
        std::ifstream f(folder + k.Key + ".msg", std::ios::binary);
        ASSERT_TRUE(f);
        const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        for (unsigned char ch : text) ASSERT_LT(ch, 128) << "not ASCII";
        size_t n = 0;
        for (size_t at = text.find("xvar"); at != std::string::npos; at = text.find("xvar", at + 1)) ++n;
        // An amount, or the entries the test found, fill "xvar00".
        const bool valued = k.HasAmount || k.Entries;
        EXPECT_EQ(n, valued ? 1u : 0u);
        if (valued) {
            EXPECT_NE(text.find("xvar00"), std::string::npos);
        }
        // The two closing notes point nowhere: nothing is left to change; nor
        // does the filing list's opening note, which the points below it do.
        const std::string_view key = k.Key;
        if (key == "VAL_NO_MESSAGES" || key == "WARN_NO_MESSAGES" || key == "VAL_FBI_DEFAULT") continue;
        const size_t open = text.find("<i>");
        ASSERT_NE(open, std::string::npos) << "names no screen";
        const size_t close = text.find("</i>", open);
        ASSERT_NE(close, std::string::npos);
        const std::string screen = text.substr(open + 3, close - open - 3);
        EXPECT_TRUE(screens.count(screen)) << "no screen \"" << screen << "\"";
    }
}

}  // namespace

namespace {

class TReviewGateTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;

    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        Main->FileNew();
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    void TearDown() override {
        W = nullptr;
        TShellTest::TearDown();
        engine::FreeEngine();
    }
    void Select(int Id) {
        W->GoToScreen(ScreenIndexOfId(Id));
        Settle();
    }
    static std::string Joined(const TStringList& L) {
        std::string s;
        for (const std::string& l : L) s += l + "\n";
        return s;
    }
    // The list as the review page shows it, saved when BM_PNG_DIR names a folder.
    static void Render(const TStringList& L, const char* Name) {
        const char* dir = std::getenv("BM_PNG_DIR");
        if (!dir) return;
        QTextBrowser view;
        view.resize(560, 420);
        view.setHtml(QString::fromLatin1(Joined(L).c_str()));
        view.show();
        view.grab().save(QString(dir) + "/" + Name + ".png");
    }
};

TEST_F(TReviewGateTest, NoDateOfBirthOpensTheMessagesInsteadOfTheSummary) {
    Select(9900);
    EXPECT_EQ(W->CurrentScreenId(), 9700);
    const std::string list = Joined(W->ReviewMessages);
    EXPECT_NE(list.find("Your date of birth is missing"), std::string::npos) << list;
    EXPECT_EQ(list.find("No errors"), std::string::npos);
    Render(W->ReviewMessages, "review-no-dob");

    W->Document()->PersonalDetails.DateOfBirth = "01/06/1961";
    W->Document()->Income.Savings.NationalSavings.OrdinaryAccount = 50;
    Select(10200);
    EXPECT_EQ(W->CurrentScreenId(), 10200);
    Select(9900);
    EXPECT_EQ(W->CurrentScreenId(), 9900);
    const std::string passed = Joined(W->ReviewMessages);
    EXPECT_NE(passed.find("National Savings ordinary account"), std::string::npos) << passed;
    EXPECT_NE(passed.find("No errors"), std::string::npos);
    EXPECT_EQ(passed.find("No warnings"), std::string::npos);
    Render(W->ReviewMessages, "review-warnings");

    Select(9800);
    const std::string filing = Joined(W->FilingMessages);
    EXPECT_EQ(filing.rfind("<h4>Before you file over the Internet</h4>", 0), 0u) << filing;
    Render(W->FilingMessages, "filing");
}

}  // namespace
