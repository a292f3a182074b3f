// The printed submission: the text handed to the style sheet, the
// transformation with the installed "AgentToClient.xsl" and with broken
// ones, the page footer, and the preview's navigation, zoom, printing and
// cancelling, alone and from the main window's command.
#include <sys/stat.h>

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPaintEngine>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include "controls/FakePrompts.h"
#include "controls/HtmlView.h"
#include "filing/core/AgentToClient.h"
#include "filing/windows/Gopage.h"
#include "filing/windows/MainWindow.h"
#include "filing/windows/MetafilePrinter.h"
#include "filing/windows/PreviewForm.h"
#include "filing/windows/PrintStatusForm.h"
#include "filing/windows/f_PrintSubmission.h"
#include "filing/core/GovTalk.h"
#include "model/Utils.h"
#include "rtl/Cp1252.h"
#include "rtl/FileUtils.h"
#include "tests/QtTestEnv.h"
#include "tests/filing/FilingTestEnv.h"
#include "tests/WaitUntil.h"

using namespace fbi;

namespace {

// The tests that call TransformSubmission directly use this full path; the form tests pass only
// the folder, BM_DATA_DIR with a trailing slash.
const std::string kStyleSheet = std::string(BM_DATA_DIR) + "/AgentToClient.xsl";

// Passed to filingtest::ReturnText as the step that edits the fixture return before it is written
// out. The values come back in the checks: the address lines and post code as "1 High St,
// Brampton, EX9 9ZZ", and the interest 1234.56 as "1234.00", so the pence are expected to be gone
// in the copy.
void FillAgentAndSavings(TTaxDocument& d) {
    d.PersonalDetails.AgentsName = "Brampton & Co";
    d.PersonalDetails.AgentsReference = "BR/77";
    d.PersonalDetails.AgentsAddress = {"1 High St", "Brampton"};
    d.PersonalDetails.AgentsPostCode = "EX9 9ZZ";
    d.Income.Savings.Interest.InterestGrossTotal = 1234.56;
}

// The search resumes one character after each hit, not after its end, so overlapping matches count
// too: "aa" is found twice in "aaa".
size_t Occurrences(const std::string& Text, const std::string& Part) {
    size_t n = 0;
    for (size_t at = Text.find(Part); at != std::string::npos; at = Text.find(Part, at + 1)) ++n;
    return n;
}

bool ContainsNoCase(const std::string& Text, const std::string& Word) {
    return rtl::UpperCase(Text).find(rtl::UpperCase(Word)) != std::string::npos;
}

// An HTML document of Pages pages, each a heading and a line.
std::unique_ptr<QTextDocument> PagedDocument(int Pages) {
    QString html;
    // The first section gets no page break, which could otherwise leave an empty page in front of
    // it. The first arg fills %1 with the style or with nothing, the second fills both %2 markers
    // with the page number.
    for (int i = 1; i <= Pages; ++i)
        html += QString("<h2%1>Section %2</h2><p>Line of page %2</p>")
                    .arg(i > 1 ? " style=\"page-break-before:always\"" : "")
                    .arg(i);
    auto doc = std::make_unique<QTextDocument>();
    doc->setHtml(html);
    return doc;
}

// A session holding a built submission of the fixture return with a login.
class SubmissionTest : public ::testing::Test {
protected:
    // The session keeps company with a pointer to this engine, so Engine is declared before S:
    // members are destroyed in reverse order and the session goes first.
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    std::unique_ptr<TFilingSession> S;

