// A review or filing message names, as its "Screen to change", the screen
// that holds the field its test reads.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "screens/framework/ScreenTable.h"
#include "screens/Catalogue.h"
#include "screens/framework/TableScreen.h"
#include "tests/QtTestEnv.h"

namespace {

QString MessageText(const std::string& Key) {
    QFile f(QString(BM_DATA_DIR "/Messages/") + QString::fromStdString(Key) + ".msg");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The screens a message names in its "Screen to change" line.
QStringList NamedScreens(const QString& Message) {
    const qsizetype at = Message.indexOf("Screen to change:");
    if (at < 0) return {};
    const QString line = Message.mid(at, Message.indexOf("</p>", at) - at);
    QStringList names;
    static const QRegularExpression italic("<i>([^<]*)</i>");
    for (auto m = italic.globalMatch(line); m.hasNext();) names << m.next().captured(1);
    return names;
}

QString ScreenCaption(int Id) {
    for (const TScreenInfo& s : ScreenTable)
        if (s.Id == Id) return QString::fromUtf8(s.NodeText);
    return {};
}

TEST(ScreenToChange, TheNamedScreenHoldsTheFieldTheTestReads) {
    // A key, and the controls bound to the fields its test reads.
    struct TCase {
        const char* Key;
        std::vector<const char*> Controls;
    };
    const TCase cases[] = {
        {"VAL_USER_DOB", {"ovcpfDateOfBirth"}},
        {"VAL_SPOUSE_DOB", {"ovcpfSpouseDateOfBirth"}},
        {"VAL_FBI_UTR", {"edUTR"}},
        {"VAL_FBI_NINO", {"edNINumber"}},
        {"VAL_FBI_PAYE_REFERENCE", {"edEmpPAYERef", "edEmployersPAYERef"}},
        {"VAL_FBI_SORTCODE", {"edSortCode"}},
        {"WARN_MOR_EXCLUDE", {"cbPaidAtRateOfXPerYear", "ovcnExcludedItems"}},
        {"WARN_NAT_SAVINGS", {"ovcnOrdAccount"}},
        {"WARN_DIRECTOR_NO_PAY", {"vcbEmpDirector"}},
    };
    for (const TCase& c : cases) {
        const QStringList named = NamedScreens(MessageText(c.Key));
        for (const char* control : c.Controls) {
            QStringList holders;
            for (const TTableScreenInfo& s : TableScreens())
                if (s.Table->Find(control)) holders << ScreenCaption(s.Id);
            ASSERT_FALSE(holders.isEmpty()) << control << " is bound on a screen";
            bool named_one = false;
            for (const QString& h : holders) named_one = named_one || named.contains(h);
            EXPECT_TRUE(named_one)
                << c.Key << " reads " << control << " on " << holders.join(", ").toStdString() << " but names "
                << named.join(", ").toStdString();
        }
    }
}

}  // namespace
