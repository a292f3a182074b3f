// The in-process backend of the browser facade: the table of small pages,
// charsets, editing, the offline browser and the COM face the bands keep.
#include "notesband/browser/HtmlDocument.h"

#include "tests/notesband/PipeWatch.h"
#include "tests/notesband/browser/FacadeCases.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <sys/stat.h>

// Checks the in-process document and browser by what they give back, without a web engine.
// Document tests load text, bytes or a file, act on the page and read it back as markup or plain
// text; the selection is state of the document, so it is made before the commands that work on it.
// Browser tests share a fixture that writes pages to a temporary folder and turns them into file
// addresses. The printer sits in Qt's namespace so that Google Test finds it and shows strings as
// readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace jotband;

TEST(HtmlDocumentTest, SmallPagesReadAsABrowserReadsThem) {
    for (const FacadeCase& c : FacadeCases()) {
        SCOPED_TRACE(c.name);
        HtmlDocument doc;
        doc.LoadHtml(c.html, c.url);
        EXPECT_EQ(doc.Title(), c.title);
        EXPECT_EQ(doc.Location(), c.url);
        // The pages arrive as Unicode text, so the charset is UTF-8 whatever the page.
        EXPECT_EQ(doc.Charset(), "UTF-8");
        EXPECT_EQ(doc.BodyText(), c.bodyText);
        EXPECT_EQ(Hrefs(doc.Links()), c.links);
        EXPECT_EQ(Srcs(doc.Images()), c.images);
        // Loading selects nothing; this has to be checked before the selection is made below.
        EXPECT_EQ(doc.SelectionHtml(), "");
        if (!c.selectId.isEmpty()) {
            ASSERT_TRUE(doc.SelectElementContents(c.selectId));
            EXPECT_EQ(doc.SelectionHtml(), c.selectionHtml);
            EXPECT_EQ(doc.SelectionText(), c.selectionText);
        }
    }
}

TEST(HtmlDocumentTest, MarkupIsWrittenInTheBrowsersForm) {
    HtmlDocument doc;
    doc.LoadHtml("<HTML><BODY><P CLASS=x ID='a&amp;b'>t&lt;u&gt; &amp; &nbsp;v</P><!-- c --><INPUT TYPE=checkbox CHECKED>"
                 "<SCRIPT>if (a < b && c) x();</SCRIPT></BODY></HTML>");
    // Tag and attribute names come back in lower case and values in quotes, a bare CHECKED gets
    // its own name as value, and the non-breaking space is written as an entity again. Script text
    // is not escaped, since escaping would change the program.
    EXPECT_EQ(doc.BodyHtml(),
              "<p class=\"x\" id=\"a&amp;b\">t&lt;u&gt; &amp; &nbsp;v</p><!-- c --><input type=\"checkbox\" checked=\"checked\">"
              "<script>if (a < b && c) x();</script>");
    EXPECT_TRUE(doc.DocumentHtml().startsWith("<html>"));
    EXPECT_TRUE(doc.DocumentHtml().endsWith("</body></html>"));

    auto children = doc.BodyChildren();
    // The body has four nodes, but the comment is not an element and is left out. Tag names are in
    // upper case here, unlike in the markup.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].tagName, "P");
    EXPECT_EQ(children[0].innerText, QString::fromUtf8("t<u> & \u00A0v"));
    EXPECT_EQ(children[1].tagName, "INPUT");
    EXPECT_EQ(children[2].tagName, "SCRIPT");
}

