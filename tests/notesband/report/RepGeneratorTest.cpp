// The report generator: a golden report of a small folder on the installed
// "Simple" template, the section rules on a tiny template, and text mode.
#include "tests/notesband/OpenWatch.h"

#include "notesband/report/FolderReport.h"
#include "notesband/report/RepGenerator.h"
#include "notesband/report/ScopedLook.h"
#include "notesband/store/InfoBlock.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/NoteText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <unistd.h>

using namespace jotband;

namespace {

class RepGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("JOTBAND_LOG_DIR", QFile::encodeName(dir_.filePath("log")));
        folder_ = dir_.filePath("Travel") + u'/';
        QDir().mkpath(folder_);
    }
    void TearDown() override { qunsetenv("JOTBAND_LOG_DIR"); }

    // A note as the note dialog saves it, with its info block on top.
    QString Note(const QString& title, const QString& body, const QString& url, const QByteArray& bodyTag = "<BODY>") {
        const QString path = folder_ + title + ".html";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<!-- saved from " + url.toUtf8() +
                "-->\n<HTML>\n<HEAD>\n<TITLE>" + title.toUtf8() +
                "</TITLE><META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n<BASE TARGET=\"_TOP\">\n</HEAD>\n" +
                bodyTag + "\n" + body.toUtf8() + "\n</BODY>\n</HTML>");
        f.close();
        EXPECT_TRUE(SaveNodeToXML(path, title, "Page", url, QDateTime(QDate(2002, 3, 4), QTime(9, 8, 7)), ""));
        return path;
    }
    QString Template(const QString& text) {
        const QString path = dir_.filePath("t.html");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }
    static QString Report(const TRepGenerator& g) {
        QStringList lines;
        EXPECT_TRUE(g.FinalizeToStrings(lines));
        return lines.join("\r\n");
    }

    QTemporaryDir dir_;
    QString folder_;
};

const char kTiny[] =
    "<!--HEADER_BEGIN-->\nH #HEADER_TITLE# #HEADER_TIME#\n<!--HEADER_END-->\n"
    "<!--NOTE_BEGIN-->\nN #NOTE_TITLE# #NOTE_COMMENTS# [#NOTE_TEXT#]\n<!--NOTE_END-->\n"
    "<!--FOOTER_BEGIN-->\nF #HEADER_TIME#\n<!--FOOTER_END-->\n"
    "<!--REFLIST_BEGIN-->\nRH\n<!--REFLISTITEM_BEGIN-->\nR #REFERRER_TITLE# #REFERRER_SHORTURL#\n<!--REFLISTITEM_END-->\nRT\n<!--REFLIST_END-->\n"
    "<!--TOCBEGIN-->\nTH\n<!--TOCITEMBEGIN-->\nT #TOCITEM_URL#\n<!--TOCITEMEND-->\nTT\n<!--TOCEND-->\n";

}  // namespace

// All sections on the installed template: three notes, two of them from
// one page (one reference item), one whose body tag has attributes (its
// body in an element of its own that takes them), one with pictures (their
// folder made absolute).
TEST_F(RepGeneratorTest, GoldenReport) {
    const QString rome = Note("Rome", "<P>The forum at dawn, #NOTE_TITLE# here.</P>\n<IMG src=\"Rome.files\\forum.gif\" >",
                              "http://www.example.com/italy/guide.html?part=1");
    QDir().mkpath(folder_ + "Rome.files");
    QFile::copy(QStringLiteral(BM_DATA_DIR "/jotwell/snote.gif"), folder_ + "Rome.files/forum.gif");
    const QString florence = Note("Florence", "<P>Bridges &amp; <B>galleries</B>.</P>", "http://www.example.com/italy/guide.html?part=1");
    const QString venice = Note("Venice", "<P>Canals.</P>", "https://boats.example.org/venice", "<BODY bgcolor=\"#ffffff\">");

    TRepGenerator g;
    g.PlainText = false;  // the callers' settings: body lines
    g.KeepImages = true;
    g.WordsLimit = 0;
    ASSERT_TRUE(g.Initialize(QStringLiteral(BM_DATA_DIR "/jotwell/Templates/Simple.html"), "Travel <Italy>", "", "", "", "", "",
                             "04/03/2002", "10:11:12"));
    ASSERT_TRUE(g.AddNoteFile(rome, "Rome", "http://www.example.com/italy/guide.html?part=1", "Go early & stay late", "04/03/2002", "09:08:07"));
    ASSERT_TRUE(g.AddNoteFile(florence, "Florence", "http://www.example.com/italy/guide.html?part=1", "", "05/03/2002", "11:00:00"));
    ASSERT_TRUE(g.AddNoteFile(venice, "Venice", "https://boats.example.org/venice", "", "06/03/2002", "12:00:00"));
    EXPECT_FALSE(g.AddNoteFile(folder_ + "Missing.html", "Missing", "", "", "", ""));
    EXPECT_EQ(g.AnchorCounter, 1003);

    QString report = Report(g);
    report.replace(QDir(dir_.path()).canonicalPath(), "$NOTES").replace(dir_.path(), "$NOTES");
    const QString golden = QStringLiteral(BM_FIXTURES "/notesband/report.golden.html");
    if (qEnvironmentVariableIsSet("BM_UPDATE_GOLDEN")) {
        QFile f(golden);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(report.toUtf8());
    }
    QFile f(golden);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.toStdString(), QString::fromUtf8(f.readAll()).toStdString());

    EXPECT_EQ(report.count("<li>www.example.com"), 0);
    EXPECT_EQ(report.count("(http:\\\\www.example.com)"), 1);  // one reference item for two notes
    EXPECT_TRUE(report.contains("The forum at dawn, Rome here.</P>"));  // replaced after the text went in
    EXPECT_TRUE(report.contains("<IMG src=\"file://$NOTES/Travel/Rome.files/forum.gif\" >"));
    // Venice's body, its colour on an element of its own; nothing of its head.
    EXPECT_TRUE(report.contains("<DIV id=\"jb-note-1002\" class=\"jb-note\"><STYLE>@layer jb-note-start{#jb-note-1002{"
                                "all:initial;display:block;--jb-body-color:black;direction:ltr;background-color:#ffffff;}"
                                "#jb-note-1002 table{color:var(--jb-body-color)}}</STYLE><P>Canals.</P></DIV>"));
    EXPECT_FALSE(report.contains("<BODY bgcolor"));
    EXPECT_FALSE(report.contains("<TITLE>Venice"));
    EXPECT_TRUE(report.contains("Travel &lt;Italy&gt;"));
    EXPECT_TRUE(report.contains("Go early &amp; stay late"));
}

