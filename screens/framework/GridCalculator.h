// The grid calculator: a modal list calculator made of one item grid and
// its totals. Each calculator is a constant configuration: title, help
// context, the grid (columns to item fields, list, kind, rows), and the
// totals, each a sum of an item field over the list's items the grid
// shows, handed to a field of the opening screen on OK.
//
// The list is written back when a cell whose column asks for it is left
// (and the totals shown again), and on OK; Cancel closes without touching
// the opener's fields, while the items already written stay in the
// document. Every change of a cell marks the document modified at once.
#pragma once

#include <QString>
#include <vector>

#include "screens/framework/ItemGrid.h"
#include "screens/framework/MiniCalcBase.h"

class QLabel;
class TKesButton;
class TKesPanel;
class TfTableScreen;

struct TGridTotal {
    const char* Caption;         // the text before the total ("Totals")
    const char* LabelName;       // the total label's object name ("lblTotalValue")
    int Column;                  // the amount column summed
    int WhereTicked = -1;        // a tick column the summed items must have ticked
    const char* Opener = "";     // the opener's field that takes the total on OK
};

struct TGridCalcInfo {
    const char* ClassName;       // the calculator's name
    const char* Title;           // the title panel's caption, also the report's title
    int HelpContext;
    TItemGridConfig Grid{};
    std::vector<TGridTotal> Totals{};
    const char* Button = "";     // the opener's button
    const char* ButtonHint = "";
    // What the calculator is for, as its help topic says it.
    const char* Purpose = "";
    // The opener's screen id, where another screen has a button of the same name.
    int Screen = 0;
};

// The money format of the totals: a negative total in brackets, zero "£0.00".
QString FormatTotal(double V);

class TfGridCalculator : public TfMiniCalcBase {
    Q_OBJECT
public:
    TfGridCalculator(IDocumentHost& Host, QWidget* Parent, const TGridCalcInfo& Info);
    ~TfGridCalculator() override;

    const TGridCalcInfo& Info;
    TKesPanel* KesPanel2;    // title
    TKesPanel* KesPanel3;    // button bar
    TItemGrid* grid;
    std::vector<QLabel*> TotalLabels;
    TKesButton* vbPrint;
    TKesButton* vbOK;
    TKesButton* vbCancel;
    // The totals in the order of Info.Totals; the opener reads them after OK.
    std::vector<double> Totals;
    // The opener's boxes that take them, in the same order (none when
    // opened without its screen): OK refuses a total past its box's range.
    std::vector<const TNumericField*> TotalBoxes;
    double TotalValue() const { return Totals.empty() ? 0 : Totals[0]; }

    // The base's theming, then the grid's ranges, the pictures, the help
    // context and LoadRows.
    void FormCreate() override;
    void LoadRows();
    void SaveRows();
    // The totals from the list, shown in their labels.
    void ShowTotals();
    // A cell that writes back was left: the document is marked modified,
    // the rows are written back and the totals shown.
    void CellExit();
    void vbOKClick();
    void vbCancelClick();
    void vbPrintClick();

protected:
    // F1 opens the calculator's help topic.
    void keyPressEvent(QKeyEvent* E) override;

private:
    void ComputeTotals();
};

// The openers' one button routine: runs the calculator modally and, on OK,
// puts each total into its field of Opener (a field whose value changes
// marks the document modified). True on OK.
bool RunGridCalculator(TfTableScreen& Opener, const TGridCalcInfo& Info);
