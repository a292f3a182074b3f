// The laid-out pages of a printout: the paper of a printer and an HTML
// document cut into pages, each drawn on demand with its footer, on the
// screen (the preview) or on the printer.
//
// Pages are drawn in a page coordinate of 96 units an inch with its origin
// at the paper's top-left corner; the caller scales to the device.
#pragma once

#include <QPoint>
#include <QSize>
#include <QSizeF>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QTextDocument;

namespace fbi {

// A PDF file that Printer is to write is made readable by its owner only
// (the printouts hold the return's figures); other output is left alone.
void MakePdfOutputPrivate(const QPrinter& Printer);

class TMetafilePrinter {
public:
    // Takes the paper of Printer: its size in printer pixels, the offsets
    // of the printable area and the printer's pixels per inch.
    explicit TMetafilePrinter(const QPrinter& Printer);
    ~TMetafilePrinter();

    QSize PaperSize;              // printer pixels
    QPoint Offset;                // printable area from the paper's corner, printer pixels
    int PixelsPerInchX = 96;
    int PixelsPerInchY = 96;
    double MarginCm = 2;          // around the text, on every side
    // Draws the footer of a page (1-based) in the page coordinate.
    std::function<void(QPainter&, const QSizeF& Paper, int Page)> Footer;

    // The paper in the page coordinate.
    QSizeF Paper() const;
    // Lays a copy of Doc out into pages. Report is called with 0 before the
    // first page and with each page's number after it; answering false
    // stops the layout. True when every page was laid out.
    bool LayOut(const QTextDocument& Doc, const std::function<bool(int)>& Report = {});
    int PageCount() const { return pageCount_; }
    // Draws page Index (from 0) with its footer; P is in the page coordinate.
    void DrawPage(QPainter& P, int Index) const;

    // Prints pages From to To (1-based, clamped) on a printer readied by
    // ChoosePrinter. Report is called after each page; answering false
    // aborts the job. Answers the pages printed; a job that cannot start or
    // fails is shown in a message over Parent.
    int Print(QPrinter& Printer, int From, int To, QWidget* Parent, const std::function<bool(int)>& Report = {}) const;

private:
    std::unique_ptr<QTextDocument> doc_;
    int pageCount_ = 0;
    double bodyHeight_ = 0;
    double margin_ = 0;
};

}  // namespace fbi
