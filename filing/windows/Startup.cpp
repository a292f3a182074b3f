#include "filing/windows/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

#include "controls/CpText.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "filing/core/Constants.h"
#include "filing/core/FbiConfig.h"
#include "filing/core/FileNames.h"
#include "filing/core/IRMark.h"
#include "filing/windows/MainWindow.h"
#include "model/BM2001Cons.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"

namespace fbi {

TUserSettings SystemUserSettings() {
    const QLocale locale = QLocale::system();
    TUserSettings user;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    for (QChar c : format)
        if (!c.isLetter() && c.unicode() < 128) {
            user.DateSeparator = static_cast<char>(c.unicode());
            break;
        }
    user.ShortDateFormat = format.left(15).toStdString();
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point[0].unicode() < 128) user.DecimalSeparator = static_cast<char>(point[0].unicode());
    return user;
}

void ForceProgramSettings() {
    rtl::TFormatSettings& s = rtl::FormatSettings();
    s.DateSeparator = '/';
    s.ShortDateFormat = "dd/MM/yyyy";
    s.DecimalSeparator = '.';
    s.TwoDigitYearCenturyWindow = 90;
}

void RestoreUserSettings(const TUserSettings& User) {
    rtl::TFormatSettings& s = rtl::FormatSettings();
    s.DateSeparator = User.DateSeparator;
    s.ShortDateFormat = User.ShortDateFormat;
    s.DecimalSeparator = User.DecimalSeparator;
}

std::string OpenRateTable(const std::string& Folder) {
    const std::string file = Folder + kRateTableFileName;
    const char* const turnedOff =
        "\n\nThe return cannot be computed without the tax year's rates: submitting and printing are turned off "
        "until the file is mended.";
    QFile f(QFile::decodeName(file.c_str()));
    if (!f.exists()) return kNoRateTableMessage;
    // A folder of that name, or a file this user may not read: the file is
    // there, so saying it is missing would send the user looking elsewhere.
    if (!f.open(QIODevice::ReadOnly))
        return FromQ(QString("The configuration file \"%1\" cannot be read:\n%2\n%3")
                         .arg(kRateTableFileName, f.fileName(), f.errorString())) +
               turnedOff;
    f.close();
    try {
        // Read only: the filing program never writes the configuration.
        AppIniFile = std::make_unique<rtl::TIniFile>(file, false);
        engine::CreateEngine().Reset();
    } catch (const std::exception& e) {
        return rtl::MessageToCp1252(e.what()) + turnedOff;
    }
    return {};
}

namespace {

// Writes a picture of the main window to the file named by BM_SCREENSHOT
// once it has settled, with the file named by BM_SCREENSHOT_OPEN open, then
// ends the program (tools/screenshot.sh).
void ScheduleScreenshot(TMainForm& Main) {
    const QString file = qEnvironmentVariable("BM_SCREENSHOT");
    if (file.isEmpty()) return;
    const QString open = qEnvironmentVariable("BM_SCREENSHOT_OPEN");
    if (!open.isEmpty()) QTimer::singleShot(0, &Main, [&Main, open] { Main.OpenPath(open); });
    // BM_SCREENSHOT_COMMAND=print: the picture is of the print preview, as the screen shows it.
    if (qEnvironmentVariable("BM_SCREENSHOT_COMMAND") == "print")
        QTimer::singleShot(10, &Main, [&Main] { Main.PrintAgentClientsubmission1Click(); });
    const int delay =
        qEnvironmentVariableIsSet("BM_SCREENSHOT_DELAY") ? qEnvironmentVariableIntValue("BM_SCREENSHOT_DELAY") : 2000;
    QTimer::singleShot(delay, &Main, [&Main, file] {
        if (QApplication::activeModalWidget()) QGuiApplication::primaryScreen()->grabWindow(0).save(file, "PNG");
        else Main.grab().save(file, "PNG");
        QApplication::quit();
    });
}

}  // namespace

int RunFilingProgram(QApplication& App, const QStringList& Arguments) {
    const TUserSettings user = SystemUserSettings();
    ForceProgramSettings();
    int result = 1;
    {
        const std::string folder = QFile::encodeName(QDir(QApplication::applicationDirPath()).absolutePath() + "/").toStdString();
        AppFolder = folder;
        QApplication::setApplicationName("bm2002fbi");
        QApplication::setApplicationDisplayName(kApplicationTitle);
        theme::InstallFontSubstitutes();
        // A first argument beginning "test" traces the IRmark's box paths.
        if (!Arguments.isEmpty() && TraceRequested(FromQ(Arguments.first())))
            if (const std::string data = UserDataFolder(); !data.empty()) StartIRmarkTrace(data + "IRDebug.txt");

        const std::string rateTableProblem = OpenRateTable(folder);
        if (!rateTableProblem.empty())
            Prompts().MessageBox(nullptr, ToQ(rateTableProblem), kApplicationTitle, TMsgDlgType::Warning, mbOK);

        // The user's settings ("~/.config/bm2002fbi/BM2002FBI.INI") over the installed ones.
        const QString userConfig =
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/" + kConfigFileName;
        TMainForm main(ReadFbiConfigFile(folder, QFile::encodeName(userConfig).toStdString()),
                       engine::EngineCreated() ? &engine::Engine() : nullptr, folder);
        main.show();
        ScheduleScreenshot(main);
        result = App.exec();
    }
    AppIniFile.reset();
    engine::FreeEngine();
    StopIRmarkTrace();
    RestoreUserSettings(user);
    return result;
}

}  // namespace fbi
