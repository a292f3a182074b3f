// The tax credit review on the real engine and the installed style sheets:
// which credits apply, the report's child rows and empty columns, amounts
// and dates as the report writes them, a user name that is not plain XML,
// a style sheet that fails (shown, naming it), the page and screen links,
// and printing to a PDF file.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "FakeHost.h"
#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/XMLObject.h"
#include "rtl/IniFiles.h"
#include "screens/framework/SectionList.h"
#include "screens/review/TaxCreditReport.h"
#include "screens/review/TaxReviewWFTCDPTC.h"
#include "tests/QtTestEnv.h"

namespace {

// Runs the review screen on a real engine and the installed data, with the family below as the
// starting return. Tests change the document and then call Open, since the report is built from
// the figures as they stand at that moment. Host is declared before Screen, so the screen is also
// destroyed first if members are left to clean up.
class TTaxCreditReviewTest : public ::testing::Test {
protected:
    std::unique_ptr<TFakeHost> Host = std::make_unique<TFakeHost>();
    std::unique_ptr<TfTaxReviewWFTCDPTC> Screen;

    void SetUp() override {
        AppFolder = BM_DATA_DIR "/";
        AppIniFile = std::make_unique<rtl::TIniFile>(BM_DATA_DIR "/BM2002.INI", false);
        engine::CreateEngine();
        Family(Host->Doc);
    }
    void TearDown() override {
        // The screen goes before the engine it was opened on. AppFolder is put back because the
        // style sheet test points it at a temporary folder that is deleted when that test ends.
        Screen.reset();
        engine::FreeEngine();
        AppIniFile.reset();
        AppFolder = BM_DATA_DIR "/";
    }

    // A working lone parent claiming from October 2001 with a child of six
    // in paid child care, one of sixteen in full-time education, and a list
    // row left unnamed; the children's tax credit is claimed for the younger
    // child.
    static void Family(TTaxDocument& D) {
        TPersonalDetails& p = D.PersonalDetails;
        p.FirstNames = "Ann";
        p.SurName = "Jones";
        p.UserName = "Ann Jones";
        p.DateOfBirth = "01/01/1965";
        TTaxCreditsAll& t = D.Allowances.AllowancesTaxCredits;
        TTaxCreditWorkingFamily& f = t.TaxCreditWorkingFamily;
        f.LoneParent = 1;
        // Under 30 hours on purpose, so the thirty-hour credit is zero and its cell shows how the
        // report writes a zero.
        f.HoursWorkedByYou = 20;
        f.NetWeeklyIncome = 150;
        f.AmountPaidPerWeekForChildcare = 50;
        f.DateOfClaim = "01/10/2001";
        TTaxCreditChild& young = *t.TaxCreditChildren[0];
        young.ChildName = "Tom";
        // Tom is 6 and Kate, born 01/04/1985, is 16 at the claim date of 01/10/2001, which puts
        // one child on each side of the report's age split.
        young.ChildDateOfBirth = "01/01/1995";
        young.PaidChildCare = 1;
        TTaxCreditChild& old = *t.TaxCreditChildren.AddNew();
        old.ChildName = "Kate";
        old.ChildDateOfBirth = "01/04/1985";
        old.InFullTimeEducation = 1;
        t.TaxCreditChildren.AddNew();   // unnamed
        // Tom's date again, held in a field of its own. The report reads the eligible child's date
        // from here, so a test can spoil it without touching Tom's row.
        t.DateOfBirthOfChildClaimedFor = "01/01/1995";
        t.OwnChild = 1;
        t.SingleOrLoneClaimantThroughoutTaxYear = 1;
    }

    TTaxCreditWorkingFamily& WorkingFamily() { return Host->Doc.Allowances.AllowancesTaxCredits.TaxCreditWorkingFamily; }