// A report lies elsewhere than its notes: their pictures get their folder's
// full address, percent-encoded, so a "#" or a "%" in a folder's or a
// note's name still leads to them; references written as they are (notes
// saved before), as addresses and wholly percent-encoded (as a browser
// saves a page) all do, in the note's lines and in text mode (the picture
// as the offline document writes it again).
TEST_F(RepGeneratorTest, PicturesShowWhateverTheNamesOfTheirFolders) {
    for (const char* folder : {"C# stuff", "50%25 folder", "Plain"}) {
        for (const char* reference : {"C# notes.files\\p.png", "C%23 notes.files\\p.png", "C%23%20notes.files/p.png",
                                      "C%23%20notes.files%5Cp.png", "C&#35; notes.files&#x5c;p.png"})
        for (const bool textMode : {false, true}) {
            SCOPED_TRACE(std::string(folder) + " " + reference + (textMode ? " text mode" : ""));
            folder_ = dir_.filePath(folder) + u'/';
            QDir().mkpath(folder_ + "C# notes.files");
            QFile picture(folder_ + "C# notes.files/p.png");
            ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
            picture.write("PIC");
            picture.close();
            const QString note = Note("C# notes", QStringLiteral("<IMG src=\"%1\">").arg(reference), "http://example.com/");
            TRepGenerator g;
            g.PlainText = false;
            g.KeepImages = true;
            g.LimitWords = textMode;
            g.WordsLimit = textMode ? 100 : 0;
            ASSERT_TRUE(g.Initialize(QStringLiteral(BM_DATA_DIR "/jotwell/Templates/Simple.html"), folder, "", "", "", "", "",
                                     "04/03/2002", "10:11:12"));
            ASSERT_TRUE(g.AddNoteFile(note, "C# notes", "http://example.com/", "", "04/03/2002", "09:08:07"));
            const QRegularExpressionMatch src =
                QRegularExpression("<IMG src=\"([^\"]*)\"", QRegularExpression::CaseInsensitiveOption).match(Report(g));
            ASSERT_TRUE(src.hasMatch());
            const QUrl address(src.captured(1));
            EXPECT_TRUE(address.isLocalFile()) << src.captured(1).toStdString();
            EXPECT_EQ(address.toLocalFile(), folder_ + "C# notes.files/p.png") << src.captured(1).toStdString();
        }
    }
}

TEST_F(RepGeneratorTest, SectionsOnATinyTemplate) {
    const QString t = Template(kTiny);
    {  // no notes: header and footer only; the header keeps #HEADER_TIME#
        TRepGenerator g;
        ASSERT_TRUE(g.Initialize(t, "Empty", "", "", "", "", "", "d", "10:00"));
        EXPECT_EQ(Report(g).toStdString(), "H Empty #HEADER_TIME#\r\nF 10:00");
    }
    const QString a = Note("A", "<p>a</p>", "http://one.example/x");
    const QString b = Note("B", "<p>b</p>", "");
    struct Case {
        int toc, ref;
        const char* expected;
    } cases[] = {
        {0, 1, "H t #HEADER_TIME#|TH|T #1000|T #1001|TT|<A NAME=1000></A>N A &lt;c&gt; [\n<p>a</p>]|<A NAME=1001></A>N B  [\n<p>b</p>]|RH|R one.example http:\\\\one.example|RT|F 9"},
        {1, 0, "H t #HEADER_TIME#|RH|R one.example http:\\\\one.example|RT|<A NAME=1000></A>N A &lt;c&gt; [\n<p>a</p>]|<A NAME=1001></A>N B  [\n<p>b</p>]|TH|T #1000|T #1001|TT|F 9"},
        {2, 2, "H t #HEADER_TIME#|<A NAME=1000></A>N A &lt;c&gt; [\n<p>a</p>]|<A NAME=1001></A>N B  [\n<p>b</p>]|F 9"},
    };
    for (const Case& c : cases) {
        TRepGenerator g;
        g.PlainText = false;
        g.KeepImages = true;
        g.TOCPosition = c.toc;
        g.RefListPosition = c.ref;
        ASSERT_TRUE(g.Initialize(t, "t", "", "", "", "", "", "d", "9"));
        ASSERT_TRUE(g.AddNoteFile(a, "A", "http://one.example/x", "<c>", "d", "t"));
        ASSERT_TRUE(g.AddNoteFile(b, "B", "", "", "d", "t"));
        QStringList lines;
        ASSERT_TRUE(g.FinalizeToStrings(lines));
        // Each note's own element (its look, checked below) aside.
        static const QRegularExpression own(R"(<DIV id="jb-note-\d+" class="jb-note"><STYLE>[^<]*</STYLE>(.*?)</DIV>)",
                                            QRegularExpression::DotMatchesEverythingOption);
        EXPECT_EQ(lines.join("|").replace(own, "\\1").toStdString(), c.expected) << c.toc << " " << c.ref;
    }
    TRepGenerator g;
    EXPECT_FALSE(g.Initialize(dir_.filePath("none.html"), "", "", "", "", "", "", "", ""));
    EXPECT_FALSE(g.Initialize(Template("<html>no sections</html>"), "", "", "", "", "", "", "", ""));
}

