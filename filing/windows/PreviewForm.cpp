/*
 * Shows the pages in two panels on a scrolled container and sends a range of them to the printer.
 * LayOut has to run before there is any page to show. Changes of page, zoom or window size end in
 * PlacePages, which sizes the container and gives each panel the page index it paints through the
 * shared TMetafilePrinter. Mouse input runs the other way: a panel turns a press into ZoomClick or
 * moves the scroll bars, and the drag state is kept in the form, so both panels share it.
 */
#include "filing/windows/PreviewForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "controls/PrintJob.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "filing/windows/Gopage.h"
#include "filing/windows/MetafilePrinter.h"
#include "filing/windows/PrintStatusForm.h"
#include "rtl/SysUtils.h"

namespace fbi {

namespace {

// The zoom tool's cursor: a magnifying glass.
QCursor ZoomCursor() {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // The wider white strokes go down first and leave a light rim around the black ones, which
    // keeps the cursor visible on dark areas.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 4));
    p.drawEllipse(QRectF(3, 3, 17, 17));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(3, 3, 17, 17));
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(18, 18), QPointF(28, 28));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(8, 11.5), QPointF(15, 11.5));
    p.drawLine(QPointF(11.5, 8), QPointF(11.5, 15));
    p.end();
    // The hot spot (11, 11) lies at the middle of the lens, whose circle runs from 3 to 20, so a
    // click counts where the glass points and not at the pixmap's corner.
    return QCursor(pm, 11, 11);
}

const char* const kZoomNames[] = {"Fit To Page", "Fit To Width", "Custom", "25%", "50%", "75%",
                                  "100%", "125%", "150%", "200%", "300%", "400%"};
// Runs parallel to kZoomNames and TZoom, so an entry added to one must be added to all three:
// index 6 is z100, "100%" and 1.0. The three leading zeros are placeholders, as UpdateZoom handles
// those entries before it reads this table.
const double kZoomFactors[] = {0, 0, 0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};

}  // namespace

// ------------------------------------------------------------- page panel

