/*
 * Scales page pictures onto paper and sends them to a printer or into one file. ChoosePagePrinter
 * prepares the printer, MakeSheetSink wraps it, PrintSheet runs once per sheet and Finish closes
 * the run. An open filePainter_ marks a file run in progress; the sink only borrows the printer,
 * which must outlive it.
 */
#include "screens/pages/SheetSink.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "controls/PrintSetup.h"
#include "controls/Prompts.h"

namespace {

// A static inside the function exists from the first call on, whatever the start-up order; it is
// empty until a maker is set.
TSheetSinkMaker& Maker() {
    static TSheetSinkMaker maker;
    return maker;
}

// Maps picture units onto the sheet: the picture fills the paper's width,
// its height scaled alike.
void PaintOnSheet(QPainter& P, const QRect& Paper, const QSizeF& PictureSize, const TSheetPainter& Paint) {
    // A picture that did not load comes with an empty size: the sheet stays blank and the division
    // below is not reached.
    if (PictureSize.width() <= 0 || PictureSize.height() <= 0) return;
    // A picture of 794 by 1123 on paper 9921 dots wide gives a zoom of about 12.495 and a viewport
    // 14032 dots high.
    const double zoom = Paper.width() / PictureSize.width();
    P.setRenderHint(QPainter::Antialiasing);
    P.setRenderHint(QPainter::TextAntialiasing);
    P.setWindow(0, 0, qRound(PictureSize.width()), qRound(PictureSize.height()));
    P.setViewport(Paper.left(), Paper.top(), Paper.width(), qRound(PictureSize.height() * zoom));
    Paint(P);
}

}  // namespace

TPrinterSheetSink::TPrinterSheetSink(QPrinter& Printer) : printer_(Printer) {}

// Closes a file still open when the caller did not finish the run; after Finish this does nothing.
TPrinterSheetSink::~TPrinterSheetSink() { Finish(); }

bool TPrinterSheetSink::PrintSheet(const QString& Title, bool Landscape, const QSizeF& PictureSize,
                                   const TSheetPainter& Paint) {
    const auto orientation = Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (!printer_.outputFileName().isEmpty()) {
        // One document for the whole run, a page per sheet.
        if (!filePainter_) {
            printer_.setPageOrientation(orientation);
            if (printer_.docName().isEmpty()) printer_.setDocName(Title);
            filePainter_ = std::make_unique<QPainter>();
            if (!filePainter_->begin(&printer_)) {
                // Without a painter the next sheet tries to begin again, and Finish has no second
                // failure to report.
                filePainter_.reset();
                error_ = QString("The file \"%1\" could not be written.").arg(printer_.outputFileName());
                return false;
            }
        } else {
            // Qt applies a changed orientation from the next page on, so it is set before newPage.
            printer_.setPageOrientation(orientation);
            if (!printer_.newPage()) {
                error_ = QString("The file \"%1\" could not be written.").arg(printer_.outputFileName());
                return false;
            }
        }
        // Keeps this sheet's window, viewport and pen changes from reaching the next page.
        filePainter_->save();
        PaintOnSheet(*filePainter_, printer_.pageLayout().fullRectPixels(printer_.resolution()), PictureSize, Paint);
        filePainter_->restore();
        return true;
    }
    // A print job per sheet, titled as the sheet.
    printer_.setDocName(Title);
    printer_.setPageOrientation(orientation);
    QPainter p;
    if (!p.begin(&printer_)) {
        error_ = QString("The printer \"%1\" could not start the print job \"%2\".").arg(printer_.printerName(), Title);
        return false;
    }
    PaintOnSheet(p, printer_.pageLayout().fullRectPixels(printer_.resolution()), PictureSize, Paint);
    return p.end();
}

bool TPrinterSheetSink::Finish() {
    if (!filePainter_) return true;
    const bool ok = filePainter_->end();
    filePainter_.reset();
    if (!ok) error_ = QString("The file \"%1\" could not be written.").arg(printer_.outputFileName());
    return ok;
}

bool ChoosePagePrinter(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options) {
    // A4 unless Print setup chose a printer and paper for the session; each
    // sheet keeps its own orientation, as its page picture is drawn upright.
    Printer.setPageSize(QPageSize(QPageSize::A4));
    ApplyPrintSetup(Printer);
    Printer.setFullPage(true);
    Printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return Prompts().PrintDialog(Parent, Printer, Options);
}

std::unique_ptr<ISheetSink> MakeSheetSink(QPrinter& Printer) {
    // An empty maker, also one set later, means the printer sink.
    if (Maker()) return Maker()(Printer);
    return std::make_unique<TPrinterSheetSink>(Printer);
}

void SetSheetSinkMaker(TSheetSinkMaker M) { Maker() = std::move(M); }
