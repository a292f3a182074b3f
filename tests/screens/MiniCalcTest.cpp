// The calculator base: ranges, wiring and help; the grid report's rows,
// formats and escaping; the report viewer's page texts and printing.
#include <gtest/gtest.h>

#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QVBoxLayout>

#include "screens/framework/MiniCalcBase.h"
#include "screens/framework/ViewMinicalcReport.h"
#include "controls/EntryGrid.h"
#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "tests/QtTestEnv.h"
#include "tests/screens/FakeHost.h"

namespace {

// A list calculator as the calculators build theirs: a grid of name, date
// received and amount, and a few fields.
class TTestCalc : public TfMiniCalcBase {
public:
    // The controls are children of the calculator, so Qt deletes them with it and these pointers
    // must not be deleted.
    TEntryGrid* Grid;
    TNumericField* ovcnTotal;
    TNumericField* ovcnMiles;
    TDateField* edDate;

    // The base constructor runs before these controls exist, so whatever the base does to each
    // control has to happen after this constructor has ended. That is why the tests build the
    // calculator through CreateCalculator and not directly.
    TTestCalc(IDocumentHost& Host, QWidget* Parent) : TfMiniCalcBase(Host, Parent) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Grid = new TEntryGrid(this));
        // The tests address cells by this order: 0 is the name, 1 the date, 2 the years and 3 the
        // amount.
        Grid->SetColumns({{"Name of bank", TCellKind::String},
                          {"Date", TCellKind::Date},
                          {"Years", TCellKind::Numeric, TNumericType::ShortInt},
                          {"Amount", TCellKind::Numeric, TNumericType::Real}});
        Grid->SetRowLimit(6);
        layout->addWidget(ovcnTotal = new TNumericField(this, TNumericType::Real));
        layout->addWidget(ovcnMiles = new TNumericField(this, TNumericType::LongInt));
        layout->addWidget(edDate = new TDateField(this));
        // The number that the context help item passes to the host.
        HelpContext = 10050;
    }
};

const char* const kHead[] = {
    "<HTML>", "<BODY BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\">", "<FONT FACE=\"Verdana\" SIZE=5><B>", "<CENTER>",
};
const char* const kTh = "<TH BGCOLOR=\"#F0F0F0\"><FONT FACE=\"Verdana\" SIZE=2><B>";
const char* const kTd = "<TD><FONT FACE=\"Verdana\" SIZE=1>";
const char* const kTdRight = "<TD ALIGN=RIGHT><FONT FACE=\"Verdana\" SIZE=1>";

// Builds the full list of lines for a report with one table, one entry for each tag or text, so a
// comparison also checks their order. Title, headings and cell texts are put in as given, so a
// caller passes them already escaped. The bool of a cell picks the right-aligned tag used for
// amounts.
TStringList Expected(const std::string& Title, const std::vector<std::string>& Headings,
                     const std::vector<std::vector<std::pair<bool, std::string>>>& Rows) {
    TStringList l(std::begin(kHead), std::end(kHead));
    l.insert(l.end(), {Title, "</CENTER>", "</B></FONT>", "<P>", "<CENTER>", "<TABLE BORDER=1>"});
    l.push_back("<TR>");
    for (const auto& h : Headings) l.insert(l.end(), {kTh, h, "</B></FONT></TH>"});
    l.push_back("</TR>");
    for (const auto& row : Rows) {
        l.push_back("<TR>");
        for (const auto& [right, text] : row) l.insert(l.end(), {right ? kTdRight : kTd, text, "</FONT></TD>"});
        l.push_back("</TR>");
    }
    l.insert(l.end(), {"</TABLE>", "</CENTER>", "</P>", "</HTML>", "</BODY>"});
    return l;
}

}  // namespace

