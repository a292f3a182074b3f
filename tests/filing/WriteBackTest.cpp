// Writing the correlation identifier back into the return: through symbolic
// links to the file they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "filing/core/Session.h"
#include "tests/filing/FilingTestEnv.h"

using namespace fbi;
namespace fs = std::filesystem;

namespace {

class WriteBackTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;

    std::unique_ptr<TFilingSession> OpenReturn(const std::string& Path) {
        TFbiConfig c;
        c.LiveServer = c.TestServer = "https://gateway.example/submission";
        auto s = std::make_unique<TFilingSession>(c, &Engine);
        EXPECT_TRUE(s->OpenFile(Path).empty());
        EXPECT_TRUE(s->DocumentOpen);
        return s;
    }
    static std::string ReturnWithId(const std::string& Id) {
        return filingtest::ReturnText([&](TTaxDocument& d) { d.CorrelationID = Id; });
    }
    // The temporary folder, without a final "/".
    std::string Dir() const { return fs::path(Folder.Path("x")).parent_path().string(); }
    // Every entry of Dir, hidden ones included.
    static std::set<std::string> Entries(const std::string& Dir) {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(Dir)) names.insert(e.path().filename().string());
        return names;
    }
};

// The link stays a link, the file it names gets the identifier, and no
// temporary copy is left in either folder.
TEST_F(WriteBackTest, TheIdentifierGoesThroughLinksToTheFileTheyName) {
    const std::string dir = Dir();
    fs::create_directory(dir + "/store");
    const std::string target = Folder.Write("store/Smith 2002.tax", ReturnWithId("OLD"));
    const struct {
        const char* Link;
        std::string PointsTo;   // as the link holds it
    } cases[] = {
        {"rel.tax", "store/Smith 2002.tax"},
        {"abs.tax", target},
        {"twice.tax", "rel.tax"},
    };
    for (const auto& c : cases) fs::create_symlink(c.PointsTo, dir + "/" + c.Link);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Link);
        const std::string link = Folder.Path(c.Link);
        auto s = OpenReturn(link);
        const std::string id = "NEW" + std::to_string(++n);
        s->TaxDocument->CorrelationID = id;
        std::string message;
        EXPECT_TRUE(s->SaveTaxDocument(s->FileName, message)) << message;
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(link).string(), c.PointsTo);
        EXPECT_EQ(rtl::ReadFileBytes(target), ReturnWithId(id));
        EXPECT_EQ(Entries(dir + "/store"), std::set<std::string>{"Smith 2002.tax"});
        EXPECT_EQ(Entries(dir), (std::set<std::string>{"store", "rel.tax", "abs.tax", "twice.tax"}));
        // The bytes kept for the next check are the ones written.
        s->TaxDocument->CorrelationID = id + "b";
        EXPECT_TRUE(s->SaveTaxDocument(s->FileName, message)) << message;
        EXPECT_EQ(rtl::ReadFileBytes(target), ReturnWithId(id + "b"));
    }
}

}  // namespace
