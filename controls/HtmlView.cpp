#include "controls/HtmlView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QWindow>
#include <limits>
#include <memory>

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
    // The vertical scroll bar is shown or hidden by the view alone
    // (ApplyWidth), so that it appearing does not lay the page out again;
    // until a page decides, its room is kept.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ForgetWidth();
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::update, this, [this](const QRectF& Rect) {
        // A whole layout asks to repaint everything; edits repaint their part.
        if (Rect.width() >= std::numeric_limits<int>::max() && !document()->isEmpty()) ++layouts_;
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

void THtmlView::LoadFromString(const QString& Html, const QUrl& Base) {
    ForgetWidth();
    setHtml(Html);
    if (!Base.isEmpty()) {
        // The document's own address too: a copy made for printing finds
        // the page's pictures through it.
        document()->setBaseUrl(Base);
        document()->setMetaInformation(QTextDocument::DocumentUrl, Base.toString());
    }
    ApplyWidth();
}

void THtmlView::LoadFromFile(const QString& Path) {
    QFile f(Path);
    if (!f.open(QIODevice::ReadOnly)) {
        LoadFromString(QString("<p>The page %1 could not be read.</p>").arg(Path.toHtmlEscaped()));
        return;
    }
    ForgetWidth();
    setSource(QUrl::fromLocalFile(QFileInfo(Path).absoluteFilePath()));
    ApplyWidth();
}

void THtmlView::ForgetWidth() {
    // Without a page size the document is not laid out as it changes.
    document()->setPageSize(QSizeF(0, 0));
}

void THtmlView::ScheduleWidth() {
    // The sizes a window passes through while it opens or is resized come
    // in a burst; the page is laid out once, at the last.
    if (widthScheduled_) return;
    widthScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            widthScheduled_ = false;
            // A window not on the screen yet may still take another size (a
            // maximised one gets the screen's only then): the page is laid
            // out as the window comes up, before its first paint.
            QWindow* shown = window()->windowHandle();
            if (shown && !shown->isExposed()) {
                if (exposing_ != shown) {
                    if (exposing_) exposing_->removeEventFilter(this);
                    exposing_ = shown;
                    shown->installEventFilter(this);
                }
                return;
            }
            ApplyWidth();
        },
        Qt::QueuedConnection);
}

bool THtmlView::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == exposing_ && E->type() == QEvent::Expose && exposing_->isExposed()) {
        exposing_->removeEventFilter(this);
        exposing_ = nullptr;
        // Before the window handles the event, which paints it.
        ApplyWidth();
        return false;
    }
    return QTextBrowser::eventFilter(Watched, E);
}

void THtmlView::ApplyWidth() {
    if (!isVisible()) return;   // shown, the view is resized and comes back here
    // Setting the wrap width lays the page out at the view's width.
    const auto layOut = [this] { setLineWrapColumnOrWidth(lineWrapColumnOrWidth()); };
    if (document()->pageSize().isNull()) {
        // A page not laid out yet: its scroll bar is guessed first, so that
        // the page is usually laid out once.
        if (!document()->isEmpty())
            setVerticalScrollBarPolicy(SurelyScrolls() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        layOut();
    } else if (document()->pageSize().width() != viewport()->width()) {
        layOut();
    }
    if (document()->isEmpty()) return;
    // The page as laid out decides the scroll bar; only a page that turns
    // out to fit (it is then short) or no longer to fit is laid out again.
    const Qt::ScrollBarPolicy bar =
        verticalScrollBar()->maximum() > 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == verticalScrollBarPolicy()) return;
    setVerticalScrollBarPolicy(bar);
    layOut();
}

bool THtmlView::SurelyScrolls() const {
    // At least a line for each paragraph, and for each table row with its
    // cells' padding, in the font its text starts with.
    const auto lineAt = [this](int Position) {
        const QTextBlock block = document()->findBlock(Position);
        const QTextCharFormat format = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
        return QFontMetrics(format.font()).lineSpacing();
    };
    int height = 0;
    for (QTextFrame::iterator it = document()->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* frame = it.currentFrame()) {
            const int line = lineAt(frame->firstPosition());
            if (const auto* table = qobject_cast<const QTextTable*>(frame)) {
                const QTextTableFormat format = table->format();
                height += table->rows() * (line + static_cast<int>(2 * format.cellPadding() + format.cellSpacing()));
            } else {
                height += line;
            }
        } else {
            height += lineAt(it.currentBlock().position());
        }
        if (height > viewport()->height()) return true;
    }
    return false;
}

