// The report viewer of the calculators: shows a report's HTML and prints it
// with a header (the document's file, and the report title from page 2 on)
// and a footer (program, date and time, page number) on every page.
#pragma once

#include <QDialog>

#include "model/Utils.h"

class IDocumentHost;
class QPrinter;
class TKesButton;
class TKesPanel;
class THtmlView;

// The texts of one printed page's header and footer.
struct TReportPageTexts {
    QString HeaderLeft, HeaderRight, FooterLeft, FooterRight;
};
// Stamp is the date and time of printing as text.
TReportPageTexts ReportPageTexts(int Page, const QString& Caption, const QString& Title, const QString& Stamp);

class TfrmViewMinicalcReport : public QDialog {
    Q_OBJECT
public:
    // Host gives the document window's caption for the printed header; may be null.
    explicit TfrmViewMinicalcReport(IDocumentHost* Host, QWidget* Parent = nullptr);

    TKesPanel* KesPanel3;
    TKesButton* vbOK;
    TKesButton* vbPrint;
    THtmlView* HTMLViewer1;
    QString ReportTitle;

    void SetReport(const std::string& Title, const TStringList& Lines);
    void vbOKClick();
    // Asks the print dialog (printing to a file offered); when confirmed,
    // prints pages 1 to 9999.
    void vbPrintClick();
    // Prints the report on Printer; answers the pages printed.
    int PrintReport(QPrinter& Printer);

private:
    IDocumentHost* host_;
};

// The viewer while it is shown.
extern TfrmViewMinicalcReport* frmViewMinicalcReport;
