// Writing the correlation identifier back into the return: through symbolic
// links to the file they name, and what a write-back that cannot be done
// leaves and says.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QMessageBox>
#include <filesystem>
#include <set>

#include "controls/CpText.h"
#include "filing/core/Constants.h"
#include "filing/core/Session.h"
#include "rtl/Cp1252.h"
#include "tests/Unprivileged.h"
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

// A return that can no longer be read, or is gone, is left as it is; a
// folder that takes no file keeps the old return. Each says that the
// identifier was not written back and why, naming the file as it is named.
TEST_F(WriteBackTest, AWriteBackThatCannotBeDoneLeavesTheFileAndSaysWhy) {
    const std::string dir = Dir();
    const std::string folder = dir + "/Returns \xC3\xA9 \xC2\xA3";   // "Returns é £" as the file system holds it
    fs::create_directory(folder);
    const std::string path = folder + "/Smith \xC3\xA9 \xC2\xA3.tax";
    const std::string before = ReturnWithId("OLD");
    const std::string lead =
        "The correlation identifier could not be written back into " + rtl::Utf8ToCp1252(path) + ": ";

    rtl::SaveFileAtomic(path, before);
    auto s = OpenReturn(path);
    s->TaxDocument->CorrelationID = "NEW1";
    std::string message;

    // Now a folder: it cannot be read as a file.
    fs::remove(path);
    fs::create_directory(path);
    EXPECT_FALSE(s->SaveTaxDocument(path, message));
    EXPECT_EQ(message.rfind(lead, 0), 0u) << message;
    EXPECT_NE(message.find("It is a folder"), std::string::npos) << message;
    EXPECT_TRUE(fs::is_directory(path));

    // Gone: nothing is made in its place.
    fs::remove(path);
    EXPECT_FALSE(s->SaveTaxDocument(path, message));
    EXPECT_EQ(message.rfind(lead, 0), 0u) << message;
    EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(path));

    // A folder the user may not write, as an ordinary user.
    rtl::SaveFileAtomic(path, before);
    ::chmod(dir.c_str(), 0755);
    ::chmod(path.c_str(), 0666);
    ::chmod(folder.c_str(), 0555);
    const auto refused = testenv::RunUnprivileged([&] {
        std::string why;
        return s->SaveTaxDocument(path, why) ? std::string() : why;
    });
    ::chmod(folder.c_str(), 0755);
    if (!refused) GTEST_SKIP() << "cannot run as an ordinary user";
    EXPECT_EQ(refused->rfind(lead, 0), 0u) << *refused;
    EXPECT_NE(refused->find("no file can be created in the folder \"" + rtl::Utf8ToCp1252(folder) + "\""),
              std::string::npos)
        << *refused;
    EXPECT_NE(refused->find("Permission denied"), std::string::npos) << *refused;
    EXPECT_EQ(rtl::ReadFileBytes(path), before);
    EXPECT_EQ(Entries(folder), std::set<std::string>{"Smith \xC3\xA9 \xC2\xA3.tax"});
    // As the filing window shows it.
    EXPECT_TRUE(ToQ(*refused).contains(QString::fromUtf8("Returns é £/Smith é £.tax"))) << *refused;
    if (const QString pictures = qEnvironmentVariable("BM_PNG_DIR"); !pictures.isEmpty()) {
        QMessageBox box;
        box.setWindowTitle(kApplicationTitle);
        box.setIcon(QMessageBox::Critical);
        box.setText(ToQ(*refused));
        box.show();
        box.grab().save(pictures + "/fbi-write-back-refused.png");
    }
}

}  // namespace