void THtmlView::resizeEvent(QResizeEvent* E) {
    // The base lays the page out again whenever the width changes; told the
    // width is the same, it only sets the scroll bars for the new size.
    QResizeEvent sameWidth(E->size(), QSize(E->size().width(), E->oldSize().height()));
    QTextBrowser::resizeEvent(&sameWidth);
    ScheduleWidth();
}

void THtmlView::showEvent(QShowEvent* E) {
    QTextBrowser::showEvent(E);
    ScheduleWidth();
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
    const QUrl target = source().resolved(Link);
    if (target.adjusted(QUrl::RemoveFragment) == source().adjusted(QUrl::RemoveFragment)) {
        setSource(target);   // the page shown: only scrolls
        return;
    }
    ForgetWidth();
    setSource(target);
    ApplyWidth();
}

namespace {

bool IsHeading(const QTextBlock& B) { return B.blockFormat().headingLevel() > 0; }

// The first run of headings from From on (a heading, or headings one after
// the other) that stands at the foot of a page of D (laid out) while what it
// heads starts on the next page; an invalid block for none. A run that
// begins its page stays: moving it would gain nothing. A run that ends D
// heads nothing in it.
QTextBlock FirstAtFoot(const QTextDocument& D, QTextBlock From) {
    const double page = D.pageSize().height();
    QAbstractTextDocumentLayout* layout = D.documentLayout();
    auto pageOf = [&](const QTextBlock& B) { return static_cast<long>(layout->blockBoundingRect(B).top() / page); };
    for (QTextBlock b = From; b.isValid(); b = b.next()) {
        if (!IsHeading(b)) continue;
        const QTextBlock first = b;
        while (b.next().isValid() && IsHeading(b.next())) b = b.next();
        const QTextBlock next = b.next();
        if (!next.isValid()) break;
        const long at = pageOf(first);
        if (first.previous().isValid() && pageOf(first.previous()) == at && pageOf(next) > at) return first;
    }
    return {};
}

// D's text from From to To (positions where top-level blocks begin, or its
// end) in a document of its own with D's page, laid out as it lies in D
// when From begins a page. Its first block, of no height, stands for the
// page before: a heading that begins a document loses its top margin, one
// that begins a page keeps it.
std::unique_ptr<QTextDocument> PagesFrom(const QTextDocument& D, int From, int To) {
    auto w = std::make_unique<QTextDocument>();
    w->setDefaultFont(D.defaultFont());
    w->setDefaultStyleSheet(D.defaultStyleSheet());
    w->setDefaultTextOption(D.defaultTextOption());
    w->setDocumentMargin(D.documentMargin());
    w->setIndentWidth(D.indentWidth());
    w->rootFrame()->setFrameFormat(D.rootFrame()->frameFormat());
    QTextCursor c(w.get());
    QTextBlockFormat none;
    none.setLineHeight(0, QTextBlockFormat::FixedHeight);
    c.setBlockFormat(none);
    c.insertBlock();
    QTextCursor s(const_cast<QTextDocument*>(&D));
    s.setPosition(From);
    s.setPosition(To, QTextCursor::KeepAnchor);
    c.insertFragment(s.selection());
    QTextCursor(w->begin().next()).setBlockFormat(D.findBlock(From).blockFormat());
    w->setPageSize(D.pageSize());
    w->pageCount();
    return w;
}

// The position where the first top-level block at or after Position begins
// (a table is never cut), or D's end.
int TopLevelStartAfter(const QTextDocument& D, int Position) {
    for (QTextBlock b = D.findBlock(Position); b.isValid(); b = b.next())
        if (b.position() >= Position && !QTextCursor(b).currentTable()) return b.position();
    return D.characterCount() - 1;
}

void BreakBefore(QTextCursor& C, int Position) {
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    C.setPosition(Position);
    C.mergeBlockFormat(f);
}

}  // namespace

