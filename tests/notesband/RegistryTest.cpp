/*
 * Drives the file-backed registry through its static calls and checks the results both by lookup
 * and as listing text. The single-process cases cover names that differ in case, text that needs
 * escaping, values on the root, hand-edited input, deletions and a file that cannot be written.
 * The last two cases start a separate writer program through Spawn, which works on the same
 * registry files: one writer pair ends by itself and is collected by WaitExit, while the blob
 * writer loops forever and has to be killed.
 */
#include "NotesbandTestEnv.h"
#include "RegistryBlob.h"

#include "notesband/com/Registry.h"

#include <QFile>

#include <chrono>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace jotband;

namespace {

// Returns the writer's pid, or -1 when it could not be started. The argv pointers lead into
// program and args, which live until posix_spawn has returned, and the list must end with a null
// pointer. Passing environ on lets the child find the same registry folder.
pid_t Spawn(std::vector<std::string> args) {
    const std::string program = std::string(BM_BIN_DIR) + "/jotband_registry_writer";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
}

// Waits for the child and reaps it. A child ended by a signal gives -1, so a crash cannot pass for
// exit code 0.
int WaitExit(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RegistryTest : public NotesbandTest {};

}  // namespace

TEST_F(RegistryTest, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    Registry::SetString(CU, "Software\\Jot\\InprocServer32", "", "lib.so");
    Registry::SetString(CU, "SOFTWARE\\jot\\InProcServer32", "ThreadingModel", "Apartment");
    // Overwrites "Apartment", but the value keeps the spelling ThreadingModel from the call
    // before, as the key keeps InprocServer32 from the first call.
    Registry::SetString(CU, "software\\JOT\\inprocserver32", "threadingmodel", "Both");

    EXPECT_EQ(Registry::SubKeys(CU, "software"), QStringList{"Jot"});
    EXPECT_EQ(Registry::SubKeys(CU, "Software\\Jot"), QStringList{"InprocServer32"});
    EXPECT_EQ(Registry::ValueNames(CU, "Software\\Jot\\InprocServer32"), (QStringList{"", "ThreadingModel"}));
    EXPECT_EQ(Registry::QueryString(CU, "SoftWare\\JOT\\INPROCSERVER32", "THREADINGMODEL"), QString("Both"));
    EXPECT_EQ(Registry::Listing(CU),
              "; jotband registry: HKEY_CURRENT_USER\n\n"
              "[HKEY_CURRENT_USER\\Software]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Jot]\n\n"
              "[HKEY_CURRENT_USER\\Software\\Jot\\InprocServer32]\n"
              "@=\"lib.so\"\n"
              "\"ThreadingModel\"=\"Both\"\n\n");
}

TEST_F(RegistryTest, ValuesReadBackAsWritten) {
    const QString texts[] = {"", "plain", "quote \" and backslash \\ and \\\\n", "two\nlines\r\n", "C:\\Program Files\\x",
                             "[not a key]", "@=\"not a value\"", QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac 12")};
    int i = 0;
    for (const QString& t : texts) Registry::SetString(CU, "Values", "s" + QString::number(i++), t);
    Registry::SetDword(CU, "Values", "d0", 0);
    Registry::SetDword(CU, "Values", "d1", 0xFFFFFFFFu);
    Registry::SetString(CU, "Values", "name with \"quote\"", "q");

    i = 0;
    // Written as "Values" and "s0" to "s7" but read as "values" and "S0" to "S7", so lookup in
    // another case is tested along with the text.
    for (const QString& t : texts) EXPECT_EQ(Registry::QueryString(CU, "values", "S" + QString::number(i++)), t);
    EXPECT_EQ(Registry::Query(CU, "Values", "d1"), (RegValue{RegValue::Type::Dword, {}, 0xFFFFFFFFu}));
    EXPECT_EQ(Registry::Query(CU, "Values", "d0"), (RegValue{RegValue::Type::Dword, {}, 0}));
    EXPECT_EQ(Registry::QueryString(CU, "Values", "d0"), std::nullopt);  // not a string
    EXPECT_EQ(Registry::QueryString(CU, "Values", "name with \"quote\""), QString("q"));
    // The 11 values are 8 texts, 2 dwords and the quoted name, which makes 15 line ends. A text
    // with line breaks must be stored escaped, or it would raise the count.
    EXPECT_EQ(Registry::Listing(CU).count(u'\n'), 2 + 1 + 11 + 1);  // header, key, one line a value, blank
}

TEST_F(RegistryTest, TheRootsOwnValuesReadBack) {
    Registry::SetString(CU, "", "Top", "1");
    Registry::SetString(CU, "Software", "v", "2");
    EXPECT_EQ(Registry::QueryString(CU, "", "Top"), QString("1"));
    EXPECT_EQ(Registry::QueryString(CU, "Software", "v"), QString("2"));
    // The root has a section here because it holds a value; with none it has no section, as the
    // listing in the first test shows.
    EXPECT_EQ(Registry::Listing(CU),
              "; jotband registry: HKEY_CURRENT_USER\n\n"
              "[HKEY_CURRENT_USER]\n"
              "\"Top\"=\"1\"\n\n"
              "[HKEY_CURRENT_USER\\Software]\n"
              "\"v\"=\"2\"\n\n");
}

TEST_F(RegistryTest, AHandEditedFileKeepsItsGoodLinesAndSkipsTheRest) {
    QDir().mkpath(registryDir_);
    QFile f(Registry::FilePath(CU));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[HKEY_CURRENT_USER\\A]\r\n"
            "@=\"default\"\r\n"
            "\"unterminated=\"x\r\n"
            "\"n\"=dword:12\r\n"            // too short for a dword
            "\"bad\"=hex:00\r\n"
            "garbage line\r\n"
            "\"ok\"=\"yes\"\r\n"
            "[HKEY_LOCAL_MACHINE\\Other]\r\n"  // another root's section is ignored
            "\"lost\"=\"1\"\r\n"
            "[HKEY_CURRENT_USER\\B\\C]\r\n"
            "\"d\"=dword:0000002a");           // no final line end
    // Closing flushes the buffered bytes, so the registry reads the complete file below.
    f.close();

    EXPECT_EQ(Registry::ValueNames(CU, "A"), (QStringList{"", "ok"}));
    EXPECT_EQ(Registry::QueryString(CU, "A", ""), QString("default"));
    EXPECT_FALSE(Registry::KeyExists(CU, "Other"));
    EXPECT_EQ(Registry::Query(CU, "B\\C", "d")->dword, 42u);
}

TEST_F(RegistryTest, DeletingWhatIsMissingIsNoErrorAndWritesNothing) {
    EXPECT_FALSE(Registry::DeleteKey(CU, "Software\\Missing"));
    EXPECT_FALSE(Registry::DeleteValue(CU, "Software\\Missing", "v"));
    EXPECT_FALSE(QFile::exists(Registry::FilePath(CU)));

    Registry::SetString(CU, "Software\\A\\B\\C", "v", "1");
    Registry::SetString(CU, "Software\\A", "keep", "1");
    EXPECT_FALSE(Registry::DeleteValue(CU, "Software\\A", "other"));
    EXPECT_TRUE(Registry::DeleteKey(CU, "software\\a\\b"));  // with its subkeys
    EXPECT_FALSE(Registry::KeyExists(CU, "Software\\A\\B\\C"));
    EXPECT_TRUE(Registry::DeleteValue(CU, "Software\\A", "KEEP"));
    // A has now lost its subkey B and its only value, yet the emptied key stays.
    EXPECT_TRUE(Registry::KeyExists(CU, "Software\\A"));
}

TEST_F(RegistryTest, AWriteThatCannotReplaceTheFileRaises) {
    QFile blocker(registryDir_);  // the registry folder's name is taken by a file
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(Registry::SetString(CU, "A", "v", "1"), RegistryError);
    EXPECT_FALSE(Registry::KeyExists(CU, "A"));
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNoValue) {
    const pid_t a = Spawn({"add", "a", "60"});
    const pid_t b = Spawn({"add", "b", "60"});
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(WaitExit(a), 0);
    EXPECT_EQ(WaitExit(b), 0);
    // The names a0 to a59 and b0 to b59 are distinct, so 120 remain only if neither process wrote
    // back a state lacking the other's additions.
    EXPECT_EQ(Registry::ValueNames(CU, "Software\\Test\\Many").size(), 120);
}

TEST_F(RegistryTest, AWriterKilledMidWriteLeavesTheOldOrTheNewFileWhole) {
    Registry::SetString(CU, kBlobKey, "Blob", Blob(0));
    Registry::SetString(CU, "ZZZ\\End", "End", "last key of the file");
    for (int round = 0; round < 6; ++round) {
        // The dereference needs a stored blob: round 0 has Blob(0) from above, and later rounds
        // rest on the has_value assertion of the round before.
        const QString before = *Registry::QueryString(CU, kBlobKey, "Blob");
        struct Writer {
            pid_t pid;
            // Setting pid to -1 makes a second call do nothing, so after an explicit Kill the
            // destructor cannot signal a pid the system has reused. A failed Spawn is skipped the
            // same way.
            void Kill() {
                if (pid > 0) {
                    kill(pid, SIGKILL);
                    waitpid(pid, nullptr, 0);
                }
                pid = -1;
            }
            ~Writer() { Kill(); }  // never left running by a failed assertion
        } writer{Spawn({"blobs"})};
        ASSERT_GT(writer.pid, 0);
        // Once the writer has replaced the file, it is inside its loop of
        // writes: kill it a little later each round, at another point of one.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool written = false;
        while (!written && std::chrono::steady_clock::now() < until) {
            const auto blob = Registry::QueryString(CU, kBlobKey, "Blob");
            ASSERT_TRUE(blob && IsWholeBlob(*blob)) << "a reader saw half a file";
            written = *blob != before;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Rounds 0 to 5 wait 0, 7, 14, 21, 28 and 35 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * round));
        // Kill returns only after the writer is reaped, so the file no longer changes under the
        // checks below.
        writer.Kill();
        ASSERT_TRUE(written) << "the writer never got a value written";

        const auto blob = Registry::QueryString(CU, kBlobKey, "Blob");
        ASSERT_TRUE(blob.has_value()) << "round " << round;
        EXPECT_TRUE(IsWholeBlob(*blob)) << "round " << round;
        EXPECT_EQ(Registry::QueryString(CU, "ZZZ\\End", "End"), QString("last key of the file"));
    }
}