TEST(HtmlDocumentTest, BytesAreReadInTheCharsetTheyDeclare) {
    // The first case tells windows-1252 from ISO 8859-1, because only the former has the euro sign
    // at byte 0x80. The last shows that a latin1 label is read, and reported, as windows-1252.
    struct Case {
        const char* name;
        QByteArray bytes;
        QString charset;
        QString text;
    } cases[] = {
        {"no declaration", "<p>caf\xE9 \x80</p>", "windows-1252", QString::fromUtf8("café €")},
        {"meta charset", "<meta charset=\"windows-1251\"><p>\xCF\xF0\xE8</p>", "windows-1251", QString::fromUtf8("При")},
        {"http-equiv", "<meta http-equiv=Content-Type content='text/html; charset=UTF-8'><p>\xC3\xA9</p>", "UTF-8",
         QString::fromUtf8("é")},
        {"byte order mark", "\xEF\xBB\xBF<p>\xC3\xA9</p>", "UTF-8", QString::fromUtf8("é")},
        {"latin1 label", "<meta charset=iso-8859-1><p>\xE9</p>", "windows-1252", QString::fromUtf8("é")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HtmlDocument doc;
        doc.LoadBytes(c.bytes, "file:///x.html");
        EXPECT_EQ(doc.Charset(), c.charset);
        EXPECT_EQ(doc.BodyText(), c.text);
    }
    // Text is Unicode already: a META naming another charset changes nothing.
    HtmlDocument doc;
    doc.LoadHtml(QString::fromUtf8("<meta charset=windows-1251><p>é</p>"));
    EXPECT_EQ(doc.Charset(), "UTF-8");
    EXPECT_EQ(doc.BodyText(), QString::fromUtf8("é"));
}

TEST(HtmlDocumentTest, AHostileNestingDepthIsCutAndWhatCameBeforeIsKept) {
    QString html = "<p>start</p>";
    // The spans are never closed, so each one nests a level deeper than the one before.
    for (int i = 0; i < 100000; ++i) html += "<span>";
    html += "deep";
    HtmlDocument doc;
    doc.LoadHtml("<html><body>" + html + "</body></html>");
    // Only the beginning is compared, which leaves the exact depth of the cut open.
    EXPECT_TRUE(doc.BodyText().startsWith("start"));
    EXPECT_TRUE(doc.BodyHtml().startsWith("<p>start</p><span><span>"));
    // The paragraph and the outermost span; everything deeper hangs below that span.
    EXPECT_EQ(doc.BodyChildren().size(), 2u);
}

TEST(HtmlDocumentTest, EditingChangesOnlyAnEditableDocumentButMarkingWorksWhileBrowsing) {
    HtmlDocument doc;
    doc.LoadHtml("<html><body><p>a</p><div id=\"s\">sel</div></body></html>");
    ASSERT_TRUE(doc.SelectElementContents("s"));

    // The selection is already there, so the refusal comes from design mode being off.
    EXPECT_FALSE(doc.ExecCommand("Bold"));
    EXPECT_FALSE(doc.QueryCommandState("Bold"));
    doc.SetDesignMode(true);
    EXPECT_TRUE(doc.ExecCommand("Bold"));
    EXPECT_TRUE(doc.QueryCommandState("Bold"));
    EXPECT_EQ(doc.QueryCommandValue("Bold"), "true");
    // Bold wraps the selected contents and not the div, whose id stays usable.
    EXPECT_EQ(doc.BodyHtml(), "<p>a</p><div id=\"s\"><b>sel</b></div>");
    doc.SetDesignMode(false);

    // The bands mark a saved selection through the command target.
    EXPECT_EQ(doc.ExecMshtml(IDM_FORECOLOR, "000000"), S_OK);
    EXPECT_EQ(doc.ExecMshtml(IDM_BACKCOLOR, "FFFF00"), S_OK);
    // The selection survives each command, so the second wraps the result of the first: the
    // background span ends up outside the font element. The colours are passed without the number
    // sign and written with it.
    EXPECT_EQ(doc.BodyHtml(), "<p>a</p><div id=\"s\"><span style=\"background-color: #FFFF00;\"><font color=\"#000000\">"
                              "<b>sel</b></font></span></div>");
    // Marking must not leave the page editable behind the user's back.
    EXPECT_FALSE(doc.DesignMode());
    EXPECT_EQ(doc.ExecMshtml(IDM_CLEARSELECTION), S_OK);
    EXPECT_EQ(doc.SelectionHtml(), "");
    EXPECT_EQ(doc.ExecMshtml(IDM_SELECTALL), S_OK);
    EXPECT_EQ(doc.SelectionText(), "a\n\nsel");
    // A command the document does not carry out answers E_NOTIMPL instead of reporting success.
    EXPECT_EQ(doc.ExecMshtml(IDM_PASTE), E_NOTIMPL);
    EXPECT_FALSE(doc.SelectElementContents("missing"));
}

// A picture that picks its source keeps one and picks no more: its src
// (else the first address it names), its srcset, sizes and its picture's
// source elements gone; pictures before the comment given stay as they are.
TEST(HtmlDocumentTest, APictureThatPicksItsSourceKeepsOne) {
    HtmlDocument doc;
    doc.LoadHtml("<html><body><img id=a srcset=\"a2.png 2x\" src=\"a.png\"><!--mark-->"
                 "<img id=b srcset=\" b1.png 1x, b2.png 2x\" sizes=\"50vw\" src=\"b.png\">"
                 "<img id=c srcset=\"c1.png, c2.png 2x\">"
                 "<picture><source srcset=\"wide.png\" media=\"(min-width: 800px)\"><img id=d></picture>"
                 "<picture><source srcset=\"e-wide.png\"><img id=e src=\"e.png\"></picture>"
                 "<img id=f src=\"f.png\"></body></html>",
                 "http://example.com/dir/page.html");
    // Four are b, c, d and e. Picture a stands before the comment, and f has only a src, so it has
    // nothing to give up.
    EXPECT_EQ(doc.KeepChosenPictures("mark"), 4);
    EXPECT_EQ(doc.BodyHtml(),
              "<img id=\"a\" srcset=\"a2.png 2x\" src=\"a.png\"><!--mark-->"
              "<img id=\"b\" src=\"b.png\">"
              "<img id=\"c\" src=\"http://example.com/dir/c1.png\">"
              "<picture><img id=\"d\" src=\"http://example.com/dir/wide.png\"></picture>"
              "<picture><img id=\"e\" src=\"e.png\"></picture>"
              "<img id=\"f\" src=\"f.png\">");
    // Without the comment, every picture; once kept, none picks again.
    EXPECT_EQ(doc.KeepChosenPictures("none such"), 1);
    // The call above found no such comment and so reached picture a, the last with a srcset, which
    // made its count 1. With nothing left to settle, a repeated call counts 0.
    EXPECT_EQ(doc.KeepChosenPictures(), 0);
    EXPECT_FALSE(doc.BodyHtml().contains("srcset"));
}

// The address kept is the one a browser reads first, commas before it
// being no part of it: a list that starts with one still keeps its picture.
TEST(HtmlDocumentTest, APictureKeepsTheFirstAddressItsListNames) {
    HtmlDocument doc;
    doc.LoadHtml("<html><body><img id=a srcset=\", a1.png 1x, a2.png 2x\">"
                 "<picture><source srcset=\",,\tb1.png\"><img id=b></picture></body></html>",
                 "http://example.com/dir/page.html");
    // Cutting the lists at every comma would give an empty first piece in both: a1.png follows a
    // comma and a space, b1.png two commas and a tab.
    EXPECT_EQ(doc.KeepChosenPictures(), 2);
    EXPECT_EQ(doc.BodyHtml(), "<img id=\"a\" src=\"http://example.com/dir/a1.png\">"
                              "<picture><img id=\"b\" src=\"http://example.com/dir/b1.png\"></picture>");
}

TEST(HtmlDocumentTest, ReplacingTheBodyOrTheDocumentDropsTheSelection) {
    HtmlDocument doc;
    doc.LoadHtml("<html><head><title>T</title></head><body><div id=\"s\">x</div></body></html>", "http://e.com/");
    ASSERT_TRUE(doc.SelectElementContents("s"));
    // Only the body is replaced, so the title from the head is still T afterwards.
    doc.SetBodyHtml("<p>new <i>body</i></p>");
    EXPECT_EQ(doc.SelectionHtml(), "");
    EXPECT_EQ(doc.BodyHtml(), "<p>new <i>body</i></p>");
    EXPECT_EQ(doc.Title(), "T");

    // Write replaces the head as well, hence the new title, but the page keeps its address.
    doc.Write("<html><head><title>W</title></head><body>w</body></html>");
    EXPECT_EQ(doc.Title(), "W");
    EXPECT_EQ(doc.Location(), "http://e.com/");
    EXPECT_EQ(doc.BodyText(), "w");
}

class HtmlBrowserTest : public ::testing::Test {
protected:
    // Writes a page into the fixture's folder and returns its encoded file address, so a blank in
    // a name like "two two.html" is escaped. The file is closed when the function returns, before
    // a test can load it. EXPECT is used because ASSERT cannot leave a function that returns a
    // value.
    QString Page(const QString& name, const QByteArray& html) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(html);
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }
    QTemporaryDir dir_;
};

