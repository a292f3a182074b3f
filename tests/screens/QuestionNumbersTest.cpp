// The box numbers a screen's hints name ("Q22.6") are the numbers the
// facsimile pages print, so a user can find the box a field fills.
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "FormSource.h"
#include "screens/framework/ItemGrid.h"
#include "screens/Catalogue.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"

namespace {

// The numbers of every box of a form's pages ("21.6"), and of the
// questions they belong to ("21").
std::set<std::string> BoxNumbers(const char* Form) {
    QFile f(QString(BM_DATA_DIR "/forms-src/") + Form + ".txt");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Form;
    const formgen::TForm form = formgen::ReadForm(f.readAll().toStdString(), Form);
    std::set<std::string> numbers;
    for (const formgen::TPage& p : form.Pages)
        for (const formgen::TBox& b : p.Boxes) {
            numbers.insert(b.Number);
            numbers.insert(b.Number.substr(0, b.Number.find('.')));
        }
    return numbers;
}

// The box numbers a hint's question names: "Q16.5, 16.12" and
// "Q16.20/16.21" name two.
QStringList Numbers(const char* Question) {
    QString q = QString::fromUtf8(Question);
    if (!q.startsWith('Q')) return {};
    return q.mid(1).split(QRegularExpression("[,/]\\s*"), Qt::SkipEmptyParts);
}

TEST(QuestionNumbers, EveryMainReturnHintNamesABoxOfItsPage) {
    const std::set<std::string> sa100 = BoxNumbers("SA100");
    std::map<std::string, std::set<int>> missing;   // number -> screens
    auto check = [&](int Screen, const char* Question) {
        for (const QString& n : Numbers(Question)) {
            // The main return's questions are 10 and above; lower ones are
            // the supplementary pages'.
            bool whole = false;
            const int question = n.section('.', 0, 0).toInt(&whole);
            if (!whole || question < 10) continue;
            if (!sa100.count(n.toStdString())) missing[n.toStdString()].insert(Screen);
        }
    };
    for (const TTableScreenInfo& s : TableScreens()) {
        for (const TFieldRow& row : s.Table->Rows) check(s.Id, row.Question);
        if (s.Grid)
            for (const TItemColumn& c : s.Grid->Columns) check(s.Id, c.Question);
        if (s.Grids)
            for (const TScreenGrid& g : *s.Grids)
                for (const TItemColumn& c : g.Grid->Columns) check(s.Id, c.Question);
    }
    for (const auto& [number, screens] : missing)
        ADD_FAILURE() << "Q" << number << " (screen " << *screens.begin() << ") is on no SA100 page";
}

}  // namespace
