// Small pages and what a browser makes of them: the table both facade
// backends are checked against, so they agree on it.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Pairs small HTML pages with the results a facade backend must read from them. A test loads an
// entry's page under its address, then compares title, text, links and pictures field by field.
// Where selectId is set, that element's contents are selected and the two selection fields are
// compared as well. Entries are filled by position, so a moved or inserted field means changing
// the rows too.
struct FacadeCase {
    const char* name;
    QString html;
    QString url;  // the page's own address
    // White space is trimmed at the ends and each run inside becomes one space, so a title broken
    // over two lines still reads "A page".
    QString title;
    // A paragraph is set apart by a blank line, neighbouring div blocks by one line break and
    // table cells by a tab; script and style contents are left out.
    QString bodyText;
    // An a element without href adds nothing, while an area with one counts as a link.
    QStringList links;   // resolved href, in document order
    QStringList images;  // resolved src, in document order
    QString selectId;    // element whose contents are selected; empty for none
    // Markup keeps addresses as written: a.html stays relative here although links holds it
    // resolved.
    QString selectionHtml;
    QString selectionText;
};

inline std::vector<FacadeCase> FacadeCases() {
    return {
        {"paragraphs",
         "<html><head><title>  A \n  page </title></head><body><p>One</p><p>Two <b>bold</b></p></body></html>",
         "http://example.com/dir/page.html", "A page", "One\n\nTwo bold", {}, {}, {}, {}, {}},
        {"base element",
         "<html><head><title>Links</title><base href=\"http://cdn.example.org/base/\"></head><body>"
         "<a href=\"x.html\">x</a> <a href=\"../up.html?q=1#f\">up</a> <a href=\"/root.html\">r</a> "
         "<a href=\"https://Other.EXAMPLE.net\">o</a> <a name=\"anchor\">no address</a>"
         "<img src=\"pic.png\"><img src=\"//img.example.com/i.gif\" alt=\"\"></body></html>",
         "http://example.com/dir/page.html", "Links", "x up r o no address",
         {"http://cdn.example.org/base/x.html", "http://cdn.example.org/up.html?q=1#f",
          "http://cdn.example.org/root.html", "https://other.example.net/"},
         {"http://cdn.example.org/base/pic.png", "http://img.example.com/i.gif"}, {}, {}, {}},
        {"page address",
         "<html><body><div><a href=\"c.html\">c</a></div><div><img src=\"../i.png\"><map><area href=\"#top\"></map></div></body></html>",
         "http://example.com/a/b/page.html", "", "c",
         {"http://example.com/a/b/c.html", "http://example.com/a/b/page.html#top"}, {"http://example.com/a/i.png"}, {},
         {}, {}},
        {"inline selection",
         "<html><body><p>before</p><div id=\"s\">Hello <b>big</b> world &amp; more</div></body></html>",
         "http://example.com/", "", "before\n\nHello big world & more", {}, {}, "s",
         "Hello <b>big</b> world &amp; more", "Hello big world & more"},
        {"selection with empty elements",
         "<html><body><p id=\"s\">x<br>y <a href=\"a.html\" title='q\"'>z</a><img src=\"i.png\"></p></body></html>",
         "http://example.com/d/", "", "x\ny z", {"http://example.com/d/a.html"}, {"http://example.com/d/i.png"}, "s",
         "x<br>y <a href=\"a.html\" title=\"q&quot;\">z</a><img src=\"i.png\">", "x\ny z"},
        {"table and white space",
         "<html><body><table><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>"
         "<div>  lots   of\n space </div><div>next</div><script>var hidden = 1;</script><style>p {}</style>"
         "<pre>k  l\n m</pre></body></html>",
         "http://example.com/", "", "a\tb\nc\td\nlots of space\nnext\nk  l\n m", {}, {}, {}, {}, {}},
    };
}