    void SetUp() override {
        // The order matters: a return must be open and the login set before BuildSubmission makes
        // the message. A failed ASSERT here also keeps the test body from running, so the tests
        // may use SubmissionMessage without checking it.
        S = std::make_unique<TFilingSession>(TFbiConfig{}, &Engine);
        S->OpenFile(Folder.Write("Smith 2002.tax", filingtest::ReturnText(FillAgentAndSavings)));
        ASSERT_TRUE(S->DocumentOpen);
        S->Credentials = {"AGENT01", "s3cret pw"};
        ASSERT_TRUE(S->BuildSubmission().Ok);
    }
};

TEST_F(SubmissionTest, TheClientCopyShowsTheReturnAndNeverTheLogin) {
    // The second argument tells a loaded message from a built one; false is the built case.
    const std::string text = SubmissionPrintText(*S->SubmissionMessage, false);
    // With a default namespace declared, the unprefixed names in a style sheet's paths would match
    // no element, because XPath 1.0 takes them as names in no namespace. Renaming the attribute
    // turns the declaration into plain data.
    EXPECT_FALSE(ContainsNoCase(text, "xmlns")) << text;
    EXPECT_EQ(text.find("s3cret"), std::string::npos);
    // The tree itself keeps its password for sending.
    EXPECT_EQ(S->SubmissionMessage->FindElement("Authentication")->FindElement("Value")->Value, "s3cret pw");

    const TTransformResult r = TransformSubmission(text, kStyleSheet);
    ASSERT_TRUE(r.Ok) << r.Error;
    // Setting BM_PICTURES to a folder also saves the page and its source there for looking at. The
    // checks are the same either way.
    if (const char* dir = std::getenv("BM_PICTURES")) {
        rtl::SaveFileAtomic(std::string(dir) + "/client-copy.html", r.Html);
        rtl::SaveFileAtomic(std::string(dir) + "/client-copy.xml", text);
    }
    // One sample from each part of the page: headings, the taxpayer's name and reference, the
    // agent's details joined by commas, and figures with their labels.
    for (const char* expected : {"<h2>Taxpayer</h2>", "<h2>Agent</h2>", "<h2>Submission</h2>", "<h2>Main return</h2>",
                                 "Mrs Ann Mary Smith", "1234567890", "BR/77", "1 High St, Brampton, EX9 9ZZ",
                                 "Full name", "Banks etc received gross", "1234.00", "UK savings", "IR to calculate", "Unpaid tax included in PAYE code"})
        EXPECT_NE(r.Html.find(expected), std::string::npos) << expected;
    // The IRmark printed is the one placed in the message.
    ASSERT_FALSE(S->IRmarkText.empty());
    EXPECT_NE(r.Html.find(S->IRmarkText), std::string::npos);
    // Besides the two login values, the names of the elements around them must be absent from the
    // page, so the login section may not show up even as empty labels.
    for (const char* secret : {"s3cret", "AGENT01", "SenderID", "Authentication"})
        EXPECT_EQ(r.Html.find(secret), std::string::npos) << secret;
}

TEST(SubmissionPrintText, EveryXmlnsInAnyCaseIsRenamedAndTheLoadedTextIsKept) {
    // The trailing "?" in the attributes closes the XML declaration, since the tree treats it as
    // an ordinary element named "?xml".
    TXMLObject root("?xml", "", "version=\"1.0\"?");
    TXMLObject* m = root.AddChildWithAttributes("GovTalkMessage", "", "XMLNS=\"urn:a\"");
    // Body carries two declarations, one with a prefix and one in mixed case, so replacing only
    // the first on an element or only the lower-case spelling would fail. The note's value is
    // already escaped, which is what sets the loaded and built forms apart below.
    m->AddChildWithAttributes("Body", "", "xmlns:ir=\"urn:b\" XmlNs=\"urn:c\"")->AddChildWithValue("Note", "A&amp;B");
    TXMLObject* auth = m->AddChild("Authentication");
    auth->AddChildWithValue("Value", "pw");
    const std::string loaded = SubmissionPrintText(root, true);
    EXPECT_FALSE(ContainsNoCase(loaded, "xmlns")) << loaded;
    for (const char* renamed : {"xxx=\"urn:a\"", "xxx:ir=\"urn:b\"", "xxx=\"urn:c\""})
        EXPECT_NE(loaded.find(renamed), std::string::npos) << renamed;
    // A loaded message goes out as it was read; a built one is escaped as sent.
    EXPECT_NE(loaded.find("<Note>A&amp;B</Note>"), std::string::npos) << loaded;
    // Escaping the value once more turns the "&" of "&amp;" into "&amp;" itself, giving
    // "&amp;amp;".
    EXPECT_NE(SubmissionPrintText(root, false).find("<Note>A&amp;amp;B</Note>"), std::string::npos);
    // The element stays and only its text is blanked, while the tree still holds "pw" afterwards.
    EXPECT_NE(loaded.find("<Value></Value>"), std::string::npos);
    EXPECT_EQ(auth->FindElement("Value")->Value, "pw");
}

// The copy shows the return's texts as they read, not as they are sent,
// and labels made of the element names with their words apart.
TEST(TransformSubmission, TheClientCopyShowsDecodedTextsUnderSpacedLabels) {
    // A code is "xx" and a decimal character number, with no mark at its end, so the digits after
    // it can belong to the text. "xx612789.40" must read as 61, the equals sign, and 2789.40, not
    // as 612; "xx163100" must read as 163, the pound sign, and 100. In "xxx59" the first x is text
    // and the code starts at the second.
    const struct {
        const char* Sent;
        // UTF-8. The pound row splits its literal because a hex escape runs on over following hex
        // digits and would take in the 100.
        const char* Shown;
    } codes[] = {{"Netxx612789.40 Taxxx61410.60", "Net=2789.40 Tax=410.60"},
                 {"xx163100 xx40axx41", "\xC2\xA3" "100 (a)"},   // a three-digit code before digits
                 {"xxx59 xx10 xx", "x; xx10 xx"},                // not a code: kept
                 {"xx612", "=2"}};
    for (const auto& c : codes) EXPECT_EQ(DecodeSpecialChars(c.Sent), c.Shown) << c.Sent;

    // The element names are chosen for the hard word breaks: "and" joined on without a capital,
    // "UK" followed directly by a small letter, and a digit between two words. In the labels "UK"
    // keeps its capitals while the other words after the first turn to lower case.
    const std::string xml =
        "<GovTalkMessage><Body><IRenvelope><SA100><Savings>"
        "<DividendsandQualifyingDistributions>Netxx612789.40</DividendsandQualifyingDistributions>"
        "<IncomeFromUKlandProperty>1</IncomeFromUKlandProperty><StayInUKfor3years>yes</StayInUKfor3years>"
        "</Savings></SA100></IRenvelope></Body></GovTalkMessage>";
    const TTransformResult r = TransformSubmission(xml, kStyleSheet);
    ASSERT_TRUE(r.Ok) << r.Error;
    for (const char* shown : {"Dividends and qualifying distributions", "Net=2789.40", "Income from UK land property",
                              "Stay in UK for 3 years"})
        EXPECT_NE(r.Html.find(shown), std::string::npos) << shown << "\n" << r.Html;
    EXPECT_EQ(r.Html.find("xx61"), std::string::npos);
}

// Each text of the message is decoded on its own: two elements are never
// read as one text, whatever their names, so an address line ending in "xx"
// and the next beginning with digits are shown as typed.
TEST(TransformSubmission, EachTextIsDecodedOnItsOwn) {
    // Read as one text, "Flat xx" and "59 Park Road" would form the code xx59 and show "Flat ;
    // Park Road"; "xx" before "40 pence" sets the same trap. In the last line the codes must be
    // decoded before the entities: "&aposxx59" first becomes "&apos;" and only then an apostrophe.
    const std::string xml =
        "<GovTalkMessage><Body><IRenvelope><SA100><OtherPersonalDetails><TaxPayerAddress>"
        "<Line>Flat xx</Line><Line>59 Park Road</Line></TaxPayerAddress><AdditionalInformation>"
        "<Line>ends with &amp;am</Line><Line>pxx59 and xx</Line><Line>40 pence</Line>"
        "<Line>Tom&amp;aposxx59s xx40axx41</Line></AdditionalInformation></OtherPersonalDetails></SA100>"
        "</IRenvelope></Body></GovTalkMessage>";
    const TTransformResult r = TransformSubmission(xml, kStyleSheet);
    ASSERT_TRUE(r.Ok) << r.Error;
    // The ">" and "<" around each text require it to fill its cell, so a line joined to its
    // neighbour does not pass. "&amp;am" is the page's own escaping of a bare "&am", which is no
    // entity and stays.
    for (const char* cell : {">Flat xx<", ">59 Park Road<", ">ends with &amp;am<", ">p; and xx<", ">40 pence<",
                             ">Tom's (a)<"})
        EXPECT_NE(r.Html.find(cell), std::string::npos) << cell << "\n" << r.Html;
    EXPECT_EQ(r.Html.find("Flat ;"), std::string::npos) << r.Html;
}

// The build's cut texts: a note of the main return and of an employment
// page, and the description and notes of unquoted shares, each with a
// character code that its 103-character cut falls inside. Their lines and
// the taxpayer's address lines, as typed.
const std::string kParkRoadNote = std::string(69, 'p') + "valuation; see the schedule " + std::string(100, 'q');
// With the 15 characters of the description line in front, 86 letters put the semicolon at 101.
// Its code takes 101 to 104, so the first piece of 103 characters ends in "xx" and the next begins
// with "59".
const std::string kSharesNote = std::string(86, 'r') + "; more " + std::string(120, 's');
// 155 characters, longer than one piece, and without a character that needs a code.
const std::string kJobNote = std::string(150, 'j') + " done";
// The lengths of these texts decide where the cuts fall. Changing a line that comes before a
// semicolon moves its code off the cut, and the checks on the wire text then fail.
void FillCutTexts(TTaxDocument& d) {
    FillAgentAndSavings(d);
    // The same two lines also open the additional information below, which is why the copy is
    // expected to show each of them twice.
    d.PersonalDetails.Address = {"Flat xx", "59 Park Road", "Leeds"};
    // "Flat xx" and its CR LF take 9 characters, "59 Park Road" 14: the ";"
    // of the third line, sent as "xx59", begins at 101.
    d.OtherInformation.OtherTaxMatters.AddInfo = {"Flat xx", "59 Park Road", kParkRoadNote};
    while (d.Income.Employment.JobList.Count() < 1) d.Income.Employment.JobList.AddNew();
    // Exists by now: the loop above adds a job if the fixture return has none.
    TJob& job = *d.Income.Employment.JobList[0];
    job.JobEmployer = "Acme";
    job.JobGrossIncome = 30000;
    job.JobAddInfo = {kJobNote};
    TCGTAsset& shares = *d.CapitalGains.CGTAssetList.AddNew();
    shares.Description = "Family shares";   // and CR LF: 15 characters, the ";" begins at 101
    shares.TypeOfAsset = 1;
    shares.DateOfAcquisition = "01/06/2000";
    shares.DateOfDisposal = "01/07/2001";
    shares.DisposalProceeds = 30000;
    shares.GainLoss = 20000;
    shares.AddInfo = {kSharesNote};
    d.CapitalGains.DisposedOverLimit = 1;
}

TEST(ClientCopy, EveryCutTextIsPrintedInTheLinesItWasCutFrom) {
    // Declared before the session, which is given its address, so that it is destroyed after it.
    engine::TBrenmor engine{filingtest::InstalledRates()};
    filingtest::TempFolder folder;
    TFilingSession s(TFbiConfig{}, &engine);
    s.OpenFile(folder.Write("Smith 2002.tax", filingtest::ReturnText(FillCutTexts)));
    ASSERT_TRUE(s.DocumentOpen);
    ASSERT_TRUE(s.BuildSubmission().Ok);
    // Sent in pieces of 103 characters, a code cut in two.
    const std::string wire = MessageText(*s.SubmissionMessage);
    // These pieces prove that the return really gives cut texts. Without them the checks on the
    // copy could pass with nothing to put back together.
    for (const char* piece : {"valuationxx</Line>", "rrrrxx</SharesOrSecurities>", "<Line>jjj"})
        EXPECT_NE(wire.find(piece), std::string::npos) << piece;

    // The session's CutTexts go in as the third argument. The pieces in the tree do not say where
    // the typed lines ended, and the copy has to show the lines as they were before the cut.
    const TTransformResult r =
        TransformSubmission(SubmissionPrintText(*s.SubmissionMessage, false, &s.CutTexts), kStyleSheet);
    ASSERT_TRUE(r.Ok) << r.Error;
    // Each typed line must fill a cell up to its closing tag: twice for the two address lines,
    // which are in the notes as well, once for the others. None of them holds a character that
    // HTML escapes, so the typed text can be searched for as it is.
    for (const std::string& typed : {std::string("Flat xx"), std::string("59 Park Road"), kParkRoadNote, kSharesNote,
                                     kJobNote})
        EXPECT_EQ(Occurrences(r.Html, ">" + typed + "</td>"), typed == "Flat xx" || typed == "59 Park Road" ? 2 : 1)
            << typed << "\n" << r.Html;
    EXPECT_EQ(r.Html.find("Flat ;"), std::string::npos);
    // The wire is as it was.
    EXPECT_EQ(MessageText(*s.SubmissionMessage), wire);
}

TEST(TransformSubmission, ABrokenStyleSheetOrMessageNamesTheCause) {
    filingtest::TempFolder folder;
    const std::string head = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">";
    // Each row is one failure and a part of the message expected for it. Cause tells apart a
    // missing file, an unreadable one, one that is XML but no usable style sheet, a sheet that
    // fails while running, and a bad message.
    const struct {
        const char* Case;
        const char* Sheet;   // nullptr: no file
        std::string Xml;
        const char* Cause;
    } cases[] = {
        {"missing", nullptr, "<a/>", "is missing"},
        {"not XML", "<xsl:stylesheet", "<a/>", "cannot be read"},
        {"not a style sheet", "<page>plain</page>", "<a/>", "not a valid style sheet"},
        {"broken expression", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                              "<xsl:template match=\"/\"><xsl:value-of select=\"((\"/></xsl:template></xsl:stylesheet>",
         "<a/>", "not a valid style sheet"},
        {"stops itself", nullptr, "<a/>", "failed on the submission"},
        {"reads another file", nullptr, "<a/>", "failed on the submission"},
        {"message not XML", nullptr, "<a><b></a>", "cannot be read as XML"},
    };
    // A valid sheet that ends its own run, so the failure comes at the transformation and not when
    // the sheet is loaded.
    const std::string stops = head + "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">halt</xsl:message>"
                                     "</xsl:template></xsl:stylesheet>";
    // document() points at the installed style sheet, a file that does exist, so the expected
    // failure cannot come from the file being absent.
    const std::string reads = head + "<xsl:template match=\"/\"><p><xsl:value-of select=\"document('" + kStyleSheet +
                              "')\"/></p></xsl:template></xsl:stylesheet>";
    const std::string plain = head + "<xsl:template match=\"/\"><p>ok</p></xsl:template></xsl:stylesheet>";
    for (const auto& c : cases) {
        const std::string name = std::string(c.Case) + ".xsl";
        // Rows without a sheet of their own get the plain one, and two are then replaced by name.
        // "message not XML" keeps the plain sheet, so only its message can be the cause.
        std::string sheet = c.Sheet ? c.Sheet : plain;
        if (std::string(c.Case) == "stops itself") sheet = stops;
        if (std::string(c.Case) == "reads another file") sheet = reads;
        // "missing" gets a path in the folder but nothing is written there.
        const std::string path = std::string(c.Case) == "missing" ? folder.Path(name) : folder.Write(name, sheet);
        const TTransformResult r = TransformSubmission(c.Xml, path);
        EXPECT_FALSE(r.Ok) << c.Case;
        EXPECT_NE(r.Error.find(c.Cause), std::string::npos) << c.Case << ": " << r.Error;
        // A failed run must not hand back a partly made page.
        EXPECT_TRUE(r.Html.empty()) << c.Case;
    }
    // The same plain sheet works on a good message.
    const TTransformResult ok = TransformSubmission("<a/>", folder.Write("plain.xsl", plain));
    EXPECT_TRUE(ok.Ok) << ok.Error;
    EXPECT_NE(ok.Html.find("<p>ok</p>"), std::string::npos);
}

// Records the texts drawn and where, in device pixels.
class TTextRecorder : public QPaintDevice {
public:
    struct TText {
        QString Text;
        QPointF At;
    };
    std::vector<TText> Texts;
    // A4 at the 96 dots per inch that metric() reports: 210 mm / 25.4 * 96 is about 794, and 297
    // mm gives about 1123.
    QSize Size{794, 1123};

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric M) const override {
        switch (M) {
        case PdmWidth: return Size.width();
        case PdmHeight: return Size.height();
        // Logical and physical resolution are equal, so a font's point size becomes pixels at 96
        // to the inch throughout.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        // Qt divides this value by the same scale to get the pixel ratio, so this stands for a
        // ratio of 1. Falling through to 0 would give a ratio of 0.
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class TEngine : public QPaintEngine {
    public:
        // Claiming all features keeps QPainter from emulating what an engine lacks, which could
        // deliver text in some other form than text items.
        explicit TEngine(TTextRecorder& R) : QPaintEngine(AllFeatures), r_(R) {}
        // QPainter only becomes active if this returns true.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF& P, const QTextItem& Item) override {
            // P is in the painter's own coordinates. Mapping it through the transform gives device
            // pixels, whatever scaling or shifting the footer code has set.
            r_.Texts.push_back({Item.text(), painter()->transform().map(P)});
        }
        Type type() const override { return User; }

    private:
        TTextRecorder& r_;
    };
    // Mutable because paintEngine() is const yet has to return a pointer to an engine that can be
    // changed.
    mutable TEngine engine_{*this};
};

TEST_F(SubmissionTest, TheFooterOfPage3Of5CarriesThePageCountAndTheIRmark) {
    QPrinter printer;
    TfrmPrintSubmission form(*S, printer, BM_DATA_DIR "/");
    // Set by hand, as nothing is laid out here and the footer needs the total.
    form.TotalPages = 5;
    EXPECT_EQ(TfrmPrintSubmission::FooterLeft(3, 5), "Page 3 of 5");
    EXPECT_EQ(TfrmPrintSubmission::FooterRight(S->IRmarkText), QString::fromStdString("IRMark " + S->IRmarkText));

    TTextRecorder device;
    QPainter p(&device);
    form.HTMLViewer1PrintFooter(p, QSizeF(device.Size), 3);
    p.end();
    // Two items exactly: each footer text must be drawn in one call, the left one first, as the
    // indexes below rely on it.
    ASSERT_EQ(device.Texts.size(), 2u);
    EXPECT_EQ(device.Texts[0].Text, "Page 3 of 5");
    EXPECT_NEAR(device.Texts[0].At.x(), 50, 1);
    EXPECT_EQ(device.Texts[1].Text.toStdString(), "IRMark " + S->IRmarkText);
    // Right-aligned: the mark ends 50 units from the paper's right edge.
    const double width = QFontMetricsF(QFont("Verdana", 8), &device).horizontalAdvance(device.Texts[1].Text);
    EXPECT_NEAR(device.Texts[1].At.x() + width, device.Size.width() - 50, 2);
    // Both on one line in the bottom margin.
    EXPECT_EQ(device.Texts[0].At.y(), device.Texts[1].At.y());
    // Two centimetres at 96 dpi are about 76 pixels, so the baseline has to lie below about 1047
    // of 1123.
    EXPECT_GT(device.Texts[0].At.y(), device.Size.height() - 2 / 2.54 * 96);
}

// Lays out a document of a known number of pages in a preview. The preview works on Doc and
// Printer by reference, so it is declared after them and destroyed before them. Answers to dialogs
// are queued in Prompted before the click that opens them.
class PreviewTest : public ::testing::Test {
protected:
    TScriptedPrompts Prompted;
    QPrinter Printer{QPrinter::HighResolution};
    std::unique_ptr<QTextDocument> Doc;
    std::unique_ptr<TPreviewForm> Preview;

