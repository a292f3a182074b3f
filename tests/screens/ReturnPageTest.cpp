// The page window, the return page base and its printing, on the generated
// layouts and pictures: sizes at a zoom, the box fonts, a box drawn into an
// image, paging and zoom controls, the print runs through a recording sink
// (titles, meter, Cancel, a selection of two forms), a PDF print, a layout
// too short for its page, and two screens keeping their own figures.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QRadioButton>
#include <QTest>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QCoreApplication>

#include "FakeHost.h"
#include "controls/Dlgprsel.h"
#include "controls/FakePrompts.h"
#include "controls/Kesctrls.h"
#include "controls/ThemeValues.h"
#include "controls/dlg_printprogress.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/PrintPresets.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include "rtl/IniFiles.h"
#include "rtl/TextFile.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "screens/pages/SheetSink.h"
#include "screens/pages/f_SA100.h"
#include "tests/QtTestEnv.h"
#include "tests/WaitUntil.h"

namespace {

// Writes a plain white picture of the given size and returns its path. The numbered places let one
// width and one height fill several attributes, and the file is closed on return, so the caller
// can load it at once.
QString WriteSvg(const QTemporaryDir& Dir, const QString& Name, int W, int H) {
    const QString file = Dir.filePath(Name);
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(QString("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                    "<rect x=\"0\" y=\"0\" width=\"%1\" height=\"%2\" fill=\"#ffffff\"/></svg>")
                .arg(W)
                .arg(H)
                .toUtf8());
    return file;
}

// The area's size is the picture's size times the zoom, rounded to the nearest whole number: 1700
// x 0.5 = 850 exactly, while 1701 x 0.75 = 1275.75 has to become 1276 and not 1275.
TEST(PageWindow, TheAreaFollowsTheZoom) {
    QTemporaryDir dir;
    TKESTaxFormWindow w;
    ASSERT_TRUE(w.LoadPicture(WriteSvg(dir, "wide.svg", 1700, 100)));
    w.SetZoom(0.5);
    EXPECT_EQ(w.DisplayArea()->width(), 850);
    ASSERT_TRUE(w.LoadPicture(WriteSvg(dir, "odd.svg", 1701, 100)));
    w.SetZoom(0.75);
    EXPECT_EQ(w.DisplayArea()->width(), 1276) << "Round(1275.75)";
    EXPECT_EQ(w.DisplayArea()->height(), 75);
    EXPECT_FALSE(w.LoadPicture(dir.filePath("missing.svg")));
    // A failed load also drops the picture shown before, so callers must be ready for a null
    // Picture afterwards.
    EXPECT_EQ(w.DisplayArea()->Picture(), nullptr);
}

TEST(PageWindow, BoxFontsAndTheStyleCarriedOver) {
    QImage image(10, 10, QImage::Format_RGB32);
    // Nothing is drawn on this small image; the painter is there because BoxFont takes one.
    QPainter p(&image);
    const QFont bold = BoxFont("Arial", 9, 1, nullptr, p);
    EXPECT_TRUE(bold.bold());
    // The layouts say Arial, and BoxFont puts Liberation Sans in its place.
    EXPECT_EQ(bold.family(), "Liberation Sans");
    // Style 5 needs the font of the box before, passed as a pointer. The other styles stand alone:
    // style 2 after a bold box gives italic without bold.
    const QFont carried = BoxFont("Arial", 9, 5, &bold, p);
    EXPECT_TRUE(carried.bold()) << "style 5 keeps the style of the box before";
    EXPECT_FALSE(carried.italic());
    const QFont italic = BoxFont("Arial", 9, 2, &bold, p);
    EXPECT_TRUE(italic.italic());
    EXPECT_FALSE(italic.bold());
    // At 96 units to the inch, 9 points are 9 x 96 / 72 = 12 units. QFontInfo tells the size of
    // the font really used, hence the tolerance of one.
    EXPECT_NEAR(QFontInfo(BoxFont("Arial", 9, 0, nullptr, p)).pixelSize(), 12, 1) << "9 points = 12 units";
}

// Rows of Image holding ink between columns From and To; with Columns,
// the columns holding ink between rows From and To.
std::vector<int> Ink(const QImage& Image, int From, int To, bool Columns = false) {
    // Lines are added in rising order and each at most once, so front() and back() give the first
    // and last line with ink, and an empty result means a blank strip. From is included, To is
    // not.
    std::vector<int> lines;
    // The lines counted run across the strip From to To: rows by default, columns when Columns is
    // set.
    const int count = Columns ? Image.width() : Image.height();
    for (int i = 0; i < count; ++i)
        for (int j = From; j < To; ++j)
            if (qGray(Columns ? Image.pixel(i, j) : Image.pixel(j, i)) < 128) {
                lines.push_back(i);
                break;
            }
    return lines;
}

TEST(PageWindow, ABoxIsDrawnIntoItsRectangle) {
    QTemporaryDir dir;
    // The picture is as large as the image drawn below, so one layout unit is one pixel and the
    // box's edges can be compared with pixel rows directly.
    const TPagePicture* picture = PagePicture(WriteSvg(dir, "page.svg", 300, 200));
    ASSERT_NE(picture, nullptr);
    TFormPage page;
    // Add returns a reference to the box inside the page, so the settings that follow change the
    // page itself.
    TFormRecord& box = page.Boxes.Add();
    box.Left = 100;
    box.Right = 200;
    box.Top = 40;
    box.Bottom = 100;
    box.RightAlign = 1;
    // A new image has undefined pixels; the white page picture covers all of it, so whatever Ink
    // finds came from the value.
    auto draw = [&](const std::string& Value) {
        QImage image(300, 200, QImage::Format_RGB32);
        QPainter p(&image);
        DrawPage(p, picture, page, {Value});
        return image;
    };
    const QImage one = draw("8888");
    const std::vector<int> inside = Ink(one, 100, 200);
    ASSERT_FALSE(inside.empty());
    EXPECT_GE(inside.front(), 40);
    EXPECT_LE(inside.back(), 100);
    EXPECT_TRUE(Ink(one, 0, 100).empty()) << "right-aligned: nothing left of the box";
    // A right-aligned box shows a two-line value on one line, centred.
    const std::vector<int> two = Ink(draw("8888\r\n9999"), 100, 200);
    ASSERT_FALSE(two.empty());
    // Two lines one above the other would take about twice the height of "8888"; the allowance of
    // 2 only covers the different shapes of the digits.
    EXPECT_LE(two.back() - two.front(), inside.back() - inside.front() + 2);
}

TEST(PageWindow, ALongSingleLineTextShrinksToItsBoxWithinLimits) {
    QTemporaryDir dir;
    const TPagePicture* picture = PagePicture(WriteSvg(dir, "page.svg", 400, 100));
    ASSERT_NE(picture, nullptr);
    TFormPage page;
    TFormRecord& box = page.Boxes.Add();
    box.Left = 100;
    box.Right = 200;
    box.Top = 30;
    box.Bottom = 60;
    box.FontName = "Arial";
    box.FontSize = 9;
    // Returns columns over the whole height of the image, because this test is about how far the
    // text reaches sideways.
    auto ink = [&](const std::string& Value) {
        QImage image(400, 100, QImage::Format_RGB32);
        QPainter p(&image);
        DrawPage(p, picture, page, {Value});
        return Ink(image, 0, 100, true);
    };
    const std::vector<int> fits = ink("8888");
    ASSERT_FALSE(fits.empty());
    // At the full 9 points this text would be wider than the 100 units between Left and Right, so
    // it fits only by being shrunk.
    const std::vector<int> longer = ink("Brampton Tools plc shares");
    ASSERT_FALSE(longer.empty());
    EXPECT_GE(longer.front(), 100);
    EXPECT_LE(longer.back(), 200) << "shrunk to stay inside its box";
    // Far too long even at the smallest size: nothing is cut off, it runs on.
    const std::vector<int> far = ink("1,000 Brampton Tools plc ordinary shares held since 1996");
    ASSERT_FALSE(far.empty());
    // Shrinking stops at a smallest size. From there the text may pass the right edge at 200,
    // since a readable overrun is preferred to lost characters.
    EXPECT_GT(far.back(), 200);
}

// A sink that records the sheets and what the progress meter showed.
struct TRecordingSink : ISheetSink {
    // One entry for each sheet, taken while the sheet is being printed, so Meter is what the user
    // would see at that moment.
    struct TSheetSeen {
        QString Title;
        bool Landscape;
        int Meter;
    };
    // Points to the test's own list, which must outlive the sink: each print run makes a new sink,
    // and the test reads the sheets after the run has ended.
    std::vector<TSheetSeen>* Seen;
    // Number of recorded sheets after which Cancel is pressed; 0 never presses it.
    int CancelAfter = 0;
    explicit TRecordingSink(std::vector<TSheetSeen>* S, int Cancel) : Seen(S), CancelAfter(Cancel) {}
    bool PrintSheet(const QString& Title, bool Landscape, const QSizeF& Size, const TSheetPainter& Paint) override {
        // A quarter of the size each way is enough, as no test looks at the pixels; the painting
        // code still runs in full.
        QImage image(qRound(Size.width() / 4), qRound(Size.height() / 4), QImage::Format_RGB32);
        QPainter p(&image);
        // The window keeps the sheet's full coordinates and the viewport maps them onto the small
        // image, so Paint draws as it would on paper.
        p.setWindow(0, 0, qRound(Size.width()), qRound(Size.height()));
        p.setViewport(image.rect());
        Paint(p);
        // A meter of -1 stands for a sheet printed with no progress window open.
        Seen->push_back({Title, Landscape, DlgPrintProgress ? DlgPrintProgress->ovcmProgress->value() : -1});
        EXPECT_TRUE(DlgPrintProgress && DlgPrintProgress->isModal()) << "the run holds every other window";
        // Cancel is pressed in the middle of a sheet, and that sheet still reports success. The
        // run has to notice the request before it starts the next one. The count is of the whole
        // list, so a test that prints twice must clear Sheets in between.
        if (CancelAfter > 0 && static_cast<int>(Seen->size()) == CancelAfter) DlgPrintProgress->vbCancelClick();
        return true;
    }
};

// The print dialog's answers: a page range, or a file.
struct TPrintPrompts : TScriptedPrompts {
    // A From of 0 leaves the printer's range alone, so the whole form prints.
    int From = 0, To = 0;
    QString File;
    bool PrintDialog(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) override {
        // The base class supplies the scripted answer; the settings below only add what a user
        // would have chosen in the dialog.
        const bool ok = TScriptedPrompts::PrintDialog(Parent, Printer, Options);
        LastOptions = Options;
        if (From > 0) {
            Printer.setPrintRange(QPrinter::PageRange);
            Printer.setFromTo(From, To);
        }
        if (!File.isEmpty()) {
            // With a file name set, the printer writes a PDF and needs no real device.
            Printer.setOutputFormat(QPrinter::PdfFormat);
            Printer.setOutputFileName(File);
        }
        return ok;
    }
    // Kept so a test can check what the dialog was offered, such as the page range and its highest
    // page.
    TPrintDialogOptions LastOptions;
};

// The page code reaches its layouts, print selection, settings and engine through globals. SetUp
// fills them from objects the fixture owns, and TearDown empties them again before those objects
// go, so no pointer outlives its target into the next test.
class ReturnPageTest : public ::testing::Test {
protected:
    std::unique_ptr<TFormIRFormList> Layouts = std::make_unique<TFormIRFormList>();
    std::unique_ptr<TPrintPrompts> Prompts = std::make_unique<TPrintPrompts>();
    std::unique_ptr<TDlgPrintSelection> Selection;
    // Filled by each recording sink in turn, in the order of printing.
    std::vector<TRecordingSink::TSheetSeen> Sheets;
    int CancelAfter = 0;

