/*
 * Keeps one printer choice in a static record while the process runs. RunPrintSetup fills the
 * record after a confirmed dialog, and ApplyPrintSetup copies it onto a printer; until Made is
 * set, applying changes nothing.
 */
#include "controls/PrintSetup.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "controls/PrintJob.h"

namespace {

struct TPrintSetup {
    bool Made = false;
    QPrinter::OutputFormat Format = QPrinter::NativeFormat;
    QString PrinterName;
    QString OutputFile;
    QPageSize Paper;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
};

TPrintSetup& Setup() {
    static TPrintSetup setup;
    return setup;
}

}  // namespace

void ApplyPrintSetup(QPrinter& Printer) {
    const TPrintSetup& s = Setup();
    if (!s.Made) return;
    if (s.Format == QPrinter::PdfFormat) {
        Printer.setOutputFormat(QPrinter::PdfFormat);
        Printer.setOutputFileName(s.OutputFile);
    } else {
        Printer.setOutputFormat(QPrinter::NativeFormat);
        // An empty name leaves the printer that Printer already has.
        if (!s.PrinterName.isEmpty()) Printer.setPrinterName(s.PrinterName);
    }
    // Paper and orientation go last, because a change of format or printer can alter the page
    // layout.
    Printer.setPageSize(s.Paper);
    Printer.setPageOrientation(s.Orientation);
}

// Back to the defaults, Made included, so ApplyPrintSetup does nothing again.
void ForgetPrintSetup() { Setup() = TPrintSetup{}; }

bool RunPrintSetup(QWidget* Parent, QPrinter& Printer) {
    // A cancel returns before the record is touched, so an earlier choice stays in force.
    if (!ChoosePrinter(Parent, Printer, TPrintAsk::PageSetup)) return false;
    TPrintSetup& s = Setup();
    s.Made = true;
    s.Format = Printer.outputFormat();
    s.PrinterName = Printer.printerName();
    s.OutputFile = Printer.outputFileName();
    s.Paper = Printer.pageLayout().pageSize();
    s.Orientation = Printer.pageLayout().orientation();
    return true;
}
