/*
 * Takes a print job from the choice of printer to its end, with a PDF file as the way out when no
 * printer is installed. A caller runs ChoosePrinter, then BeginPrintJob, paints, and finishes with
 * EndPrintJob; false from either of the first two means there is nothing to paint on. Dialogs and
 * messages go through Prompts(), and the list of printers can be replaced through
 * SetPrinterLister. Failures in beginning or ending a job are reported here, so the caller need
 * not show them again.
 */
#include "controls/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "controls/PrintSetup.h"

namespace {

// A static inside a function is built on first use, so a lister can be set even while other
// statics are being initialised. Empty means the system's own list.
std::function<QStringList()>& Lister() {
    static std::function<QStringList()> lister;
    return lister;
}

const QString kCaption = "Print";

// Where a PDF goes when the user has not named it yet: the document's name
// in the user's documents folder.
QString PdfPreset(const QPrinter& Printer) {
    // Drops the folder and the last extension: "ledger.2.txt" gives "ledger.2".
    QString base = QFileInfo(Printer.docName()).completeBaseName();
    if (base.isEmpty()) base = "print";
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder can have a path without existing, hence the isDir test before falling
    // back to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).filePath(base + ".pdf");
}

}  // namespace

QStringList InstalledPrinters() { return Lister() ? Lister()() : QPrinterInfo::availablePrinterNames(); }

void SetPrinterLister(std::function<QStringList()> L) { Lister() = std::move(L); }

bool ChoosePrinter(QWidget* Parent, QPrinter& Printer, TPrintAsk Ask, TPrintDialogOptions Options) {
    // Every print of the session starts from the Print setup choice.
    ApplyPrintSetup(Printer);
    const bool printers = !InstalledPrinters().isEmpty();
    if (!printers) {
        // Nothing to print on but a file: the dialog lists the PDF choice alone.
        Printer.setOutputFormat(QPrinter::PdfFormat);
        // A file name already set on the printer is kept.
        if (Printer.outputFileName().isEmpty()) Printer.setOutputFileName(PdfPreset(Printer));
    }
    // Options is this function's own copy, so the caller's set stays as it was.
    Options.PrintToFile = true;
    // Page setup is only offered when there is a printer to set up; without one the print dialog
    // takes its place.
    const bool asked = Ask == TPrintAsk::PageSetup && printers ? Prompts().PrinterSetup(Parent, Printer)
                                                                : Prompts().PrintDialog(Parent, Printer, Options);
    if (!asked) return false;
    // Read after the dialog, since the user may have switched between a printer and PDF there.
    if (Printer.outputFormat() != QPrinter::PdfFormat) return true;
    QString file = Printer.outputFileName();
    if (file.isEmpty()) {
        file = Prompts().SaveFileName(Parent, "Print to PDF file", PdfPreset(Printer), "PDF files (*.pdf)");
        if (file.isEmpty()) return false;
    }
    // "report" becomes "report.pdf", while a name with any suffix stays as it is.
    if (QFileInfo(file).suffix().isEmpty()) file += ".pdf";
    Printer.setOutputFileName(file);
    return true;
}

QString PrintFailureMessage(const QPrinter& Printer, bool AtStart) {
    if (Printer.outputFormat() == QPrinter::PdfFormat) {
        // The two-argument arg() fills both places in one pass, so a "%1" inside the file name is
        // not replaced.
        return QString("The PDF file could not be %1:\n%2\n\nChoose a folder you can write to and print again.")
            .arg(AtStart ? "created" : "written", QDir::toNativeSeparators(Printer.outputFileName()));
    }
    const QString name = Printer.printerName().isEmpty() ? QString("(no printer chosen)") : Printer.printerName();
    return AtStart ? QString("The print job could not be started on the printer \"%1\".\n\n"
                             "Check that the printer is installed and ready, or print to a PDF file.")
                         .arg(name)
                   : QString("The printer \"%1\" reported an error; the print job may not have been printed.")
                         .arg(name);
}

bool BeginPrintJob(QWidget* Parent, QPainter& Painter, QPrinter& Printer) {
    // A PDF job without a file name is refused before the painter is started. After a true
    // ChoosePrinter the name is set.
    if (Printer.outputFormat() == QPrinter::PdfFormat && Printer.outputFileName().isEmpty()) {
        Prompts().MessageBox(Parent, PrintFailureMessage(Printer, true), kCaption, TMsgDlgType::Error, mbOK);
        return false;
    }
    if (Painter.begin(&Printer)) return true;
    Prompts().MessageBox(Parent, PrintFailureMessage(Printer, true), kCaption, TMsgDlgType::Error, mbOK);
    return false;
}

bool EndPrintJob(QWidget* Parent, QPainter& Painter, QPrinter& Printer) {
    // The painter is ended before the state is read, because closing the job can itself bring up
    // an error.
    const bool ended = Painter.end();
    if (ended && Printer.printerState() != QPrinter::Error) return true;
    // An aborted job (the user's Cancel) is no failure.
    if (Printer.printerState() == QPrinter::Aborted) return true;
    Prompts().MessageBox(Parent, PrintFailureMessage(Printer, false), kCaption, TMsgDlgType::Error, mbOK);
    return false;
}
