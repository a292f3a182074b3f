// Every table screen and residence calculator has its installed help topic,
// and a screen's topic names every box of the return the screen fills.
#include <QFile>

#include "screens/QuestionCalcs.h"
#include "screens/TableScreen.h"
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
    for (const TQuestionCalcInfo* c : QuestionCalculators()) EXPECT_FALSE(Topic(c->HelpContext).isEmpty()) << c->Title;
}

}  // namespace
