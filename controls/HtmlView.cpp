#include "controls/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include "controls/PrintJob.h"
#include "controls/Prompts.h"

THtmlView::THtmlView(QWidget* Parent) : QTextBrowser(Parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        bool handled = false;
        emit HotSpotClick(link, handled);
        if (!handled) FollowLink(link);
    });
}

void THtmlView::SetDefaults(const QFont& Font, const QColor& Text, const QColor& Back) {
    setFont(Font);
    document()->setDefaultFont(Font);
    QPalette p = palette();
    p.setColor(QPalette::Text, Text);
    p.setColor(QPalette::Base, Back);
    setPalette(p);
}

void THtmlView::SetMargins(int Width, int Height) {
    document()->setDocumentMargin(std::max(Width, Height));
    setViewportMargins(Width, Height, Width, Height);
}

void THtmlView::LoadFromString(const QString& Html) { setHtml(Html); }

void THtmlView::LoadFromFile(const QString& Path) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        setHtml(QString("<p>The page %1 could not be read.</p>").arg(Path.toHtmlEscaped()));
        return;
    }
    setSource(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
}

QVariant THtmlView::loadResource(int Type, const QUrl& Name) {
    if (ImagesOff && Type == QTextDocument::ImageResource) return QVariant();
    return QTextBrowser::loadResource(Type, Name);
}

void THtmlView::FollowLink(const QUrl& Link) {
    const QString scheme = Link.scheme().toLower();
    if (scheme == "http" || scheme == "https" || scheme == "mailto") {
        OpenInBrowser(this, Link.toString());
        return;
    }
    if (Link.hasFragment() && Link.path().isEmpty()) {
        scrollToAnchor(Link.fragment());
        return;
    }
    setSource(source().resolved(Link));
}

int PrintHtmlDocument(const QTextDocument& Doc, QPrinter& Printer, const THtmlPrintOptions& Options) {
    return PrintHtmlDocuments({&Doc}, Printer, Options);
}

int PrintHtmlDocuments(const std::vector<const QTextDocument*>& Docs, QPrinter& Printer,
                       const THtmlPrintOptions& Options) {
    Printer.setFullPage(true);
    QPainter p;
    if (!BeginPrintJob(Options.Parent, p, Printer)) return 0;
    const double scale = Printer.resolution() / 96.0;
    const QRectF paperDev = Printer.paperRect(QPrinter::DevicePixel);
    const QSizeF paper(paperDev.width() / scale, paperDev.height() / scale);
    const double margin = Options.MarginCm / 2.54 * 96.0;
    const QRectF body(margin, margin, paper.width() - 2 * margin, paper.height() - 2 * margin);

    std::vector<std::unique_ptr<QTextDocument>> docs;
    int pages = 0;
    for (const QTextDocument* d : Docs) {
        docs.emplace_back(d->clone());
        docs.back()->setPageSize(body.size());
        pages += docs.back()->pageCount();
    }
    const int last = std::min(Options.ToPage, pages);
    int printed = 0;
    int page = 0;   // the page's number through all the documents
    bool stopped = false;
    for (const auto& doc : docs) {
        const int count = doc->pageCount();
        for (int inDoc = 1; inDoc <= count && !stopped; ++inDoc) {
            if (++page < Options.FromPage || page > last) continue;
            if (printed > 0) Printer.newPage();
            p.save();
            p.scale(scale, scale);
            if (Options.Header) Options.Header(p, paper, page);
            if (Options.Footer) Options.Footer(p, paper, page);
            p.translate(body.left(), body.top() - (inDoc - 1) * body.height());
            const QRectF clip(0, (inDoc - 1) * body.height(), body.width(), body.height());
            QAbstractTextDocumentLayout::PaintContext ctx;
            ctx.clip = clip;
            ctx.palette.setColor(QPalette::Text, Qt::black);
            p.setClipRect(clip);
            doc->documentLayout()->draw(&p, ctx);
            p.restore();
            ++printed;
            if (Options.PageDone && !Options.PageDone(page, last)) {
                Printer.abort();
                stopped = true;
            }
        }
        if (stopped) break;
    }
    EndPrintJob(Options.Parent, p, Printer);
    return printed;
}

namespace {
std::function<bool(const QString&)>& BrowserOpener() {
    static std::function<bool(const QString&)> opener;
    return opener;
}
}  // namespace

void SetBrowserOpener(std::function<bool(const QString&)> Opener) { BrowserOpener() = std::move(Opener); }

bool OpenInBrowser(QWidget* Parent, const QString& Url) {
    if (Url.trimmed().isEmpty()) {
        QApplication::beep();
        return false;
    }
    bool opened = false;
    if (BrowserOpener()) {
        opened = BrowserOpener()(Url);
    } else {
        const QUrl url = QUrl::fromUserInput(Url);
        opened = url.isValid() && QDesktopServices::openUrl(url);
    }
    if (!opened)
        Prompts().MessageBox(Parent,
                             "No web browser is set up on this computer, so the page cannot be opened.\n\n"
                             "To see it, copy this address into a web browser:\n\n" + Url,
                             "Brenmor 2002", TMsgDlgType::Information, mbOK);
    return opened;
}
