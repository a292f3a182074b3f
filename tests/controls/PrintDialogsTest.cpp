// The prompts fake and the print selection and progress dialogs.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPrinter>
#include <QProgressBar>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include "controls/ThemeValues.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "controls/dlg_printprogress.h"
#include "tests/QtTestEnv.h"

TEST(Prompts, ScriptedAnswersAreTakenInOrderAndRecorded) {
    IPrompts* real = &Prompts();
    {
        TScriptedPrompts fake;
        EXPECT_EQ(&Prompts(), &fake);
        fake.MessageAnswers = {mrYes};
        fake.FileAnswers = {"/tmp/a.tax"};
        EXPECT_EQ(Prompts().MessageBox(nullptr, "Save changes?", "Brenmor", TMsgDlgType::Confirmation,
                                       mbYes | mbNo | mbCancel),
                  mrYes);
        EXPECT_EQ(Prompts().SaveFileName(nullptr, "Save As", "", ""), "/tmp/a.tax");
        EXPECT_EQ(fake.Unexpected, 0);
        EXPECT_EQ(Prompts().MessageBox(nullptr, "Again?", "", TMsgDlgType::Warning, mbOK), mrCancel);
        EXPECT_EQ(fake.Unexpected, 1);
        ASSERT_EQ(fake.Asked.size(), 3u);
        EXPECT_EQ(fake.Asked[0].Text, "Save changes?");
        EXPECT_EQ(fake.Asked[1].Kind, "save");
    }
    EXPECT_EQ(&Prompts(), real);
}

TEST(PrintSelection, TableOfFormsAndFlags) {
    ASSERT_EQ(PrintFormInfo.size(), 23u);
    EXPECT_STREQ(PrintFormInfo[pfSA100].Caption, "Individual tax return");
    EXPECT_STREQ(PrintFormInfo[pfSA303].CheckBox, "vcbClaimToReducePOA");
    EXPECT_STREQ(PrintFormInfo[pfSA804].Caption, "Savings, investments and other income");
    TPrintSelection s;
    s.Form(pfSA105) = true;
    s.Form(pfSA800TP) = true;
    EXPECT_TRUE(s.PrintSA105);
    EXPECT_TRUE(s.PrintSA800TP);
    EXPECT_FALSE(s.PrintSA800PS);
    int partnership = 0;
    for (const auto& f : PrintFormInfo) partnership += f.Partnership;
    EXPECT_EQ(partnership, 7);
}

namespace {
bool AllBoxes(const TDlgPrintSelection& d, bool (QWidget::*get)() const) {
    for (QCheckBox* b : d.CheckBoxes)
        if (!(b->*get)()) return false;
    return true;
}
bool NoBoxEnabled(const TDlgPrintSelection& d) {
    for (QCheckBox* b : d.CheckBoxes)
        if (b->isEnabled()) return false;
    return true;
}
}  // namespace

TEST(PrintSelection, PresetsShowAndChoicesComeBackOnPrint) {
    TScriptedPrompts fake;
    TDlgPrintSelection dlg;
    dlg.PrintCurrentForm = true;
    dlg.PrintSA100 = true;
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& sel = static_cast<TDlgPrintSelection&>(d);
        EXPECT_TRUE(sel.rbPrintCurrentForm->isChecked());
        EXPECT_TRUE(NoBoxEnabled(sel));   // the current form: boxes cannot change
        EXPECT_TRUE(sel.CheckBoxes[pfSA100]->isChecked());
        EXPECT_FALSE(sel.CheckBoxes[pfSA105]->isChecked());
        QTest::mouseClick(sel.rbPrintSelection, Qt::LeftButton);
        EXPECT_TRUE(AllBoxes(sel, &QWidget::isEnabled));   // all 23 enabled
        QTest::mouseClick(sel.CheckBoxes[pfSA100], Qt::LeftButton);
        QTest::mouseClick(sel.CheckBoxes[pfSA105], Qt::LeftButton);
        QTest::mouseClick(sel.CheckBoxes[pfSA803], Qt::LeftButton);
        QTest::mouseClick(sel.vrPrint, Qt::LeftButton);
        return sel.result();
    });
    ASSERT_TRUE(dlg.Execute());
    EXPECT_FALSE(dlg.PrintCurrentForm);
    EXPECT_FALSE(dlg.PrintSA100);
    EXPECT_TRUE(dlg.PrintSA105);
    EXPECT_TRUE(dlg.PrintSA803);
    EXPECT_FALSE(dlg.PrintSA804);
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(PrintSelection, CancelKeepsThePresetsAndShowingAgainResetsTheControls) {
    TScriptedPrompts fake;
    TDlgPrintSelection dlg;
    dlg.PrintCurrentForm = false;
    dlg.PrintSA101 = true;
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& sel = static_cast<TDlgPrintSelection&>(d);
        EXPECT_TRUE(sel.rbPrintSelection->isChecked());
        EXPECT_TRUE(AllBoxes(sel, &QWidget::isEnabled));
        QTest::mouseClick(sel.CheckBoxes[pfSA101], Qt::LeftButton);
        QTest::mouseClick(sel.rbPrintCurrentForm, Qt::LeftButton);
        EXPECT_TRUE(NoBoxEnabled(sel));
        QTest::mouseClick(sel.vrCancel, Qt::LeftButton);
        return sel.result();
    });
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& sel = static_cast<TDlgPrintSelection&>(d);
        // The controls show the flags again, not the cancelled choices.
        EXPECT_TRUE(sel.rbPrintSelection->isChecked());
        EXPECT_TRUE(sel.CheckBoxes[pfSA101]->isChecked());
        EXPECT_TRUE(AllBoxes(sel, &QWidget::isEnabled));
        return int(mrCancel);
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_FALSE(dlg.PrintCurrentForm);
    EXPECT_TRUE(dlg.PrintSA101);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(PrintProgress, CancelDuringAPageStopsAfterThatPage) {
    QTemporaryDir dir;
    QTextDocument doc;
    QString html;
    for (int i = 0; i < 400; ++i) html += QString("<p>Line %1</p>").arg(i);
    doc.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("out.pdf"));

    TDlgPrintProgress progress;
    progress.Start("SA100 - test.tax");
    EXPECT_FALSE(PrintAborted);
    EXPECT_EQ(progress.ovcmProgress->value(), 0);
    EXPECT_EQ(progress.pnlTitle->Caption(), "SA100 - test.tax");
    THtmlPrintOptions options;
    int last = 0;
    options.PageDone = [&](int page, int lastPage) {
        last = lastPage;
        progress.SetProgress(page * 100 / lastPage);
        if (page == 3) QTest::mouseClick(progress.vrCancel, Qt::LeftButton);   // pressed while page 3 prints
        return !PrintAborted;
    };
    EXPECT_EQ(PrintHtmlDocument(doc, printer, options), 3);
    EXPECT_GT(last, 3);
    EXPECT_TRUE(PrintAborted);
    EXPECT_EQ(progress.ovcmProgress->value(), 300 / last);
    PrintAborted = false;
}