    void SetUp() override {
        AppFolder = BM_BIN_DIR "/";
        AppIniFile = std::make_unique<rtl::TIniFile>(BM_BIN_DIR "/BM2002.INI", false);
        engine::CreateEngine();
        LoadFormLayouts(BM_BIN_DIR "/irforms.frm", *Layouts);
        // Only a pointer is handed over, so Layouts keeps ownership, and a form a test adds to the
        // list later is seen by the page code.
        SetFormLayouts(Layouts.get());
        Selection = std::make_unique<TDlgPrintSelection>();
        DlgPrintSelection = Selection.get();
        // The maker runs when a print starts, so it reads CancelAfter as it stands then, and a
        // test may set it at any time before PrintScreen.
        SetSheetSinkMaker([this](QPrinter&) { return std::make_unique<TRecordingSink>(&Sheets, CancelAfter); });
    }
    void TearDown() override {
        // The maker holds a pointer to this fixture, so it has to go before the fixture does.
        SetSheetSinkMaker({});
        // The global is emptied first, so it never points to a deleted dialog.
        DlgPrintSelection = nullptr;
        Selection.reset();
        SetFormLayouts(nullptr);
        engine::FreeEngine();
        AppIniFile.reset();
        Prompts.reset();
    }

    std::unique_ptr<TfSA100> Open(TFakeHost& Host) {
        // There is one engine for all screens, bound to the document opened last. Opening a second
        // host moves it away from the first.
        engine::Engine().Bind(&Host.Doc, nullptr);
        return std::unique_ptr<TfSA100>(CreateScreen<TfSA100>(Host, nullptr));
    }
    // The selection dialog answers Print with the current form, or with these forms ticked.
    void ChooseForms(std::vector<TPrintForm> Forms) {
        // The script runs later, inside PrintScreen, so the list of forms is captured by copy.
        Prompts->DialogScripts.push_back([Forms](QDialog& D) {
            auto& dlg = static_cast<TDlgPrintSelection&>(D);
            (Forms.empty() ? dlg.rbPrintCurrentForm : dlg.rbPrintSelection)->setChecked(true);
            // Ticks already in the dialog would add forms to the run, so all are removed before
            // the wanted ones are set.
            for (QCheckBox* box : dlg.CheckBoxes) box->setChecked(false);
            for (TPrintForm f : Forms) dlg.CheckBoxes[f]->setChecked(true);
            dlg.btnPrintClick();
            return dlg.result();
        });
        // Accepting the selection leads on to the print dialog, which needs an answer of its own.
        // Each accepted print therefore takes one call of ChooseForms.
        Prompts->PrintAnswers.push_back(true);
    }
    std::vector<QString> Titles() const {
        std::vector<QString> t;
        for (const auto& s : Sheets) t.push_back(s.Title);
        return t;
    }
};

// Sends the key straight to the widget, so the test does not depend on which window has the focus.
// The event is handled before the call returns, which is why it can live on the stack.
void Key(QWidget* W, int K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, K, M);
    QCoreApplication::sendEvent(W, &e);
}