TEST_F(HtmlBrowserTest, NavigatesLocalFilesWithHistoryAndEventsInOrder) {
    HtmlBrowser browser;
    QStringList events;
    // The handlers go by position: begin, complete, document, progress and one left empty. Each
    // adds to the same list, so the list shows their order across kinds.
    browser.SetEvents({[&] { events << "begin"; }, [&] { events << "complete"; },
                       [&](const QString& url) { events << "document " + QUrl(url).fileName(); },
                       [&](int p, int m) { events << QString("progress %1/%2").arg(p).arg(m); }, nullptr});
    const QString one = Page("one.html", "<title>One</title><a href=\"two.html\">2</a>");
    const QString two = Page("two two.html", "<title>Two</title>");

    // A browser that has not navigated yet still has a document, with an empty body.
    EXPECT_EQ(browser.Document()->BodyHtml(), "");
    ASSERT_TRUE(browser.Navigate(one));
    EXPECT_EQ(events, QStringList({"begin", "progress 100/100", "document one.html", "complete"}));
    EXPECT_EQ(browser.LocationName(), "One");
    // The file declares no charset, so the default for bytes applies, unlike for pages given as
    // text.
    EXPECT_EQ(browser.Document()->Charset(), "windows-1252");
    EXPECT_EQ(browser.Document()->Links()[0].href, QUrl(one).resolved(QUrl("two.html")).toString());
    ASSERT_TRUE(browser.Navigate(two, navNoReadFromCache));
    EXPECT_EQ(browser.LastFlags(), navNoReadFromCache);
    EXPECT_EQ(browser.LocationName(), "Two");
    EXPECT_EQ(browser.GetReadyState(), ReadyState::Complete);

    EXPECT_TRUE(browser.GoBack());
    EXPECT_EQ(browser.LocationName(), "One");
    // The history starts with the first page visited; the empty document before it is no entry to
    // return to.
    EXPECT_FALSE(browser.GoBack());
    EXPECT_TRUE(browser.GoForward());
    EXPECT_EQ(browser.LocationName(), "Two");
    EXPECT_FALSE(browser.GoForward());

    // Offline: other schemes are refused and leave the page as it was.
    EXPECT_FALSE(browser.Navigate("http://example.com/"));
    // The refused address also leaves the title of the current page in place.
    EXPECT_EQ(browser.LocationName(), "Two");
}