    // Drops the old screen before the engine is bound again, then builds a new one that Screen
    // owns. Pointers into an earlier ReportXML are dangling after this call.
    TfTaxReviewWFTCDPTC& Open() {
        Screen.reset();
        engine::Engine().Bind(&Host->Doc, nullptr);
        Screen.reset(CreateScreen<TfTaxReviewWFTCDPTC>(*Host, nullptr));
        return *Screen;
    }
    // The path must name an element that exists, as the result is used without a check. Values
    // come back as stored in the report, with references such as &#163; still unresolved; Shown
    // gives the text as the user reads it.
    std::string Value(const std::string& Path) { return Screen->ReportXML->FindPath("TaxCreditsReport/" + Path)->Value; }
    QString Shown() const { return Screen->HTMLViewer1->toPlainText(); }
    // Returns what the handler left in its flag: true when the screen took the link, false when it
    // is left to the view.
    bool Click(const QString& Link) {
        bool handled = false;
        Screen->HTMLViewer1HotSpotClick(QUrl(Link), handled);
        return handled;
    }
    // The page shown, saved when BM_PNG_DIR names a folder.
    void Render(const char* Name) {
        const char* dir = std::getenv("BM_PNG_DIR");
        if (!dir) return;
        Screen->resize(760, 560);
        Screen->show();
        QCoreApplication::processEvents();
        Screen->grab().save(QString(dir) + "/" + Name + ".png");
    }
};

TEST_F(TTaxCreditReviewTest, EligibilityFollowsBothColumns) {
    struct TCase {
        const char* What;
        int Disabled;
        double Capital;
        const char* Claim;
        // The expected index adds up like two flags, 1 for the working family credit and 2 for the
        // disability one: 0 is neither and 3 is both. With the disability benefit, capital of
        // 12000 gives 2, and capital of 0 gives 3.
        int Index;
    };
    const TCase cases[] = {
        {"no claim date", 0, 0, "", 0},
        {"working family", 0, 0, "01/10/2001", 1},
        {"disabled, capital above the family limit", 1, 12000, "01/10/2001", 2},
        {"disabled", 1, 0, "01/10/2001", 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // All three inputs are set on each turn because the cases share one document; one left out
        // would carry over from the case before.
        WorkingFamily().ReceivingQualifyingDisabilityBenefits = c.Disabled;
        WorkingFamily().AmountOfCapital = c.Capital;
        WorkingFamily().DateOfClaim = c.Claim;
        Open();
        EXPECT_EQ(Screen->EligibilityIndex, c.Index);
        EXPECT_EQ(Value("Eligibility"), taxcredits::EligibilityTexts[c.Index]);
    }
    // The last case is still open here, so the pictures show the review with both credits
    // applying.
    Render("tcr-both-page1");
    EXPECT_TRUE(Click("wftc2.htm"));
    Render("tcr-both-page2");
    EXPECT_EQ(taxcredits::EligibilityIndex(true, true), 3);
    // Searching backwards from position 0 can only match at the start, so this tests a prefix.
    EXPECT_EQ(std::string(taxcredits::EligibilityTexts[3]).rfind("You meet the conditions for claiming either", 0), 0u);
}

TEST_F(TTaxCreditReviewTest, ReportRowsChildrenAndEmptyColumns) {
    // The fixture writes its fields directly and must leave the document unmodified, otherwise the
    // same check after Open would prove nothing.
    ASSERT_FALSE(Host->Doc.Modified);
    Open();
    EXPECT_FALSE(Host->Doc.Modified) << "showing the review changes nothing";
    EXPECT_EQ(Screen->EligibilityIndex, 1);
    TXMLObject* other = Screen->ReportXML->FindPath("TaxCreditsReport/OtherTaxCredits");
    std::vector<std::string> ages;
    for (const auto& c : other->Children)
        if (c->Name == "ChildTaxCredit") {
            // The ages keep the leading space the report gives them, and they are gathered in
            // document order, so the comparison below also checks the order of the children.
            ages.push_back(c->FindPath("Age")->Value);
            EXPECT_NE(c->FindPath("WFTC")->Value, "") << "the WFTC column applies";
            EXPECT_EQ(c->FindPath("DPTC")->Value, "") << "no basic DPTC: an empty element";
        }
    EXPECT_EQ(ages, (std::vector<std::string>{" under 16", " over 16"})) << "the unnamed row has no element";
    EXPECT_EQ(Value("OtherTaxCredits/Less55PerCentOfIncomeInExcessOf/DPTC"), "");
    // An empty column is written as an opening and a closing tag, not as one self-closing tag.
    EXPECT_NE(Screen->ReportText.find("<DPTC></DPTC>"), std::string::npos);

    // Amounts as the report writes them: a pound sign reference, a zero as a no-break space.
    const engine::TWFTCDPTC& s = engine::Engine().TWFTCDPTC;
    // A zero credit would be written as a no-break space, so the pound sign checks below need a
    // positive amount.
    ASSERT_GT(s.BasicCreditWFTC(), 0);
    EXPECT_EQ(Value("OtherTaxCredits/BasicTaxCredit/WFTC"), FormatMoneyHTML(s.BasicCreditWFTC()));
    EXPECT_EQ(Value("OtherTaxCredits/BasicTaxCredit/WFTC").rfind("&#163;", 0), 0u);
    EXPECT_EQ(Value("OtherTaxCredits/ThirtyHoursCredit/WFTC"), "&#160;") << "20 hours earn no 30-hour credit";
    EXPECT_EQ(Value("ChildrensTaxCredit/DateOfBirthOfEligibleChild"), "01/01/1995");
    EXPECT_EQ(Value("UserName"), "Ann Jones");

    // A date of birth that is not a date gives an empty element, not the zero date.
    Host->Doc.Allowances.AllowancesTaxCredits.DateOfBirthOfChildClaimedFor = "31/02/1995";
    // The report is made when the screen opens, so the changed date shows only after opening
    // again.
    Open();
    EXPECT_EQ(Value("ChildrensTaxCredit/DateOfBirthOfEligibleChild"), "");
    // The zero date falls in 1899, so that year anywhere in the report would mean the bad date had
    // been formatted as a real one.
    EXPECT_EQ(Screen->ReportText.find("1899"), std::string::npos);
}

TEST_F(TTaxCreditReviewTest, EveryAmountHasItsThousandsSeparated) {
    // Five digits, so the figure must be written with a comma.
    Host->Doc.Allowances.AllowancesTaxCredits.AmountOfSurplusYouCanHave = 17339;
    Open();
    EXPECT_EQ(Value("ChildrensTaxCredit/SurplusTransferredFromPartner"), "&#163;17,339.00");
    // The view has turned the reference into a real pound sign, two bytes in UTF-8. The literal is
    // split because a hex escape would otherwise take in the digits that follow it.
    EXPECT_TRUE(Shown().contains(QString::fromUtf8("\xC2\xA3" "17,339.00"))) << Shown().toStdString();
    // Every amount of the report as the rest of the program shows figures.
    const QRegularExpression grouped("^&#163;-?\\d{1,3}(,\\d{3})*\\.\\d\\d$");
    // Walks the whole report with its own stack instead of recursion. The pointers belong to
    // ReportXML, so the screen must not be opened again during the walk.
    std::vector<TXMLObject*> nodes{Screen->ReportXML.get()};
    int amounts = 0;
    while (!nodes.empty()) {
        TXMLObject* n = nodes.back();
        nodes.pop_back();
        for (int i = 0; i < n->Children.Count(); ++i) nodes.push_back(n->Children[i]);
        // Passes over text, empty elements and zeros, which do not start with a pound sign. Of the
        // rest, &#163;17,339.00 fits the pattern and &#163;17339.00 does not, as at most three
        // digits may stand before a comma or the point.
        if (n->Value.rfind("&#163;", 0) != 0) continue;
        ++amounts;
        EXPECT_TRUE(grouped.match(QString::fromStdString(n->Value)).hasMatch()) << n->Name << " " << n->Value;
    }
    // Without this the test would pass on a report in which no amount was found.
    EXPECT_GT(amounts, 5);
}

TEST_F(TTaxCreditReviewTest, UserTextThatIsNotPlainXmlStillGivesAReport) {
    Host->Doc.PersonalDetails.UserName = "Smith & <Co> \xA3" "5 \x01";   // a pound sign in Windows-1252
    Open();
    // The markup characters are escaped, the single byte A3 becomes the UTF-8 pair C2 A3, and the
    // control character, which XML 1.0 does not allow, is dropped. The space before it stays,
    // hence the one at the end.
    EXPECT_EQ(Value("UserName"), "Smith &amp; &lt;Co&gt; \xC2\xA3" "5 ");
    const QString text = Shown();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Smith & <Co> \xC2\xA3" "5"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Tax credit review"));
    EXPECT_FALSE(text.contains("cannot be shown"));
    Render("tcr-page1");
    EXPECT_TRUE(Click("wftc2.htm"));
    Render("tcr-page2");
}

