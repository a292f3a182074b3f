// A main window on the installed data for the shell tests, with scripted
// prompts, a recorded web opener, a private recently-used list and sample
// returns written into a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "controls/ThemeValues.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/IniFiles.h"
#include "rtl/TextFile.h"
#include "screens/review/ReviewMessagePages.h"
#include "screens/framework/WebLinks.h"
#include "shell/MainWindow.h"
#include "shell/childwin.h"
#include "controls/FakePrompts.h"
#include "controls/PrintJob.h"
#include "tests/QtTestEnv.h"

class TShellTest : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    std::unique_ptr<TScriptedPrompts> Prompted;
    std::unique_ptr<TMainForm> Main;
    QStringList Opened;   // web addresses opened

    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        AppFolder = BM_DATA_DIR "/";
        AppIniFile = std::make_unique<rtl::TIniFile>(rtl::TIniFile::FromText(
            "[Links]\r\nWebSite=https://www.brenmor.example/\r\nWebHost=www.brenmor.example\r\n"
            "PartnerWebSite=https://www.vantrel.example/\r\n"));
        SetWebOpener([this](const QString& Url) {
            Opened << Url;
            return true;
        });
        ShowAddItemWarning = true;
        // Message pages of returns never saved go here, not into the user's cache.
        TfMessagePage::SetCacheFolder(Folder.filePath("cache"));
        Prompted = std::make_unique<TScriptedPrompts>();
        TMainForm::TOptions options;
        options.RecentFilesStore = Folder.filePath("recent.ini");
        Main = std::make_unique<TMainForm>(options);
        MainForm = Main.get();
    }

    // The engine on the installed rates, for the tests that compute; the
    // test frees it (engine::FreeEngine) when done.
    void CreateEngineOnInstalledRates() {
        std::unique_ptr<rtl::TIniFile> links = std::move(AppIniFile);
        AppIniFile = std::make_unique<rtl::TIniFile>(std::string(BM_DATA_DIR) + "/BM2002.INI", false);
        engine::CreateEngine();
        AppIniFile = std::move(links);
    }

    void TearDown() override {
        Main.reset();
        MainForm = nullptr;
        Settle();
        Prompted.reset();
        AppIniFile.reset();
        SetWebOpener({});
        SetPrinterLister({});
        TMDIChild::ReviewMessagesBuilder = {};
        TfMessagePage::SetCacheFolder({});
        ShowAddItemWarning = true;
    }

    // Runs posted calls and deletes what was scheduled for deletion.
    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // A return as a file in the temporary folder: a married woman called
    // Smith unless Fill changes it. Answers the absolute path.
    QString WriteReturn(const QString& Name, const std::function<void(TTaxDocument&)>& Fill = {}) {
        TTaxDocument doc;
        doc.PersonalDetails.FirstNames = "Ann Mary";
        doc.PersonalDetails.SurName = "Smith";
        doc.PersonalDetails.Male = 0;
        doc.PersonalDetails.Female = 1;
        doc.PersonalDetails.StartOfYearStatus = 1;
        doc.PersonalDetails.EndOfYearStatus = 1;
        if (Fill) Fill(doc);
        rtl::TTextWriter w;
        doc.WriteText(w);
        const QString path = Folder.filePath(Name);
        rtl::SaveFileAtomic(QFile::encodeName(path).toStdString(), w.Text());
        return path;
    }

    static std::string FileText(const QString& Path) {
        return rtl::ReadFileBytes(QFile::encodeName(Path).toStdString());
    }

    // The texts of the message boxes asked so far.
    QStringList Messages() const {
        QStringList m;
        for (const auto& a : Prompted->Asked)
            if (a.Kind == "message") m << a.Text;
        return m;
    }
};