TEST_F(RepGeneratorTest, TextModeReadsTheNoteOffline) {
    const QString t = Template(kTiny);
    const QString note = Note("Words", "<P>one two three four five</P>\n<IMG src=\"http://pictures.example/x.gif\">\n<P>six <b>seven</b></P>",
                              "http://words.example/");
    struct Case {
        bool plain, limit, images;
        int words;
        const char* text;
    } cases[] = {
        // Plain text, cut after the third separator.
        {true, true, false, 2, "one two three "},
        // Plain text of every element; the picture kept as HTML.
        {true, false, true, 25, "one two three four five <img src=\"http://pictures.example/x.gif\"> six seven"},
        // HTML of the elements until the one that reaches the limit.
        {false, true, true, 4, "<p>one two three four five</p> <img src=\"http://pictures.example/x.gif\">"},
        {false, false, false, 25, "<p>one two three four five</p> <img src=\"http://pictures.example/x.gif\"> <p>six <b>seven</b></p>"},
    };
    for (const Case& c : cases) {
        TRepGenerator g;
        g.PlainText = c.plain;
        g.LimitWords = c.limit;
        g.KeepImages = c.images;
        g.WordsLimit = c.words;
        ASSERT_TRUE(g.Initialize(t, "t", "", "", "", "", "", "d", "9"));
        ASSERT_TRUE(g.AddNoteFile(note, "", "", "", "", ""));  // no title: the document's own
        QStringList lines;
        ASSERT_TRUE(g.FinalizeToStrings(lines));
        const QStringList notes = lines.filter(QRegularExpression("N Words"));
        ASSERT_EQ(notes.size(), 1);
        EXPECT_EQ(notes[0].toStdString(), std::string("<A NAME=1000></A>N Words  [") + c.text + "]")
            << c.plain << c.limit << c.images;
    }
}

// The count reads each UTF-16 unit's low byte: the first half of a
// character outside the Basic Multilingual Plane may count as a separator
// (U+1B000 begins with 0xD82C, a ","), and the cut keeps that character whole.
TEST_F(RepGeneratorTest, AWordLimitNeverCutsACharacterInTwo) {
    const QString note = Note("Kana", "<P>\U0001B000 two three</P>", "http://kana.example/");
    TRepGenerator g;
    g.PlainText = true;
    g.LimitWords = true;
    g.KeepImages = false;
    g.WordsLimit = 0;
    ASSERT_TRUE(g.Initialize(Template(kTiny), "t", "", "", "", "", "", "d", "9"));
    ASSERT_TRUE(g.AddNoteFile(note, "", "", "", "", ""));
    QStringList lines;
    ASSERT_TRUE(g.FinalizeToStrings(lines));
    const QStringList notes = lines.filter(QRegularExpression("N Kana"));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes[0], "<A NAME=1000></A>N Kana  [\U0001B000]");
}

// Each contents entry of a report (a folder's, the quick report, and so the
// mail made from one) leads to its own note: what follows its anchor, up
// to the next note's, is that note, title and text, on every installed
// template.
TEST_F(RepGeneratorTest, EachContentsEntryOpensItsOwnNote) {
    const QString app = QStringLiteral(BM_DATA_DIR "/jotwell/");
    const QStringList titles{"One", "Two", "Three"};
    QStringList notes;
    // Each note a page long, so that which one a link opens shows.
    QString page;
    for (int line = 1; line <= 40; ++line) page += QStringLiteral("<P>Line %1.</P>").arg(line);
    for (const QString& title : titles)
        notes += Note(title, "<P>Text of " + title + ".</P>" + page, "http://www.example.com/" + title);
    for (const QString& name : GetCurTemplates(app)) {
        SCOPED_TRACE(name.toStdString());
        TRepGenerator g;
        g.PlainText = false;
        g.KeepImages = true;
        ASSERT_TRUE(g.Initialize(app + "Templates/" + name + ".html", "Folder", "", "", "", "", "", "01/02/2002", "03:04:05"));
        for (int i = 0; i < titles.size(); ++i)
            ASSERT_TRUE(g.AddNoteFile(notes[i], titles[i], "http://www.example.com/" + titles[i], "", "01/02/2002", "03:04:05"));
        const QString report = Report(g);
        const QRegularExpression entry("<a href=\"#(\\d+)\">([^<]*)</a>", QRegularExpression::CaseInsensitiveOption);
        int entries = 0;
        for (const QRegularExpressionMatch& m : entry.globalMatch(report)) {
            ++entries;
            const QString title = m.captured(2);
            const QRegularExpression anchor("<a name=\"?" + m.captured(1) + "\"?>", QRegularExpression::CaseInsensitiveOption);
            const qsizetype at = report.indexOf(anchor);
            ASSERT_GE(at, 0) << title.toStdString();
            const qsizetype next = report.indexOf(QRegularExpression("<a name=", QRegularExpression::CaseInsensitiveOption), at + 1);
            const QString target = report.mid(at, next < 0 ? -1 : next - at);
            for (const QString& other : titles)
                EXPECT_EQ(target.contains("Text of " + other + "."), other == title)
                    << title.toStdString() << " leads to " << target.toStdString();
            EXPECT_LT(target.indexOf(title), target.indexOf("Text of " + title)) << "the title first";
        }
        EXPECT_EQ(entries, titles.size());
        // For a look in a browser: the report, its contents clicked.
        if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty() && name == "Simple") {
            QDir().mkpath(out);
            QFile f(out + "/report-contents.html");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(report.toUtf8());
        }
    }
}

