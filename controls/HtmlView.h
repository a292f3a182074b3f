// The HTML view of the section pages, summaries and reports, on
// QTextBrowser: links go to the owner first (HotSpotClick), pictures can be
// turned off, and a document prints page by page with a header and footer.
#pragma once

#include <vector>

#include <QPointer>
#include <QTextBrowser>
#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;
class QWindow;

class THtmlView : public QTextBrowser {
    Q_OBJECT
public:
    explicit THtmlView(QWidget* Parent = nullptr);

    // The view's defaults: font, text colour and background.
    void SetDefaults(const QFont& Font, const QColor& Text, const QColor& Back);
    // Margins around the page on screen, in pixels.
    void SetMargins(int Width, int Height);
    bool ImagesOff = false;

    // Shows Html; Base, when given, is the address its pictures and links
    // resolve against (set with the page, so it is laid out once).
    void LoadFromString(const QString& Html, const QUrl& Base = QUrl());
    // Loads a file; a file that cannot be read shows a short page naming it.
    void LoadFromFile(const QString& Path);

    // How many times a page of the view has been laid out (the document
    // with content, at a width): opening a page should cost one.
    int Layouts() const { return layouts_; }

signals:
    // A link was clicked; set Handled to keep the view from following it.
    // Unhandled, a local file is shown in the view and a web address opened
    // by the desktop.
    void HotSpotClick(const QUrl& Link, bool& Handled);

protected:
    QVariant loadResource(int Type, const QUrl& Name) override;
    void resizeEvent(QResizeEvent* E) override;
    void showEvent(QShowEvent* E) override;
    bool eventFilter(QObject* Watched, QEvent* E) override;

private:
    void FollowLink(const QUrl& Link);
    // The page is laid out at a width the view sets itself, only once the
    // view is shown and settled, so the sizes a window passes through while
    // it opens lay nothing out: a window coming up has its page laid out as
    // it is first exposed. Content set while the view has no width waits
    // for it.
    void ForgetWidth();
    void ScheduleWidth();
    void ApplyWidth();
    // Whether a page not yet laid out is taller than the view for certain.
    bool SurelyScrolls() const;
    bool widthScheduled_ = false;
    QPointer<QWindow> exposing_;   // the window whose coming up the page waits for
    int layouts_ = 0;
};

// How a document is printed: margins in centimetres, the pages wanted, and
// the header and footer of each page drawn in a 96-pixels-per-inch page
// coordinate (origin at the paper's top-left corner).
struct THtmlPrintOptions {
    // The window over which a job that cannot start or fails is reported.
    QWidget* Parent = nullptr;
    double MarginCm = 2.5;
    int FromPage = 1;
    int ToPage = 9999;
    std::function<void(QPainter&, const QSizeF& Paper, int Page)> Header;
    std::function<void(QPainter&, const QSizeF& Paper, int Page)> Footer;
    // Called after each page with its number and the last page's; answering
    // false stops the print run (the job is aborted).
    std::function<bool(int Page, int LastPage)> PageDone;
};

// For a document cut into pages (its page size set): a heading (h1 to h6),
// or a run of headings, that would stand at the foot of a page while what
// it heads starts on the next is moved to the next page with it. A heading
// that begins a page already stays. The work grows in proportion to the
// document, however many headings move.
void KeepHeadingsWithWhatTheyHead(QTextDocument& Doc);

// Prints Doc on a printer readied by ChoosePrinter (controls/PrintJob.h).
// Answers the number of pages printed; a job that cannot start or fails is
// reported in a message (BeginPrintJob, EndPrintJob).
int PrintHtmlDocument(const QTextDocument& Doc, QPrinter& Printer, const THtmlPrintOptions& Options);
// Prints several documents as one print job, each starting on a new page;
// page numbers run on through the documents. Answers the pages printed.
int PrintHtmlDocuments(const std::vector<const QTextDocument*>& Docs, QPrinter& Printer,
                       const THtmlPrintOptions& Options);

// Opens Url in the user's web browser. When none is set up (the desktop
// refuses the address, at once or when its opener "xdg-open" ends in
// failure), a message over Parent says so and gives the address to copy;
// an empty Url only beeps. Answers false when the address was refused at
// once; a failure of "xdg-open" is told when it ends.
bool OpenInBrowser(QWidget* Parent, const QString& Url);
// Replaces the desktop for OpenInBrowser (tests record the addresses); an
// empty function restores the desktop. The opener answers whether it could
// open the address.
void SetBrowserOpener(std::function<bool(const QString&)> Opener);
