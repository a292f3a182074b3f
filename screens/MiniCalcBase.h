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

#include "model/Utils.h"
#include "screens/MiniCalcReport.h"

class IDocumentHost;
class QAction;
class QMenu;
class TEntryGrid;
class TTaxDocument;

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
