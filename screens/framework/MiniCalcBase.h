// The base of the modal mini calculators: binds the calculator to the
// window's document, themes and wires its entry fields and grid cells, sets
// the numeric ranges, offers "&Context help" on a right click anywhere, keeps
// the standard pictures, and builds a printable HTML report of a grid.
//
// Two-step like the screens: the derived calculator builds its controls in
// its constructor, then the creator calls FormCreate (CreateCalculator).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <memory>
#include <utility>
#include <vector>

#include "model/Utils.h"
#include "screens/framework/MiniCalcReport.h"

class IDocumentHost;
class QAction;
class QMenu;
class QFrame;
class QVBoxLayout;
class TEntryGrid;
class TKesButton;
class TKesPanel;
class TNumericField;
class TTaxDocument;

// The frame the borderless calculators share: a bordered panel holding the
// title bar, the calculator's own content and a bar with Print, OK and
// Cancel. Built in two steps around the content, so that the tab order runs
// through the content before the buttons.
struct TCalcFrame {
    QFrame* Frame = nullptr;
    TKesPanel* Title = nullptr;   // "KesPanel2"
    QWidget* Content = nullptr;   // "KesPanel1", laid out by Body
    QVBoxLayout* Body = nullptr;
    TKesPanel* Bar = nullptr;     // "KesPanel3"
    TKesButton* Print = nullptr;  // "vbPrint"
    TKesButton* OK = nullptr;     // "vbOK"
    TKesButton* Cancel = nullptr; // "vbCancel"
};
// Frames Calc (borderless dialog titled Title) up to an empty content panel.
TCalcFrame BeginCalcFrame(QDialog& Calc, const QString& Title);
// Adds the button bar with the three buttons' hints and stacks the parts.
void EndCalcFrame(TCalcFrame& Frame, const QString& PrintHint, const QString& OKHint, const QString& CancelHint);

class TfMiniCalcBase : public QDialog {
    Q_OBJECT
public:
    TfMiniCalcBase(IDocumentHost& Host, QWidget* Parent = nullptr);
    ~TfMiniCalcBase() override;

    IDocumentHost& Host() const { return host_; }

    // Pictures of the image store for the title panel and buttons.
    QPixmap TitleBitmap, OKBitmap, CancelBitmap, PrintBitmap, AddBitmap, DeleteBitmap, InverseTitleBitmap;
    TTaxDocument* Document = nullptr;
    TStringList ReportLines;
    std::string ReportTitle;
    int ReportKeyColumn = 0;
    QMenu* HelpPopup = nullptr;
    QAction* ContextHelpItem = nullptr;
    int HelpContext = 0;

    // Themes and wires the calculator; a calculator's override calls it first.
    virtual void FormCreate();

    // Any change of a field marks the document modified at once, whether or
    // not the calculator is then confirmed.
    void DoChange();
    // Finishes the date or amount field or grid cell being typed in before
    // Print, OK or Add takes the calculator's values: false when it refused
    // (it says why).
    bool FinishEditing();
    // A figure OK is to put into a box of the opening screen.
    struct TBoxFigure {
        QString Name;                         // as the calculator shows it
        double Value = 0;
        const TNumericField* Box = nullptr;   // the box taking it; none when opened without its screen
    };
    // Whether each figure lies within the range its box takes, as typing
    // it would (without a box, the range the program takes,
    // rtl::kLowestFigure to rtl::kLargestFigure): figures that each fit
    // may add up past it. Else a message names the first that does not and
    // the range, and OK is to stop there: the figure is refused whole,
    // never cut to fit, and the box keeps what it held.
    bool FiguresFit(const std::vector<TBoxFigure>& Figures);
    // Closing other than by OK (Cancel, Escape) gives up what is being
    // typed in a field or cell and not yet left: it is not written, as it
    // would be if the closing took the focus from it.
    void done(int Result) override;
    void DoOnEnter();
    void Contexthelp1Click();

    void BeginReport(const std::string& Title);
    void AddReportLine(const std::string& Line);
    void AddGridToReport(TEntryGrid& Table, int KeyColumn);
    void EndReport();
    // Builds the report of Table and shows it modally in the report viewer.
    void ShowReport(TEntryGrid& Table, int KeyColumn, const std::string& Title);

    // The grid's cells as the report reads them (editing ended first).
    static TReportTable ReportTableOf(TEntryGrid& Table);

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    void StyleControl(QWidget* W);
    IDocumentHost& host_;
};

// Creates a calculator of class T and runs its FormCreate.
template <class T, class... A>
std::unique_ptr<T> CreateCalculator(IDocumentHost& Host, QWidget* Parent, A&&... Args) {
    auto calc = std::make_unique<T>(Host, Parent, std::forward<A>(Args)...);
    calc->FormCreate();
    return calc;
}
