// Where printed sheets go. The page screens print each sheet through one
// sink: on a printer every sheet is its own print job, titled as the sheet;
// printed to a file, the run makes one PDF with a page per sheet. Tests
// put a recording sink in its place.
#pragma once

#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;
struct TPrintDialogOptions;

// Paints one page in picture units on a painter already mapped to the sheet.
using TSheetPainter = std::function<void(QPainter&)>;

class ISheetSink {
public:
    virtual ~ISheetSink() = default;
    // Prints one sheet: Title names it (the print job's title), Landscape
    // its orientation, PictureSize the page picture's size in its units,
    // which the sink maps onto the paper. False when the sheet could not be
    // printed (Error says why).
    virtual bool PrintSheet(const QString& Title, bool Landscape, const QSizeF& PictureSize,
                            const TSheetPainter& Paint) = 0;
    // Ends the run (closes the file of a print to file). False on failure.
    virtual bool Finish() { return true; }
    virtual QString Error() const { return {}; }
};

// The printer sink. A picture 794 units wide (A4 at 96 units per inch)
// prints at its real size: the paper is used whole, without margins.
class TPrinterSheetSink : public ISheetSink {
public:
    explicit TPrinterSheetSink(QPrinter& Printer);
    ~TPrinterSheetSink() override;
    bool PrintSheet(const QString& Title, bool Landscape, const QSizeF& PictureSize,
                    const TSheetPainter& Paint) override;
    bool Finish() override;
    QString Error() const override { return error_; }

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> filePainter_;   // the open document of a print to file
    QString error_;
};

// Asks the user for the printer (and, with Options, a page range or a
// file) with the pages set up for the facsimile pages: A4, the whole sheet.
// True when confirmed. The one place the page screens set a printer up.
bool ChoosePagePrinter(QWidget* Parent, QPrinter& Printer, const TPrintDialogOptions& Options);

// The sink the page screens print through; tests replace the maker.
using TSheetSinkMaker = std::function<std::unique_ptr<ISheetSink>(QPrinter&)>;
std::unique_ptr<ISheetSink> MakeSheetSink(QPrinter& Printer);
void SetSheetSinkMaker(TSheetSinkMaker Maker);