// A page is read as a note is: a named pipe is never opened (the open
// would wait for a writer for good), and a link is not read through.
TEST_F(HtmlBrowserTest, OnlyARegularFileIsEverReadAsAPage) {
    const QString real = QUrl(Page("real.html", "<title>Real</title>")).toLocalFile();
    const QString pipe = dir_.filePath("pipe.html"), link = dir_.filePath("link.html");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(real, link));
    PipeWatch watch(pipe);
    HtmlDocument fromPipe, fromLink, fromReal;
    // The results are kept and checked only after the watch has been released.
    const bool pipeRead = fromPipe.LoadFile(pipe), linkRead = fromLink.LoadFile(link);
    HtmlBrowser browser;
    browser.Navigate(QUrl::fromLocalFile(pipe).toString());
    EXPECT_EQ(watch.Release(), 0);
    EXPECT_FALSE(pipeRead);
    EXPECT_FALSE(linkRead);
    EXPECT_EQ(fromLink.Title(), "");
    EXPECT_EQ(browser.Document()->BodyHtml(), "");
    // The same file that was refused through its link loads by its own path, so the link was the
    // reason.
    ASSERT_TRUE(fromReal.LoadFile(real));
    EXPECT_EQ(fromReal.Title(), "Real");
}

TEST_F(HtmlBrowserTest, NewWindowsAreAskedForByTargetFlagOrScript) {
    HtmlBrowser browser;
    browser.SetHtml("<p>x</p>", "http://example.com/a/");
    // These calls succeed although the browser is offline, because an address meant for a new
    // window is only noted and not loaded.
    EXPECT_TRUE(browser.Navigate("http://example.com/n1", 0, "_new"));
    EXPECT_TRUE(browser.Navigate("http://example.com/n2", navOpenInNewWindow));
    // The target name is compared without regard to case.
    EXPECT_TRUE(browser.Navigate("http://example.com/n3", 0, "_BLANK"));
    browser.Document()->OpenWindow("rel.html", "w", "width=300");
    EXPECT_EQ(browser.NewWindows(), std::vector<QString>({"http://example.com/n1", "http://example.com/n2",
                                                          "http://example.com/n3", "http://example.com/a/rel.html"}));
    EXPECT_EQ(browser.LocationURL(), "http://example.com/a/");

    // A page given as text comes back with its text.
    browser.SetHtml("<title>Second</title>", "http://example.com/b/");
    // The http address could not be loaded again offline, so the history has to keep the text
    // itself.
    EXPECT_TRUE(browser.GoBack());
    EXPECT_EQ(browser.Document()->BodyText(), "x");
}

