// The one reader of a note's references to its pictures folder, as case
// tables: what each way of writing a reference reads as, and a rewrite that
// changes those values and nothing else.
#include "notesband/store/NoteStore.h"
#include "notesband/store/PictureRefs.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace jotband;

namespace {

// A note's text as a move from the title from onto the title to rewrites it.
QByteArray Moved(const QByteArray& note, const QString& from, const QString& to) {
    return WithPictureRefs(note, {from, "/s/F/" + from + ".files"},
                           [&](const PictureRef& ref) { return PictureReference(to, ref.Name); });
}
struct MoveCase {
    const char* from;
    const char* to;
    QByteArray note, expected;
};

// Every form a reference takes, for the titles whose characters HTML or
// addresses encode, and the values that look alike but lead elsewhere.
TEST(PictureRefs, EveryFormOfAReferenceReadsAsTheFileItNamesAndNoOtherFolderDoes) {
    struct Case {
        const char* title;
        const char* written;  // the attribute value as it stands in the note
        const char* name;     // the file read; none: no reference to the note's folder
        bool relative = true, browser = true;
    } const cases[] = {
        // Character references: named, decimal, hex in either case, a
        // named one of HTML 4 and one of HTML 5.
        {"Salt & Pepper", "Salt &amp; Pepper.files\\a.png", "a.png"},
        {"Salt & Pepper", "Salt &#38; Pepper.files/a.png", "a.png"},
        {"Salt & Pepper", "Salt &#x26; Pepper.files/a.png", "a.png"},
        {"Salt & Pepper", "Salt &#X26 Pepper.files/a.png", "a.png"},
        {"Salt & Pepper", "  Salt &amp; Pepper.files\\sub\\b.png\n", "sub/b.png"},
        {"Bob's \"best\"", "Bob&apos;s &quot;best&quot;.files/a.png", "a.png"},
        {"Bob's \"best\"", "Bob&#39;s &#x22;best&#34;.files/a.png", "a.png"},
        {"Caf\u00e9", "Caf&eacute;.files/a.png", "a.png"},
        {"<x> =", "&lt;x&gt; &equals;.files/a.png", "a.png"},
        // Percent-encoding in any part, hex digits in either case, the
        // separator too (which a browser takes for part of the name).
        {"Salt & Pepper", "Salt%20%26%20Pepper.files/a.png", "a.png"},
        {"Caf\u00e9", "Caf%c3%a9.files/a.png", "a.png"},
        {"Salt & Pepper", "Salt%20%26%20Pepper.files%5Ca.png", "a.png", true, false},
        {"Salt & Pepper", "Salt%20%26%20Pepper.files%2fa.png", "a.png", true, false},
        // As the store writes "#", "%" and "?": addresses; and as notes
        // wrote them before, as they are (a browser reads those otherwise).
        {"C# 50% off?", "C%23 50%25 off%3F.files\\hash%23tag.png", "hash#tag.png"},
        {"C# 50% off?", "C# 50% off?.files\\a.png", "a.png", true, false},
        {"C# 50% off?", "C&#35; 50&percnt; off&quest;.files/a.png", "a.png", true, false},
        {"x%41y", "x%2541y.files/a.png", "a.png"},
        {"x%41y", "x%41y.files/a.png", "a.png", true, false},
        {"Tom &amp; Jerry", "Tom &amp;amp; Jerry.files/a.png", "a.png"},
        {"a+b=c; d.e", "a+b=c; d.e.files/a.png", "a.png"},
        // "file:" addresses of the folder's files.
        {"Salt & Pepper", "file:///s/F/Salt%20%26%20Pepper.files/a.png", "a.png", false},
        {"Salt & Pepper", "FILE://localhost/s/F/Salt &amp; Pepper.files/a.png#top", "a.png", false},
        {"Salt & Pepper", "file:///s/F/Salt%20%26%20Pepper.files%5Ca.png", "a.png", false, false},
        // Another folder, however alike.
        {"Salt & Pepper", "Salt & Pepper-1.files/a.png", nullptr},
        {"Salt & Pepper", "xSalt & Pepper.files/a.png", nullptr},
        {"Pepper", "Salt & Pepper.files/a.png", nullptr},
        {"Salt & Pepper", "salt & pepper.files/a.png", nullptr},
        {"Salt & Pepper", "Salt & Pepper.filesx/a.png", nullptr},
        {"Tom &amp; Jerry", "Tom &amp; Jerry.files/a.png", nullptr},  // "Tom & Jerry"'s
        {"x%41y", "xAy.files/a.png", nullptr},
        {"Salt & Pepper", "/Salt & Pepper.files/a.png", nullptr},
        {"Salt & Pepper", "http://example.com/Salt & Pepper.files/a.png", nullptr},
        {"Salt & Pepper", "file://host/s/F/Salt & Pepper.files/a.png", nullptr},
        {"Salt & Pepper", "file:///s/G/Salt & Pepper.files/a.png", nullptr},
        // No file of the folder: none, or one out of it.
        {"Salt & Pepper", "Salt & Pepper.files", nullptr},
        {"Salt & Pepper", "Salt & Pepper.files/", nullptr},
        {"Salt & Pepper", "Salt & Pepper.files/../Other.files/a.png", nullptr},
        {"Salt & Pepper", "Salt & Pepper.files%2F..%2Fx.html", nullptr},
        {"Salt & Pepper", "file:///s/F/Salt & Pepper.files/../x.html", nullptr},
        // Other paths that lead a browser there: "." and ".." taken out (a
        // ".." at the root stays there, "%2e" is a "."), then "//" is "/".
        {"T", "./T.files/a.png", "a.png"},
        {"T", "T.files/./a.png", "a.png"},
        {"T", "T.files//sub\\b.png", "sub/b.png"},
        {"T", "T.files/sub/../a.png", "a.png"},
        {"T", "T.files//../a.png", "a.png"},
        {"T", "%2e/T.files/%2E%2E/T.files/a.png", "a.png"},
        {"T", "../F/T.files/a.png", "a.png"},
        {"T", "../../../../s/F/T.files/a.png", "a.png"},
        {"T", "/s/F/T.files/a.png", "a.png"},
        {"T", "file:///s/F/./T.files/sub/../a.png", "a.png", false},
        {"T", "../G/T.files/a.png", nullptr},
        {"T", "T.files/../T.html", nullptr},
        {"T", "T.files/a.png/..", nullptr},
        {"T", "T.files/sub/.", nullptr},
        {"T", "//s/F/T.files/a.png", nullptr},
        {"T", "http:../F/T.files/a.png", nullptr},
    };
    for (const Case& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        const auto ref = ReadPictureRef(QString::fromUtf8(c.written), {title, "/s/F/" + title + ".files"});
        SCOPED_TRACE(c.written);
        ASSERT_EQ(ref.has_value(), c.name != nullptr);
        if (!ref) continue;
        EXPECT_EQ(ref->Name, QString::fromUtf8(c.name));
        EXPECT_EQ(ref->Relative, c.relative);
        EXPECT_EQ(ref->BrowserReads, c.browser);
    }
    // Without the folder's path, "file:" addresses are not read, nor a
    // path from the root or up out of the note's folder.
    EXPECT_FALSE(ReadPictureRef(u"file:///s/F/T.files/a.png", {"T", {}}));
    EXPECT_FALSE(ReadPictureRef(u"/s/F/T.files/a.png", {"T", {}}));
    EXPECT_FALSE(ReadPictureRef(u"../F/T.files/a.png", {"T", {}}));
    EXPECT_EQ(ReadPictureRef(u"x/../T.files//a.png", {"T", {}})->Name, "a.png");
}

// A rewrite (a move onto a taken title) writes each reference in the
// store's form, whatever attribute of whatever tag holds it and however it
// is quoted, and leaves every other byte as it was: text, comments, the raw
// text of scripts and styles, and bytes that are not UTF-8.
TEST(PictureRefs, ARewriteChangesTheReferencesAndNothingElse) {
    const MoveCase cases[] = {
        {"Salt & Pepper", "Salt & Pepper-1",
         "<IMG SRC='Salt &amp; Pepper.files\\a.png' ALT=\"Salt & Pepper.files\\a.png is mine\">"
         "<td background=Salt%20%26%20Pepper.files/bg.gif><param name=movie value=\"file:///s/F/Salt%20%26%20Pepper.files/m.swf\">",
         "<IMG SRC=\"Salt &amp; Pepper-1.files\\a.png\" ALT=\"Salt & Pepper.files\\a.png is mine\">"
         "<td background=\"Salt &amp; Pepper-1.files\\bg.gif\"><param name=movie value=\"Salt &amp; Pepper-1.files\\m.swf\">"},
        {"Trip", "C# trip", R"(<img src="Trip.files\a.png"><img src='Trip.files/b.png'>)",
         R"(<img src="C%23 trip.files\a.png"><img src="C%23 trip.files\b.png">)"},
        {"C# trip", "C# trip-1", R"(<img src="C# trip.files\a.png"><img src="C%23 trip.files\b%23c.png">)",
         R"(<img src="C%23 trip-1.files\a.png"><img src="C%23 trip-1.files\b%23c.png">)"},
        {"My trip", "My trip-1", R"(<img src="My%20trip.files%5Ca.png">)", R"(<img src="My trip-1.files\a.png">)"},
        // A srcset list: each of its addresses, up to a blank, whatever
        // commas it holds; none in its descriptors, even bracketed.
        {"Salt & Pepper", "Salt & Pepper-1",
         R"(<img SRCSET='Salt%20%26%20Pepper.files/a,b.png 1x (x, Salt%20%26%20Pepper.files/f.png), Salt &amp; Pepper.files/c.png,,)"
         R"(http://x.test/Salt%20%26%20Pepper.files/d.png 2x,Salt%20%26%20Pepper.files\e.png,,'>)",
         R"(<img SRCSET="Salt%20&amp;%20Pepper-1.files\a,b.png 1x (x, Salt%20%26%20Pepper.files/f.png), Salt &amp; Pepper.files/c.png,,)"
         R"(http://x.test/Salt%20%26%20Pepper.files/d.png 2x,Salt%20&amp;%20Pepper-1.files\e.png,,">)"},
        // Text, comments and raw text are no references; neither are other folders.
        {"Trip", "Trip-1",
         "<p title=\"x\">OldTrip.files\\a.png \"Trip.files\\a.png\"</p><!-- <img src=\"Trip.files\\a.png\"> -->"
         "<script>s = '<img src=\"Trip.files/a.png\">'</script><STYLE>p{content:\"<img src='Trip.files/a.png'>\"}</STYLE>"
         "<img src=\"Trip-2.files/a.png\"><img src=\"OldTrip.files/a.png\">caf\xE9 \xFF<img src=Trip.files/a.png>\xE9",
         "<p title=\"x\">OldTrip.files\\a.png \"Trip.files\\a.png\"</p><!-- <img src=\"Trip.files\\a.png\"> -->"
         "<script>s = '<img src=\"Trip.files/a.png\">'</script><STYLE>p{content:\"<img src='Trip.files/a.png'>\"}</STYLE>"
         "<img src=\"Trip-2.files/a.png\"><img src=\"OldTrip.files/a.png\">caf\xE9 \xFF<img src=\"Trip-1.files\\a.png\">\xE9"},
    };
    for (const MoveCase& c : cases) EXPECT_EQ(Moved(c.note, c.from, c.to), c.expected) << c.from << " -> " << c.to;
    EXPECT_EQ(PictureReference("C# 50%?", "hash#tag.png"), "C%23 50%25%3F.files\\hash%23tag.png");
    EXPECT_EQ(PictureReference("Trip", "a b.png"), "Trip.files\\a b.png");
}