    void Make(int Pages) {
        // Set before the layout, because the expected sizes in the zoom test are those of A4.
        Printer.setPageSize(QPageSize(QPageSize::A4));
        Doc = PagedDocument(Pages);
        Preview = std::make_unique<TPreviewForm>(*Doc, Printer, nullptr);
        ASSERT_TRUE(Preview->LayOut());
        ASSERT_EQ(Preview->PageCount(), Pages);
    }
    // The order is first, previous, next, last, go to page; the expected lists below follow it.
    std::vector<bool> Navigation() const {
        return {Preview->btnFirst->isEnabled(), Preview->btnPrev->isEnabled(), Preview->btnNext->isEnabled(),
                Preview->btnLast->isEnabled(), Preview->btnGoPage->isEnabled()};
    }
};

using Enabled = std::vector<bool>;

TEST_F(PreviewTest, NavigationFollowsThePageAndASinglePageDisablesIt) {
    Make(1);
    EXPECT_EQ(Preview->lblPage->text(), "Page 1 of 1");
    // Round brackets make five copies of the value; braces would make a list of two.
    EXPECT_EQ(Navigation(), Enabled(5, false));

    Make(3);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_EQ(Navigation(), (Enabled{false, false, true, true, true}));
    Preview->btnNext->click();
    EXPECT_EQ(Preview->lblPage->text(), "Page 2 of 3");
    EXPECT_EQ(Navigation(), Enabled(5, true));
    Preview->btnLast->click();
    // Going to a chosen page stays possible on the last page; only a document of one page disables
    // it.
    EXPECT_EQ(Navigation(), (Enabled{true, true, false, false, true}));
    Preview->btnFirst->click();
    // PageIndex counts from 0, while the label and the page dialog count from 1.
    EXPECT_EQ(Preview->PageIndex(), 0);

    // "Go to Page Number" offers pages 1 to 3 from the current one.
    Prompted.DialogScripts.push_back([](QDialog& d) {
        // A cast to a reference throws if a different dialog was opened, so the wrong one cannot
        // go unnoticed.
        auto& go = dynamic_cast<TGoPageForm&>(d);
        EXPECT_EQ(go.windowTitle(), "Go to Page Number");
        EXPECT_EQ(go.sePage->minimum(), 1);
        EXPECT_EQ(go.sePage->maximum(), 3);
        EXPECT_EQ(go.sePage->value(), 1);
        go.sePage->setValue(3);
        return int(mrOk);
    });
    // The dialog runs inside this click, so the script has finished and the page has changed when
    // it returns.
    Preview->btnGoPage->click();
    EXPECT_EQ(Preview->lblPage->text(), "Page 3 of 3");
    EXPECT_EQ(Prompted.Unexpected, 0);
}

TEST_F(PreviewTest, TheZoomListSetsThePageSizeAndTheZoomToolStopsAtItsLimits) {
    Make(2);
    // A maximized window would not take the size given next.
    Preview->setWindowState(Qt::WindowNoState);
    Preview->resize(900, 700);
    Preview->show();
    // The viewport has its real size only once the window is shown, and the expected sizes below
    // are computed from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Preview.get(), testwait::kDeadlineMs));
    const double screen = Preview->logicalDpiX();
    // The viewport's size as if no scroll bars were needed. It can be read once here, since the
    // bars that come with the large zooms do not change it.
    const QSize client = Preview->sbxPages->maximumViewportSize();
    const QSizeF inches(210 / 25.4, 297 / 25.4);
    // The two fitting modes have neither size nor label here, because their result depends on the
    // window. For the others the size is the paper in inches times the screen's resolution times
    // the zoom: at 96 dpi, 100% is 794 by 1123 pixels.
    const struct {
        int Index;
        QSize Page;
        const char* Label;
    } zooms[] = {
        {TPreviewForm::zFitToPage, {}, nullptr},
        {TPreviewForm::zFitToWidth, {}, nullptr},
        {TPreviewForm::z100, QSize(qRound(screen * inches.width()), qRound(screen * inches.height())), "100%"},
        {TPreviewForm::z50, QSize(qRound(screen * inches.width() / 2), qRound(screen * inches.height() / 2)), "50%"},
        {TPreviewForm::z400, QSize(qRound(4 * screen * inches.width()), qRound(4 * screen * inches.height())), "400%"},
    };
    for (const auto& z : zooms) {
        Preview->cbZoom->setCurrentIndex(z.Index);
        const QSize page = Preview->pnlPage1->size();
        if (z.Index == TPreviewForm::zFitToPage) {
            // The page leaves 20 pixels of the window free in the direction it is fitted to.
            EXPECT_NEAR(page.height(), client.height() - 20, 1);
        } else if (z.Index == TPreviewForm::zFitToWidth) {
            EXPECT_NEAR(page.width(), client.width() - 20, 1);
        } else {
            // Within the printer's rounding of the paper to its pixels.
            EXPECT_NEAR(page.width(), z.Page.width(), 1 + z.Page.width() / 500) << z.Label;
            EXPECT_NEAR(page.height(), z.Page.height(), 1 + z.Page.height() / 500) << z.Label;
            EXPECT_EQ(Preview->lblZoom->text(), z.Label);
        }
        // The two buttons must follow the list even though the zoom was not chosen through them.
        EXPECT_EQ(Preview->btnFitPage->isChecked(), z.Index == TPreviewForm::zFitToPage);
        EXPECT_EQ(Preview->btnFitWidth->isChecked(), z.Index == TPreviewForm::zFitToWidth);
    }

    // The zoom tool: growing stops once the factor has reached 20, shrinking at 0.1.
    std::vector<double> seen;
    // The limit stops the next step and does not clip the factor, so the last step may pass it by
    // less than 1.5 times. Starting from the 400% left by the last row, steps of 1.5 would give 6,
    // 9, 13.5 and 20.25 and then stay; twenty clicks leave room to see that.
    for (int i = 0; i < 20; ++i) {
        Preview->ZoomClick(QPoint(10, 10), true);
        seen.push_back(Preview->ZoomFactor());
    }
    EXPECT_EQ(Preview->cbZoom->currentIndex(), TPreviewForm::zCustom);
    EXPECT_GE(seen.back(), TPreviewForm::MaxZoom);
    EXPECT_LT(seen.back(), TPreviewForm::MaxZoom * 1.5);
    // Two equal values at the end show that growing has stopped.
    EXPECT_EQ(seen[seen.size() - 2], seen.back());
    EXPECT_EQ(Preview->lblZoom->text(),
              QString::fromStdString(rtl::FormatFloat("#,##0", seen.back() * 100)) + "%");
    // A comma appears only from 1,000% on, so the thousands separator is really put to the test.
    EXPECT_TRUE(Preview->lblZoom->text().contains(','));
    for (int i = 0; i < 40; ++i) Preview->ZoomClick(QPoint(10, 10), false);
    EXPECT_LE(Preview->ZoomFactor(), TPreviewForm::MinZoom);
    // The same rule downwards: the factor ends at or below the limit, but by less than one step.
    // From 20.25, steps of 1.5 would pass 0.1 on the fourteenth click, well within the forty.
    EXPECT_GT(Preview->ZoomFactor(), TPreviewForm::MinZoom / 1.5);
}

TEST_F(PreviewTest, PrintingAChosenRangeWritesThosePagesAndCancelStopsTheLayout) {
    Make(4);
    filingtest::TempFolder folder;
    const std::string pdf = folder.Path("range.pdf");
    // Plays the user in the print dialog. It runs inside the click below, so it may refer to the
    // local path, and returning true accepts the dialog.
    Prompted.PrintScripts.push_back([&](QPrinter& p, const TPrintDialogOptions& o) {
        EXPECT_TRUE(o.PageRange);
        EXPECT_EQ(o.MinPage, 1);
        EXPECT_EQ(o.MaxPage, 4);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf));
        p.setPrintRange(QPrinter::PageRange);
        p.setFromTo(2, 3);
        return true;
    });
    Preview->btnPrint->click();
    const std::string bytes = rtl::ReadFileBytes(pdf);
    // A fatal check, since the permission and page checks after it mean nothing without a PDF.
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    // The copy holds every figure of the return: for its owner only.
    struct stat st {};
    ASSERT_EQ(::stat(pdf.c_str(), &st), 0);
    // The mask drops the file type bits from the mode and leaves the nine permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The PDF's page tree states its number of pages: 2, for pages 2 and 3 of 4.
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);

    // Cancel during the layout: no preview.
    QTimer::singleShot(0, [] {
        // The timer fires when events are first handled, which happens while LayOut has its status
        // window open. Without such a window the cast gives null and nothing is clicked.
        if (auto* status = qobject_cast<TPrnStatusForm*>(QApplication::activeModalWidget())) status->btnCancel->click();
    });
    TPreviewForm cancelled(*Doc, Printer, nullptr);
    EXPECT_FALSE(cancelled.LayOut());
    EXPECT_EQ(Prompted.Unexpected, 0);
}

