// Free text of the share schemes notes and of the capital gains details as
// it reaches the wire: the share scheme notes and an asset's description
// encoded once, an asset's notes twice as every memo below SA100 is, and
// each text cut where its own rule cuts it (the share scheme notes as they
// read, an asset's description as it reads and its notes once encoded).
#include <gtest/gtest.h>

#include "engine/driver/Brenmor.h"
#include "filing/core/GovTalk.h"
#include "filing/core/Session.h"
#include "tests/filing/FilingTestEnv.h"
#include "tests/filing/WireXml.h"

using namespace fbi;

namespace {

class FreeTextWire : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    std::string Text;   // the serialised submission

    // Builds and serialises the submission of the return Fill makes.
    void Send(const std::function<void(TTaxDocument&)>& Fill) {
        TFbiConfig config;
        TFilingSession s(config, &Engine);
        s.OpenFile(Folder.Write("Notes 2002.tax", filingtest::ReturnText(Fill)));
        ASSERT_TRUE(s.DocumentOpen);
        s.Credentials = {"AGENT01", "secret"};
        ASSERT_TRUE(s.BuildSubmission().Ok);
        Text = MessageText(*s.SubmissionMessage);
        ASSERT_NE(wire::Parse(Text), nullptr) << Text;
    }
    // The raw texts of the elements named Name inside the first Group
    // element of the supplementary page Page, as the wire holds them.
    std::vector<std::string> Raw(const std::string& Page, const std::string& Group, const std::string& Name) const {
        std::vector<std::string> out;
        size_t at = Text.find("<" + Page + ">", Text.find("</MainReturn>"));
        if (at == std::string::npos) return out;
        at = Text.find("<" + Group + ">", at);
        if (at == std::string::npos) return out;
        const size_t end = Text.find("</" + Group + ">", at);
        const std::string open = "<" + Name + ">", close = "</" + Name + ">";
        for (size_t p = Text.find(open, at); p < end; p = Text.find(open, p)) {
            p += open.size();
            const size_t q = Text.find(close, p);
            out.push_back(Text.substr(p, q - p));
            p = q;
        }
        return out;
    }
    std::vector<std::string> Notes() const { return Raw("ShareSchemes", "AdditionalInformation", "Line"); }
    std::vector<std::string> Shares() const { return Raw("CapitalGains", "UnquotedSharesOrSecurities", "SharesOrSecurities"); }
    std::vector<std::string> Other() const { return Raw("CapitalGains", "OtherAssets", "Description"); }
};

using TLines = std::vector<std::string>;

// A share scheme event that fills the savings-related exercise box, so the
// pages are written; Noted companies come after it and are noted.
void ShareNotes(TTaxDocument& d, const TStringList& Memo, const std::vector<std::string>& Noted) {
    TShareSchemes& s = d.Income.Employment.Shareschemes;
    s.AdditionalInformation = Memo;
    auto* first = s.ApprovedTaxableEventList[0];
    first->EventName = "exercise";
    first->Company = "Alpha plc";
    first->TaxableAmount = 100;
    for (const std::string& company : Noted) {
        auto* e = s.ApprovedTaxableEventList.AddNew();
        e->EventName = "exercise";
        e->Company = company;
        e->TaxableAmount = 10;
    }
}

TCGTAsset& Disposal(TTaxDocument& d, int Type, const std::string& Description, const TStringList& AddInfo) {
    TCGTAsset& a = *d.CapitalGains.CGTAssetList.AddNew();
    a.Description = Description;
    a.TypeOfAsset = Type;
    a.AddInfo = AddInfo;
    a.DateOfAcquisition = "01/06/2000";
    a.DateOfDisposal = "01/07/2001";
    a.DisposalProceeds = 20000;
    a.GainLoss = 9000;
    d.CapitalGains.DisposedOverLimit = 1;
    return a;
}

TEST_F(FreeTextWire, ShareSchemeNotesAreCutAsTheyReadAndEncodedOnce) {
    // The memo's line and the noted companies' line fit in 103 characters
    // as they read; encoded first they would not, and "86" would be cut off.
    Send([](TTaxDocument& d) { ShareNotes(d, {std::string(84, 'a')}, {"T74", "T86"}); });
    EXPECT_EQ(Notes(), (TLines{std::string(84, 'a'), " - xx44 T74xx44 T86"}));

    Send([](TTaxDocument& d) { ShareNotes(d, {""}, {"T56 & Sons", "O'Neill"}); });
    EXPECT_EQ(Notes(), (TLines{"", " - xx44 T56 &amp; Sonsxx44 O&apos;Neill"}));
}