// Pictures a style sheet refers to, in a style attribute or a STYLE
// element: each url() that leads to the note's folder as a browser reads
// the style (character references first in an attribute, then the style's
// own escapes and quotes) is written anew in a form the style reads, with
// "/" (in a style a "\" begins an escape); every other byte stays, and so
// do url()s inside comments and strings, bad ones and those of other folders.
TEST(PictureRefs, StylesReferToPicturesThroughTheirUrlsAndARewriteFollowsThem) {
    const MoveCase cases[] = {
        // A style attribute, the url in each quoting, in any case, spaced.
        {"Trip", "Trip-1", R"x(<div style="background:url(Trip.files/a.png) no-repeat">)x",
         R"x(<div style="background:url('Trip-1.files/a.png') no-repeat">)x"},
        {"Trip", "Trip-1", R"x(<div STYLE='background-image: URL( "Trip.files\\b.png" )'>)x",
         R"x(<div STYLE="background-image: url('Trip-1.files/b.png')">)x"},
        {"Trip", "Trip-1", R"x(<td style="background:url('Trip.files/c d.png')">)x",
         R"x(<td style="background:url('Trip-1.files/c d.png')">)x"},
        // Character references in the attribute, then the style's escapes:
        // "\20" a blank, "\26" a "&", "\\" a "\", "\'" a quote.
        {"Salt & Pepper", "Salt & Pepper-1",
         R"x(<p style="background:url(&quot;Salt &amp; Pepper.files/a.png&quot;),url(Salt\20\26\20Pepper.files\\b.png)">)x",
         R"x(<p style="background:url('Salt &amp; Pepper-1.files/a.png'),url('Salt &amp; Pepper-1.files/b.png')">)x"},
        {"Bob's", "Bob's-1", R"x(<p style="background:url(&quot;Bob\'s.files/a.png&quot;)">)x",
         R"x(<p style="background:url('Bob\'s-1.files/a.png')">)x"},
        // A STYLE element: its text rewritten in place, nothing else of it.
        {"C# trip", "C# trip-1",
         "<style type=\"text/css\">\n/* url(C# trip.files/x.png) */ body { background: url(\"C%23 trip.files/a.png\") }\n"
         "p::before { content: \"url(C# trip.files/y.png)\" } @media print { h1 { background: url( C%23%20trip.files/h.png ) } }\n"
         "i { background: url(Other.files/a.png) }</style><p>url(C# trip.files/a.png)</p>",
         "<style type=\"text/css\">\n/* url(C# trip.files/x.png) */ body { background: url('C%23 trip-1.files/a.png') }\n"
         "p::before { content: \"url(C# trip.files/y.png)\" } @media print { h1 { background: url('C%23 trip-1.files/h.png') } }\n"
         "i { background: url(Other.files/a.png) }</style><p>url(C# trip.files/a.png)</p>"},
        // Not a url(): another function's name ending so; a bad url is none.
        {"Trip", "Trip-1", R"x(<p style="background:xurl(Trip.files/a.png);b:url(Trip.files/a b.png)">)x",
         R"x(<p style="background:xurl(Trip.files/a.png);b:url(Trip.files/a b.png)">)x"},
    };
    for (const MoveCase& c : cases)
        EXPECT_EQ(Moved(c.note, c.from, c.to).toStdString(), c.expected.toStdString()) << c.from << " -> " << c.to;
    // The report's full addresses go into a style the same way.
    EXPECT_EQ(WithPictureRefs(QByteArray("<style>p{background:url(T.files/a.png)}</style>"), {"T", "/s/F/T.files"},
                              [](const PictureRef& ref) { return "file:///s/F/T.files/" + ref.Name; }),
              "<style>p{background:url('file:///s/F/T.files/a.png')}</style>");
    // An @import names its sheet as a string too, which a rewrite keeps a string.
    EXPECT_EQ(Moved("<style>@import \"Trip.files/s.css\"; @import url(Trip.files/t.css) print;</style>", "Trip", "Trip-1"),
              "<style>@import 'Trip-1.files/s.css'; @import url('Trip-1.files/t.css') print;</style>");
}

// The style sheets of a note's pictures folder: those it links as sheets
// or @imports; and the files each sheet names, relative to where it lies
// in the folder, none out of it; a rewrite of a sheet follows them.
TEST(PictureRefs, StyleSheetsOfThePicturesFolderAndTheFilesTheyName) {
    const PicturesFolder folder{"Trip", "/s/F/Trip.files"};
    EXPECT_EQ(StyleSheetNames({"<link href=\"Trip.files/a.css\" rel=\"Stylesheet\"><link rel=\"icon\" href=\"Trip.files/i.ico\">"
                               "<link rel=\"alternate stylesheet\" href=\"Trip.files/b%20c.css\">"
                               "<link rel=stylesheet href=\"Other.files/o.css\"><a href=\"Trip.files/not.css\">x</a>",
                               "<style>@import 'Trip.files/d.css'; p { background: url(Trip.files/e.png) }</style>"},
                              folder),
              QStringList({"a.css", "b c.css", "d.css"}));
    struct Case {
        const char* sheet;
        QByteArray css;
        QStringList names, imports;
    } const cases[] = {
        {"site.css", "p{background:url(magenta.png)} h1{background:url('img/a%20b.png?x#y')} /* url(no.png) */", {"magenta.png", "img/a b.png"}, {}},
        {"css/site.css", "@import \"more.css\"; p{background:url(../img/a.png)} q{background:url(./b.png)}", {"css/more.css", "img/a.png", "css/b.png"}, {"css/more.css"}},
        // Out of the folder, from the root, another scheme, a folder: none of its files.
        {"site.css", "a{background:url(../Trip.html)} b{background:url(/x.png)} c{background:url(http://e.com/x.png)} d{background:url(img/)}", {}, {}},
        {"site.css", "a{background:url(file:///s/F/Trip.files/abs.png)} b{background:url(file:///s/F/Other.files/x.png)}", {"abs.png"}, {}},
        // Up out of the folder and back in, "//", from the root: as a browser resolves them.
        {"css/site.css", "a{background:url(../../Trip.files/up.png)} b{background:url(.//img//b.png)} c{background:url(/s/F/Trip.files/c.png)}", {"up.png", "css/img/b.png", "c.png"}, {}},
    };
    for (const Case& c : cases) {
        QStringList imports;
        EXPECT_EQ(SheetRefNames(c.css, c.sheet, folder, &imports), c.names) << c.css.constData();
        EXPECT_EQ(imports, c.imports) << c.css.constData();
    }
    EXPECT_EQ(WithSheetRefs("p{background:url(../img/a.png)} q{background:url(http://e.com/x.png)}", "css/site.css", folder,
                            [](const QString& name) { return name == "img/a.png" ? QString("a-1.png") : name; }),
              "p{background:url('a-1.png')} q{background:url(http://e.com/x.png)}");
    // Every name, the sheets' own with them, each sheet read once however often it is named.
    QStringList read;
    const QStringList names = PictureRefNamesWithSheets(
        {"<img src=\"Trip.files/p.png\"><link rel=stylesheet href=\"Trip.files/a.css\">"}, folder,
        [&](const QString& sheet) -> std::optional<QByteArray> {
            read << sheet;
            if (sheet == "a.css") return "@import 'b.css'; p{background:url(p.png)} q{background:url(q.png)}";
            if (sheet == "b.css") return "@import 'a.css'; r{background:url(r.png)}";
            return std::nullopt;
        });
    EXPECT_EQ(names, QStringList({"p.png", "a.css", "b.css", "q.png", "r.png"}));
    EXPECT_EQ(read, QStringList({"a.css", "b.css"}));
}

// Every way of writing an @import still imports its sheet once rewritten,
// in a STYLE element (as a save or a capture rewrites it, relative to the
// note) and in a sheet of the folder (relative to the sheet): the
// program's own reader finds the sheet at its new name, and nothing glues
// the new address to the word before it ("@importurl(" imports nothing).
TEST(PictureRefs, EveryFormOfAnImportSurvivesARewrite) {
    const PicturesFolder from{"Trip", "/s/F/Trip.files"}, to{"Trip-1", "/s/F/Trip-1.files"};
    const char* const forms[] = {
        "@import\"%1\";",
        "@import '%1';",
        "@import'%1' screen;",
        "@import url(%1);",
        "@import url(\"%1\") print, screen;",
        "@import url( '%1' ) screen and (min-width: 100px);",
        "@IMPORT URL(%1) PRINT;",
        "@import/**/\"%1\";",
        "@import/* a */url(%1)/* b */print;",
        "@import /* a */ '%1' /* b */;",
    };
    const QRegularExpression glued("@import[-_a-zA-Z0-9]", QRegularExpression::CaseInsensitiveOption);
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        const QString css = QString::fromUtf8(form) + " p{background:url(%2)}";
        // In a STYLE element of the note.
        const QByteArray note = ("<style>" + css.arg("Trip.files/x.css", "Trip.files/p.png") + "</style>").toUtf8();
        const QByteArray moved = Moved(note, "Trip", "Trip-1");
        EXPECT_FALSE(QString::fromUtf8(moved).contains(glued)) << moved.constData();
        EXPECT_EQ(StyleSheetNames({QString::fromUtf8(moved)}, to), QStringList{"x.css"}) << moved.constData();
        EXPECT_EQ(PictureRefNames({QString::fromUtf8(moved)}, to), QStringList({"x.css", "p.png"})) << moved.constData();
        // In a sheet of the folder, renamed there.
        const QByteArray sheet = css.arg("sub/x.css", "p.png").toUtf8();
        const QByteArray rewritten =
            WithSheetRefs(sheet, "s.css", from, [](const QString& name) { return "new/" + name; });
        EXPECT_FALSE(QString::fromUtf8(rewritten).contains(glued)) << rewritten.constData();
        QStringList imports;
        EXPECT_EQ(SheetRefNames(rewritten, "s.css", from, &imports), QStringList({"new/sub/x.css", "new/p.png"}))
            << rewritten.constData();
        EXPECT_EQ(imports, QStringList{"new/sub/x.css"}) << rewritten.constData();
    }
}

}  // namespace
