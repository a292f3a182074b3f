// File > Print setup: the printer, paper and orientation chosen there hold
// for every later print of the session, from a section page, the tax
// summary and the facsimile return pages alike.
#include <gtest/gtest.h>

#include <QPageSize>
#include <cmath>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>

#include "ShellTestEnv.h"
#include "controls/Dlgprsel.h"
#include "controls/PrintSetup.h"
#include "pages/formrec.h"
#include "screens/framework/ScreenTable.h"

namespace {

// The size in points of every page of a PDF file, from its MediaBox entries.
std::vector<QSizeF> PdfPageSizes(const QString& Path) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromLatin1(f.readAll());
    std::vector<QSizeF> sizes;
    static const QRegularExpression box(R"(/MediaBox\s*\[\s*([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s*\])");
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(3).toDouble() - m.captured(1).toDouble(),
                           m.captured(4).toDouble() - m.captured(2).toDouble());
    }
    return sizes;
}

bool Near(const QSizeF& A, const QSizeF& B) {
    return std::abs(A.width() - B.width()) < 1.5 && std::abs(A.height() - B.height()) < 1.5;
}

class TPrintSetupTest : public TShellTest {
protected:
    TMDIChild* W = nullptr;
    std::unique_ptr<TDlgPrintSelection> Selection;
    std::unique_ptr<TFormIRFormList> Layouts = std::make_unique<TFormIRFormList>();

    void SetUp() override {
        TShellTest::SetUp();
        CreateEngineOnInstalledRates();
        // The facsimile pages print from the layouts and page pictures the
        // build wrote beside the program.
        AppFolder = BM_BIN_DIR "/";
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", *Layouts);
        SetFormLayouts(Layouts.get());
        SetPrinterLister([] { return QStringList(); });
        ForgetPrintSetup();
        Selection = std::make_unique<TDlgPrintSelection>();
        DlgPrintSelection = Selection.get();
        // A return that passes the review, so the tax summary opens.
        Main->OpenDocument(WriteReturn("Smith 2002.tax", [](TTaxDocument& d) {
            d.PersonalDetails.Title = "Mrs";
            d.PersonalDetails.DateOfBirth = "01/06/1961";
            d.PersonalDetails.SpouseDateOfBirth = "12/03/1959";
            TJob& job = *d.Income.Employment.JobList[0];
            job.JobEmployer = "Acme Ltd";
            job.JobGrossIncome = 20000;
            job.JobTaxDeducted = 3500;
        }));
        W = Main->ActiveChild();
        ASSERT_NE(W, nullptr);
    }
    void TearDown() override {
        W = nullptr;
        DlgPrintSelection = nullptr;
        Selection.reset();
        ForgetPrintSetup();
        SetFormLayouts(nullptr);
        TShellTest::TearDown();
        engine::FreeEngine();
    }
    // Prints the screen Id with File > Print, to the PDF file Name, leaving
    // the print dialog's paper as it comes.
    QString PrintFrom(int Id, const QString& Name) {
        W->GoToScreen(ScreenIndexOfId(Id));
        Settle();
        EXPECT_EQ(W->CurrentScreenId(), Id);
        const QString pdf = Folder.filePath(Name);
        Prompted->PrintScripts.push_back([pdf](QPrinter& P, const TPrintDialogOptions&) {
            P.setOutputFileName(pdf);
            return true;
        });
        Main->FilePrint();
        Settle();
        return pdf;
    }
};

TEST_F(TPrintSetupTest, TheChosenPaperAndOrientationReachEveryPrintOfTheSession) {
    // Print setup, with no printer installed: A5 landscape to a PDF file.
    Prompted->PrintScripts.push_back([this](QPrinter& P, const TPrintDialogOptions&) {
        P.setPageSize(QPageSize(QPageSize::A5));
        P.setPageOrientation(QPageLayout::Landscape);
        P.setOutputFileName(Folder.filePath("setup.pdf"));
        return true;
    });
    Main->FilePrintSetup();
    ASSERT_EQ(Prompted->Asked.size(), 1u);
    EXPECT_EQ(Prompted->Asked[0].Kind, "print");

    const QSizeF a5Landscape = QPageSize(QPageSize::A5).size(QPageSize::Point).transposed();
    const QSizeF a5Portrait = QPageSize(QPageSize::A5).size(QPageSize::Point);

    // A section page and the tax summary (one file, a page per summary
    // page) print on the paper as it was set.
    PrintFrom(1200, "section.pdf");
    PrintFrom(9900, "summary.pdf");
    for (const char* name : {"section.pdf", "summary.pdf"}) {
        SCOPED_TRACE(name);
        const std::vector<QSizeF> sizes = PdfPageSizes(Folder.filePath(name));
        ASSERT_FALSE(sizes.empty());
        for (const QSizeF& s : sizes) EXPECT_TRUE(Near(s, a5Landscape)) << s.width() << " x " << s.height();
    }

    // The facsimile pages take the paper; each sheet stands as its page picture does.
    Prompted->DialogScripts.push_back([](QDialog& D) {
        auto& dlg = static_cast<TDlgPrintSelection&>(D);
        dlg.rbPrintCurrentForm->setChecked(true);
        dlg.btnPrintClick();
        return dlg.result();
    });
    const std::vector<QSizeF> pages = PdfPageSizes(PrintFrom(10200, "sa100.pdf"));
    ASSERT_FALSE(pages.empty());
    for (const QSizeF& s : pages)
        EXPECT_TRUE(Near(s, a5Portrait) || Near(s, a5Landscape)) << s.width() << " x " << s.height();
    EXPECT_EQ(Prompted->Unexpected, 0) << [this] {
        std::string asked;
        for (const auto& a : Prompted->Asked) asked += (a.Kind + ": " + a.Text + "\n").toStdString();
        return asked;
    }();

    // Without a choice, a print starts on the usual paper again.
    ForgetPrintSetup();
    const std::vector<QSizeF> plain = PdfPageSizes(PrintFrom(1200, "plain.pdf"));
    ASSERT_FALSE(plain.empty());
    EXPECT_FALSE(Near(plain[0], a5Landscape));
}

}  // namespace