TPagePanel::TPagePanel(TPreviewForm& Owner, QWidget* Parent) : QWidget(Parent), owner_(Owner) {
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPagePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const TMetafilePrinter& pages = owner_.Pages();
    const QSizeF paper = pages.Paper();
    p.save();
    // Maps paper units to the panel's pixels, so DrawPage needs to know nothing of the zoom: a
    // paper 794 units wide on a panel of 397 pixels is drawn at 0.5.
    p.scale(width() / paper.width(), height() / paper.height());
    if (PageIndex >= 0) {
        p.setRenderHint(QPainter::TextAntialiasing);
        pages.DrawPage(p, PageIndex);
    }
    if (owner_.btnGrid->isChecked()) {
        // The grid is drawn in paper units, 96 to the inch, so a centimetre is 96 / 2.54, about
        // 37.8 units.
        const double step = owner_.cbUnits->currentIndex() == 1 ? 96.0 / 2.54 : 96.0;
        QPen pen(QColor(0xC0, 0xC0, 0xC0));
        // A cosmetic pen ignores the painter's scale, so grid lines stay equally thin at every
        // zoom.
        pen.setCosmetic(true);
        p.setPen(pen);
        for (double x = step; x < paper.width(); x += step) p.drawLine(QPointF(x, 0), QPointF(x, paper.height()));
        for (double y = step; y < paper.height(); y += step) p.drawLine(QPointF(0, y), QPointF(paper.width(), y));
    }
    p.restore();
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPagePanel::mousePressEvent(QMouseEvent* E) {
    if (owner_.btnZoomTool->isChecked()) {
        if (E->button() == Qt::LeftButton || E->button() == Qt::RightButton)
            owner_.ZoomClick(mapTo(owner_.container_, E->position().toPoint()), E->button() == Qt::LeftButton);
    } else if (E->button() == Qt::LeftButton) {
        owner_.dragging_ = true;
        // Global coordinates are used because the panel itself moves under the pointer while the
        // view scrolls; positions relative to the panel would shift with it.
        owner_.dragOrigin_ = E->globalPosition().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void TPagePanel::mouseMoveEvent(QMouseEvent* E) {
    if (!owner_.dragging_) return;
    const QPoint now = E->globalPosition().toPoint();
    const QPoint d = now - owner_.dragOrigin_;
    owner_.dragOrigin_ = now;
    QScrollBar* h = owner_.sbxPages->horizontalScrollBar();
    QScrollBar* v = owner_.sbxPages->verticalScrollBar();
    // Subtracting makes the page follow the hand: moving 15 pixels to the right lowers the scroll
    // value by 15. The origin was reset above, so each event adds only its own step.
    h->setValue(h->value() - d.x());
    v->setValue(v->value() - d.y());
}

void TPagePanel::mouseReleaseEvent(QMouseEvent*) {
    if (!owner_.dragging_) return;
    owner_.dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

// ---------------------------------------------------------------- preview

QToolButton* TPreviewForm::AddButton(const QString& Text, const char* Name, const QString& Hint, bool Checkable) {
    auto* b = new QToolButton(this);
    b->setText(Text);
    b->setObjectName(Name);
    b->setToolTip(Hint);
    b->setStatusTip(Hint);
    b->setCheckable(Checkable);
    b->setAutoRaise(true);
    // The button joins whichever bar toolBar_ points to at the time, so the constructor must
    // switch that member before it fills the next row. The cast holds because only QToolBar
    // objects are stored there.
    static_cast<QToolBar*>(toolBar_)->addWidget(b);
    return b;
}

// Doc is cloned, so the caller's document may go once the form is built, but Printer is kept by
// reference and must outlive it. The paper is read from the printer here, once.
TPreviewForm::TPreviewForm(const QTextDocument& Doc, QPrinter& Printer,
                           std::function<void(QPainter&, const QSizeF&, int)> Footer, QWidget* Parent)
    : QDialog(Parent), printer_(Printer), doc_(Doc.clone()), pages_(std::make_unique<TMetafilePrinter>(Printer)) {
    setObjectName("PreviewForm");
    setWindowTitle("Preview Form");
    setFont(theme::DefaultFont(9));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowState(Qt::WindowMaximized);
    pages_->Footer = std::move(Footer);

    auto* bar = new QToolBar(this);
    bar->setObjectName("tbPreview");
    toolBar_ = bar;
    btnPrint = AddButton("&Print...", "btnPrint", "Print the submission");
    bar->addSeparator();
    btnFirst = AddButton("|<", "btnFirst", "First page");
    btnPrev = AddButton("<", "btnPrev", "Previous page");
    lblPage = new QLabel(this);
    lblPage->setObjectName("lblPage");
    lblPage->setMinimumWidth(90);
    lblPage->setAlignment(Qt::AlignCenter);
    bar->addWidget(lblPage);
    btnNext = AddButton(">", "btnNext", "Next page");
    btnLast = AddButton(">|", "btnLast", "Last page");
    btnGoPage = AddButton("Go to...", "btnGoPage", "Go to Page by Page Number");
    bar->addSeparator();
    btnClose = AddButton("&Close", "btnClose", "Close the preview");
    // The view's settings on a second row, so both fit a narrow screen.
    auto* bar2 = new QToolBar(this);
    bar2->setObjectName("tbView");
    toolBar_ = bar2;
    btnOnePage = AddButton("One page", "btnOnePage", "Show one page", true);
    btnTwoPages = AddButton("Two pages", "btnTwoPages", "Show two pages side by side", true);
    btnFitPage = AddButton("Fit page", "btnFitPage", "Fit the whole page in the window", true);
    btnFitWidth = AddButton("Fit width", "btnFitWidth", "Fit the page's width in the window", true);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName("cbZoom");
    for (const char* z : kZoomNames) cbZoom->addItem(z);
    cbZoom->setStatusTip("Zoom");
    bar2->addWidget(cbZoom);
    lblZoom = new QLabel(this);
    lblZoom->setObjectName("lblZoom");
    lblZoom->setMinimumWidth(50);
    lblZoom->setAlignment(Qt::AlignCenter);
    bar2->addWidget(lblZoom);
    btnZoomTool = AddButton("Zoom", "btnZoomTool", "Zoom tool: click to enlarge, right-click to reduce", true);
    btnHandTool = AddButton("Hand", "btnHandTool", "Hand tool: drag to move the page", true);
    bar2->addSeparator();
    btnGrid = AddButton("Grid", "btnGrid", "Show a grid over the page", true);
    cbUnits = new QComboBox(this);
    cbUnits->setObjectName("cbUnits");
    cbUnits->addItems({"Inches", "Centimeters"});
    cbUnits->setStatusTip("Units of the grid");
    bar2->addWidget(cbUnits);

    auto* pageMode = new QButtonGroup(this);
    pageMode->addButton(btnOnePage);
    pageMode->addButton(btnTwoPages);
    // Checked before the signals are connected, because the toggled handler calls PlacePages,
    // which needs panels that do not exist yet.
    btnOnePage->setChecked(true);
    auto* tools = new QButtonGroup(this);
    tools->addButton(btnZoomTool);
    tools->addButton(btnHandTool);

    sbxPages = new QScrollArea(this);
    sbxPages->setObjectName("sbxPages");
    sbxPages->setBackgroundRole(QPalette::Dark);
    // The scroll area must not stretch the container, since PlacePages works out its size.
    sbxPages->setWidgetResizable(false);
    container_ = new QWidget;
    container_->setObjectName("pnlPages");
    pnlPage1 = new TPagePanel(*this, container_);
    pnlPage1->setObjectName("pnlPage1");
    pnlPage2 = new TPagePanel(*this, container_);
    pnlPage2->setObjectName("pnlPage2");
    pnlPage2->hide();
    sbxPages->setWidget(container_);

    auto* status = new QStatusBar(this);
    status->setObjectName("sbStatus");
    status->setSizeGripEnabled(false);
    lblHint = new QLabel(this);
    lblHint->setObjectName("lblHint");
    status->addWidget(lblHint, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(bar2);
    layout->addWidget(sbxPages, 1);
    layout->addWidget(status);
    // Maximised by the window manager; the whole screen where there is none.
    if (QScreen* s = screen()) resize(s->availableGeometry().size());

    connect(btnFirst, &QToolButton::clicked, this, [this] { GoToPage(0); });
    connect(btnPrev, &QToolButton::clicked, this, [this] { GoToPage(pageIndex_ - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { GoToPage(pageIndex_ + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { GoToPage(PageCount() - 1); });
    connect(btnGoPage, &QToolButton::clicked, this, &TPreviewForm::btnGoPageClick);
    connect(btnPrint, &QToolButton::clicked, this, &TPreviewForm::btnPrintClick);
    connect(btnClose, &QToolButton::clicked, this, [this] { done(mrOk); });
    connect(cbZoom, &QComboBox::currentIndexChanged, this, &TPreviewForm::ZoomChanged);
    connect(btnFitPage, &QToolButton::clicked, this, [this] { cbZoom->setCurrentIndex(zFitToPage); UpdateZoom(); });
    connect(btnFitWidth, &QToolButton::clicked, this, [this] { cbZoom->setCurrentIndex(zFitToWidth); UpdateZoom(); });
    // The two page buttons exclude each other, so this one toggles on a change in either direction
    // and a single connection covers both.
    connect(btnOnePage, &QToolButton::toggled, this, [this] { PlacePages(); });
    connect(btnGrid, &QToolButton::toggled, this, [this] { container_->update(); pnlPage1->update(); pnlPage2->update(); });
    connect(cbUnits, &QComboBox::currentIndexChanged, this, [this] { pnlPage1->update(); pnlPage2->update(); });
    connect(btnZoomTool, &QToolButton::toggled, this, [this](bool on) {
        const QCursor c = on ? ZoomCursor() : QCursor(Qt::OpenHandCursor);
        pnlPage1->setCursor(c);
        pnlPage2->setCursor(c);
    });
    // Done after connecting, so that the handler gives both panels the magnifier cursor.
    btnZoomTool->setChecked(true);
    cbZoom->setCurrentIndex(zFitToPage);
    // Called directly because the list already stands at its first entry, and setting the same
    // index sends no change signal.
    ZoomChanged(zFitToPage);
    UpdateButtons();
}

TPreviewForm::~TPreviewForm() = default;

int TPreviewForm::PageCount() const { return pages_->PageCount(); }

bool TPreviewForm::LayOut() {
    TPrnStatusForm status(this);
    bool complete = false;
    const int result = status.Run([&](const std::function<bool(int)>& Report) {
        complete = pages_->LayOut(*doc_, Report);
    });
    // Success needs both a status window that was not cancelled and a layout that reached its last
    // page. The pages finished before a stop are still shown by the two calls below.
    const bool laidOut = result != mrCancel && complete;
    GoToPage(0);
    UpdateZoom();
    return laidOut;
}

void TPreviewForm::showEvent(QShowEvent* E) {
    QDialog::showEvent(E);
    GoToPage(0);
    UpdateZoom();
}

void TPreviewForm::resizeEvent(QResizeEvent* E) {
    QDialog::resizeEvent(E);
    UpdateZoom();
}

bool TPreviewForm::event(QEvent* E) {
    // Hints of the tool bar go to the status line while the preview is open.
    if (E->type() == QEvent::StatusTip) {
        // Qt passes a button's status tip up through its parents to this dialog; the empty tip
        // sent when the pointer leaves clears the line again.
        lblHint->setText(static_cast<QStatusTipEvent*>(E)->tip());
        return true;
    }
    return QDialog::event(E);
}

void TPreviewForm::GoToPage(int Index) {
    // Callers may pass an index past either end: with 5 pages, -1 becomes 0 and 5 becomes 4. The
    // inner max keeps the upper bound at 0 when there are no pages, as clamp requires bounds in
    // order.
    pageIndex_ = std::clamp(Index, 0, std::max(0, PageCount() - 1));
    UpdateButtons();
    PlacePages();
}

void TPreviewForm::UpdateButtons() {
    const int count = PageCount();
    lblPage->setText(QString::asprintf("Page %d of %d", pageIndex_ + 1, count));
    btnNext->setEnabled(pageIndex_ + 1 < count);
    btnPrev->setEnabled(pageIndex_ > 0);
    btnFirst->setEnabled(btnPrev->isEnabled());
    btnLast->setEnabled(btnNext->isEnabled());
    btnGoPage->setEnabled(count > 1);
}

void TPreviewForm::ZoomChanged(int Index) {
    btnFitPage->setChecked(Index == zFitToPage);
    btnFitWidth->setChecked(Index == zFitToWidth);
    // Choosing any entry but Fit To Page returns to a single page; two pages can be switched on
    // again afterwards without changing the zoom.
    if (Index != zFitToPage) btnOnePage->setChecked(true);
    UpdateZoom();
}

void TPreviewForm::UpdateZoom() {
    const int index = cbZoom->currentIndex();
    const double screen = logicalDpiX();
    // This is the viewport's size as if no scroll bars were shown, so the fitted zoom does not
    // depend on whether they happen to be visible.
    const QSize client = sbxPages->maximumViewportSize();
    const double paperW = double(pages_->PaperSize.width()) / pages_->PixelsPerInchX;    // inches
    const double paperH = double(pages_->PaperSize.height()) / pages_->PixelsPerInchY;
    // A factor of 1.0 means real size at the screen's logical resolution. With a view 1000 pixels
    // high, 96 dpi and paper 11.69 inches high, (1000 - 20) / 96 / 11.69 gives about 0.87. The 20
    // pixels are the 10-pixel borders PlacePages keeps on both sides.
    if (index == zFitToPage) zoom_ = (client.height() - 20) / screen / paperH;
    else if (index == zFitToWidth) zoom_ = (client.width() - 20) / screen / paperW;
    else if (index == zCustom) {
        // The factor of the last layout stays.
    } else if (index >= z25 && index <= z400) zoom_ = kZoomFactors[index];
    else zoom_ = 1.0;
    // A view smaller than the 20-pixel border would give a zero or negative factor, and with it a
    // panel of no size.
    zoom_ = std::max(zoom_, 0.01);
    lblZoom->setText(QString::fromStdString(rtl::FormatFloat("#,##0", zoom_ * 100)) + "%");
    pnlPage1->resize(int(std::lround(screen * zoom_ * paperW)), int(std::lround(logicalDpiY() * zoom_ * paperH)));
    pnlPage2->resize(pnlPage1->size());
    PlacePages();
}

void TPreviewForm::PlacePages() {
    const bool two = btnTwoPages->isChecked();
    const QSize page = pnlPage1->size();
    const QSize pages(two ? 2 * page.width() + 20 : page.width(), page.height());
    const QSize client = sbxPages->maximumViewportSize();
    // The container fills the view when the pages are small, less one pixel so that no scroll bars
    // appear. Two pages of 400 pixels in a view 1000 wide take 820; the container is 999, the
    // first page starts at 89 and the second at 509.
    const QSize size(std::max(pages.width() + 20, client.width() - 1), std::max(pages.height() + 20, client.height() - 1));
    container_->resize(size);
    const int x = pages.width() + 20 <= client.width() ? (size.width() - pages.width()) / 2 : 10;
    const int y = pages.height() + 20 <= client.height() ? (size.height() - pages.height()) / 2 : 10;
    pnlPage1->move(x, y);
    pnlPage1->PageIndex = PageCount() > 0 ? pageIndex_ : -1;
    pnlPage2->move(x + page.width() + 20, y);
    // On the last page the second panel gets -1 and paints as a blank sheet.
    pnlPage2->PageIndex = pageIndex_ + 1 < PageCount() ? pageIndex_ + 1 : -1;
    pnlPage2->setVisible(two);
    pnlPage1->update();
    pnlPage2->update();
}

void TPreviewForm::ZoomClick(const QPoint& Point, bool Left) {
    // Taken before UpdateZoom resizes the container, as the scroll positions below need the ratio
    // of the two sizes.
    const QSize before = container_->size();
    if (Left) {
        if (zoom_ < MaxZoom) zoom_ *= 1.5;
    } else if (zoom_ > MinZoom) {
        zoom_ /= 1.5;
    }
    {
        const QSignalBlocker block(cbZoom);
        // With zCustom selected, UpdateZoom keeps the factor just set; any other entry would make
        // it compute its own. The signal is blocked, so ZoomChanged does not run and the buttons
        // are set by hand below.
        cbZoom->setCurrentIndex(zCustom);
    }
    btnFitPage->setChecked(false);
    btnFitWidth->setChecked(false);
    btnOnePage->setChecked(true);
    UpdateZoom();
    // The clicked point goes to the middle of the view.
    const QSize after = container_->size();
    const QSize view = sbxPages->viewport()->size();
    // A click at 300 in a container that grows from 1000 to 1400 now lies at 420; in a view 800
    // wide the bar goes to 420 - 400 = 20. The scroll bar limits values outside its range.
    sbxPages->horizontalScrollBar()->setValue(int(double(Point.x()) * after.width() / before.width()) - view.width() / 2);
    sbxPages->verticalScrollBar()->setValue(int(double(Point.y()) * after.height() / before.height()) - view.height() / 2);
}

void TPreviewForm::btnPrintClick() {
    TPrintDialogOptions options;
    options.PageRange = true;
    options.MinPage = 1;
    options.MaxPage = PageCount();
    printer_.setPrintRange(QPrinter::AllPages);
    // Clears the range left by an earlier job, because a first page of 0 is read below as "all
    // pages".
    printer_.setFromTo(0, 0);
    if (!ChoosePrinter(this, printer_, TPrintAsk::PrintDialog, options)) return;
    const bool range = printer_.fromPage() > 0;
    const int from = range ? printer_.fromPage() : 1;
    const int to = range ? printer_.toPage() : PageCount();
    TPrnStatusForm status(this);
    // The pages are not laid out again for the printer chosen in the dialog; Print scales them to
    // its paper width. A range of 2 to 3 draws the page indexes 1 and 2.
    status.Run([&](const std::function<bool(int)>& Report) { pages_->Print(printer_, from, to, this, Report); });
}

void TPreviewForm::btnGoPageClick() {
    TGoPageForm form(this);
    // The dialog counts pages from 1 and the form from 0, hence the + 1 here and the - 1 on the
    // way back.
    form.Prepare(PageCount(), pageIndex_ + 1);
    if (Prompts().ExecDialog(form) == mrOk) GoToPage(form.Page() - 1);
}

}  // namespace fbi
