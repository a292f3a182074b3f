// Start-up: the installed files the program cannot start without, and the
// number and date settings of the session.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "model/BM2001Cons.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "shell/EngineLink.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"
#include "controls/FakePrompts.h"
#include "tests/QtTestEnv.h"

namespace {

void WriteFile(const QString& Path, const QByteArray& Text) {
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
}

std::string MessageOf(const std::function<void()>& Step) {
    try {
        Step();
    } catch (const EStartupError& e) {
        return e.what();
    }
    return {};
}

// Installed in a folder whose name goes beyond ASCII: the files are found
// there, and a message names the folder as it is.
TEST(Startup, MissingOrBrokenInstalledFilesAreNamed) {
    QTemporaryDir top;
    const QDir folder(top.filePath(QString::fromUtf8("Brenmor é £")));
    ASSERT_TRUE(QDir().mkpath(folder.path()));
    const std::string appFolder = QFile::encodeName(folder.path() + "/").toStdString();
    const std::string saved = AppFolder;
    AppFolder = appFolder;
    TScriptedPrompts prompts;
    {
        TMainForm::TOptions options;
        options.RecentFilesStore = folder.filePath("recent.ini");
        TMainForm main(options);

        // Missing: named before the window shows (the check) and by the reading.
        for (const auto& step : std::vector<std::function<void()>>{[&] { main.CheckFormLayoutsFile(); },
                                                                   [&] { main.LoadFormLayouts(); }}) {
            const std::string message = MessageOf(step);
            EXPECT_NE(message.find("\"irforms.frm\" was not found"), std::string::npos) << message;
            EXPECT_NE(message.find(appFolder + "irforms.frm"), std::string::npos) << message;
        }
        // Damaged: only the reading, once the window is up, finds it.
        WriteFile(folder.filePath("irforms.frm"), "forms\r\n");
        EXPECT_EQ(MessageOf([&] { main.CheckFormLayoutsFile(); }), "");
        std::string message = MessageOf([&] { main.LoadFormLayouts(); });
        EXPECT_NE(message.find("\"irforms.frm\" is damaged"), std::string::npos) << message;
        WriteFile(folder.filePath("irforms.frm"), "0\r\n");
        EXPECT_EQ(MessageOf([&] { main.LoadFormLayouts(); }), "");
    }
    for (const auto& step : std::vector<std::function<void()>>{[&] { CheckConfigurationFile(appFolder); },
                                                               [&] { OpenConfiguration(appFolder); }}) {
        const std::string message = MessageOf(step);
        EXPECT_NE(message.find("\"BM2002.INI\" was not found"), std::string::npos) << message;
        EXPECT_EQ(AppIniFile, nullptr);
    }
    WriteFile(folder.filePath("BM2002.INI"), "[Links]\r\nWebSite=https://www.brenmor.example/\r\n");
    // The check before the window shows reads nothing.
    EXPECT_EQ(MessageOf([&] { CheckConfigurationFile(appFolder); }), "");
    EXPECT_EQ(AppIniFile, nullptr);
    EXPECT_EQ(MessageOf([&] { OpenConfiguration(appFolder); }), "");
    ASSERT_NE(AppIniFile, nullptr);
    EXPECT_EQ(AppIniFile->ReadString("Links", "WebSite", ""), "https://www.brenmor.example/");
    AppIniFile.reset();

    // The installed data has both.
    AppFolder = BM_BIN_DIR "/";
    {
        TMainForm::TOptions options;
        options.RecentFilesStore = folder.filePath("recent.ini");
        TMainForm main(options);
        EXPECT_EQ(MessageOf([&] { main.LoadFormLayouts(); }), "");
    }
    EXPECT_EQ(MessageOf([&] { OpenConfiguration(AppFolder); }), "");
    AppIniFile.reset();
    AppFolder = saved;
    EXPECT_TRUE(prompts.Asked.empty());
}

TEST(Startup, IncompleteRateTableIsNamed) {
    if (!ProgramHasEngine()) GTEST_SKIP() << "built without the engine";
    QTemporaryDir folder;
    WriteFile(folder.filePath("BM2002.INI"), "[Links]\r\nWebSite=https://www.brenmor.example/\r\n");
    OpenConfiguration(QFile::encodeName(folder.path() + "/").toStdString());
    const std::string message = CreateProgramEngine();
    EXPECT_NE(message.find("BM2002.INI"), std::string::npos) << message;
    EXPECT_NE(message.find("Variables"), std::string::npos) << message;
    AppIniFile.reset();

    // The installed configuration is complete.
    OpenConfiguration(BM_DATA_DIR "/");
    EXPECT_EQ(CreateProgramEngine(), "");
    FreeProgramEngine();
    AppIniFile.reset();
}

TEST(Startup, SessionKeepsUnitedKingdomDatesAndThePoint) {
    const rtl::TFormatSettings saved = rtl::FormatSettings();
    // A desktop whose own format has a blank or "-" as the date separator.
    rtl::FormatSettings().DateSeparator = ' ';
    rtl::FormatSettings().DecimalSeparator = ',';
    ForceSessionSettings();
    EXPECT_EQ(rtl::DateToStr(rtl::EncodeDate(2002, 4, 5)), "05/04/2002");
    EXPECT_EQ(rtl::StrToDate("06/04/2001"), rtl::EncodeDate(2001, 4, 6));
    EXPECT_EQ(rtl::StrToFloat("1234.56"), 1234.56);
    EXPECT_EQ(rtl::FormatSettings().TwoDigitYearCenturyWindow, 90);
    rtl::FormatSettings() = saved;
}

}  // namespace
