// Opening a partnership file of version 7, whose partner layout is found by
// reading its partnership block in each: only that block is read a second
// time, and whichever reading wins, the document must be the one a plain
// reading in that layout gives.
#include <gtest/gtest.h>

#include "DocumentBuilder.h"
#include "ModelHarness.h"
#include "model/DocumentLoad.h"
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
