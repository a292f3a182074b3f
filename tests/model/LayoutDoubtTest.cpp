// Opening a partnership file of version 7, whose partner layout is found by
// reading its partnership block in each: only that block is read a second
// time, and whichever reading wins, the document must be the one a plain
// reading in that layout gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "DocumentBuilder.h"
#include "ModelHarness.h"
#include "model/DocumentLoad.h"
#include "model/DocumentReading.h"
#include "rtl/FileUtils.h"

using namespace harness;

namespace {

const std::string kDocuments = std::string(BM_FIXTURES) + "/model/documents/";

// The document a plain reading of the whole text in one layout gives.
std::string PlainReading(const std::string& text, bool olderLayout) {
    TTaxDocument d;
    TTextReader reader(text);
    EXPECT_TRUE(d.ReadText(reader, olderLayout).Ok);
    return docs::Write(d);
}

}  // namespace

TEST(LayoutInDoubt, WhicheverReadingWinsTheDocumentIsThatReadingsAlone) {
    struct Case {
        const char* name;
        const char* fixture;
        const char* after;   // appended to the file
        bool olderLayout;    // the layout that wins
    };
    // Lines after the return are left unread by either layout, so the newer
    // reading wins although the older one was tried after it: the document
    // must not keep the older reading's partnership block.
    const Case cases[] = {
        {"older layout", "partnership-v7-older-layout", "", true},
        {"newer layout", "partnership-v7-newer-layout", "", false},
        {"newer layout, lines after its end", "partnership-v7-newer-layout", "stray line\r\n0\r\n", false},
        {"older layout, lines after its end", "partnership-v7-older-layout", "stray line\r\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = rtl::ReadFileBytes(kDocuments + c.fixture + ".tax") + c.after;
        TLoadResult r = LoadTaxDocumentText(text);
        ASSERT_TRUE(r.Ok()) << r.Message << " at line " << r.Line;
        EXPECT_EQ(r.OldPartnerLayout, c.olderLayout);
        EXPECT_TRUE(docs::Write(*r.Document) == PlainReading(text, c.olderLayout));
    }
}

namespace {

using docload::Attempt;
using docload::TReading;

struct TOutcome {
    TLoadStatus Status = TLoadStatus::Ok;
    std::string Message;
    int Line = 0;
    bool OlderLayout = false;
    std::string Written;
};

// Opening as it was done before the newer reading could hand over to the
// older one at its first line of the newer layout: the whole file in the
// newer layout, then the partnership block in the older one, then, when
// the newer reading wins after all, in the newer one again. Each reading is
// judged as the load judges it; only the choice between them is this one's.
TOutcome TwoReadingsLoad(const std::string& text) {
    TTextReader reader(text);
    const auto doc = std::make_unique<TTaxDocument>();
    TReading chosen = Attempt(reader, doc, [&] { return doc->ReadText(reader, false, true); });
    bool older = false;
    if (chosen.LayoutMatters && !chosen.Whole() && doc->PartnershipReached()) {
        auto again = [&](bool old) {
            return Attempt(reader, doc, [&] {
                doc->ReadPartnershipAgain(reader, old);
                return TReadResult{};
            });
        };
        TReading o = again(true);
        const bool olderFurther = !o.Ok() && !chosen.Ok() && o.Line > chosen.Line;
        if (o.Whole() || (o.Ok() && !chosen.Ok()) || olderFurther) {
            chosen = o;
            older = true;
        } else if (chosen.Ok()) {
            chosen = again(false);
        }
    }
    TOutcome out{chosen.Status, chosen.Message, chosen.Line, chosen.Ok() && older, {}};
    if (chosen.Ok()) out.Written = docs::Write(*doc);
    return out;
}

TOutcome Load(const std::string& text) {
    TLoadResult r = LoadTaxDocumentText(text);
    TOutcome out{r.Status, r.Message, r.Line, r.OldPartnerLayout, {}};
    if (r.Ok()) out.Written = docs::Write(*r.Document);
    return out;
}

void ExpectSameOutcome(const std::string& text) {
    const TOutcome was = TwoReadingsLoad(text), is = Load(text);
    EXPECT_EQ(is.Status, was.Status);
    EXPECT_EQ(is.Message, was.Message);
    EXPECT_EQ(is.Line, was.Line);
    EXPECT_EQ(is.OlderLayout, was.OlderLayout);
    EXPECT_TRUE(is.Written == was.Written);
}

// Line starts of the text, so that it can be cut or a line changed.
std::vector<size_t> LineStarts(const std::string& text) {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i + 1 < text.size()) starts.push_back(i + 1);
    return starts;
}

}  // namespace

// A file whose first line of the newer layout is no amount is read on in the
// older layout at once; whichever way a file is whole, cut short or damaged,
// the outcome must be the one reading it in each layout in turn gives.
TEST(LayoutInDoubt, HandingOverToTheOlderLayoutGivesWhatTwoReadingsGive) {
    for (const auto& e : std::filesystem::directory_iterator(kDocuments)) {
        if (e.path().extension() != ".tax") continue;
        SCOPED_TRACE(e.path().filename().string());
        ExpectSameOutcome(rtl::ReadFileBytes(e.path().string()));
    }
    const char* damage[] = {"", "x", "0", "1", "2", "[Partner]", "12.5", "-"};
    for (const char* fixture : {"partnership-v7-older-layout", "partnership-v7-newer-layout"}) {
        const std::string text = rtl::ReadFileBytes(kDocuments + fixture + ".tax");
        const std::vector<size_t> starts = LineStarts(text);
        // The partnership block and what follows: where the layouts differ.
        const size_t block = text.find("[Partnership]\r\n");
        ASSERT_NE(block, std::string::npos);
        for (size_t i = 0; i < starts.size(); ++i) {
            if (starts[i] + 1 < block) continue;
            SCOPED_TRACE(std::string(fixture) + " line " + std::to_string(i + 1));
            const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
            ExpectSameOutcome(text.substr(0, starts[i]));                            // cut before the line
            ExpectSameOutcome(text.substr(0, starts[i]) + text.substr(end));        // line left out
            for (const char* d : damage)                                              // line replaced
                ExpectSameOutcome(text.substr(0, starts[i]) + d + "\r\n" + text.substr(end));
        }
    }
}
