// What the page screen tests share: rates, layouts and the engine loaded,
// the print selection dialog answered by script, and printing caught by a
// sink that records each sheet's title instead of printing it.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <memory>
#include <vector>

#include "FakeHost.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "engine/driver/Brenmor.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "screens/pages/SheetSink.h"

struct TTitleSink : ISheetSink {
    std::vector<QString>* Titles;
    explicit TTitleSink(std::vector<QString>* T) : Titles(T) {}
    bool PrintSheet(const QString& Title, bool, const QSizeF&, const TSheetPainter&) override {
        Titles->push_back(Title);
        return true;
    }
};

class TPageScreenFixture : public ::testing::Test {
protected:
    std::unique_ptr<TFormIRFormList> Layouts = std::make_unique<TFormIRFormList>();
    std::unique_ptr<TScriptedPrompts> Prompts = std::make_unique<TScriptedPrompts>();
    std::unique_ptr<TDlgPrintSelection> Selection;
    std::vector<QString> Titles;

    void SetUp() override {
        AppFolder = BM_BIN_DIR "/";
        AppIniFile = std::make_unique<rtl::TIniFile>(BM_BIN_DIR "/BM2002.INI", false);
        engine::CreateEngine();
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", *Layouts);
        SetFormLayouts(Layouts.get());
        Selection = std::make_unique<TDlgPrintSelection>();
        DlgPrintSelection = Selection.get();
        SetSheetSinkMaker([this](QPrinter&) { return MakeSink(); });
    }
    void TearDown() override {
        SetSheetSinkMaker({});
        DlgPrintSelection = nullptr;
        Selection.reset();
        SetFormLayouts(nullptr);
        engine::FreeEngine();
        AppIniFile.reset();
        Prompts.reset();
    }
    // The sink each print run gets; a test that needs more than the titles
    // gives its own.
    virtual std::unique_ptr<ISheetSink> MakeSink() { return std::make_unique<TTitleSink>(&Titles); }

    template <class T>
    std::unique_ptr<T> Open(TFakeHost& Host) {
        engine::Engine().Bind(&Host.Doc, nullptr);
        return std::unique_ptr<T>(CreateScreen<T>(Host, nullptr));
    }
    // The selection dialog answers Print with the current form, or with these forms ticked.
    void ChooseForms(std::vector<TPrintForm> Forms) {
        Prompts->DialogScripts.push_back([Forms](QDialog& D) {
            auto& dlg = static_cast<TDlgPrintSelection&>(D);
            (Forms.empty() ? dlg.rbPrintCurrentForm : dlg.rbPrintSelection)->setChecked(true);
            for (QCheckBox* box : dlg.CheckBoxes) box->setChecked(false);
            for (TPrintForm f : Forms) dlg.CheckBoxes[f]->setChecked(true);
            dlg.btnPrintClick();
            return dlg.result();
        });
        Prompts->PrintAnswers.push_back(true);
    }
    void PrintCurrentForm() { ChooseForms({}); }
};