TEST(MiniCalcReport, RowsFormatsAndEscaping) {
    TReportTable t;
    t.Headings = {"Bank & branch", "Date", "Amount", "Tick"};
    t.Kinds = {TReportCellKind::String, TReportCellKind::Date, TReportCellKind::Real, TReportCellKind::Other};
    // A cell holds a text and then a number. The amount column prints the number, which is why its
    // texts are left empty here.
    t.Rows = {
        {{"Smith <\"Bank\"> & Co"}, {"05/04/2002"}, {"", 1234.5}, {"1"}},
        {{""}, {"01/01/2002"}, {"", 99}, {}},          // empty key: left out, amount and all
        {{"Zero"}, {"  /  /    "}, {"", 0}, {}},       // zero prints as a blank; no date, empty cell
        {{"Loss"}, {"31/12/2001"}, {"", -12.5}, {}},
        {{"Pence"}, {"bad date"}, {"", 2.675}, {}},
    };
    TStringList lines;
    BeginReportLines(lines, "Interest <gross> & net");
    AddGridReportLines(lines, t, 0);
    EndReportLines(lines);
    // Four rows are expected from five, as the one with an empty key is gone. An amount below zero
    // goes in brackets, so -12.5 becomes (12.50). A double holds 2.675 as slightly less than that,
    // yet 2.68 is expected, so cutting or rounding the raw binary value would fail here. Text that
    // is not a date gives an empty cell, and so does the 1 in the column of kind Other.
    EXPECT_EQ(lines, Expected("Interest &lt;gross&gt; &amp; net", {"Bank &amp; branch", "Date", "Amount", "Tick"},
                              {{{false, "Smith &lt;&quot;Bank&quot;&gt; &amp; Co"}, {false, "05/04/2002"},
                                {true, "\xA3" "1,234.50"}, {false, ""}},
                               {{false, "Zero"}, {false, ""}, {true, " "}, {false, ""}},
                               {{false, "Loss"}, {false, "31/12/2001"}, {true, "\xA3(12.50)"}, {false, ""}},
                               {{false, "Pence"}, {false, ""}, {true, "\xA3" "2.68"}, {false, ""}}}));
}

TEST(MiniCalcReport, KeyColumnEndsTheRowWhereverItStands) {
    TReportTable t;
    t.Headings = {"Amount", "Date", "Name"};
    t.Kinds = {TReportCellKind::Real, TReportCellKind::Date, TReportCellKind::String};
    t.Rows = {{{"", 5}, {""}, {"x"}}, {{"", 0}, {"  /  /    "}, {"y"}}};
    TStringList lines;
    // The key is column 1 here, so the amount before it has already been written when the empty
    // date is met. The row is still closed, and the name after the date is never written. In the
    // test above the key comes first, so such a row leaves nothing behind. A date of blanks and
    // slashes counts as empty too.
    AddGridReportLines(lines, t, 1);
    // Each row keeps the cells before the empty date and stops there.
    const TStringList expected = {"<CENTER>", "<TABLE BORDER=1>", "<TR>", kTh, "Amount", "</B></FONT></TH>", kTh, "Date",
                                  "</B></FONT></TH>", kTh, "Name", "</B></FONT></TH>", "</TR>",
                                  "<TR>", kTdRight, "\xA3" "5.00", "</FONT></TD>", "</TR>",
                                  "<TR>", kTdRight, " ", "</FONT></TD>", "</TR>",
                                  "</TABLE>", "</CENTER>"};
    EXPECT_EQ(lines, expected);
}

TEST(MiniCalcBase, GridReportThroughTheCalculator) {
    TFakeHost host;
    auto calc = CreateCalculator<TTestCalc>(host, nullptr);
    EXPECT_EQ(calc->Document, &host.Doc);
    TEntryGrid& g = *calc->Grid;
    // The grid takes UTF-8, where the accented letter is two bytes, while the report lines hold it
    // as the single byte E9.
    g.SetCellText(0, 0, "Caf\xC3\xA9 Bank");
    g.SetCellText(0, 1, "06/04/2001");
    // Years is numeric but not of type Real, so the report is expected to show an empty cell and
    // not the 3.
    g.SetCellValue(0, 2, 3);
    g.SetCellValue(0, 3, 100);
    g.SetCellValue(1, 3, 250.5);   // no name: not reported
    // Row 1 is skipped for want of a name, but the rows after it are still read. This one has no
    // amount, which prints as a blank.
    g.SetCellText(2, 0, "Second");
    calc->BeginReport("Gross interest");
    calc->AddGridToReport(g, 0);
    calc->EndReport();
    EXPECT_EQ(calc->ReportTitle, "Gross interest");
    EXPECT_EQ(calc->ReportKeyColumn, 0);
    EXPECT_EQ(calc->ReportLines,
              Expected("Gross interest", {"Name of bank", "Date", "Years", "Amount"},
                       {{{false, "Caf\xE9 Bank"}, {false, "06/04/2001"}, {false, ""}, {true, "\xA3" "100.00"}},
                        {{false, "Second"}, {false, ""}, {false, ""}, {true, " "}}}));

    // An empty grid: title, headings and an empty table.
    g.ClearCells();
    // Starting a report again has to drop the lines of the one before, or the first table would
    // still be there in the comparison below.
    calc->BeginReport("Empty");
    calc->AddGridToReport(g, 0);
    calc->EndReport();
    EXPECT_EQ(calc->ReportLines, Expected("Empty", {"Name of bank", "Date", "Years", "Amount"}, {}));
}

