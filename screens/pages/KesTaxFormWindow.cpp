/*
 * Draws tax form pages, on the screen or into an image, from an SVG picture and a list of box
 * texts. PagePicture loads a picture into a cache shared by all callers, and TPagePicture splits
 * it into shapes under the texts, the texts, and shapes over them. DrawPage lays the box values on
 * top, working in picture units, so its callers set the painter's window and viewport first. The
 * display area keeps a rendered copy of the picture per size and repaints from it, while the
 * scrolling window around it chooses the zoom.
 */
#include "screens/pages/KesTaxFormWindow.h"

#include <QScrollBar>

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/Theme.h"
#include "pages/ReturnPages.h"
#include "pages/formrec.h"
#include <QImage>

namespace {
QHash<QString, std::shared_ptr<TPagePicture>>& PictureCache() {
    static QHash<QString, std::shared_ptr<TPagePicture>> cache;
    // A static initialiser runs once, so the clean-up is registered a single time. The registered
    // routine calls PictureCache again only at shutdown, when both statics are long since set.
    static const bool cleared = [] {
        // The pictures go before the application object does.
        qAddPostRoutine([] { PictureCache().clear(); });
        return true;
    }();
    (void)cleared;
    return cache;
}

// The SVG header of a picture part: the root element as the file has it.
void WriteRoot(QXmlStreamWriter& W, const QXmlStreamReader& R) {
    W.writeStartDocument();
    W.writeDefaultNamespace(R.namespaceUri().toString());
    W.writeStartElement(R.namespaceUri().toString(), "svg");
    // Both parts get the same root attributes, the view box among them, so they land on the same
    // place when rendered to one target.
    for (const QXmlStreamAttribute& a : R.attributes()) W.writeAttribute(a.qualifiedName().toString(), a.value().toString());
}

// Copies the element R stands on, with everything inside it, to W.
void CopyElement(QXmlStreamReader& R, QXmlStreamWriter& W) {
    // For a group holding one path the depth goes 1, 2, 1, 0. The loop ends with R on the
    // element's own end tag, where readNextStartElement can go on to the next sibling.
    int depth = 0;
    do {
        W.writeCurrentToken(R);
        if (R.isStartElement()) ++depth;
        if (R.isEndElement()) --depth;
    } while (depth > 0 && !R.atEnd() && (R.readNext(), true));
}

}  // namespace

TPagePicture::TPagePicture(const QString& FileName) {
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = file.readAll();

    // The place of the last text among the root's children: the shapes
    // after it are drawn over the texts.
    int lastText = -1;
    {
        QXmlStreamReader r(bytes);
        if (!r.readNextStartElement() || r.name() != u"svg") return;
        int child = -1;
        while (r.readNextStartElement()) {
            ++child;
            // Only direct children of the root are counted. A text inside a group is passed over
            // here and is later copied with its group, so the SVG renderer draws it.
            if (r.name() == u"text") lastText = child;
            r.skipCurrentElement();
        }
        if (r.hasError()) return;
    }

    QByteArray under, over;
    QXmlStreamWriter u(&under), o(&over);
    // A stream reader runs forward only, so the second pass starts a new one on the same bytes,
    // now knowing where the last text is.
    QXmlStreamReader r(bytes);
    QString family;
    if (!r.readNextStartElement()) return;
    family = r.attributes().value("font-family").toString();
    WriteRoot(u, r);
    WriteRoot(o, r);
    int child = -1;
    while (r.readNextStartElement()) {
        ++child;
        if (r.name() == u"text") {
            const QXmlStreamAttributes a = r.attributes();
            TText t;
            t.At = QPointF(a.value("x").toDouble(), a.value("y").toDouble());
            t.Family = a.hasAttribute("font-family") ? a.value("font-family").toString() : family;
            if (a.hasAttribute("font-size")) t.Size = a.value("font-size").toDouble();
            t.Bold = a.value("font-weight") == u"bold";
            t.Italic = a.value("font-style") == u"italic";
            if (a.hasAttribute("fill")) t.Colour = QColor(a.value("fill").toString());
            const auto anchor = a.value("text-anchor");
            t.Anchor = anchor == u"middle" ? Qt::AlignHCenter : anchor == u"end" ? Qt::AlignRight : Qt::AlignLeft;
            // Text in nested elements is joined in, but their own positions and styles are not
            // kept. The reader ends on the closing tag, as the loop needs.
            t.Text = r.readElementText(QXmlStreamReader::IncludeChildElements);
            texts_.push_back(std::move(t));
        } else if (r.name() == u"title") {
            // Left out of both parts but still counted in child, so that the numbering matches the
            // first pass.
            r.skipCurrentElement();
        } else {
            // With the children rect, text, path, text, rect, lastText is 3: children 0 and 2 go
            // under the texts and child 4 over them. Without any text lastText stays -1 and all
            // shapes go to the over part.
            CopyElement(r, child < lastText ? u : o);
        }
    }
    // Texts may already have been collected at this point, but valid_ stays false, and Render
    // draws nothing then.
    if (r.hasError()) return;
    u.writeEndDocument();
    o.writeEndDocument();
    under_ = std::make_unique<QSvgRenderer>(under);
    over_ = std::make_unique<QSvgRenderer>(over);
    valid_ = under_->isValid() && over_->isValid();
    viewBox_ = under_->viewBoxF();
}

