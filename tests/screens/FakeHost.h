// A document window stand-in for screen and calculator tests: owns a
// document and records what the screens ask of it; and the fixture of the
// tests that need the installed data (templates, rates) beside it.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <memory>
#include <vector>

#include "controls/FakePrompts.h"
#include "controls/ThemeValues.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/IniFiles.h"
#include "screens/framework/ScreenHost.h"

class TFakeHost : public IDocumentHost {
public:
    TTaxDocument Doc;
    QObject Window;
    std::vector<bool> ModifiedCalls;
    std::vector<int> GoneTo;
    std::vector<int> HelpShown;
    int CommandRefreshes = 0;
    int EditRefreshes = 0;

    TTaxDocument* Document() override { return &Doc; }
    void SetModified(bool Flag) override {
        ModifiedCalls.push_back(Flag);
        Doc.Modified = Flag;
    }
    void GoToScreen(int Index) override { GoneTo.push_back(Index); }
    QObject* HostObject() override { return &Window; }
    QString Caption() const override { return "/home/agent/Smith 2002.tax"; }
    void UpdateCommands() override { ++CommandRefreshes; }
    void Edit1Click() override { ++EditRefreshes; }
    void ShowHelp(int Context) override { HelpShown.push_back(Context); }
};

// A host, scripted prompts and the installed data folder and configuration.
class TInstalled : public ::testing::Test {
protected:
    TFakeHost Host;
    TScriptedPrompts Prompted;

    void SetUp() override {
        AppFolder = BM_DATA_DIR "/";
        AppIniFile = std::make_unique<rtl::TIniFile>(BM_DATA_DIR "/BM2002.INI", false);
        ShowAddItemWarning = true;
    }
    void TearDown() override { AppIniFile.reset(); }
};
