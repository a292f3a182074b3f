// The prompts fake, the print selection and progress dialogs, and readying
// a printer (a PDF file when no printer is installed) and starting a job.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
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
#include "controls/PrintJob.h"
#include "controls/Kesctrls.h"
#include "controls/dlg_printprogress.h"
#include "tests/QtTestEnv.h"

// Runs the print dialogs and print jobs without a user or a real printer. While a TScriptedPrompts
// exists it takes the place of Prompts(): it answers from queues filled beforehand, records each
// question in Asked and counts those without an answer in Unexpected. Dialog scripts run inside
// Execute and work the real buttons and boxes, after which the tests look at the flags the dialog
// hands back. Jobs print to PDF files. The printer list and PrintAborted are global, so the tests
// that change them put them back.
TEST(Prompts, ScriptedAnswersAreTakenInOrderAndRecorded) {
    // Kept for the last check: when the fake goes out of scope, the earlier prompts must be in
    // force again.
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
        // The only message answer is used up, so the fake replies mrCancel and counts the question
        // as unexpected. This is why the other tests end by expecting Unexpected to be 0.
        EXPECT_EQ(Prompts().MessageBox(nullptr, "Again?", "", TMsgDlgType::Warning, mbOK), mrCancel);
        EXPECT_EQ(fake.Unexpected, 1);
        // Questions without a scripted answer are recorded too, which makes three.
        ASSERT_EQ(fake.Asked.size(), 3u);
        EXPECT_EQ(fake.Asked[0].Text, "Save changes?");
        EXPECT_EQ(fake.Asked[1].Kind, "save");
    }
    EXPECT_EQ(&Prompts(), real);
}

TEST(PrintSelection, TableOfFormsAndFlags) {
    // The table is indexed by the form constants, so its order has to match theirs; the captions
    // below check that at several places.
    ASSERT_EQ(PrintFormInfo.size(), 23u);
    EXPECT_STREQ(PrintFormInfo[pfSA100].Caption, "Individual tax return");
    EXPECT_STREQ(PrintFormInfo[pfSA303].CheckBox, "vcbClaimToReducePOA");
    EXPECT_STREQ(PrintFormInfo[pfSA804].Caption, "Savings, investments and other income");
    TPrintSelection s;
    // Form returns a reference to the named flag, so writing through it sets PrintSA105 itself.
    s.Form(pfSA105) = true;
    s.Form(pfSA800TP) = true;
    EXPECT_TRUE(s.PrintSA105);
    EXPECT_TRUE(s.PrintSA800TP);
    EXPECT_FALSE(s.PrintSA800PS);
    int partnership = 0;
    // Partnership counts as 0 or 1, so the sum is the number of partnership forms.
    for (const auto& f : PrintFormInfo) partnership += f.Partnership;
    EXPECT_EQ(partnership, 7);
}

