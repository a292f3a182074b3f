#include "shell/Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "model/BM2001Cons.h"
#include "rtl/IniFiles.h"
#include "rtl/SysUtils.h"
#include "screens/framework/DlgAddInfo.h"
#include "screens/framework/DlgConfirmAddItem.h"
#include "shell/EngineLink.h"
#include "shell/Instance.h"
#include "shell/MainWindow.h"
#include "shell/childwin.h"
#include "screens/framework/EntryForm.h"
#include "shell/ToolGlyphs.h"
#include "controls/CpText.h"
#include "controls/Dlgprsel.h"
#include "controls/Keshint.h"
#include "controls/Prompts.h"
#include "controls/StartupProbe.h"
#include "controls/Theme.h"

void ForceSessionSettings() {
    rtl::TFormatSettings& s = rtl::FormatSettings();
    s.DateSeparator = '/';
    s.ShortDateFormat = "dd/MM/yyyy";
    s.DecimalSeparator = '.';
    s.TwoDigitYearCenturyWindow = 90;
}

void CheckConfigurationFile(const std::string& Folder) {
    RequireStartupFile(FileNameToQ(Folder) + "BM2002.INI", "configuration file");
}

void OpenConfiguration(const std::string& Folder) {
    CheckConfigurationFile(Folder);
    // The program only reads its configuration; nothing is written back.
    AppIniFile = std::make_unique<rtl::TIniFile>(Folder + "BM2002.INI", false);
}

namespace {

// Writes a picture of the main window to the file named by BM_SCREENSHOT
// once the windows have settled, then ends the program (tools/screenshot.sh).
// BM_SCREENSHOT_SCREEN names a screen id to show first; BM_SCREENSHOT_CALC
// names a button of that screen whose calculator is opened and pictured
// instead of the main window.
void ScheduleScreenshot(TMainForm& Main) {
    const QString file = qEnvironmentVariable("BM_SCREENSHOT");
    if (file.isEmpty()) return;
    const int delay = qEnvironmentVariableIsSet("BM_SCREENSHOT_DELAY") ? qEnvironmentVariableIntValue("BM_SCREENSHOT_DELAY") : 2000;
    const int screen = qEnvironmentVariableIntValue("BM_SCREENSHOT_SCREEN");
    const QString calc = qEnvironmentVariable("BM_SCREENSHOT_CALC");
    if (screen > 0)
        QTimer::singleShot(delay / 2, &Main, [&Main, screen] {
            // Without a window manager nothing maximises the window: fill the display.
            if (QScreen* display = Main.screen()) Main.setGeometry(display->availableGeometry());
            if (TMDIChild* child = Main.ActiveChild()) child->GoToScreen(screen / 100 - 1);
        });
    if (calc.isEmpty()) {
        QTimer::singleShot(delay, &Main, [&Main, file] {
            Main.grab().save(file, "PNG");
            QApplication::quit();
        });
        return;
    }
    QTimer::singleShot(delay, &Main, [&Main, file, calc] {
        TMDIChild* child = Main.ActiveChild();
        QAbstractButton* button = child && child->CurrentScreen()
                                      ? child->CurrentScreen()->findChild<QAbstractButton*>(calc)
                                      : nullptr;
        if (!button) {
            Main.grab().save(file, "PNG");
            QApplication::quit();
            return;
        }
        // The calculator is modal: it is pictured from a timer set before it opens.
        QTimer::singleShot(1000, [file] {
            if (QWidget* dialog = QApplication::activeModalWidget()) dialog->grab().save(file, "PNG");
            QApplication::exit(0);
        });
        button->click();
    });
}

// The start-up work the first painted window does not need: the window
// icon, the form layouts, the configuration with the rate table, the engine
// and the shared dialogs. A damaged layout file or an incomplete rate table
// ends the program, after the same message as ever.
bool FinishStartup(TMainForm& Main) {
    QApplication::setWindowIcon(ToolGlyph("guide"));
    try {
        Main.LoadFormLayouts();
        OpenConfiguration(AppFolder);
        const std::string engineError = CreateProgramEngine();
        if (!engineError.empty()) throw EStartupError(engineError);
    } catch (const std::exception& e) {
        Prompts().MessageBox(&Main, ErrorText(e), "Brenmor 2002", TMsgDlgType::Error, mbOK);
        QApplication::exit(1);
        return false;
    }
    fDlgAddInfo = new TfDlgAddInfo(&Main);
    DlgPrintSelection = new TDlgPrintSelection(&Main);
    dlgConfirmAddItem = new TdlgConfirmAddItem(&Main);
    return true;
}

// Runs Work once, from the event loop, after Window's first paint.
class TAfterFirstPaint : public QObject {
public:
    TAfterFirstPaint(QWidget* Window, std::function<void()> Work)
        : QObject(Window), window_(Window), work_(std::move(Work)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override {
        // The first paint may reach only the widgets that cover the window.
        if (E->type() == QEvent::Paint && work_ && Watched->isWidgetType() &&
            static_cast<QWidget*>(Watched)->window() == window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, window_, std::move(work_));
            work_ = nullptr;
        }
        return QObject::eventFilter(Watched, E);
    }

private:
    QWidget* window_;
    std::function<void()> work_;
};

void AfterFirstPaint(QWidget* Window, std::function<void()> Work) { new TAfterFirstPaint(Window, std::move(Work)); }

}  // namespace

int RunFirstInstance(QApplication& App, TInstanceServer& Channel, const QString& File) {
    ForceSessionSettings();
    int result = 1;
    std::unique_ptr<TMainForm> main;
    try {
        // The folder's name as the file system holds it: every installed file is opened through it.
        AppFolder = FileNameFromQ(QDir(QApplication::applicationDirPath()).absolutePath() + "/");
        theme::InstallFontSubstitutes();
        TKesHintManager::Install(App);
        main = std::make_unique<TMainForm>();
        MainForm = main.get();
        // A missing or unreadable layout or configuration file stops the
        // start here; the files are read, the engine made and the dialogs
        // built once the window is up.
        main->CheckFormLayoutsFile();
        CheckConfigurationFile(AppFolder);
        main->DeferStartup([m = main.get()] { return FinishStartup(*m); });

        QObject::connect(&Channel, &TInstanceServer::FileHandedOver, main.get(), &TMainForm::HandOver);
        // This start's own file opens like a handed-over one, once the loop runs.
        if (!File.isEmpty()) {
            const QString path = AbsoluteArgument(File);
            QTimer::singleShot(0, main.get(), [m = main.get(), path] { m->HandOver(path); });
        }
        // Before the probe: the probe's end comes first after that paint.
        AfterFirstPaint(main.get(), [m = main.get()] { m->FinishStartup(); });
        InstallStartupProbe(main.get());
        main->showMaximized();
        ScheduleScreenshot(*main);
        result = App.exec();
    } catch (const std::exception& e) {
        // Never vanish without a word.
        QApplication::setWindowIcon(ToolGlyph("guide"));
        Prompts().MessageBox(main.get(), ErrorText(e), "Brenmor 2002", TMsgDlgType::Error, mbOK);
        result = 1;
    }
    dlgConfirmAddItem = nullptr;
    DlgPrintSelection = nullptr;
    fDlgAddInfo = nullptr;
    main.reset();
    MainForm = nullptr;
    AppIniFile.reset();
    FreeProgramEngine();
    return result;
}
