// The tax credit review: whether the return meets the conditions for the
// working families' or the disabled person's tax credit, and how each credit
// and the children's tax credit are worked out. The figures are built once,
// when the screen is created, into an XML report that an installed style
// sheet turns into each of the two pages ("HTML/TaxCreditsReport01.xsl" and
// "...02.xsl" in the program folder).
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "screens/framework/EntryForm.h"

class QPrinter;
class QUrl;
class THtmlView;
class TScreenRegistry;
class TXMLObject;

class TfTaxReviewWFTCDPTC : public TfEntryForm {
    Q_OBJECT
public:
    TfTaxReviewWFTCDPTC(IDocumentHost& Host, QWidget* Panel);
    ~TfTaxReviewWFTCDPTC() override;

    THtmlView* HTMLViewer1;   // the page shown
    THtmlView* HTMLViewer2;   // hidden; the page being printed

    // Pages the print dialog offers.
    int PageCount = 1;
    int CurrentPage = 1;
    // Today's date, set at creation and again when printing.
    QString ReportDate;
    // The HTML of the page shown (UTF-8 as the style sheet wrote it), or of
    // the notice that replaced it.
    QString ReportLines;
    int EligibilityIndex = 0;
    // The report as XML: the "?xml" root with the report element below it.
    std::unique_ptr<TXMLObject> ReportXML;
    std::string ReportText;

    // The base's wiring; resets the engine, styles the view, builds the
    // report and shows page 1.
    void FormCreate() override;
    // The report is built once, when the screen is created.
    void LoadControls() override {}
    void SaveControls() override {}

    void BuildReport();
    // Shows page 1 or 2; any other number changes nothing.
    void GoToPage(int Page);
    // "<program folder>HTML/TaxCreditsReport0N.xsl", as the folder's bytes are.
    static std::string SheetFile(int Page);
    // The HTML of a page: the sheet's output, or, when the sheet is missing
    // or fails, a notice naming the sheet and what went wrong.
    QString PageHtml(int Page) const;

    // A link: another screen by its "IDD_" name; else "wftc" followed by a
    // page number and a dot shows that page; anything else is the view's.
    void HTMLViewer1HotSpotClick(const QUrl& URL, bool& Handled);

    bool Printable() const override { return true; }
    // Asks for the printer and the pages, then prints them.
    void PrintScreen() override;
    // Prints pages From..To of the report on a printer already chosen, one
    // print document per page with margins of 1 cm. Answers the pages printed.
    int PrintPages(QPrinter& Printer, int From, int To);

private:
    void ShowPage(int Page);
    bool Bound() const;
};

void RegisterTaxCreditReview(TScreenRegistry& Registry);
