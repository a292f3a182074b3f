/*
 * Cuts a document into pages and draws each one on demand, for the screen and for paper alike.
 * LayOut has to run first: it sets the copy of the document, the margin, the body height and the
 * page count that DrawPage relies on. Print sends its pages through the same DrawPage, so preview
 * and printout share one layout.
 */
#include "filing/windows/MetafilePrinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "controls/HtmlView.h"
#include "controls/PrintJob.h"

namespace fbi {

// The mode passed to open applies only when it creates the file, so fchmod is needed to narrow the
// permissions of one that already existed.
void MakePdfOutputPrivate(const QPrinter& Printer) {
    if (Printer.outputFormat() != QPrinter::PdfFormat || Printer.outputFileName().isEmpty()) return;
    // Created (or emptied) for its owner before the printer writes into it,
    // which keeps the file's permissions: the copy is never readable by others.
    const int fd = ::open(QFile::encodeName(Printer.outputFileName()).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) return;   // the print job then fails with its own message
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    ::close(fd);
}

TMetafilePrinter::TMetafilePrinter(const QPrinter& Printer) {
    const QRect paper = Printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = Printer.pageRect(QPrinter::DevicePixel).toRect();
    PaperSize = paper.size();
    Offset = page.topLeft() - paper.topLeft();
    PixelsPerInchX = Printer.logicalDpiX();
    PixelsPerInchY = Printer.logicalDpiY();
}

TMetafilePrinter::~TMetafilePrinter() = default;

// For example, 4960 pixels at 600 per inch become 4960 * 96 / 600 = 793.6 units.
QSizeF TMetafilePrinter::Paper() const {
    return QSizeF(PaperSize.width() * 96.0 / PixelsPerInchX, PaperSize.height() * 96.0 / PixelsPerInchY);
}

bool TMetafilePrinter::LayOut(const QTextDocument& Doc, const std::function<bool(int)>& Report) {
    pageCount_ = 0;
    if (Report && !Report(0)) return false;
    margin_ = MarginCm / 2.54 * 96.0;
    const QSizeF paper = Paper();
    const QSizeF body(paper.width() - 2 * margin_, paper.height() - 2 * margin_);
    doc_.reset(Doc.clone());
    doc_->setPageSize(body);
    KeepHeadingsWithWhatTheyHead(*doc_);
    bodyHeight_ = body.height();
    const int pages = doc_->pageCount();
    for (int page = 1; page <= pages; ++page) {
        // Counted before Report is asked, so a layout stopped at page 3 still leaves three pages
        // to draw.
        pageCount_ = page;
        if (Report && !Report(page)) return false;
    }
    return true;
}

void TMetafilePrinter::DrawPage(QPainter& P, int Index) const {
    if (!doc_ || Index < 0 || Index >= pageCount_) return;
    P.save();
    if (Footer) Footer(P, Paper(), Index + 1);
    const double width = Paper().width() - 2 * margin_;
    // The document is one tall strip: with a body height of 900, Index 2 moves strip position 1800
    // up to the top margin, and the clip hides the neighbouring pages. The footer comes before
    // this shift because it uses whole-paper coordinates.
    P.translate(margin_, margin_ - Index * bodyHeight_);
    const QRectF clip(0, Index * bodyHeight_, width, bodyHeight_);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    P.setClipRect(clip, Qt::IntersectClip);
    doc_->documentLayout()->draw(&P, ctx);
    P.restore();
}

int TMetafilePrinter::Print(QPrinter& Printer, int From, int To, QWidget* Parent,
                            const std::function<bool(int)>& Report) const {
    Printer.setFullPage(true);
    // Must come before the painter starts, since it empties the output file.
    MakePdfOutputPrivate(Printer);
    QPainter p;
    if (!BeginPrintJob(Parent, p, Printer)) return 0;
    const QRectF paper = Printer.paperRect(QPrinter::DevicePixel);
    const QSizeF mine = Paper();
    int printed = 0;
    for (int page = std::max(1, From); page <= std::min(To, pageCount_); ++page) {
        if (printed > 0) Printer.newPage();
        p.save();
        // The printer's own paper may differ from the laid-out one: fit the width.
        p.scale(paper.width() / mine.width(), paper.width() / mine.width());
        DrawPage(p, page - 1);
        p.restore();
        ++printed;
        if (Report && !Report(page)) {
            Printer.abort();
            break;
        }
    }
    EndPrintJob(Parent, p, Printer);
    return printed;
}

}  // namespace fbi