TPagePicture::~TPagePicture() = default;

void TPagePicture::Render(QPainter& P, const QRectF& Target) const {
    // The empty check also keeps the divisions below from dividing by zero.
    if (!valid_ || viewBox_.isEmpty()) return;
    under_->render(&P, Target);
    P.save();
    // Together the three steps map the view box onto Target. With a view box starting at 10 and
    // 100 wide, and a target starting at 50 and 200 wide, x = 60 becomes 50 + (60 - 10) * 2 = 150.
    P.translate(Target.topLeft());
    P.scale(Target.width() / viewBox_.width(), Target.height() / viewBox_.height());
    P.translate(-viewBox_.topLeft());
    // Each text is set at a large size and scaled down to its own, so that
    // its width is the font's design width rather than one rounded to the
    // pixels of a small size. A font's point size is turned into the
    // device's pixels, hence the device's resolution.
    constexpr double kEm = 100;
    const int dpi = P.device() && P.device()->logicalDpiY() > 0 ? P.device()->logicalDpiY() : 96;
    for (const TText& t : texts_) {
        QFont f(t.Family);
        // This makes the em 100 device pixels at any resolution: 75 points at 96 dpi, 12 points at
        // 600 dpi.
        f.setPointSizeF(kEm * 72.0 / dpi);
        f.setBold(t.Bold);
        f.setItalic(t.Italic);
        double x = 0;
        if (t.Anchor != Qt::AlignLeft) {
            const double wide = QFontMetricsF(f, P.device()).horizontalAdvance(t.Text);
            // The offset is in the large size's units, because it is applied inside the scaling. A
            // centred text 400 wide starts at -200, which at size 12 is 24 picture units left of
            // its anchor.
            x = t.Anchor == Qt::AlignHCenter ? -wide / 2 : -wide;
        }
        P.save();
        P.translate(t.At);
        P.scale(t.Size / kEm, t.Size / kEm);
        P.setFont(f);
        P.setPen(t.Colour);
        P.drawText(QPointF(x, 0), t.Text);
        P.restore();
    }
    P.restore();
    over_->render(&P, Target);
}