TEST_F(TTaxCreditReviewTest, AFailingStyleSheetIsShownNamingIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath("HTML");
    const QString sheet = folder.filePath("HTML/TaxCreditsReport01.xsl");
    const QString head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    struct TCase {
        const char* What;
        QString Text;   // empty: no sheet
        const char* Cause;
    };
    // Each case gets one stage further than the last: no file, tags left open, well-formed XML
    // whose value-of lacks its required select, and a valid sheet that fails only when run. The
    // last one names itself in document(), a file that does exist, so its failure is not that of a
    // missing file.
    const TCase cases[] = {
        {"missing", "", "is missing"},
        {"not XML", head + "<xsl:template match=\"/\"><p>", "cannot be read"},
        {"not a style sheet", head + "<xsl:template match=\"/\"><xsl:value-of/></xsl:template></xsl:stylesheet>",
         "is not a valid style sheet"},
        {"reads another file", head + "<xsl:template match=\"/\"><xsl:copy-of select=\"document('" + sheet +
                                   "')\"/></xsl:template></xsl:stylesheet>",
         "failed on the report"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears the sheet of the case before, and for a case with no text leaves none at all.
        QFile::remove(sheet);
        if (!c.Text.isEmpty()) {
            // The file object ends with this block, which closes the file and writes it out before
            // Open reads it.
            QFile f(sheet);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Text.toUtf8());
        }
        // The folder needs its closing slash, as elsewhere in the fixture. The path is turned into
        // the bytes the file system uses, since AppFolder is a plain string.
        AppFolder = QFile::encodeName(folder.path() + "/").toStdString();
        Open();
        const QString text = Shown();
        EXPECT_TRUE(text.contains("The tax credit review cannot be shown")) << text.toStdString();
        EXPECT_TRUE(text.contains(sheet)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.Cause)) << text.toStdString();
    }
}

