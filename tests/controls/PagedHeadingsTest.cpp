// A document cut into pages keeps every heading on the page of what it
// heads: none is left at the foot of a page with its table on the next.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <memory>

#include "controls/HtmlView.h"
#include "tests/QtTestEnv.h"

namespace {

// Sections of a heading, a run of two headings or none, and a table of
// Rows rows; Filler lines before each move the headings down the pages.
QString Sections(int Count, int Rows, int Filler) {
    QString html;
    for (int s = 0; s < Count; ++s) {
        for (int f = 0; f < Filler + s % 7; ++f) html += "<p>Line " + QString::number(f) + "</p>";
        if (s % 3 == 0) html += "<h2>Page " + QString::number(s) + "</h2>";
        html += "<h3 style=\"margin-top: 12px\">Capital gains liability: Gains " + QString::number(s) + "</h3>";
        html += "<table border=\"1\" width=\"100%\">";
        for (int r = 0; r < Rows; ++r) html += "<tr><td>Asset</td><td>" + QString::number(r) + "</td></tr>";
        html += "</table>";
    }
    return html;
}

// The headings, each with the page it starts on, and the page of what
// follows its run of headings.
std::vector<std::pair<long, long>> HeadingPages(QTextDocument& Doc) {
    const double page = Doc.pageSize().height();
    QAbstractTextDocumentLayout* layout = Doc.documentLayout();
    std::vector<std::pair<long, long>> out;
    for (QTextBlock b = Doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0) continue;
        QTextBlock next = b.next();
        while (next.isValid() && next.blockFormat().headingLevel() > 0) next = next.next();
        if (!next.isValid()) break;
        out.push_back({static_cast<long>(layout->blockBoundingRect(b).top() / page),
                       static_cast<long>(layout->blockBoundingRect(next).top() / page)});
    }
    return out;
}

TEST(PagedHeadings, AHeadingAtThePageFootGoesOverWithWhatItHeads) {
    int moved = 0;
    for (int filler : {3, 11, 17, 26}) {
        SCOPED_TRACE("filler " + std::to_string(filler));
        QTextDocument doc;
        doc.setHtml(Sections(40, 4, filler));
        doc.setPageSize(QSizeF(600, 700));
        const int before = doc.pageCount();
        int dangling = 0;
        for (auto [heading, next] : HeadingPages(doc)) dangling += next > heading;
        KeepHeadingsWithWhatTheyHead(doc);
        for (auto [heading, next] : HeadingPages(doc)) EXPECT_EQ(next, heading);
        // Every heading is laid out, where a fresh layout of the result puts it.
        std::unique_ptr<QTextDocument> fresh(doc.clone());
        fresh->setPageSize(doc.pageSize());
        EXPECT_EQ(HeadingPages(*fresh), HeadingPages(doc));
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (b.blockFormat().headingLevel() > 0) {
                EXPECT_GT(doc.documentLayout()->blockBoundingRect(b).height(), 0);
            }
        }
        // Each heading moved costs at most the page it left; none leaves a page empty.
        EXPECT_LE(doc.pageCount(), before + dangling);
        moved += dangling;
    }
    EXPECT_GT(moved, 0) << "the documents leave headings at a page foot";
}

// A heading that already begins a page stays, even when what follows it
// cannot join it there.
TEST(PagedHeadings, AHeadingOnTopOfAPageStays) {
    QTextDocument doc;
    doc.setHtml("<h3>Alone</h3><table border=\"1\"><tr><td>" + QString("<p>x</p>").repeated(80) + "</td></tr></table>");
    doc.setPageSize(QSizeF(600, 300));
    const int before = doc.pageCount();
    KeepHeadingsWithWhatTheyHead(doc);
    EXPECT_EQ(doc.pageCount(), before);
    EXPECT_LT(doc.documentLayout()->blockBoundingRect(doc.begin()).top(), 300);
}

}  // namespace
