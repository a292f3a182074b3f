// A folder's report in the browser: each note in it looks as it does
// opened alone (the browser's computed style of each of its elements, the
// note's own element against its page's body), and the template keeps its
// own look. The notes hold what a hand-written rewrite of style sheets
// has missed before: print-only sheets, chains of imports (the "@import"x""
// form among them), body attributes below the note's rules, cascade
// layers, and a sheet that tries to reach the template and the others.
#include "notesband/browser/WebEngineBrowser.h"
#include "notesband/com/Registry.h"
#include "notesband/report/FolderReport.h"
#include "notesband/report/RepGenerator.h"
#include "notesband/store/NoteStore.h"
#include "notesband/store/Options.h"

#include "tests/WaitUntil.h"
#include "tests/notesband/ColourPng.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>

using namespace jotband;

namespace {

// Makes missing parent folders first, so notes and their picture folders can be written in any
// order. A failed ASSERT leaves only this helper: the test is marked failed but the caller goes
// on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A note as the note dialog writes it, its head's look and body tag given.
void WriteNote(const QString& folder, const QString& title, const QByteArray& head, const QByteArray& bodyTag,
               const QByteArray& body) {
    // This document type has no system address, which puts the page in quirks mode. The Hostile
    // note's table depends on that. The title is both the file name and the text by which the note
    // is later found in the report.
    WriteFile(folder + title + ".html",
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<HTML>\n<HEAD>\n<TITLE>" + title.toUtf8() +
                  "</TITLE><META HTTP-EQUIV=CONTENT-TYPE CONTENT=\"TEXT/HTML; CHARSET=UTF-8\">\n" + head + "\n</HEAD>\n" +
                  bodyTag + "\n" + body + "\n</BODY>\n</HTML>");
}

// The computed look of root and every element in it (style sheets aside),
// one line each, in document order.
QStringList LookOf(WebEngineBrowser& b, const QString& root) {
    // The first row gets a fixed label because the root is BODY in the note alone but another
    // element in the report, and its margin-top is left out. STYLE and LINK elements are skipped
    // so that the remaining rows line up by index. A background image is reported as its full
    // address, so the rows match only if both pages resolve it to the same file. A null root gives
    // a single row, which then fails the size check.
    const QString script = QStringLiteral(
        "(function(root){"
        "var props=['display','visibility','color','background-color','background-image','background-repeat',"
        "'font-family','font-size','font-style','font-weight','text-decoration-line','text-align','border-top-style',"
        "'border-top-width','border-top-color','padding-top','margin-top','list-style-type','white-space','direction'];"
        "var out=[];"
        "function one(e,top){var s=getComputedStyle(e),row=[top?'the page body':e.tagName];"
        "props.forEach(function(p){if(!(top&&p=='margin-top'))row.push(p+'='+s.getPropertyValue(p));});"
        "if(e.tagName=='IMG')row.push('size='+s.width+'x'+s.height);"
        "out.push(row.join(' | '));}"
        "if(!root)return ['no such element'];"
        "one(root,true);"
        "root.querySelectorAll('*').forEach(function(e){if(e.tagName!='STYLE'&&e.tagName!='LINK')one(e,false);});"
        "return out;})(%1)")
                               .arg(root);
    QStringList rows;
    for (const QVariant& v : b.RunScript(script).toList()) rows << v.toString();
    return rows;
}

bool Open(WebEngineBrowser& b, const QString& file) {
    if (!b.Navigate(QUrl::fromLocalFile(file).toString())) return false;
    if (!b.WaitForLoad(testwait::kDeadlineMs)) return false;
    // Loaded, each picture loaded or failed, and a few frames drawn.
    if (!testwait::Until([&] { return b.RunScript("document.readyState").toString() == "complete"; })) return false;
    // The first call runs at once and makes the count 1. Each animation frame then adds one and
    // asks for the next until it reaches 5, so four frames pass. The trailing true gives the
    // script a plain result.
    b.RunScript("window.drawn=0;(function f(){if(++window.drawn<5)requestAnimationFrame(f);})();true");
    return testwait::Until([&] { return b.RunScript("window.drawn").toInt() >= 5; });
}

// Copies the pixels from the screen, so the view must be shown and uncovered. It has to be a
// top-level window too, since only then is its geometry in screen coordinates.
QImage Shot(WebEngineBrowser& b) {
    QWidget* view = b.View();
    const QRect r = view->geometry();
    return view->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

}  // namespace

TEST(ReportLookTest, EachNoteInAReportLooksAsItDoesAloneAndTheTemplateKeepsItsOwn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The closing slash matters: the paths below are made by plain joining.
    const QString store = dir.filePath("store") + "/";
    Registry::SetString(RegRoot::CurrentUser, TOptions::Key(), "FolderToStore", store);
    const QString folder = store + "Looks/";

    // If the report lost either media="print", the paragraph or the whole note would compute to
    // display none, and its row would differ from the note alone.
    WriteNote(folder, "Print only",
              "<style media=\"print\">p{display:none}</style>"
              "<link rel=\"stylesheet\" media=\"print\" href=\"Print only.files/print.css\">",
              "<BODY>", "<h1>Print only</h1><p>Shown on screen, not on paper.</p>");
    WriteFile(folder + "Print only.files/print.css", "body{display:none}");

    // The first import has no space before its quote, and the second is for print only, so .d must
    // stay visible. Both stand before the .s rule because imports after other rules are ignored.
    WriteNote(folder, "Imports",
              "<link rel=\"stylesheet\" href=\"Imports.files/a.css\">"
              "<style>@import\"Imports.files/e.css\"; @import url(Imports.files/d.css) print; .s{color:rgb(0,128,0)}</style>",
              "<BODY>",
              "<div class=a>a</div><div class=b>b</div><div class=c>c</div><div class=d>d, shown on screen</div>"
              "<div class=e>e</div><p class=s>s</p>");
    WriteFile(folder + "Imports.files/a.css",
              "@import \"sub/b.css\" screen;\n.a{background:url(a.png) no-repeat;padding:12px;color:rgb(200,0,0)}");
    // Addresses in a sheet are relative to that sheet, not to the page: from sub/, ../c.css is
    // Imports.files/c.css and b.png is sub/b.png. A rewrite that resolves them against the note
    // would lose both.
    WriteFile(folder + "Imports.files/sub/b.css", "@import url(../c.css);\n.b{background:url(b.png);padding:12px}");
    WriteFile(folder + "Imports.files/c.css", ".c{border:3px solid rgb(0,0,200)}");
    WriteFile(folder + "Imports.files/d.css", ".d{display:none}");
    WriteFile(folder + "Imports.files/e.css", ".e{font-style:italic}");
    WriteFile(folder + "Imports.files/a.png", ColourPng(Qt::red, {24, 24}));
    WriteFile(folder + "Imports.files/sub/b.png", ColourPng(Qt::green, {24, 24}));

    // Colours given by attributes rank below any rule of the note's sheet: plain text is navy, but
    // p.g stays green. The report must keep that ranking when the body's attributes move to
    // another element.
    WriteNote(folder, "Hints", "<style>p.g{color:rgb(0,100,0)}</style>",
              "<BODY bgcolor=\"#ffeedd\" text=\"#000080\" link=\"#ff0000\">",
              "<h1>Plain heading</h1><p>Navy text and <a href=\"http://example.com/\">a link</a>.</p>"
              "<p class=g>Green over the body's text colour.</p>"
              "<font color=\"#aa00aa\" face=\"Liberation Mono\">A font tag.</font>"
              "<table border=1 bgcolor=yellow><tr><td width=100>cell</td></tr></table>"
              "<img src=\"Hints.files/p.png\" width=30 height=15>");
    // The picture is 8 by 8 but the tag asks for 30 by 15, so its row must end in size=30pxx15px
    // on both pages.
    WriteFile(folder + "Hints.files/p.png", ColourPng(Qt::blue, {8, 8}));

    // The selectors name classes and tags the template uses itself, and the 9px border is the mark
    // searched for at the end. Alone, :root gives the body rgb(1,1,1). In quirks mode the table
    // takes that colour rather than the red of the div around it.
    WriteNote(folder, "Hostile",
              "<style>h1{color:rgb(128,0,128);border-bottom:4px dotted red} body{font-family:\"Liberation Mono\",monospace}"
              " .note, .made, h3{border:9px solid red} :root{color:rgb(1,1,1)}</style>",
              "<BODY>",
              "<h1>Hostile</h1><p>Its own font.</p><div class=note>Its own note class.</div>"
              "<div style=\"color:red\"><table><tr><td>A table in the body's colour, as in quirks mode.</td></tr></table></div>");

    // A rule in a layer still beats the text attribute, so the body is rgb(1,2,3), not red.
    // Turning the attribute into an ordinary rule outside any layer would reverse this, as such
    // rules beat layered ones.
    WriteNote(folder, "Layered", "<style>@layer base{body{color:rgb(1,2,3)} p{font-weight:bold}}</style>",
              "<BODY text=\"#ff0000\">", "<p>The layer's colour over the body's.</p>");

    // Each title is later placed in a JavaScript string between single quotes, so it must not hold
    // an apostrophe.
    const QStringList titles{"Print only", "Imports", "Hints", "Hostile", "Layered"};

    WebEngineBrowser b;
    b.quietPage = IsStoredPage;  // as jotband-host shows notes and reports
    b.View()->resize(800, 700);
    // The view has to be visible, because Open waits for animation frames and Shot reads the
    // screen.
    b.View()->show();

    // One browser shows every page in turn, so each note's look is stored before the next page
    // replaces it.
    QMap<QString, QStringList> alone;
    QMap<QString, QImage> aloneShots;
    for (const QString& title : titles) {
        ASSERT_TRUE(Open(b, folder + title + ".html")) << title.toStdString();
        alone[title] = LookOf(b, "document.body");
        aloneShots[title] = Shot(b);
    }

    TRepGenerator g;
    g.PlainText = false;
    g.KeepImages = true;
    const FolderReport made = MakeFolderReport(g, store, folder, "Looks", BM_BIN_DIR "/jotwell/", "Simple", {});
    ASSERT_FALSE(made.File.isEmpty());
    ASSERT_TRUE(Open(b, made.File));
    // Pictures are written only when this variable is set. The comparison of rows is the same
    // either way.
    const QString render = qEnvironmentVariable("BM_RENDER_DIR");
    for (const QString& title : titles) {
        SCOPED_TRACE(title.toStdString());
        // Only .note elements directly below the body are looked at, since the Hostile note has a
        // div of that class inside it. The match is by the heading's exact text, and .jb-note
        // within it is compared with the body of the note alone.
        const QString note = QStringLiteral(
                                 "Array.from(document.querySelectorAll('body > .note')).filter(function(n){"
                                 "return n.querySelector(':scope > h3').textContent=='%1';})[0].querySelector('.jb-note')")
                                 .arg(title);
        const QStringList inReport = LookOf(b, note);
        // Equal sizes are required before the loop indexes both lists. A mismatch ends the test,
        // while differing rows are all reported.
        ASSERT_EQ(inReport.size(), alone[title].size()) << inReport.join('\n').toStdString();
        for (qsizetype i = 0; i < inReport.size(); ++i) EXPECT_EQ(inReport[i], alone[title][i]) << "element " << i;
        if (!render.isEmpty()) {
            // The note alone beside it in the report, for a look by eye.
            b.RunScript(note + ".closest('.note').scrollIntoView();true");
            b.RunScript("window.drawn=0;(function f(){if(++window.drawn<5)requestAnimationFrame(f);})();true");
            EXPECT_TRUE(testwait::Until([&] { return b.RunScript("window.drawn").toInt() >= 5; }));
            const QImage report = Shot(b), own = aloneShots[title];
            // The two shots stand side by side with a 10 pixel gap: two of 800 by 700 give an
            // image of 1610 by 700.
            QImage both(own.width() + report.width() + 10, std::max(own.height(), report.height()), QImage::Format_RGB32);
            both.fill(Qt::darkGray);
            QPainter p(&both);
            p.drawImage(0, 0, own);
            p.drawImage(own.width() + 10, 0, report);
            p.end();
            QDir().mkpath(render);
            // The copy is needed because replace changes the string in place. "Print only" becomes
            // report-look-Print-only.png.
            both.save(render + "/report-look-" + QString(title).replace(' ', '-') + ".png");
        }
    }
    // The template's own look stays its own, whatever a note's sheet says.
    EXPECT_EQ(b.RunScript("getComputedStyle(document.querySelector('body > h1')).color").toString(), "rgb(31, 78, 121)");
    // The Hostile note sets another font on body, which would show here if its sheet reached the
    // page's real body.
    EXPECT_TRUE(b.RunScript("getComputedStyle(document.querySelector('body > h1')).fontFamily").toString().contains("DejaVu Sans"));
    EXPECT_EQ(b.RunScript("getComputedStyle(document.querySelector('.made')).borderTopWidth").toString(), "0px");
    // Counts the report's own note boxes and headings that carry the Hostile border. The div
    // inside that note rightly has the 9px border and is not a direct child of the body, so it is
    // not counted.
    EXPECT_EQ(b.RunScript("Array.from(document.querySelectorAll('body > .note, .note > h3')).filter(function(e){"
                          "return getComputedStyle(e).borderTopWidth=='9px';}).length")
                  .toInt(),
              0);
    if (!render.isEmpty()) {
        // The loop left the page scrolled to the last note, so it goes back to the top and is
        // loaded again before this shot.
        b.RunScript("window.scrollTo(0,0);true");
        Open(b, made.File);
        Shot(b).save(render + "/report-look-top.png");
    }
}