// Every installed template fills every placeholder it holds: a misspelt one
// would show in each report as it stands.
TEST_F(RepGeneratorTest, InstalledTemplatesLeaveNoPlaceholder) {
    const QString app = QStringLiteral(BM_DATA_DIR "/jotwell/");
    const QStringList templates = GetCurTemplates(app);
    ASSERT_TRUE(templates.contains("Simple"));
    const QString note = Note("One", "<P>Text of one.</P>", "http://www.example.com/one");
    for (const QString& name : templates) {
        TRepGenerator g;
        g.PlainText = false;
        g.KeepImages = true;
        ASSERT_TRUE(g.Initialize(app + "Templates/" + name + ".html", "Folder", "", "", "", "", "", "01/02/2002", "03:04:05"))
            << name.toStdString();
        ASSERT_TRUE(g.AddNoteFile(note, "One", "http://www.example.com/one", "c", "01/02/2002", "03:04:05"));
        const QString report = Report(g);
        EXPECT_TRUE(report.contains("<P>Text of one.</P>")) << name.toStdString();
        EXPECT_TRUE(report.contains("#1000")) << name.toStdString();                  // a contents item
        EXPECT_TRUE(report.contains("http://www.example.com/one")) << name.toStdString();
        EXPECT_TRUE(report.contains("03:04:05")) << name.toStdString();               // the footer's time
        const QRegularExpression leftover("#(HEADER|NOTE|TOCITEM|REFERRER)_[A-Z]+#");
        EXPECT_FALSE(report.contains(leftover)) << name.toStdString() << ": " << leftover.match(report).captured().toStdString();
    }
}