TEST_F(ReturnPageTest, PagingKeysButtonsAndZoom) {
    TFakeHost host;
    host.Doc.PersonalDetails.UTR = "1234567890";
    auto screen = Open(host);
    EXPECT_EQ(screen->PageCount, 12);
    EXPECT_EQ(screen->FormName, "SA100");
    EXPECT_EQ(screen->cbZoom->currentText(), "Fit to width");
    screen->resize(900, 700);
    screen->show();
    // The window must really be on screen before it is measured, since fitting to the width
    // depends on the final size of the viewport.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get(), testwait::kDeadlineMs));
    const int pageWidth = screen->KESTaxFormWindow1->DisplayArea()->width();
    EXPECT_LE(pageWidth, screen->KESTaxFormWindow1->viewport()->width()) << "no sideways scrolling";
    // 794 is the page's width at 100%, as the check further down shows, so at a window width of
    // 900 fitting has to enlarge the page, not just shrink it.
    EXPECT_GT(pageWidth, 794) << "wider than the paper at this window size";
    ASSERT_NE(screen->PageValues(1), nullptr);
    EXPECT_EQ(screen->PageValues(1)->Text(0), "1234567890");
    EXPECT_FALSE(screen->vrPrevPage->isEnabled());

    QWidget* window = screen->KESTaxFormWindow1;
    // Already on page 1, so the key must do nothing; the number may not fall to 0.
    Key(window, Qt::Key_PageUp);
    EXPECT_EQ(screen->PageNumber, 1);
    Key(window, Qt::Key_PageDown);
    EXPECT_EQ(screen->PageNumber, 2);
    EXPECT_TRUE(screen->vrPrevPage->isEnabled());
    Key(window, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(screen->PageNumber, 12);
    EXPECT_FALSE(screen->vrNextPage->isEnabled());
    Key(window, Qt::Key_PageDown);
    EXPECT_EQ(screen->PageNumber, 12) << "nothing after the last page";
    // Calling the handler directly passes by the disabled button, so the handler itself has to
    // stop at the last page.
    screen->vbNextPageClick();
    EXPECT_EQ(screen->PageNumber, 12);
    Key(window, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(screen->PageNumber, 1);
    screen->vbNextPageClick();
    // The page box must follow the button, as both show the same page number.
    EXPECT_EQ(screen->SpinEdit1->value(), 2);

    screen->cbZoom->setCurrentText("100%");
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->width(), 794) << "100%: the page at its real size";
    screen->cbZoom->setCurrentText("75%");
    EXPECT_DOUBLE_EQ(screen->Zoom(), 0.75);
    {
        // Opened while the first screen still stands at 75%, so the choice is passed on when it is
        // made and not when a screen closes.
        auto next = Open(host);
        EXPECT_EQ(next->cbZoom->currentText(), "75%") << "the zoom chosen stays for the next form";
        EXPECT_DOUBLE_EQ(next->Zoom(), 0.75);
        // The choice is shared between screens, so it is set back here; other tests expect a new
        // screen to open fitted to the width.
        next->cbZoom->setCurrentText("Fit to width");
        EXPECT_TRUE(next->KESTaxFormWindow1->FitsWidth());
    }

    // Pictures are saved only when this variable names a folder for them; a normal run writes
    // none.
    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS")) {
        screen->resize(1000, 800);
        screen->cbZoom->setCurrentText("150%");
        screen->grab().save(qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa100-screen.png");
    }
}

TEST_F(ReturnPageTest, PrintingPagesTwoToThreeMovesTheMeterAndKeepsTheScreen) {
    TFakeHost host;
    auto screen = Open(host);
    screen->cbZoom->setCurrentText("150%");
    const QSize size = screen->KESTaxFormWindow1->DisplayArea()->size();
    // The screen stands on a page outside the range to be printed, so a run that moved it would
    // show up below.
    screen->SpinEdit1->setValue(5);
    ChooseForms({});
    Prompts->From = 2;
    Prompts->To = 3;
    screen->PrintScreen();
    EXPECT_TRUE(Prompts->LastOptions.PageRange);
    EXPECT_EQ(Prompts->LastOptions.MaxPage, 12);
    EXPECT_TRUE(Prompts->LastOptions.PrintToFile);
    // Stops the test here if sheets are missing, because the entries are read by index next.
    ASSERT_EQ(Sheets.size(), 2u);
    EXPECT_EQ(Sheets[0].Title, "SA100 - Smith 2002.tax - Page 2");
    EXPECT_EQ(Sheets[1].Title, "SA100 - Smith 2002.tax - Page 3");
    // The meter agrees with the page number over the last page of the range: 2 / 3 = 66.7, shown
    // as 67, then 3 / 3 = 100. Counting sheets instead would give 50 for the first.
    EXPECT_EQ(Sheets[0].Meter, 67);
    EXPECT_EQ(Sheets[1].Meter, 100);
    EXPECT_EQ(screen->PageNumber, 5);
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->size(), size) << "printing leaves the screen's size";
    EXPECT_DOUBLE_EQ(screen->Zoom(), 1.5);
    // The progress window is gone after the run and its global is null again, the state in which
    // the sink would record -1.
    EXPECT_EQ(DlgPrintProgress, nullptr);
    screen->cbZoom->setCurrentText("Fit to width");   // the next form opens as a new user's does
}