// Drives the real main window with scripted answers in place of dialogs. SetUp opens a return
// through the menu command but builds no submission; the print command has to do that.
class PrintCommandTest : public ::testing::Test {
protected:
    engine::TBrenmor Engine{filingtest::InstalledRates()};
    filingtest::TempFolder Folder;
    TScriptedPrompts Prompted;
    std::unique_ptr<TMainForm> Main;

    void SetUp() override {
        TFbiConfig c;
        c.HelpFileName = "FBIHelp";
        Main = std::make_unique<TMainForm>(c, &Engine, BM_DATA_DIR "/");
        Main->Session.Credentials = {"AGENT01", "s3cret pw"};
        // Queued before the command below, which takes it as the answer to its file dialog. That
        // dialog is recorded in Prompted.Asked as well and counts as the first of three in the
        // next test.
        Prompted.FileAnswers.push_back(
            QString::fromStdString(Folder.Write("Smith 2002.tax", filingtest::ReturnText(FillAgentAndSavings))));
        Main->Opentaxdocument1Click();
        ASSERT_TRUE(Main->Session.DocumentOpen);
    }
};

TEST_F(PrintCommandTest, PrintSubmissionDataPreviewsTheClientCopyAndPrintsItToPdf) {
    const char* pictures = std::getenv("BM_PICTURES");
    const std::string pdf = pictures ? std::string(pictures) + "/client copy.pdf" : Folder.Path("client copy.pdf");
    int pages = 0;
    // Runs while the print command has the preview open, and keeps its page count in "pages" for
    // the checks after the command.
    Prompted.DialogScripts.push_back([&](QDialog& d) {
        auto& preview = dynamic_cast<TPreviewForm&>(d);
        EXPECT_EQ(preview.windowTitle(), "Preview Form");
        pages = preview.PageCount();
        EXPECT_GE(pages, 1);
        if (const char* dir = std::getenv("BM_PICTURES")) {
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(1100, 800);
            preview.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview, testwait::kDeadlineMs));
            preview.cbZoom->setCurrentIndex(TPreviewForm::z75);
            preview.grab().save(QString(dir) + "/fbi-preview.png");
            preview.btnTwoPages->setChecked(true);
            preview.cbZoom->setCurrentIndex(TPreviewForm::zFitToPage);
            preview.btnTwoPages->setChecked(true);
            preview.btnGrid->setChecked(true);
            preview.grab().save(QString(dir) + "/fbi-preview-two.png");
            preview.hide();
        }
        // Queued from within the preview's own script, because the print dialog opens while the
        // preview is still up. It sets no page range, so the whole document is printed.
        Prompted.PrintScripts.push_back([&](QPrinter& p, const TPrintDialogOptions&) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf));
            return true;
        });
        preview.btnPrint->click();
        return int(mrOk);
    });
    Main->PrintAgentClientsubmission1Click();
    EXPECT_EQ(Prompted.Unexpected, 0);
    ASSERT_EQ(Prompted.Asked.size(), 3u);   // open, preview, print
    // The page total that the footers print must be the one the preview found.
    EXPECT_EQ(Main->frmPrintSubmission->TotalPages, pages);
    const QString shown = Main->frmPrintSubmission->HTMLViewer1->toPlainText();
    EXPECT_TRUE(shown.contains("Mrs Ann Mary Smith"));
    EXPECT_FALSE(shown.contains("s3cret"));
    EXPECT_FALSE(shown.contains("AGENT01"));
    const std::string bytes = rtl::ReadFileBytes(pdf);
    ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
    // Every previewed page must have reached the PDF, and no more.
    EXPECT_NE(bytes.find("/Count " + std::to_string(pages)), std::string::npos);
}

