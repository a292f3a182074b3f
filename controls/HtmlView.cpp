#include "controls/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include "controls/PrintJob.h"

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
        QDesktopServices::openUrl(Link);
        return;
    }
    if (Link.hasFragment() && Link.path().isEmpty()) {
        scrollToAnchor(Link.fragment());
        return;
    }
    setSource(source().resolved(Link));
}

int PrintHtmlDocument(const QTextDocument& Doc, QPrinter& Printer, const THtmlPrintOptions& Options) {
    Printer.setFullPage(true);
    QPainter p;
    if (!BeginPrintJob(Options.Parent, p, Printer)) return 0;
    const double scale = Printer.resolution() / 96.0;
    const QRectF paperDev = Printer.paperRect(QPrinter::DevicePixel);
    const QSizeF paper(paperDev.width() / scale, paperDev.height() / scale);
    const double margin = Options.MarginCm / 2.54 * 96.0;
    const QRectF body(margin, margin, paper.width() - 2 * margin, paper.height() - 2 * margin);

    std::unique_ptr<QTextDocument> doc(Doc.clone());
    doc->setPageSize(body.size());
    const int pages = doc->pageCount();
    const int last = std::min(Options.ToPage, pages);
    int printed = 0;
    for (int page = std::max(1, Options.FromPage); page <= last; ++page) {
        if (printed > 0) Printer.newPage();
        p.save();
        p.scale(scale, scale);
        if (Options.Header) Options.Header(p, paper, page);
        if (Options.Footer) Options.Footer(p, paper, page);
        p.translate(body.left(), body.top() - (page - 1) * body.height());
        const QRectF clip(0, (page - 1) * body.height(), body.width(), body.height());
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(clip);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
        ++printed;
        if (Options.PageDone && !Options.PageDone(page, last)) {
            Printer.abort();
            break;
        }
    }
    EndPrintJob(Options.Parent, p, Printer);
    return printed;
}