// A style sheet in a page of several notes reaches its own note only:
// every selector is put under the note's element, the page's root and body
// stand for that element, rules in conditional blocks are scoped the same,
// and what cannot be kept to one element is left out.
TEST(ScopedStyleSheet, EveryRuleSelectsWithinItsNote) {
    const struct {
        const char* css;
        const char* scoped;
    } cases[] = {
        {".box{background:url(a.png)}", "#n .box{background:url(a.png)}"},
        {"p, h1 > em {color:red}", "#n p, #n h1 > em{color:red}"},
        {"body{margin:0} body .box{x:y} body.dark p{x:y}", "#n{margin:0} #n .box{x:y} #n.dark p{x:y}"},
        {"html body p{x:y} html{x:y} :root{--c:red} html > body{x:y}", "#n p{x:y} #n{x:y} #n{--c:red} #n{x:y}"},
        {"bodyguard{x:y} .x body{x:y}", "#n bodyguard{x:y} #n .x body{x:y}"},
        {"@media print { .box{x:y} p{x:y} } q{x:y}", "@media print { #n .box{x:y} #n p{x:y} } #n q{x:y}"},
        {"@supports (display:grid){ a{x:y} }", "@supports (display:grid){ #n a{x:y} }"},
        {"@import url(other.css); @charset \"utf-8\"; @page { margin: 1cm } p{x:y}", "   #n p{x:y}"},
        {"@font-face{font-family:F;src:url(f.woff)} @keyframes k{from{x:y}to{x:y}}",
         "@font-face{font-family:F;src:url(f.woff)} @keyframes k{from{x:y}to{x:y}}"},
        // Commas, braces and the word body inside comments, strings and brackets are no part of the rules.
        {"/* body, { */ a[title=\"x,{y}\"], :is(b, i){content:\"}\"}", "/* body, { */ #n a[title=\"x,{y}\"], #n :is(b, i){content:\"}\"}"},
        // What is cut short is closed where its sheet ends, so nothing of it
        // reaches past its own rules; a "}" in a selector makes no rule.
        {"p{x:y", "#n p{x:y}"},
        {"@media print{p{x:y", "@media print{#n p{x:y}}"},
        {"p{a:b(} q{x:y}", "#n p{a:b(} q{x:y})}"},
        {"p{content:\"a", "#n p{content:\"a\"}"},
        {"p{x:y} /* open", "#n p{x:y} /* open*/"},
        {"p{x:y\\", "#n p{x:y\\\n}"},
        {"} p{x:y} q{x:y}", " #n q{x:y}"},
        {"<!-- p{x:y} -->", " #n p{x:y} "},
        {"p", ""},  // a rule without a block selects nothing
        // The text colour given the note's own element is passed on for its
        // tables (kept only whole: an open bracket would take in what follows).
        {"body{color:red} p{color:blue} html.dark{x:y;color:navy !important}",
         "#n{color:red}#n{--jb-body-color:red;} #n p{color:blue} #n.dark{x:y;color:navy !important}"
         "#n.dark{--jb-body-color:navy !important;}"},
        {"body{color:rgb(1,2", "#n{color:rgb(1,2)}"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScopedStyleSheet(QString::fromUtf8(c.css), "n").toStdString(), c.scoped) << c.css;
}

// A sheet's @imports at its start are the sheets they name, in their
// place, under the import's layer and media list, their own imports too;
// one after a rule, one whose sheet is not read, and one that would come
// back to a sheet on its way are left out.
TEST(ScopedStyleSheet, ImportsAreTheirSheetsInTheirPlaceUnderTheirConditions) {
    const QHash<QString, QString> sheets{
        {"'a.css'", "h1{x:y}"},
        {"url(b.css)", "@charset \"utf-8\"; @import 'c.css' screen; h2{x:y}"},
        {"'c.css'", "@import url(b.css); h3{x:y"},
    };
    // As the generator reads them: a sheet on the way to an import is not read again.
    std::function<ImportReader(QStringList)> readerFor = [&](const QStringList& chain) -> ImportReader {
        return [&, chain](const QString& token) -> std::optional<ImportedSheet> {
            if (!sheets.contains(token) || chain.contains(token)) return std::nullopt;
            return ImportedSheet{sheets[token], readerFor(chain + QStringList{token})};
        };
    };
    const ImportReader read = readerFor({});
    EXPECT_EQ(ScopedStyleSheet(QString::fromUtf8("@import 'a.css' print; @layer x; @import url(b.css) layer(base) screen;\n"
                                                 "@import 'none.css'; p{x:y} @import 'a.css';"),
                               "n", read),
              QString::fromUtf8("@media print{#n h1{x:y}} @layer x; @layer base{@media screen{ @media screen{ #n h3{x:y}} "
                                "#n h2{x:y}}}\n #n p{x:y} "));
}

// An @import cut short by its sheet's end is read as a browser reads it:
// what is open closes there, the layer's name whole; one whose address is
// cut short is none.
TEST(ScopedStyleSheet, AnImportAtTheSheetsEndIsReadToItsLastCharacter) {
    const ImportReader read = [](const QString& token) -> std::optional<ImportedSheet> {
        if (token != "'a.css'") return std::nullopt;
        return ImportedSheet{"h1{x:y}", {}};
    };
    const struct {
        const char* css;
        const char* scoped;
    } cases[] = {
        {"@import 'a.css' layer(base", "@layer base{#n h1{x:y}}"},
        {"@import 'a.css' layer(base.x) print", "@layer base.x{@media print{#n h1{x:y}}}"},
        {"@import 'a.css'", "#n h1{x:y}"},
        {"@import 'a.css", ""},
        {"@import url('a.css'", ""},
        {"@media print{h2{x:y}} @import 'a.css'", "@media print{#n h2{x:y}} "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScopedStyleSheet(QString::fromUtf8(c.css), "n", read).toStdString(), c.scoped) << c.css;
}

// The page's own sheet reaches nothing inside a note: each selector's
// subject (before its pseudo-element) is kept off the notes' elements,
// in conditional blocks too; what names things stays.
TEST(ScopedStyleSheet, ThePagesOwnSheetKeepsOffTheNotes) {
    const QString off = ":not(.jb-note, .jb-note *)";
    const struct {
        const char* css;
        QString kept;
    } cases[] = {
        {"h1{x:y} body{x:y}", "h1" + off + "{x:y} body" + off + "{x:y}"},
        {".note h3, p::before, a:hover:first-line{x:y}", ".note h3" + off + ", p" + off + "::before, a:hover" + off + ":first-line{x:y}"},
        {"a:not(.b) > [title=\"x y\"]{x:y}", "a:not(.b) > [title=\"x y\"]" + off + "{x:y}"},
        {"@media print{*{x:y}} @font-face{font-family:F} @page{margin:1cm}", "@media print{*" + off + "{x:y}} @font-face{font-family:F} @page{margin:1cm}"},
    };
    for (const auto& c : cases) EXPECT_EQ(SheetKeptOffNotes(QString::fromUtf8(c.css)), c.kept) << c.css;
}

// A body tag's look goes on its note's element, which starts from the
// initial values as a page's root does: its colours, background and link
// colours below every rule of the note (in a layer of their own, as the
// hints they are), its own style above them all, its classes, dir and
// lang on the element, whatever the order its attributes are written in.
TEST(ScopedStyleSheet, ABodyTagsLookGoesOnItsNotesElement) {
    // Its tables take its text colour, as a page's tables take its body's.
    const std::string tables = "#n table{color:var(--jb-body-color)}";
    const struct {
        const char* tag;
        std::string element;
    } cases[] = {
        {"<BODY bgcolor=\"#fff\" style=\"color:red\">",
         "<DIV id=\"n\" class=\"jb-note\" style=\"color:red;--jb-body-color:red;\"><STYLE>@layer jb-note-start{#n{"
         "all:initial;display:block;--jb-body-color:black;direction:ltr;background-color:#fff;}" + tables + "}</STYLE>"},
        {"<BODY style=\"color:red\" bgcolor=\"#fff\">",
         "<DIV id=\"n\" class=\"jb-note\" style=\"color:red;--jb-body-color:red;\"><STYLE>@layer jb-note-start{#n{"
         "all:initial;display:block;--jb-body-color:black;direction:ltr;background-color:#fff;}" + tables + "}</STYLE>"},
        {"<body class=dark text=navy background=\"a&amp;b.png\" link=red dir=rtl lang=he>",
         "<DIV id=\"n\" class=\"jb-note dark\" dir=\"rtl\" lang=\"he\"><STYLE>@layer jb-note-start{#n{all:initial;"
         "display:block;--jb-body-color:black;color:navy;background-image:url(\"a&b.png\");--jb-body-color:navy;}" +
             tables + "#n a:link{color:red}}</STYLE>"},
        {"<BODY>", "<DIV id=\"n\" class=\"jb-note\"><STYLE>@layer jb-note-start{#n{all:initial;display:block;"
                   "--jb-body-color:black;direction:ltr;}" + tables + "}</STYLE>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NoteInItsOwnLook("<P>x</P>", {}, QString::fromUtf8(c.tag), "n").toStdString(),
                  c.element + "<P>x</P></DIV>");
}

// Two notes of one folder style the same class with their own pictures,
// one more through a sheet it links from its pictures folder, and its body
// tag's colours: in the report each note's rules reach that note alone, its
// head stays out, and each picture is the note's own.
TEST_F(RepGeneratorTest, EachNotesLookAppliesToThatNoteOnly) {
    auto styled = [&](const QString& title, const QByteArray& head, const QByteArray& bodyTag) {
        const QString path = Note(title, "<DIV class=box>" + title + "</DIV><style>p{color:green}</style>", "http://example.com/" + title,
                                  bodyTag);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        EXPECT_TRUE(text.contains("<BASE TARGET=\"_TOP\">"));
        text.replace("<BASE TARGET=\"_TOP\">", "<BASE TARGET=\"_TOP\">" + head);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        QDir().mkpath(folder_ + title + ".files");
        return path;
    };
    const QString one = styled("One", "<style>.box{background:url(One.files/p.png)} body{background:white}</style>", "<BODY>");
    const QString two = styled("Two", "<STYLE>.box{background:url('Two.files/p.png')}</STYLE><link rel=stylesheet href=\"Two.files/sheet.css\">"
                                      "<link rel=stylesheet href=\"http://example.com/site.css\">"
                                      "<link rel=\"x-stylesheet\" href=\"Two.files/other.css\">",
                               "<BODY bgcolor=\"#ffeedd\" link=\"red\" class=\"dark\">");
    QFile sheet(folder_ + "Two.files/sheet.css");
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("h1 { background: url(sheet%20magenta.png) }");
    sheet.close();
    QFile other(folder_ + "Two.files/other.css");  // linked, but not as a style sheet
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("h2 { color: teal }");
    other.close();

    TRepGenerator g;
    g.PlainText = false;
    g.KeepImages = true;
    ASSERT_TRUE(g.Initialize(QStringLiteral(BM_DATA_DIR "/jotwell/Templates/Simple.html"), "Travel", "", "", "", "", "", "", ""));
    ASSERT_TRUE(g.AddNoteFile(one, "One", "", "", "", ""));
    ASSERT_TRUE(g.AddNoteFile(two, "Two", "", "", "", ""));
    const QString report = Report(g);
    const QString files = QUrl::fromLocalFile(folder_).toString(QUrl::FullyEncoded);

    // Each rule under its own note's element, each picture its own note's.
    EXPECT_TRUE(report.contains("#jb-note-1000 .box{background:url('" + files + "One.files/p.png')} #jb-note-1000{background:white}"));
    EXPECT_TRUE(report.contains("#jb-note-1001 .box{background:url('" + files + "Two.files/p.png')}"));
    EXPECT_TRUE(report.contains("#jb-note-1001 h1{ background: url('" + files + "Two.files/sheet%20magenta.png') }"));
    EXPECT_TRUE(report.contains("#jb-note-1000 p{color:green}"));
    EXPECT_TRUE(report.contains("#jb-note-1001 a:link{color:red}"));
    EXPECT_TRUE(report.contains("<DIV id=\"jb-note-1001\" class=\"jb-note dark\"><STYLE>@layer jb-note-start{#jb-note-1001{"
                                "all:initial;display:block;--jb-body-color:black;direction:ltr;background-color:#ffeedd;}"
                                "#jb-note-1001 table{color:var(--jb-body-color)}#jb-note-1001 a:link{color:red}}"));
    const qsizetype oneAt = report.indexOf("<DIV id=\"jb-note-1000\""), twoAt = report.indexOf("<DIV id=\"jb-note-1001\"");
    EXPECT_TRUE(oneAt >= 0 && oneAt < report.indexOf("<DIV class=box>One") && report.indexOf("<DIV class=box>One") < twoAt &&
                twoAt < report.indexOf("<DIV class=box>Two"));
    // No rule is left to reach every note: none outside a note's element, no
    // sheet linked from elsewhere, nothing of a note's head.
    for (auto m = QRegularExpression(R"((?:^|[}>])\s*([^{}<@]+)\{)").globalMatch(report.mid(oneAt)); m.hasNext();) {
        const QString selectors = m.next().captured(1);
        for (const QString& s : selectors.split(u','))
            if (!s.trimmed().isEmpty() && !s.contains("<")) {
                EXPECT_TRUE(s.trimmed().startsWith("#jb-note-")) << s.toStdString();
            }
    }
    EXPECT_FALSE(report.contains("site.css"));
    EXPECT_FALSE(report.contains("teal"));
    EXPECT_FALSE(report.contains("<TITLE>One"));
    EXPECT_FALSE(report.contains("<HEAD>"));

    // The report, its notes' folder as BM_RENDER_DIR's "report-looks/",
    // where pictures can be put for a look by eye in a browser.
    if (const QString out = qEnvironmentVariable("BM_RENDER_DIR"); !out.isEmpty()) {
        const QString copy = out + "/report-looks/";
        QDir().mkpath(copy);
        QFile page(copy + "report.html");
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QString(report).replace(files, QUrl::fromLocalFile(copy).toString(QUrl::FullyEncoded)).toUtf8());
    }
}

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

// Each sheet keeps its media (a print-only sheet stays off the screen),
// its imports are in its place under their conditions, however written,
// a sheet the body links is scoped where it stands, and the template's own
// rules stay off every note: the report as generated.
TEST_F(RepGeneratorTest, EachSheetKeepsItsMediaAndImportsAndTheTemplateKeepsOffTheNotes) {
    const QString t = Template(
        "<!--HEADER_BEGIN-->\n<html><head><style>h1{color:blue} body{font-family:sans-serif}</style></head><body>\n"
        "<!--HEADER_END-->\n<!--NOTE_BEGIN-->\n<div class=note>#NOTE_TEXT#</div>\n<!--NOTE_END-->\n"
        "<!--FOOTER_BEGIN-->\n</body></html>\n<!--FOOTER_END-->\n");
    auto styled = [&](const QString& title, const QByteArray& head, const QString& body) {
        const QString path = Note(title, body, "http://example.com/");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray text = f.readAll();
        f.close();
        text.replace("<BASE TARGET=\"_TOP\">", "<BASE TARGET=\"_TOP\">" + head);
        WriteBytes(path, text);
        return path;
    };
    const QString print = styled("P", "<style media=\"print\">p{display:none}</style>"
                                      "<link rel=stylesheet media=\"print\" href=\"P.files/print.css\">",
                                 "<p>x</p><style media=print>b{x:y}</style>"
                                 "<link rel=stylesheet href=\"P.files/body.css\" media=\"screen and (min-width: 1px)\">");
    WriteBytes(folder_ + "P.files/print.css", "body{display:none}");
    WriteBytes(folder_ + "P.files/body.css", "i{color:red}");
    const QString imports = styled("I", "<link rel=stylesheet href=\"I.files/a.css\"><style>@import\"I.files/e.css\";</style>",
                                   "<div class=a>a</div>");
    WriteBytes(folder_ + "I.files/a.css", "@import \"sub/b.css\" screen;.a{x:y}");
    WriteBytes(folder_ + "I.files/sub/b.css", "@import url(../c.css);.b{background:url(p.png)}");
    WriteBytes(folder_ + "I.files/c.css", ".c{x:y}");
    WriteBytes(folder_ + "I.files/e.css", ".e{x:y}");

    TRepGenerator g;
    g.PlainText = false;
    g.KeepImages = true;
    ASSERT_TRUE(g.Initialize(t, "t", "", "", "", "", "", "d", "9"));
    ASSERT_TRUE(g.AddNoteFile(print, "P", "", "", "", ""));
    ASSERT_TRUE(g.AddNoteFile(imports, "I", "", "", "", ""));
    const QString report = Report(g);
    const QString files = FileAddress(folder_);

    EXPECT_TRUE(report.contains("<STYLE media=\"print\">#jb-note-1000 p{display:none}</STYLE>"));
    EXPECT_TRUE(report.contains("<STYLE media=\"print\">#jb-note-1000{display:none}</STYLE>"));
    EXPECT_TRUE(report.contains("<style media=print>#jb-note-1000 b{x:y}</style>"));
    EXPECT_TRUE(report.contains("<STYLE media=\"screen and (min-width: 1px)\">#jb-note-1000 i{color:red}</STYLE>"));
    EXPECT_FALSE(report.contains("<link", Qt::CaseInsensitive));
    EXPECT_TRUE(report.contains("<STYLE>@media screen{#jb-note-1001 .c{x:y}#jb-note-1001 .b{background:url('" + files +
                                "I.files/sub/p.png')}}#jb-note-1001 .a{x:y}</STYLE>"));
    EXPECT_TRUE(report.contains("<STYLE>#jb-note-1001 .e{x:y}</STYLE>"));
    EXPECT_TRUE(report.contains("<style>h1:not(.jb-note, .jb-note *){color:blue} body:not(.jb-note, .jb-note *){font-family:sans-serif}</style>"));
}

// A folder on the way to the report's folder, that folder itself, a
// note's pictures folder, a folder in it or a file in it may be a link to
// outside the store: the report reads nothing there and names nothing
// through it (its notes, their blocks, its sheets, their imports, its
// pictures), and nothing there is opened at all; a folder reached through
// a link has no report. The same note with its files in the store shows
// them.
TEST_F(RepGeneratorTest, AReportReadsNothingThroughALink) {
    const QString outside = dir_.filePath("outside") + "/";
    WriteBytes(outside + "sub/s.css", ".s{content:'OUTSIDE s'}");
    WriteBytes(outside + "sub/i.css", ".i{content:'OUTSIDE i'}");
    WriteBytes(outside + "sub/p.png", "OUTSIDE p");
    WriteBytes(outside + "own.css", "@import 'sub/i.css'; .own{content:'OUTSIDE own'}");
    const QString root = dir_.path() + "/";
    enum Where { Nowhere, FolderOnTheWay, NoteFolder, PicturesFolder, SubFolder, Files };
    for (const Where where : {Nowhere, FolderOnTheWay, NoteFolder, PicturesFolder, SubFolder, Files}) {
        SCOPED_TRACE(int(where));
        if (where == FolderOnTheWay || where == NoteFolder) {
            // The folder's notes lie outside: W/F/ with W a link there, or
            // the folder L/ a link to them.
            const QString away = outside + QString("away%1").arg(int(where));
            folder_ = away + (where == FolderOnTheWay ? "/F/" : "/");
            QDir().mkpath(folder_);
            Note("n", "<p>OUTSIDE note</p>", "http://example.com/", "<BODY>");
            const QString link = root + (where == FolderOnTheWay ? "W" : "L");
            ASSERT_TRUE(QFile::link(away, link));
            OpenWatch watch({away, folder_});
            TRepGenerator g;
            g.PlainText = false;
            g.KeepImages = true;
            const FolderReport made = MakeFolderReport(g, root, link + (where == FolderOnTheWay ? "/F/" : "/"), "F",
                                                       QStringLiteral(BM_DATA_DIR "/jotwell/"), "Simple", {});
            EXPECT_TRUE(made.File.isEmpty());
            EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
            continue;
        }
        folder_ = root + QString("F%1/").arg(int(where));
        QDir().mkpath(folder_);
        const QString note = Note("n", "<img src=\"n.files/sub/p.png\"><div style=\"background:url(n.files/sub/p.png)\">d</div>",
                                  "http://example.com/", "<BODY>");
        {
            QFile f(note);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            text.replace("<BASE TARGET=\"_TOP\">", "<BASE TARGET=\"_TOP\"><link rel=stylesheet href=\"n.files/sub/s.css\">"
                                                   "<link rel=stylesheet href=\"n.files/own.css\">"
                                                   "<style>@import \"n.files/sub/i.css\";</style>");
            WriteBytes(note, text);
        }
        const QString pictures = folder_ + "n.files";
        if (where == PicturesFolder) {
            ASSERT_TRUE(QFile::link(outside, pictures));
        } else {
            QDir().mkpath(pictures);
            WriteBytes(pictures + "/own.css", "@import 'sub/i.css'; .own{content:'INSIDE own'}");
            if (where == SubFolder) {
                ASSERT_TRUE(QFile::link(outside + "sub", pictures + "/sub"));
            } else if (where == Files) {
                QDir().mkpath(pictures + "/sub");
                for (const char* name : {"s.css", "i.css", "p.png"})
                    ASSERT_TRUE(QFile::link(outside + "sub/" + name, pictures + "/sub/" + name));
            } else {
                WriteBytes(pictures + "/sub/s.css", ".s{content:'INSIDE s'}");
                WriteBytes(pictures + "/sub/i.css", ".i{content:'INSIDE i'}");
                WriteBytes(pictures + "/sub/p.png", "INSIDE p");
            }
        }
        OpenWatch watch({outside, outside + "sub"});
        TRepGenerator g;
        g.PlainText = false;
        g.KeepImages = true;
        const FolderReport made =
            MakeFolderReport(g, root, folder_, "F", QStringLiteral(BM_DATA_DIR "/jotwell/"), "Simple", {});
        ASSERT_FALSE(made.File.isEmpty());
        QFile f(made.File);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(f.readAll());
        EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
        EXPECT_FALSE(report.contains("OUTSIDE"));
        if (where == Nowhere) {
            for (const char* inside : {"INSIDE s", "INSIDE i", "INSIDE own"}) EXPECT_TRUE(report.contains(inside)) << inside;
            EXPECT_EQ(report.count(FileAddress(pictures + "/sub/p.png")), 2);
        } else {
            // Every reference through the link leads nowhere.
            EXPECT_FALSE(report.contains("n.files/sub")) << report.toStdString();
            EXPECT_EQ(report.count("about:blank"), 2);
            EXPECT_EQ(report.contains("INSIDE own"), where != PicturesFolder);
        }
    }
}

// A note is sent as a copy made from its folder, never through a link:
// the mail program reads the copy (under the note's own name, a copy sent
// before making way), and a note reached through a link is not sent.
TEST_F(RepGeneratorTest, ANoteIsSentAsACopyReadWithoutALink) {
    const QString root = dir_.path() + "/";
    const QString note = Note("Trip", "<p>first</p>", "http://example.com/");
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QString why;
    const QString copy = NoteCopyToSend(root, note, &why);
    EXPECT_EQ(copy, PrivateReportFolder() + "sent/Trip.html") << why.toStdString();
    QFile sent(copy);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), bytes);
    sent.close();
    WriteBytes(note, "<p>second</p>");
    EXPECT_EQ(NoteCopyToSend(root, note), copy);
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(sent.readAll(), "<p>second</p>");

    const QString outside = dir_.filePath("away") + "/";
    WriteBytes(outside + "Trip.html", "<p>away</p>");
    ASSERT_TRUE(QFile::link(dir_.filePath("away"), root + "Linked"));
    ASSERT_TRUE(QFile::link(outside + "Trip.html", folder_ + "Link.html"));
    OpenWatch watch({outside});
    for (const QString& through : {root + "Linked/Trip.html", folder_ + "Link.html"}) {
        why.clear();
        EXPECT_TRUE(NoteCopyToSend(root, through, &why).isEmpty()) << through.toStdString();
        EXPECT_FALSE(why.isEmpty());
    }
    EXPECT_EQ(watch.Seen().join(", ").toStdString(), "");
}