TEST_F(FreeTextWire, AnAssetsDescriptionIsCutAsItReadsAndItsNotesOnceEncoded) {
    const std::string described =
        "Ordinary A shares in Smith Holdings Ltd, transferred to my sister at her May wedding under the articles of 1999";
    Send([&](TTaxDocument& d) {
        Disposal(d, 1, described, {"held since 1990"});
        Disposal(d, 3, "Painting & frame", {"sold at auction"});
    });
    EXPECT_EQ(Shares(), (TLines{"Ordinary A shares in Smith Holdings Ltdxx44 transferred to my sister at her May wedding "
                                "under the articles",
                                " of 1999", "held since 1990"}));
    EXPECT_EQ(Other(), (TLines{"Painting &amp; frame", "sold at auction"}));

    // The notes count at their encoded width: a comma ending at the 103rd
    // counted character ends the line, and the cut falls where it falls,
    // inside an encoded ampersand too.
    Send([](TTaxDocument& d) {
        Disposal(d, 1, "D", {std::string(96, 'a') + ", tail"});
        Disposal(d, 3, "D", {std::string(99, 'b') + "&c"});
    });
    EXPECT_EQ(Shares(), (TLines{"D", std::string(96, 'a') + "xx44", " tail"}));
    EXPECT_EQ(Other(), (TLines{"D", std::string(99, 'b') + "&amp;", "ampxx59c"}));
}

// An asset's notes are encoded before the cut and again by the writer, as
// every memo below SA100 is: an apostrophe and an ampersand reach the wire
// as "&amp;aposxx59" and "&amp;ampxx59", while the description's go once.
TEST_F(FreeTextWire, AnAssetsNotesAreEncodedTwiceAndItsDescriptionOnce) {
    Send([](TTaxDocument& d) {
        Disposal(d, 1, "O'Hara & Sons", {"Sold to O'Neill & Co"});
        Disposal(d, 3, "Clock & case", {"Gran's & Grandad's"});
    });
    EXPECT_EQ(Shares(), (TLines{"O&apos;Hara &amp; Sons", "Sold to O&amp;aposxx59Neill &amp;ampxx59 Co"}));
    EXPECT_EQ(Other(), (TLines{"Clock &amp; case", "Gran&amp;aposxx59s &amp;ampxx59 Grandad&amp;aposxx59s"}));
}

// Every character the encoder maps, through each page's free text: once in
// the share scheme notes and an asset's description, twice in its notes.
TEST_F(FreeTextWire, EveryMappedCharacterIsEncodedByItsTextsRule) {
    std::string mapped = "&';!\"#$%()*+,/:<=>?@[\\]^_`{|}~";
    for (int code = 161; code <= 255; ++code) mapped += static_cast<char>(code);
    for (char c : mapped) {
        const int code = static_cast<unsigned char>(c);
        SCOPED_TRACE(code);
        const std::string once = c == '&' ? "&amp;" : c == '\'' ? "&apos;" : "xx" + std::to_string(code);
        const std::string twice = c == '&' ? "&amp;ampxx59" : c == '\'' ? "&amp;aposxx59" : once;
        Send([c](TTaxDocument& d) {
            ShareNotes(d, {std::string("n") + c + "n"}, {std::string("T") + c + "T"});
            Disposal(d, 1, std::string("u") + c + "u", {std::string("v") + c + "v"});
            Disposal(d, 3, std::string("o") + c + "o", {std::string("p") + c + "p"});
        });
        if (HasFatalFailure()) return;
        EXPECT_EQ(Notes(), (TLines{"n" + once + "n", " - xx44 T" + once + "T"}));
        EXPECT_EQ(Shares(), (TLines{"u" + once + "u", "v" + twice + "v"}));
        EXPECT_EQ(Other(), (TLines{"o" + once + "o", "p" + twice + "p"}));
    }
}

}  // namespace