TPagePicture* PagePicture(const QString& FileName) {
    auto& cache = PictureCache();
    auto it = cache.find(FileName);
    if (it != cache.end()) return it->get();
    std::shared_ptr<TPagePicture> r;
    if (QFile::exists(FileName)) {
        r = std::make_shared<TPagePicture>(FileName);
        if (!r->IsValid()) r.reset();
    }
    // A missing picture is not remembered: it may be installed later.
    if (r) cache.insert(FileName, r);
    // The cache keeps ownership and its entries are not replaced, so the pointer holds until the
    // cache is cleared at shutdown. Callers must not delete it, and a file changed after loading
    // is not read again.
    return r.get();
}

QFont BoxFont(const QString& Name, int PointSize, int Style, const QFont* Previous, const QPainter& P) {
    const bool ticks = Name.compare("Ticks", Qt::CaseInsensitive) == 0;
    QFont f(ticks ? QString("DejaVu Sans") : theme::SubstituteFamily(Name));
    // 1 is bold, 2 italic and 3 both. Outside 0 to 3 the previous box's style carries over; the
    // first box has none before it and stays plain.
    if (Style >= 0 && Style <= 3) {
        f.setBold(Style == 1 || Style == 3);
        f.setItalic(Style == 2 || Style == 3);
    } else if (Previous) {
        f.setBold(Previous->bold());
        f.setItalic(Previous->italic());
    }
    // A point on paper is 96/72 picture units; the painter's device turns
    // points into its own pixels, so the size is given in its terms.
    const int dpi = P.device() ? P.device()->logicalDpiY() : 96;
    // A 9 point box must be 12 units high: at 96 dpi the font gets 9 points, at 600 dpi 1.44
    // points, and both are 12 device pixels.
    f.setPointSizeF(PointSize * 96.0 / (dpi > 0 ? dpi : 96));
    return f;
}

namespace {

QFont FontToFit(const QFont& Font, const QString& Text, double Width, const QPainter& P) {
    // Down to three fifths of the size, so a long description stays inside
    // its cell instead of running over the next box, and stays readable; a
    // text that still does not fit runs on rather than lose any of it.
    constexpr double kSmallest = 0.6;
    QString line = Text;
    // The text is drawn on a single line, so it is measured as one too.
    line.replace('\n', ' ');
    const double wide = QFontMetricsF(Font, P.device()).horizontalAdvance(line);
    if (wide <= Width || wide <= 0) return Font;
    QFont f = Font;
    // A text 100 wide in a cell of 80 gets 0.8 of the size; one 200 wide would need 0.4 and is
    // held at 0.6.
    f.setPointSizeF(Font.pointSizeF() * std::max(kSmallest, Width / wide));
    return f;
}

}  // namespace

void DrawPage(QPainter& P, const TPagePicture* Picture, const TFormPage& Page, const std::vector<std::string>& Values,
              const QPixmap* Background) {
    if (!Picture) return;
    const QSizeF size = Picture->viewBoxF().size();
    P.save();
    if (Background) {
        // The pixmap may have any resolution, since it is stretched to the picture's size in
        // picture units.
        P.drawPixmap(QRectF(QPointF(0, 0), size), *Background, QRectF(Background->rect()));
    } else {
        P.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
        Picture->Render(P, QRectF(QPointF(0, 0), size));
    }
    P.setBackgroundMode(Qt::TransparentMode);
    QFont previous;
    bool havePrevious = false;
    for (int i = 0; i < Page.Boxes.Count(); ++i) {
        const TFormRecord& box = Page.Boxes[i];
        const QFont font = BoxFont(QString::fromStdString(box.FontName), box.FontSize, box.FontStyle,
                                   havePrevious ? &previous : nullptr, P);
        // Remembered before empty boxes are skipped, so a box that inherits its style gets that of
        // its neighbour in the list whether or not the neighbour has a value.
        previous = font;
        havePrevious = true;
        if (i >= static_cast<int>(Values.size()) || Values[static_cast<size_t>(i)].empty()) continue;
        QString text = ToQ(Values[static_cast<size_t>(i)]);
        text.replace("\r\n", "\n");
        text.replace('\r', '\n');
        if (QString::fromStdString(box.FontName).compare("Ticks", Qt::CaseInsensitive) == 0)
            text.replace(QChar(0xFC), QChar(0x2713));
        P.setPen(ColorFromTColor(box.FontColor));
        // A little room inside the outline so that the text does not touch it;
        // a text longer than its box is not cut off.
        const QRectF r(box.Left + 2, box.Top, std::max(box.Right - box.Left - 4, 0), box.Bottom - box.Top);
        int flags;
        // Right alignment is tested first, so a box marked both right-aligned and multi-line draws
        // a single line.
        if (box.RightAlign != 0)
            flags = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
        else if (box.MultiLine())
            flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        else
            flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        // Wrapped text keeps its full size, because it can grow downwards instead of sideways.
        P.setFont((flags & Qt::TextSingleLine) ? FontToFit(font, text, r.width(), P) : font);
        P.drawText(r, flags | Qt::TextDontClip, text);
    }
    P.restore();
}