TEST_F(ReturnPageTest, CancelStopsAfterTheSheetBeingPrinted) {
    TFakeHost host;
    auto screen = Open(host);
    CancelAfter = 3;
    ChooseForms({});
    screen->PrintScreen();
    // The form has 12 pages. The third is finished although Cancel came during it, and the other
    // nine are not begun.
    EXPECT_EQ(Sheets.size(), 3u);
    // The flag must be down again when the run ends, or it could stop the next print.
    EXPECT_FALSE(PrintAborted);

    Sheets.clear();
    CancelAfter = 0;
    // Only the selection is scripted and no print answer is queued, because cancelling here must
    // end the run before the print dialog comes up.
    Prompts->DialogScripts.push_back([](QDialog& D) { static_cast<TDlgPrintSelection&>(D).vbCancelClick(); return D.result(); });
    screen->PrintScreen();
    EXPECT_TRUE(Sheets.empty()) << "Cancel in the selection prints nothing";
}

TEST_F(ReturnPageTest, ASelectionOfTwoFormsPrintsEachPageAsItsOwnSheet) {
    // A two-page stand-in for a form whose pages are built later.
    struct TTwoPages : TReturnPages {
        using TReturnPages::TReturnPages;
        // The pages carry no figures; this test looks only at the sheets and their titles.
        void FillPage(int, TPageValues& V) override { V.Clear(); }
    };
    // Page classes are found by form name. The function makes a fresh object on each call, and
    // PageCount decides how many sheets the form gives.
    RegisterReturnPages("SA105", [](TTaxDocument& D, engine::TBrenmor& E) {
        auto p = std::make_unique<TTwoPages>(D, E);
        p->FormName = "SA105";
        p->PageCount = 2;
        // The lambda's return type comes from this statement, so the conversion to the base
        // pointer is written out.
        return std::unique_ptr<TReturnPages>(std::move(p));
    });
    TFormIRForm& sa105 = Layouts->Add();
    sa105.Name = "SA105";
    // The layout needs as many pages as PageCount says. Both borrow the first SA100 picture so
    // that there is something to draw.
    for (int n = 1; n <= 2; ++n) {
        TFormPage& page = sa105.Pages.Add();
        page.Number = n;
        page.MetafileName = "SA100-1.svg";
    }
    TFakeHost host;
    auto screen = Open(host);
    ChooseForms({pfSA100, pfSA105});
    screen->PrintScreen();
    EXPECT_FALSE(Prompts->LastOptions.PageRange) << "a selection prints whole forms";
    // 12 pages of SA100 and 2 of SA105 make 14 sheets. Index 11 is thus the last SA100 page, and
    // the page numbers in the titles begin again at 1 for index 12.
    ASSERT_EQ(Sheets.size(), 14u);
    EXPECT_EQ(Sheets[11].Title, "SA100 - Smith 2002.tax - Page 12");
    EXPECT_EQ(Sheets[12].Title, "SA105 - Smith 2002.tax - Page 1");
    EXPECT_EQ(Sheets[13].Title, "SA105 - Smith 2002.tax - Page 2");
    // No dialog or message came up beyond those that were scripted.
    EXPECT_EQ(Prompts->Unexpected, 0);

    // Every form the selection offers has its page class, so none is skipped.
    for (int f = 0; f < PrintFormCount; ++f)
        EXPECT_NE(CreateReturnPages(PrintFormNames[static_cast<size_t>(f)], host.Doc, engine::Engine()), nullptr)
            << PrintFormNames[static_cast<size_t>(f)];
}