TEST_F(TTaxCreditReviewTest, LinksMoveBetweenPagesOrToScreens) {
    Open();
    EXPECT_EQ(Screen->CurrentPage, 1);
    EXPECT_TRUE(Screen->ReportLines.contains("href=\"wftc2.htm\""));
    EXPECT_TRUE(Click("wftc2.htm"));
    EXPECT_EQ(Screen->CurrentPage, 2);
    EXPECT_TRUE(Shown().contains("Credit for a child over 16")) << Shown().toStdString();
    EXPECT_TRUE(Screen->ReportLines.contains("href=\"wftc1.htm\""));
    EXPECT_TRUE(Click("wftc1.htm"));
    EXPECT_EQ(Screen->CurrentPage, 1);
    EXPECT_TRUE(Shown().contains("Children's tax credit"));

    // A page link without a number is taken and changes nothing; other files are the view's.
    EXPECT_TRUE(Click("wftcx.htm"));
    EXPECT_EQ(Screen->CurrentPage, 1);
    EXPECT_FALSE(Click("notes.html"));

    // Every screen link of both pages names a screen, and one is followed after the click.
    for (int page : {1, 2}) {
        const QString html = Screen->PageHtml(page);
        int links = 0;
        for (qsizetype at = html.indexOf("href=\"IDD_"); at >= 0; at = html.indexOf("href=\"IDD_", at + 1)) {
            // The text href=" is six characters long, so a match at 100 has its link starting at
            // 106 and running up to the next quote.
            const QString link = html.mid(at + 6, html.indexOf('"', at + 6) - at - 6);
            EXPECT_GE(ScreenIndexOfLink(link.toStdString()), 0) << link.toStdString();
            ++links;
        }
        // A page with no screen links would otherwise pass without a single link being checked.
        EXPECT_GT(links, 0) << page;
    }
    EXPECT_TRUE(Click("IDD_TAX_CREDITS_OTHER.html"));
    EXPECT_TRUE(Host->GoneTo.empty()) << "posted, not called from inside the click";
    // The move to the screen waits in the event queue, so the host hears of it only once events
    // are processed. The expected index is looked up without the .html ending, which the clicked
    // link has.
    QCoreApplication::processEvents();
    EXPECT_EQ(Host->GoneTo, (std::vector<int>{ScreenIndexOfLink("IDD_TAX_CREDITS_OTHER")}));
}

TEST_F(TTaxCreditReviewTest, PrintsPageOneOrNothingWhenCancelled) {
    TScriptedPrompts prompts;
    Open();
    // Answers the print dialog with a refusal: the user is asked once, and the highest page
    // offered is 1 although the review has two.
    prompts.PrintAnswers = {false};
    Screen->PrintScreen();
    ASSERT_EQ(prompts.Asked.size(), 1u);
    EXPECT_EQ(prompts.LastPrintOptions.MaxPage, 1);

    QTemporaryDir folder;
    const QString pdf = folder.filePath("review.pdf");
    // Stands in for the user choosing a PDF file and accepting. It holds pdf by reference, so that
    // variable must outlive the print call.
    prompts.PrintScripts.push_back([&](QPrinter& P, const TPrintDialogOptions&) {
        P.setOutputFormat(QPrinter::PdfFormat);
        P.setOutputFileName(pdf);
        return true;
    });
    Screen->PrintScreen();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file starts with these four bytes, so this shows that a document was really written
    // and not just an empty file created.
    EXPECT_TRUE(file.read(4) == "%PDF");
    EXPECT_EQ(Screen->CurrentPage, 1);
    // QFile::copy does not overwrite, so a picture folder that already holds this file keeps the
    // old one.
    if (const char* dir = std::getenv("BM_PNG_DIR")) QFile::copy(pdf, QString(dir) + "/tcr-print.pdf");
}

}  // namespace