TEST(MiniCalcBase, RangesWiringAndContextHelp) {
    TFakeHost host;
    auto calc = CreateCalculator<TTestCalc>(host, nullptr);
    EXPECT_TRUE(calc->ovcnMiles->Accepts("999999999"));
    EXPECT_FALSE(calc->ovcnMiles->Accepts("1000000000"));   // nine nines at most
    EXPECT_FALSE(calc->ovcnTotal->Accepts("-1"));
    EXPECT_TRUE(calc->ovcnTotal->Accepts("9999999999.99"));
    EXPECT_FALSE(calc->ovcnTotal->Accepts("10000000000.00"));   // past the largest amount
    // The largest value of a signed byte, which is the range of a ShortInt column.
    EXPECT_EQ(calc->Grid->Column(2).Range.RangeHi, "127");
    EXPECT_EQ(calc->Grid->Column(3).Range.PictureMask, "##########.##");
    EXPECT_EQ(calc->Grid->Epoch, 2000);
    EXPECT_EQ(calc->edDate->Epoch(), 2000);
    EXPECT_FALSE(calc->OKBitmap.isNull());
    EXPECT_FALSE(calc->TitleBitmap.isNull());

    // A key stroke marks the return as changed. The two calls from code further down must not, or
    // filling a calculator would look like an edit by the user.
    QTest::keyClicks(calc->ovcnTotal, "5");
    EXPECT_TRUE(host.Doc.Modified);   // at once, confirmed or not
    host.SetModified(false);
    calc->ovcnTotal->SetValue(10);
    calc->Grid->SetCellText(0, 0, "From code");
    EXPECT_FALSE(host.Doc.Modified);
    // Writing to the grid's item takes the path of a finished cell edit, unlike SetCellText, and
    // so has to raise the flag.
    calc->Grid->item(0, 0)->setText("As the editor commits it");
    EXPECT_TRUE(host.Doc.Modified);

    ASSERT_EQ(calc->HelpPopup->actions().size(), 1);
    EXPECT_EQ(calc->ContextHelpItem->text(), "&Context help");
    EXPECT_EQ(calc->ovcnTotal->contextMenuPolicy(), Qt::CustomContextMenu);   // no edit menu
    EXPECT_EQ(calc->Grid->contextMenuPolicy(), Qt::CustomContextMenu);
    // Triggers the menu item directly, without opening the menu, and expects the host to be asked
    // once for the calculator's own HelpContext.
    calc->ContextHelpItem->trigger();
    EXPECT_EQ(host.HelpShown, std::vector<int>{10050});
}

TEST(MiniCalcViewer, HeaderShowsTheTitleFromThePageAfterTheFirst) {
    // The date and time are passed in as text, so the footer can be compared exactly without
    // depending on the clock.
    const TReportPageTexts one = ReportPageTexts(1, "/tmp/a.tax", "Dividends", "05/04/2002 10:11:12");
    EXPECT_EQ(one.HeaderLeft, "File: /tmp/a.tax");
    EXPECT_EQ(one.HeaderRight, "");
    EXPECT_EQ(one.FooterLeft, "Brenmor 2001 - 05/04/2002 10:11:12");
    EXPECT_EQ(one.FooterRight, "Page 1");
    const TReportPageTexts two = ReportPageTexts(2, "/tmp/a.tax", "Dividends", "05/04/2002 10:11:12");
    EXPECT_EQ(two.HeaderRight, "Dividends");
    EXPECT_EQ(two.FooterRight, "Page 2");
}