QImage RenderSheet(TReturnPages& Form, const TSheet& Sheet, const TFormIRForm& Layout, const QString& PictureFolder,
                   double Zoom) {
    const TFormPage* page = FindPage(Layout.Pages, Sheet.Page);
    if (!page) return {};
    // The folder and the name are simply joined, so PictureFolder must end with its separator.
    const TPagePicture* picture = PagePicture(PictureFolder + QString::fromStdString(page->MetafileName));
    if (!picture) return {};
    TPageValues values(*page);
    // The sheet is selected before the page is filled, so that the values belong to its item. The
    // form is left on this sheet afterwards.
    Form.SelectSheet(Sheet);
    Form.FillPage(page->Number, values);
    const QSizeF size = picture->viewBoxF().size();
    QImage image(static_cast<int>(std::lround(size.width() * Zoom)), static_cast<int>(std::lround(size.height() * Zoom)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on the painter takes picture units. An 800 by 1100 picture at zoom 1.5 gives an
    // image of 1200 by 1650, and a box at 100 lands at pixel 150.
    p.setWindow(0, 0, static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
    p.setViewport(0, 0, image.width(), image.height());
    DrawPage(p, picture, *page, values.Texts());
    // The painter has to let go of the image before it is handed back.
    p.end();
    return image;
}

// ---------------------------------------------------------------- the area

TKesDisplayArea::TKesDisplayArea(QWidget* Parent) : QWidget(Parent) {
    setObjectName("KesDisplayArea");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(100, 100);
}

// Only the rendered copy belongs to the area; the picture is the cache's and the page is the
// caller's.
TKesDisplayArea::~TKesDisplayArea() { delete background_; }

void TKesDisplayArea::SetLandscape(bool L) {
    Landscape = L;
    update();
}

void TKesDisplayArea::SetFields(const TFormPage* Page, std::vector<std::string> Values) {
    // The layout page is kept by pointer, so it must outlive its use here, while the values are
    // held by the area itself.
    page_ = Page;
    values_ = std::move(Values);
    update();
}

QSize TKesDisplayArea::PictureSize() const {
    if (!picture_) return {};
    const QSizeF s = picture_->viewBoxF().size();
    return QSize(static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height())));
}

void TKesDisplayArea::SetZoom(double Factor) {
    Zoom = Factor;
    if (picture_) {
        const QSizeF s = picture_->viewBoxF().size();
        // A paint that arrives while the size is changing returns at once; the update at the end
        // asks for one at the final size.
        Resizing = true;
        resize(static_cast<int>(std::lround(s.width() * Factor)), static_cast<int>(std::lround(s.height() * Factor)));
        Resizing = false;
    }
    update();
}

bool TKesDisplayArea::LoadMetafile(const QString& FileName) {
    const TPagePicture* picture = PagePicture(FileName);
    // The rendered copy is checked by size alone when painting, so it must go when the picture
    // changes: two pages of equal size would otherwise show the old one.
    if (picture != picture_) {
        delete background_;
        background_ = nullptr;
    }
    picture_ = picture;
    MetafileName = FileName;
    // The new picture may have other dimensions, so the area is sized again even though the zoom
    // is the same.
    SetZoom(Zoom);
    return picture_ != nullptr;
}

void TKesDisplayArea::paintEvent(QPaintEvent*) {
    if (Resizing || !picture_ || !page_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF s = picture_->viewBoxF().size();
    const QSize target(static_cast<int>(std::lround(s.width() * Zoom)), static_cast<int>(std::lround(s.height() * Zoom)));
    const qreal ratio = devicePixelRatioF();
    // The copy is made in screen pixels, so a new zoom or a move to a screen with another pixel
    // ratio renders it again. For 800 by 1100 at zoom 1.5 and ratio 2 it is 2400 by 3300.
    if (!background_ || background_->size() != target * ratio) {
        delete background_;
        background_ = new QPixmap(target * ratio);
        // With the ratio set, a painter on the pixmap works in the widget's units, so the picture
        // is rendered to target and not to the larger pixel size.
        background_->setDevicePixelRatio(ratio);
        background_->fill(Qt::white);
        QPainter b(background_);
        b.setRenderHint(QPainter::Antialiasing);
        b.setRenderHint(QPainter::TextAntialiasing);
        picture_->Render(b, QRectF(QPointF(0, 0), QSizeF(target)));
    }
    p.setWindow(0, 0, static_cast<int>(std::lround(s.width())), static_cast<int>(std::lround(s.height())));
    p.setViewport(0, 0, target.width(), target.height());
    DrawPage(p, picture_, *page_, values_, background_);
}

void TKesDisplayArea::mousePressEvent(QMouseEvent* E) {
    // A click on the page focuses the window that scrolls it.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* window = qobject_cast<TKESTaxFormWindow*>(w)) {
            window->setFocus(Qt::MouseFocusReason);
            break;
        }
    QWidget::mousePressEvent(E);
}

// -------------------------------------------------------------- the window

TKESTaxFormWindow::TKESTaxFormWindow(QWidget* Parent) : QScrollArea(Parent) {
    setObjectName("KESTaxFormWindow");
    // The area's size follows from the zoom, so the scroll box must not stretch it to the
    // viewport.
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundRole(QPalette::Dark);
    QPalette p = palette();
    p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setFocusPolicy(Qt::StrongFocus);
    area_ = new TKesDisplayArea;
    setWidget(area_);
}

void TKESTaxFormWindow::FitToWidth() {
    fitWidth_ = true;
    ApplyFit();
}

void TKESTaxFormWindow::ApplyFit() {
    if (!fitWidth_) return;
    const QSize picture = area_->PictureSize();
    if (picture.isEmpty()) return;
    // Room for the vertical scroll bar, which a fitted page always needs.
    const int room = viewport()->width() - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width());
    // The page is fitted with 8 pixels to spare: room of 808 and a picture 800 wide give zoom 1.
    // In a very narrow window the zoom stops at 0.25 and the page has to be scrolled sideways.
    const double factor = std::max(0.25, (room - 8) / static_cast<double>(picture.width()));
    // The zoom goes straight to the area, since this window's own SetZoom would end the fitting.
    // An unchanged factor is skipped, which spares a resize and repaint.
    if (std::abs(factor - area_->Zoom) > 1e-6) area_->SetZoom(factor);
}

void TKESTaxFormWindow::resizeEvent(QResizeEvent* E) {
    QScrollArea::resizeEvent(E);
    // Run after the base class has handled the new size, so that the viewport's width is current.
    ApplyFit();
}

void TKESTaxFormWindow::mousePressEvent(QMouseEvent* E) {
    setFocus(Qt::MouseFocusReason);
    QScrollArea::mousePressEvent(E);
}
