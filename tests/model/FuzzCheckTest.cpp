// libxml2's verdict as the fuzz targets ask for it, with one dictionary of
// names kept from text to text.
#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <string>

#include "fuzz/FuzzCheck.h"

namespace {
// The verdict of a parse of its own.
bool FreshVerdict(const std::string& text) {
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    return xmlSAXUserParseMemory(&sax, nullptr, text.data(), static_cast<int>(text.size())) == 0;
}

// A document of its own names, well formed or broken one of several ways.
std::string Document(int i, int fault) {
    const std::string n = "Element" + std::to_string(i) + "_" + std::string(static_cast<size_t>(i % 40), 'x');
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + n + "><" + n + "a>1 &amp; 2</" + n + "a><" + n + "b/></" + n + ">\r\n";
    switch (fault) {
    case 1: text.replace(text.rfind("</"), 2, "</x"); break;   // a close tag of another name
    case 2: text.insert(text.find("1 "), "&undeclared;"); break;
    case 3: text.resize(text.size() / 2); break;                // cut short
    case 4: text += "<second/>"; break;                         // two roots
    default: break;
    }
    return text;
}
}  // namespace

// Many documents with names never seen before, good and broken in turn, and
// more of them than the kept dictionary serves before it is filled again:
// each verdict is the one a parse with a dictionary of its own gives.
TEST(FuzzCheck, KeptDictionaryGivesTheVerdictOfAFreshParse) {
    for (int i = 0; i < 6000; ++i) {
        const std::string text = Document(i, i % 5);
        ASSERT_EQ(IsWellFormedXml(text), i % 5 == 0) << text;
        ASSERT_EQ(IsWellFormedXml(text), FreshVerdict(text)) << text;
    }
    // A text too large for the kept dictionary, each way, and the kept one after it.
    std::string large = "<r>";
    for (int i = 0; large.size() < 400 * 1024; ++i) large += "<n" + std::to_string(i) + ">v</n" + std::to_string(i) + ">";
    EXPECT_TRUE(IsWellFormedXml(large + "</r>"));
    EXPECT_FALSE(IsWellFormedXml(large + "</x>"));
    EXPECT_TRUE(IsWellFormedXml(Document(1, 0)));
    EXPECT_FALSE(IsWellFormedXml(Document(1, 1)));
    EXPECT_FALSE(IsWellFormedXml(""));
}
