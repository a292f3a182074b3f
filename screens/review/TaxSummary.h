// The tax summary of the review section: eight HTML pages ("summ1.html" ..
// "summ8.html" in the program's HTML folder) whose placeholders are filled
// with the engine's figures (engine/summary/SummaryPages.h). The filled page
// goes to the view from memory; nothing is written beside the program.
//
// The user pages with Page Up and Page Down, Ctrl+Home and Ctrl+End, or the
// pages' links ("summN.html", and "goback" for the page shown before), and
// prints any range of the pages as one print document.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "screens/framework/EntryForm.h"

class QPrinter;
class QUrl;
class THtmlView;
class TScreenRegistry;

class TfTaxSumm : public TfEntryForm {
    Q_OBJECT
public:
    TfTaxSumm(IDocumentHost& Host, QWidget* Panel);

    THtmlView* FrameViewer1;   // the page shown
    THtmlView* FrameViewer2;   // hidden: the page being printed

    // The values of the page being filled (indexes 0 to 512).
    std::vector<std::string> Values;
    int NumPages = 8;
    // The page filled last, by showing or by printing.
    int PageNum = 1;
    std::string SummaryDate;
    // The template of the page being filled, as read.
    std::string TemplateLines;
    // The files shown in FrameViewer1 before the current one, the latest
    // last (at most 50), and the current one.
    std::vector<QString> History;
    QString ShownFile;

    // The base's wiring, then resets the engine, so every figure is computed
    // afresh, and shows page 1.
    void FormCreate() override;
    // Fills Values for PageNum.
    void LoadControls() override;
    bool Printable() const override { return true; }
    // Asks for the printer and the range of pages, then prints them.
    void PrintScreen() override;

    // Shows Page in the view (history kept).
    void ShowPage(int Page);
    // The page request of either view: File (a name as a link gives it)
    // must name a page of the summary; the page's template is filled and
    // shown in View. Any other name, a template that cannot be read or a
    // figure that cannot be computed shows a short page naming the file.
    // True when a summary page was shown. ForPrint leaves out the parts
    // only the screen needs (the page links, Back, the paging keys).
    bool FrameViewer1FileRequest(THtmlView& View, const QString& File, bool ForPrint = false);
    // A link of a page: "goback" shows the page shown before (when there is
    // one); a web address is left to the view; any other link is a page
    // request in FrameViewer1.
    void FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled);
    // Page Up, Page Down, Ctrl+Home and Ctrl+End page through the summary;
    // true when Key is one of them (the view then does not scroll).
    bool FrameViewer1KeyDown(int Key, Qt::KeyboardModifiers Shift);
    // Goes back one page in FrameViewer1's history; false when there is none.
    bool GoBack();

    // The print dialog: the printer, and the range (pages 1 to NumPages
    // unless the user chose some). False when the user cancelled.
    bool ChoosePrintRange(QPrinter& Printer, int& From, int& To);
    // Prints pages From to To in order as one print job (one PDF file, named
    // as chosen), each summary page starting a new sheet, with margins of
    // 1 cm and without the screen's navigation. Answers the summary pages
    // printed.
    int PrintPages(QPrinter& Printer, int From, int To);

protected:
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    // Values for PageNum; raises when a figure cannot be computed.
    void FillValues();
    void ShowInFrameViewer1(const QString& File, bool KeepHistory);
    static void ShowError(THtmlView& View, const QString& File, const QString& Why);
};

void RegisterTaxSummary(TScreenRegistry& Registry);