TEST(BrowserFaceTest, TheFaceFindsItsBrowserAndOutlivesItSafely) {
    // Declared outside the block so that this reference keeps the face alive after the browser is
    // destroyed.
    ComPtr<IWebBrowser2> face;
    {
        HtmlBrowser browser;
        browser.SetHtml("<title>T</title>", "http://example.com/");
        face = browser.ComObject();
        // Asking again gives the same object, so callers can compare faces by pointer.
        EXPECT_EQ(face, browser.ComObject());
        EXPECT_EQ(BrowserFrom(face.get()), &browser);

        Variant v;
        EXPECT_EQ(InvokeByName(face.get(), "Silent", DispKind::Put, {Variant::Bool(true)}), S_OK);
        EXPECT_TRUE(browser.Silent());
        // Names are matched without regard to case: "readystate" works here and "ReadyState"
        // below.
        EXPECT_EQ(InvokeByName(face.get(), "readystate", DispKind::Get, {}, &v), S_OK);
        // 4 is the numeric value of the complete state.
        EXPECT_EQ(v, Variant(4));
        EXPECT_EQ(InvokeByName(face.get(), "LocationURL", DispKind::Get, {}, &v), S_OK);
        EXPECT_EQ(v, Variant(QString("http://example.com/")));
        EXPECT_EQ(InvokeByName(face.get(), "Navigate2", DispKind::Method), DISP_E_UNKNOWNNAME);
    }
    // The browser is gone at the end of the block, and the face must then report none instead of a
    // dangling pointer.
    EXPECT_EQ(BrowserFrom(face.get()), nullptr);
    Variant v;
    // The name is still known but there is no browser to ask, so the call fails with E_FAIL and
    // not with the unknown-name error.
    EXPECT_EQ(InvokeByName(face.get(), "ReadyState", DispKind::Get, {}, &v), E_FAIL);
    EXPECT_EQ(BrowserFrom(nullptr), nullptr);
}