namespace {
// The getter is passed as a member pointer, so one loop can check any yes-or-no property of the
// boxes.
bool AllBoxes(const TDlgPrintSelection& d, bool (QWidget::*get)() const) {
    for (QCheckBox* b : d.CheckBoxes)
        if (!(b->*get)()) return false;
    return true;
}
// Not the opposite of AllBoxes: if only some boxes are enabled, both return false.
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
    // The script runs once Execute has copied the flags into the controls, and its return value
    // stands for the result of the modal dialog.
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& sel = static_cast<TDlgPrintSelection&>(d);
        EXPECT_TRUE(sel.rbPrintCurrentForm->isChecked());
        EXPECT_TRUE(NoBoxEnabled(sel));   // the current form: boxes cannot change
        EXPECT_TRUE(sel.CheckBoxes[pfSA100]->isChecked());
        EXPECT_FALSE(sel.CheckBoxes[pfSA105]->isChecked());
        QTest::mouseClick(sel.rbPrintSelection, Qt::LeftButton);
        EXPECT_TRUE(AllBoxes(sel, &QWidget::isEnabled));   // all 23 enabled
        // SA100 was ticked by its preset, so this click clears it, while the next two clicks tick
        // boxes that were empty.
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
    // Both scripts are queued now and each Execute takes one. The first changes the box and the
    // radio button before cancelling, so anything kept by mistake would show in the second.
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
        // Ends the second showing without a click, as only the state of the controls matters
        // there.
        return int(mrCancel);
    });
    EXPECT_FALSE(dlg.Execute());
    EXPECT_FALSE(dlg.PrintCurrentForm);
    EXPECT_TRUE(dlg.PrintSA101);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(PrintSelection, EnterPressesPrintWhereverTheFocusIs) {
    TScriptedPrompts fake;
    TDlgPrintSelection dlg;
    struct TCase {
        // PrintFormCount is one past the last form, so it can stand for "no box" and must not be
        // used as an index.
        TPrintForm Box;   // PrintFormCount: the radio button has the focus
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Printed;
    };
    const TCase cases[] = {
        {PrintFormCount, Qt::Key_Return, Qt::NoModifier, true},
        {pfSA105, Qt::Key_Enter, Qt::KeypadModifier, true},
        {pfSA105, Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const TCase& c : cases) {
        dlg.PrintCurrentForm = false;
        dlg.PrintSA105 = false;
        // Capturing the case by reference is fine, as Execute runs the script within the same turn
        // of the loop.
        fake.DialogScripts.push_back([&c](QDialog& d) {
            auto& sel = static_cast<TDlgPrintSelection&>(d);
            // The dialog is reused, so the result of the previous case is cleared; otherwise a key
            // that did nothing could pass for a press of Print.
            sel.setResult(0);
            // The script shows the dialog itself, since the focus and the key presses need a
            // visible window.
            sel.show();
            QWidget* focus = c.Box == PrintFormCount ? static_cast<QWidget*>(sel.rbPrintSelection) : sel.CheckBoxes[c.Box];
            focus->setFocus();
            if (c.Box != PrintFormCount) QTest::keyClick(focus, Qt::Key_Space);   // ticks it
            // Saves a picture of the dialog if the environment variable names a folder. The check
            // on the key limits this to one of the three cases.
            if (const QString dir = qEnvironmentVariable("BM_PNG_DIR"); !dir.isEmpty() && c.Key == Qt::Key_Enter)
                sel.grab().save(dir + "/print-selection.png");
            QTest::keyClick(focus, c.Key, c.Modifiers);
            sel.hide();
            return sel.result();
        });
        EXPECT_EQ(dlg.Execute(), c.Printed) << c.Key;
        // In the Escape case the box is ticked on screen but the flag stays false. In the first
        // case no box is ticked, so only the second expects true.
        EXPECT_EQ(dlg.PrintSA105, c.Printed && c.Box == pfSA105) << "the choices are read back on Print only";
    }
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(PrintProgress, CancelDuringAPageStopsAfterThatPage) {
    QTemporaryDir dir;
    QTextDocument doc;
    QString html;
    // Enough lines for more than three pages, so that stopping at 3 is due to Cancel and not to
    // the end of the document; the check on last confirms it.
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
    // Called for each page with the page count. Returning false ends the job, so the click on page
    // 3 sets PrintAborted and PrintHtmlDocument returns 3.
    options.PageDone = [&](int page, int lastPage) {
        last = lastPage;
        // Set before the click, so the bar ends at the value for page 3. The division drops the
        // fraction: with 8 pages, 300 / 8 gives 37.
        progress.SetProgress(page * 100 / lastPage);
        if (page == 3) QTest::mouseClick(progress.vrCancel, Qt::LeftButton);   // pressed while page 3 prints
        return !PrintAborted;
    };
    EXPECT_EQ(PrintHtmlDocument(doc, printer, options), 3);
    EXPECT_GT(last, 3);
    EXPECT_TRUE(PrintAborted);
    EXPECT_EQ(progress.ovcmProgress->value(), 300 / last);
    // The flag is global and would otherwise stay set for the tests that follow.
    PrintAborted = false;
}

namespace {
// Printers as the machine has them, for one test.
struct TPrinters {
    explicit TPrinters(QStringList Names) {
        // The names are captured by value because the lister is called long after the
        // constructor's argument is gone.
        SetPrinterLister([Names] { return Names; });
    }
    // Doing this in the destructor also covers a test that a failed ASSERT leaves early.
    ~TPrinters() { SetPrinterLister({}); }
};
}  // namespace

TEST(PrintJob, WithoutAPrinterEveryPathOffersAPdfFile) {
    QTemporaryDir dir;
    TPrinters none({});
    TScriptedPrompts fake;
    struct Case {
        const char* what;
        TPrintAsk ask;
        QString typed;       // the file name the user leaves in the print dialog
        QString saveAnswer;  // the save dialog's answer when the dialog left none
        bool ok;
        QString file;
    };
    // Page set-up has nothing to set up without a printer, so it leads to the print dialog as
    // well. In the third case the save dialog's "c" becomes "c.pdf"; in the last, its empty answer
    // means cancelled and the whole choice fails.
    const Case cases[] = {
        {"print dialog, file named there", TPrintAsk::PrintDialog, dir.filePath("a.pdf"), {}, true, dir.filePath("a.pdf")},
        {"page set-up asks the print dialog", TPrintAsk::PageSetup, dir.filePath("b.pdf"), {}, true, dir.filePath("b.pdf")},
        {"no name in the dialog: asked, .pdf added", TPrintAsk::PrintDialog, "", dir.filePath("c"), true, dir.filePath("c.pdf")},
        {"no name and the save dialog cancelled", TPrintAsk::PageSetup, "", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake serves all the cases, so the record is emptied to make Asked[0] the first
        // question of this one.
        fake.Asked.clear();
        QPrinter printer;
        // The suggested file name is made from this one: the folder and the .tax ending go, and
        // .pdf is added.
        printer.setDocName("/home/agent/Smith 2002.tax");
        QString preset;
        fake.PrintScripts.push_back([&](QPrinter& p, const TPrintDialogOptions& o) {
            EXPECT_TRUE(o.PrintToFile);
            EXPECT_EQ(p.outputFormat(), QPrinter::PdfFormat);
            // Read before the next line replaces it with the name the user leaves, and checked
            // once ChoosePrinter has returned.
            preset = p.outputFileName();
            p.setOutputFileName(c.typed);
            // The print dialog is accepted in every case, so the failure in the last one comes
            // from the save dialog alone.
            return true;
        });
        // An answer is queued only where the save dialog is due. If it came up in another case,
        // Unexpected would show it.
        if (c.typed.isEmpty()) fake.FileAnswers = {c.saveAnswer};
        EXPECT_EQ(ChoosePrinter(nullptr, printer, c.ask), c.ok);
        EXPECT_TRUE(preset.endsWith("/Smith 2002.pdf")) << preset.toStdString();
        ASSERT_GE(fake.Asked.size(), 1u);
        EXPECT_EQ(fake.Asked[0].Kind, "print");
        if (c.ok) {
            EXPECT_EQ(printer.outputFileName(), c.file);
        }
    }
    EXPECT_EQ(fake.Unexpected, 0);
}

TEST(PrintJob, WithPrintersTheSetUpDialogAndTheDialogStillOffersPdf) {
    TPrinters office({"Office"});
    TScriptedPrompts fake;
    QPrinter printer;
    // A test machine may have no printer behind the name: the job goes to a file it names.
    printer.setOutputFileName(QDir::temp().filePath("bm-office.pdf"));
    // The set-up and print dialogs draw on the same queue: the first is accepted, the second
    // refused, and ChoosePrinter passes each outcome on.
    fake.PrintAnswers = {true, false};
    EXPECT_TRUE(ChoosePrinter(nullptr, printer, TPrintAsk::PageSetup));
    EXPECT_EQ(fake.Asked.back().Kind, "setup");
    EXPECT_FALSE(ChoosePrinter(nullptr, printer, TPrintAsk::PrintDialog));
    EXPECT_EQ(fake.Asked.back().Kind, "print");
    // Printing to a file stays on offer even with a printer installed.
    EXPECT_TRUE(fake.LastPrintOptions.PrintToFile);
}

TEST(PrintJob, AJobThatCannotStartIsReported) {
    QTemporaryDir dir;
    TScriptedPrompts fake;
    fake.MessageAnswers = {mrOk};
    QTextDocument doc;
    doc.setHtml("<p>Page</p>");

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the file cannot be created. The job then counts 0 pages and
    // shows one message naming the file.
    printer.setOutputFileName(dir.filePath("no such folder/out.pdf"));
    EXPECT_EQ(PrintHtmlDocument(doc, printer, THtmlPrintOptions{}), 0);
    ASSERT_EQ(fake.Asked.size(), 1u);
    EXPECT_TRUE(fake.Asked[0].Text.startsWith("The PDF file could not be created")) << fake.Asked[0].Text.toStdString();
    EXPECT_TRUE(fake.Asked[0].Text.contains("no such folder/out.pdf"));

    // A file that can be written prints.
    printer.setOutputFileName(dir.filePath("out.pdf"));
    // The return value is the number of pages printed, and the same printer object can be used
    // again after the failed job.
    EXPECT_EQ(PrintHtmlDocument(doc, printer, THtmlPrintOptions{}), 1);
    QFile pdf(dir.filePath("out.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with these four bytes, so an empty file would fail here.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}
