/*
 * Turns font names, theme values and TColor constants into the fonts, colours and palettes that
 * widgets use. Font() chooses between a named family and its substitute, and DefaultFont() builds
 * on it. The colour getters read the global theme values at each call, so a changed value reaches
 * widgets coloured afterwards, while those already coloured keep their palette.
 */
#include "controls/Theme.h"

#include <QFontDatabase>
#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include "controls/Colors.h"

namespace theme {

// Case is ignored, so "verdana" also gives "DejaVu Sans". Font() takes an unchanged name to mean
// that there is no substitute.
QString SubstituteFamily(const QString& Name) {
    if (Name.compare(Verdana, Qt::CaseInsensitive) == 0) return "DejaVu Sans";
    if (Name.compare(Arial, Qt::CaseInsensitive) == 0) return "Liberation Sans";
    if (Name.compare(CourierNew, Qt::CaseInsensitive) == 0) return "Liberation Mono";
    return Name;
}

void InstallFontSubstitutes() {
    // Font() comes here for each font it makes; the flag lets later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    for (const char* name : {Verdana, Arial, CourierNew}) QFont::insertSubstitution(name, SubstituteFamily(name));
}

namespace {

// Whether a named family is installed, asked of the font database once per name.
bool Installed(const QString& Name) {
    // Answers last as long as the process: a family added after its name was first asked for is
    // not noticed. Keys are case-sensitive though the search is not, so "Arial" and "arial" get an
    // entry each.
    static QHash<QString, bool> known;
    auto it = known.find(Name);
    if (it == known.end()) it = known.insert(Name, QFontDatabase::families().contains(Name, Qt::CaseInsensitive));
    return *it;
}

}  // namespace

QFont Font(const QString& Name, int PointSize, bool Bold) {
    InstallFontSubstitutes();
    QFont f;
    // "Arial" gives Arial then Liberation Sans when Arial is installed, and Liberation Sans alone
    // when it is not. A name without a substitute is used as it is, without asking the database.
    const QString sub = SubstituteFamily(Name);
    // A named font that is not installed is asked for by its substitute
    // alone: the same face is drawn, but Qt and fontconfig no longer search
    // for the missing family first (and for its fallbacks) with each new font.
    f.setFamilies(sub == Name ? QStringList{Name} : Installed(Name) ? QStringList{Name, sub} : QStringList{sub});
    f.setPointSize(PointSize);
    f.setBold(Bold);
    return f;
}

QFont DefaultFont(int PointSize, bool Bold) {
    return Font(QString::fromStdString(DefaultFontName), PointSize, Bold);
}

// The leading :: reaches the global value; without it the name would mean the function itself.
QColor DefaultFontColor() { return ColorFromTColor(::DefaultFontColor); }
QColor EntryTextColor() { return ColorFromTColor(::EntryTextColor); }
QColor BackgroundColor() { return ColorFromTColor(::BackgroundColor); }
QColor EntryFieldColor() { return ColorFromTColor(::EntryFieldColor); }

void SetColors(QWidget* W, const QColor& Back, const QColor& Text, bool Fill) {
    // Starts from the widget's present palette, so the roles not listed below keep their colours.
    QPalette p = W->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, Back);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, Text);
    W->setPalette(p);
    W->setAutoFillBackground(Fill);
}

void ApplyGridLook(QTableView* Grid) {
    QPalette p = Grid->palette();
    p.setColor(QPalette::Base, ColorFromTColor(clWhite));
    p.setColor(QPalette::Window, ColorFromTColor(clWhite));
    p.setColor(QPalette::Text, EntryTextColor());
    p.setColor(QPalette::Highlight, ColorFromTColor(clWindow));
    p.setColor(QPalette::HighlightedText, ColorFromTColor(clWindowText));
    Grid->setPalette(p);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    // name() gives the "#rrggbb" form that style sheets accept.
    const QString locked = ColorFromTColor(LockedCellColor).name();
    const QString text = ColorFromTColor(clPurple).name();
    Grid->horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { background-color: %1; color: %2; border: 1px outset %1; }").arg(locked, text));
    Grid->verticalHeader()->setStyleSheet(
        QString("QHeaderView::section { background-color: %1; color: %2; border: 1px outset %1; }").arg(locked, text));
}

}  // namespace theme

// A null object and one that was never tagged both answer 0. SetTag needs a real object.
int Tag(const QObject* O) { return O ? O->property("tag").toInt() : 0; }
void SetTag(QObject* O, int Tag) { O->setProperty("tag", Tag); }
