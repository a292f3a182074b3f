// Every table screen, grid calculator and residence calculator has its
// installed help topic, and a screen's topic names every box of the return
// the screen fills and every column of its grid.
#include <QFile>

#include "screens/Catalogue.h"
#include "screens/framework/GridCalculator.h"
#include "screens/calculators/QuestionCalcs.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"

namespace {

QString Topic(int Context) {
    QFile f(QString(BM_DATA_DIR "/HTML/help/") + QString::number(Context) + ".html");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ScreenHelpTest, EveryScreenAndCalculatorHasItsTopic) {
    for (const TTableScreenInfo& s : TableScreens()) {
        const QString text = Topic(s.Id);
        ASSERT_FALSE(text.isEmpty()) << s.Id;
        for (const TFieldRow& row : s.Table->Rows) {
            if (*row.Question) {
                EXPECT_TRUE(text.contains(QString(">") + row.Question + "<")) << s.Id << " " << row.Question;
            }
        }
    }
    for (const TTableScreenInfo& s : TableScreens()) {
        if (!s.Grid) continue;
        const QString text = Topic(s.Id);
        for (const TItemColumn& c : s.Grid->Columns) {
            EXPECT_TRUE(text.contains(QString(">") + c.Heading + "<")) << s.Id << " " << c.Heading;
            if (*c.Question) {
                EXPECT_TRUE(text.contains(QString(">") + c.Question + "<")) << s.Id << " " << c.Question;
            }
        }
    }
    for (const TTableScreenInfo& s : TableScreens()) {
        if (!s.Grids) continue;
        const QString text = Topic(s.Id);
        for (const TScreenGrid& g : *s.Grids)
            for (const TItemColumn& c : g.Grid->Columns) {
                EXPECT_TRUE(text.contains(QString(">") + c.Heading + "<")) << s.Id << " " << c.Heading;
                if (*c.Question) {
                    EXPECT_TRUE(text.contains(QString(">") + c.Question + "<")) << s.Id << " " << c.Question;
                }
            }
    }
    for (const TGridCalcInfo* c : GridCalculators()) {
        const QString text = Topic(c->HelpContext);
        ASSERT_FALSE(text.isEmpty()) << c->ClassName;
        for (const TGridTotal& t : c->Totals) EXPECT_TRUE(text.contains(t.Caption)) << c->ClassName;
    }
    for (const TQuestionCalcInfo* c : QuestionCalculators()) EXPECT_FALSE(Topic(c->HelpContext).isEmpty()) << c->Title;
}

// A topic's "Return" column names a box of the return somewhere; a screen
// none of whose boxes has one shows no such column at all.
TEST(ScreenHelpTest, NoReturnColumnIsLeftEmpty) {
    for (const TTableScreenInfo& s : TableScreens()) {
        if (s.Table->Rows.empty()) continue;
        bool named = false;
        for (const TFieldRow& row : s.Table->Rows) named = named || *row.Question;
        const QString text = Topic(s.Id);
        const QString header = text.section("<tr><th", 1, 1);
        EXPECT_EQ(header.contains(">Return</th>"), named) << s.Id;
    }
}

}  // namespace