// The notes of a return, as typed. Each memo is encoded by the program and
// again by the message's writer, and cut every 103 characters of its first
// encoding: the second line is laid out so that the cuts fall inside the
// code of its ";" ("valuationxx" / "59") and inside the entity of its "'".
TStringList TypedNotes() {
    const std::string first = "Tom's & Jerry's";                      // encoded: 29 characters and CR LF
    std::string second = std::string(61, 'p') + "valuation; see";      // "xx59" at 101 to 104, cut at 103
    second += std::string(95, 'q');                                    // "&apos;" at 204 to 209, cut at 206
    // The pound sign is its Windows-1252 byte, as a return holds it. The literal is split so that
    // the hex escape does not take in the 40.
    second += "'s agent (Smith & Co) \xA3" "40";
    return {first, second, "Last line: 5% < 6%"};
}

// The printed copy shows the notes as they were typed, whatever the wire
// does with them: no entity text, and no character code cut in two.
TEST_F(PrintCommandTest, TheClientCopyShowsTheNotesAsTyped) {
    // Kept so that the lines put into the return are the very ones looked for in the copy.
    const TStringList notes = TypedNotes();
    // A second file answer: the return opened in SetUp is replaced by this one through the same
    // command.
    Prompted.FileAnswers.push_back(QString::fromStdString(Folder.Write("Notes 2002.tax", filingtest::ReturnText([&](TTaxDocument& d) {
        d.OtherInformation.OtherTaxMatters.AddInfo = notes;
        // Makes the program add a line of its own after the notes, which is checked below.
        d.OtherInformation.OtherTaxMatters.ExtraRelief = 12;
        d.PersonalDetails.Address = {"Flat xx", "59 Park Road", "Leeds"};
    }))));
    Main->Opentaxdocument1Click();
    ASSERT_TRUE(Main->Session.DocumentOpen);
    const char* pictures = std::getenv("BM_PICTURES");
    Prompted.DialogScripts.push_back([&](QDialog& d) {
        // Pictures and a PDF are made only when BM_PICTURES is set. Otherwise the script just
        // closes the preview.
        if (pictures) {
            // Every page, for the eye.
            auto& preview = dynamic_cast<TPreviewForm&>(d);
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(1100, 1500);
            preview.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&preview, testwait::kDeadlineMs));
            preview.cbZoom->setCurrentIndex(TPreviewForm::zFitToPage);
            for (int page = 0; page < preview.PageCount(); ++page) {
                preview.GoToPage(page);
                preview.grab().save(QString(pictures) + QString("/fbi-client-copy-notes-p%1.png").arg(page + 1));
            }
            preview.hide();
            Prompted.PrintScripts.push_back([&](QPrinter& p, const TPrintDialogOptions&) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(QString(pictures) + "/client copy notes.pdf");
                return true;
            });
            dynamic_cast<TPreviewForm&>(d).btnPrint->click();
        }
        return int(mrOk);
    });
    Main->PrintAgentClientsubmission1Click();
    EXPECT_EQ(Prompted.Unexpected, 0);

    // The wire keeps its encoding.
    const std::string wire = MessageText(*Main->Session.SubmissionMessage);
    // Three steps show in "Tom&amp;aposxx59s": the apostrophe becomes "&apos;", its semicolon
    // becomes "xx59", and the message's writer then escapes the "&".
    EXPECT_NE(wire.find("<Line>Tom&amp;aposxx59s &amp;ampxx59 Jerry&amp;aposxx59s</Line>"), std::string::npos);
    EXPECT_NE(wire.find("valuationxx</Line>"), std::string::npos);

    QString shown = Main->frmPrintSubmission->HTMLViewer1->toPlainText();
    // The typed notes have ordinary spaces, so non-breaking ones in the shown text would make the
    // comparison fail.
    shown.replace(QChar::Nbsp, ' ');
    for (const std::string& typed : notes)
        EXPECT_TRUE(shown.contains(QString::fromStdString(rtl::Cp1252ToUtf8(typed))))
            << rtl::Cp1252ToUtf8(typed) << "\n" << shown.toStdString();
    // A line the program adds after the notes is shown as it reads too.
    EXPECT_TRUE(shown.contains("Extra reliefs being claimed (re 23.5) = 12.00"));
    // Remains of each encoding step: entities left as text, codes not decoded, and a code left cut
    // at the end of a piece.
    for (const char* sent : {"&apos;", "&amp;", "xx59", "xx40", "valuationxx"})
        EXPECT_FALSE(shown.contains(sent)) << sent;
    // The address's lines are texts of their own.
    for (const char* line : {"Flat xx", "59 Park Road"}) EXPECT_TRUE(shown.contains(line)) << line;
    EXPECT_FALSE(shown.contains("Flat ;")) << shown.toStdString();
}

