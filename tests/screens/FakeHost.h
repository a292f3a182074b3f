// A document window stand-in for screen and calculator tests: owns a
// document and records what the screens ask of it.
#pragma once

#include <QObject>
#include <vector>

#include "model/TaxDoc.h"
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