// A break changes the layout of all that follows it, and laying the rest of
// the document out again at each would cost in proportion to the document
// each time. So what follows a run moved is laid out on its own, from the
// top of a page, only as far as the next run to move (a window that doubles
// until it holds one, or the document's end); the breaks are then made at
// once, and the document laid out once more.
void KeepHeadingsWithWhatTheyHead(QTextDocument& Doc) {
    if (!(Doc.pageSize().height() > 0)) return;
    Doc.pageCount();
    std::vector<int> breaks;
    QTextBlock found = FirstAtFoot(Doc, Doc.begin());
    const int end = Doc.characterCount() - 1;
    while (found.isValid()) {
        const int from = found.position();
        breaks.push_back(from);
        found = {};
        for (int size = 2048;; size *= 2) {
            const int to = std::min(end, TopLevelStartAfter(Doc, from + size));
            const std::unique_ptr<QTextDocument> w = PagesFrom(Doc, from, to);
            const int offset = w->begin().next().position();
            // The run moved begins the window: the scan starts after it.
            QTextBlock after = w->begin().next();
            while (after.isValid() && IsHeading(after)) after = after.next();
            const QTextBlock next = FirstAtFoot(*w, after);
            if (next.isValid()) {
                found = Doc.findBlock(from + next.position() - offset);
                break;
            }
            if (to >= end) break;
        }
    }
    if (breaks.empty()) return;
    QTextCursor c(&Doc);
    c.beginEditBlock();
    for (int at : breaks) BreakBefore(c, at);
    c.endEditBlock();
    Doc.pageCount();
    // Laid out on its own, a window lies as in the document; should a run
    // still stand at a page's foot, it is moved where it is.
    for (QTextBlock b = FirstAtFoot(Doc, Doc.begin()); b.isValid(); b = FirstAtFoot(Doc, b.next())) {
        BreakBefore(c, b.position());
        Doc.pageCount();
    }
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
        KeepHeadingsWithWhatTheyHead(*docs.back());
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

namespace {
void SayNoBrowser(QWidget* Parent, const QString& Url) {
    Prompts().MessageBox(Parent,
                         "No web browser is set up on this computer, so the page cannot be opened.\n\n"
                         "To see it, copy this address into a web browser:\n\n" + Url,
                         "Brenmor 2002", TMsgDlgType::Information, mbOK);
}
}  // namespace

bool OpenInBrowser(QWidget* Parent, const QString& Url) {
    if (Url.trimmed().isEmpty()) {
        QApplication::beep();
        return false;
    }
    if (BrowserOpener()) {
        const bool opened = BrowserOpener()(Url);
        if (!opened) SayNoBrowser(Parent, Url);
        return opened;
    }
    const QUrl url = QUrl::fromUserInput(Url);
    const QString xdgOpen = QStandardPaths::findExecutable("xdg-open");
    if (!url.isValid() || xdgOpen.isEmpty()) {
        const bool opened = url.isValid() && QDesktopServices::openUrl(url);
        if (!opened) SayNoBrowser(Parent, Url);
        return opened;
    }
    // The desktop's opener is run here rather than through QDesktopServices,
    // which counts its start as success: finding no browser, it fails
    // afterwards and tells only its standard error. It has no parent and no
    // pipes, so a browser it keeps running outlives this program untouched.
    auto* opener = new QProcess;
    opener->setProgram(xdgOpen);
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QPointer<QWidget> parent(Parent);
    QObject::connect(opener, &QProcess::finished, opener, [opener, parent, Url](int Code, QProcess::ExitStatus Status) {
        opener->deleteLater();
        if (Status != QProcess::NormalExit || Code != 0) SayNoBrowser(parent, Url);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, parent, Url](QProcess::ProcessError Error) {
        if (Error != QProcess::FailedToStart) return;
        opener->deleteLater();
        SayNoBrowser(parent, Url);
    });
    opener->start();
    return true;
}