TEST_F(PrintCommandTest, ABrokenStyleSheetIsShownInAMessageAndNoPreview) {
    // A program folder of the test's own, so the installed style sheet is not found. The slash at
    // the end is needed because the file name is appended directly.
    const std::string folder = Folder.Path("prog") + "/";
    QDir().mkpath(QString::fromStdString(folder));
    QPrinter printer;
    // The empty entry writes no file and must come first, while the folder is still empty. The
    // second puts an unreadable sheet in place.
    for (const char* sheet : {"", "<xsl:stylesheet"}) {
        if (*sheet) rtl::SaveFileAtomic(folder + "AgentToClient.xsl", sheet);
        TfrmPrintSubmission form(Main->Session, printer, folder, Main.get());
        Prompted.MessageAnswers.push_back(mrOk);
        // Drops the file dialog recorded in SetUp and the message of the pass before, so that the
        // count of 1 below covers this call alone.
        Prompted.Asked.clear();
        // A small but well-formed message, so that the failure can only come from the style sheet.
        TXMLObject tree("?xml", "", "version=\"1.0\"?");
        tree.AddChild("GovTalkMessage")->AddChildWithValue("EnvelopeVersion", "1.0");
        EXPECT_FALSE(form.ShowSubmission(tree, false));
        // One message and nothing else: a preview would have been recorded as a second entry.
        ASSERT_EQ(Prompted.Asked.size(), 1u) << sheet;
        EXPECT_EQ(Prompted.Asked[0].Kind, "message");
        EXPECT_TRUE(Prompted.Asked[0].Text.startsWith(TfrmPrintSubmission::FailureMessage));
        EXPECT_TRUE(Prompted.Asked[0].Text.contains(*sheet ? "cannot be read" : "is missing"))
            << Prompted.Asked[0].Text.toStdString();
    }
    EXPECT_EQ(Prompted.Unexpected, 0);
}

}  // namespace