TEST(MiniCalcViewer, ShowReportOffersPrintingAndCancelPrintsNothing) {
    TFakeHost host;
    TScriptedPrompts fake;
    auto calc = CreateCalculator<TTestCalc>(host, nullptr);
    calc->Grid->SetCellText(0, 0, "Bank <one>");
    calc->Grid->SetCellValue(0, 3, 12);
    // The one answer for the print dialog: false stands for cancelling it.
    fake.PrintAnswers = {false};
    // The script runs while ShowReport waits for the viewer, so the viewer can only be examined in
    // here.
    fake.DialogScripts.push_back([](QDialog& d) {
        auto& viewer = static_cast<TfrmViewMinicalcReport&>(d);
        // The global pointer names the viewer while it is open and has to be null again once
        // ShowReport returns.
        EXPECT_EQ(frmViewMinicalcReport, &viewer);
        EXPECT_EQ(viewer.windowTitle(), "Print Minicalc Details");
        EXPECT_EQ(viewer.size(), QSize(700, 500));
        EXPECT_EQ(viewer.ReportTitle, "Savings & interest");
        const QString text = viewer.HTMLViewer1->toPlainText();
        EXPECT_TRUE(text.contains("Savings & interest"));
        EXPECT_TRUE(text.contains("Bank <one>"));
        EXPECT_TRUE(text.contains(QString::fromUtf8("£12.00")));
        // The heading cells form the table's first row.
        QTextTable* table = nullptr;
        // Takes the first table among the frames directly under the document's root and leaves the
        // pointer null if there is none.
        for (QTextFrame* f : viewer.HTMLViewer1->document()->rootFrame()->childFrames())
            if ((table = qobject_cast<QTextTable*>(f))) break;
        EXPECT_NE(table, nullptr);
        // A failed EXPECT carries on, and an ASSERT cannot be used in a lambda that returns a
        // value, so the pointer needs this test before it is used.
        if (table) {
            EXPECT_EQ(table->columns(), 4);
            // One row of headings and one for the bank; the grid's other rows have no name and are
            // left out.
            EXPECT_EQ(table->rows(), 2);
            EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text().trimmed(), "Name of bank");
        }
        QTest::mouseClick(viewer.vbPrint, Qt::LeftButton);   // the print dialog is cancelled
        QTest::mouseClick(viewer.vbOK, Qt::LeftButton);
        return viewer.result();
    });
    calc->ShowReport(*calc->Grid, 0, "Savings & interest");
    EXPECT_EQ(frmViewMinicalcReport, nullptr);
    EXPECT_EQ(fake.Unexpected, 0);
    // Two prompts in order, the viewer and then the print dialog opened from it, so index 1 is the
    // print dialog.
    ASSERT_EQ(fake.Asked.size(), 2u);
    EXPECT_EQ(fake.Asked[1].Kind, "print");
}

TEST(MiniCalcViewer, LongReportPrintsOnSeveralPages) {
    TFakeHost host;
    TfrmViewMinicalcReport viewer(&host);
    TReportTable t;
    t.Headings = {"Name", "Amount"};
    t.Kinds = {TReportCellKind::String, TReportCellKind::Real};
    // The amounts run from 0 to 1490. Each row has its own name, so the key column is never empty
    // and all 150 rows reach the table.
    for (int i = 0; i < 150; ++i) t.Rows.push_back({{"Item " + std::to_string(i)}, {"", i * 10.0}});
    TStringList lines;
    BeginReportLines(lines, "Long");
    AddGridReportLines(lines, t, 0);
    EndReportLines(lines);
    viewer.SetReport("Long", lines);
    // Declared before the printer, so the folder is removed only after the printer has been
    // destroyed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    // Writes to a PDF file, so the test needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("report.pdf"));
    // PrintReport returns the number of pages. Only a lower limit is checked, as the exact number
    // depends on the fonts at hand.
    EXPECT_GE(viewer.PrintReport(printer), 2);
    EXPECT_GT(QFileInfo(dir.filePath("report.pdf")).size(), 1000);
}