TEST_F(ReturnPageTest, PrintingToAFileWritesOnePdfWithAPagePerSheet) {
    // Without a maker the run uses the real printer, which the prompts then turn into a PDF file.
    SetSheetSinkMaker({});
    QTemporaryDir dir;
    TFakeHost host;
    host.Doc.PersonalDetails.FirstNames = "Ann";
    host.Doc.PersonalDetails.SurName = "Smith";
    auto screen = Open(host);
    ChooseForms({});
    Prompts->From = 1;
    Prompts->To = 2;
    Prompts->File = dir.filePath("sa100.pdf");
    screen->PrintScreen();
    QFile pdf(Prompts->File);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The character after "/Page" matters: each page object has "/Type /Page" followed by a line
    // end or a space, while the page tree has "/Type /Pages" and must not be counted.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    // The temporary folder is deleted at the end of the test, so the file is copied out for anyone
    // who wants to look at it.
    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS"))
        QFile::copy(Prompts->File, qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/sa100.pdf");
}

// The personal forms printed to one file: each font goes in once, as a
// subset, however many pages use it, so a page costs little.
TEST_F(ReturnPageTest, APrintOfManyFormsEmbedsEachFontOnce) {
    SetSheetSinkMaker({});
    QTemporaryDir dir;
    TFakeHost host;
    host.Doc.PersonalDetails.FirstNames = "Ann";
    host.Doc.PersonalDetails.SurName = "Smith";
    host.Doc.PersonalDetails.UTR = "1234567890";
    auto screen = Open(host);
    // No From is set, so each of these forms prints whole and the file has enough pages for a font
    // stored once per page to stand out.
    ChooseForms({pfSA100, pfSA101, pfSA101M, pfSA102, pfSA103, pfSA103L, pfSA104, pfSA104F, pfSA105, pfSA106, pfSA107,
                 pfSA108, pfSA109});
    Prompts->File = dir.filePath("forms.pdf");
    screen->PrintScreen();
    QFile pdf(Prompts->File);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ");
    // This also keeps the division by pages below from meeting a zero.
    ASSERT_GE(pages, 40);
    QSet<QByteArray> fonts;
    // The plus sign is allowed because a subset font's name starts with a tag and a plus, as in
    // "ABCDEF+Name".
    static const QRegularExpression baseFont("/BaseFont /([A-Za-z0-9+_-]+)");
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search. The set keeps each font name once however often it occurs.
    for (auto m = baseFont.globalMatch(QString::fromLatin1(bytes)); m.hasNext();) fonts.insert(m.next().captured(1).toLatin1());
    // The three keys are the ways a PDF can hold a font program. The space after the last keeps it
    // from counting the first two again.
    const qsizetype programs = bytes.count("/FontFile2") + bytes.count("/FontFile3") + bytes.count("/FontFile ");
    EXPECT_GT(programs, 0) << "the text is text, not outlines";
    EXPECT_LE(programs, fonts.size()) << "one font program per font, not per page";
    // A subset holds the glyphs used: far less than a whole font file.
    static const QRegularExpression length1("/Length1 (\\d+)");
    // Length1 is the length of the font program before compression, so a well packed but complete
    // font would still be found out. The limit is 102400 bytes.
    for (auto m = length1.globalMatch(QString::fromLatin1(bytes)); m.hasNext();)
        EXPECT_LT(m.next().captured(1).toInt(), 100 * 1024) << "a font program is a subset";
    // An average over the file: 40 pages, for example, must stay below 1638400 bytes in all.
    EXPECT_LT(bytes.size() / pages, 40 * 1024) << bytes.size() << " bytes for " << pages << " pages";
    if (qEnvironmentVariableIsSet("BM_PAGE_SCREENSHOTS"))
        QFile::copy(Prompts->File, qEnvironmentVariable("BM_PAGE_SCREENSHOTS") + "/forms.pdf");
}

TEST_F(ReturnPageTest, ALayoutTooShortShowsWhatItCanAndSaysSoOnce) {
    // An SA100 page 1 with two boxes where the page fills nine.
    const std::string box = "0\r\nS\r\nArial\r\n9\r\n0\r\n0\r\ntext\r\n10\r\n10\r\n30\r\n200\r\n\r\n0\r\n";
    // The 2 after the picture name is the number of boxes and has to agree with the two box texts
    // added at the end.
    rtl::TTextReader reader("1\r\nSA100\r\n\r\n\r\n1\r\n1\r\n0\r\nSA100-1.svg\r\n2\r\n" + box + box);
    TFormIRFormList shortList;
    shortList.ReadText(reader);
    // This list is local to the test, so the fixture's layouts are put back on the last line,
    // before the list is destroyed.
    SetFormLayouts(&shortList);
    TFakeHost host;
    host.Doc.PersonalDetails.UTR = "1234567890";
    // One answer for the one message expected; it comes while the screen opens, so it has to be
    // ready before Open.
    Prompts->MessageAnswers = {mrOk};
    auto screen = Open(host);
    // Opening has already shown page 1 and reported the short layout. Showing it a second time
    // must not ask again.
    screen->ShowPage(1, screen->KESTaxFormWindow1);
    EXPECT_EQ(Prompts->Asked.size(), 1u) << "reported once";
    ASSERT_FALSE(Prompts->Asked.empty());
    // Boxes are counted from 0, so the layout holds boxes 0 and 1 and the list of missing ones
    // starts at 2. It names only some of the later numbers: 6 is not among them.
    EXPECT_NE(Prompts->Asked[0].Text.indexOf("box 2, 3, 4, 5, 7, 8"), -1) << Prompts->Asked[0].Text.toStdString();
    EXPECT_EQ(screen->KESTaxFormWindow1->DisplayArea()->Values().at(0), "1234567890") << "what fits is shown";
    SetFormLayouts(Layouts.get());
}

TEST_F(ReturnPageTest, TwoScreensKeepTheirOwnFigures) {
    TFakeHost first, second;
    first.Doc.PersonalDetails.UTR = "1111111111";
    second.Doc.PersonalDetails.UTR = "2222222222";
    auto a = Open(first);
    // This binds the shared engine to the second document. The first screen must go on showing the
    // figures it already holds and take none from the engine's new document.
    auto b = Open(second);
    EXPECT_EQ(a->KESTaxFormWindow1->DisplayArea()->Values().at(0), "1111111111");
    EXPECT_EQ(b->KESTaxFormWindow1->DisplayArea()->Values().at(0), "2222222222");
}

}  // namespace
