/*
 * Shows a form's pages on screen and prints them. FormCreate connects the controls and resets the
 * engine, a derived screen then calls SetPages or SetForm, and LoadControls draws the page.
 * ShowPage joins three sources: the layout's boxes, the figures from FillPage and the page
 * picture. Paging goes through the value of SpinEdit1, whose change updates PageNumber and
 * redraws. PrintScreen lends a sink to PrintPages and PrintSheets through sink_, and PrintSheets
 * selects, fills and paints sheet by sheet while letting events run in between.
 */
#include "screens/pages/f_TaxReturnForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QVBoxLayout>
#include <cmath>

#include "controls/Colors.h"
#include "controls/CpText.h"
#include "controls/Dlgprsel.h"
#include "controls/Hints.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/ThemeValues.h"
#include "controls/dlg_printprogress.h"
#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "pages/PrintPresets.h"
#include "pages/formrec.h"
#include "screens/pages/KesTaxFormWindow.h"
#include "screens/framework/PrintState.h"
#include "screens/pages/SheetSink.h"

// ChooseFormsToPrint copies presets by form index, so with unequal counts it would read past the
// presets or leave some uncopied.
static_assert(PrintFormCount == PrintPresetCount, "the print selection and its presets name the same forms");

namespace {
const char* const kFitToWidth = "Fit to width";

// The zoom chosen last: the next form opens with it.
QString& ChosenZoom() {
    // One value shared by the page screens until the program ends.
    static QString zoom = kFitToWidth;
    return zoom;
}
}  // namespace

// Only builds the widgets; FormCreate connects them, so the values set here start no paging or
// zooming.
TfTaxReturnForm::TfTaxReturnForm(IDocumentHost& Host, QWidget* Panel) : TfEntryForm(Host, Panel) {
    setObjectName("TaxReturnForm");
    const TfrmImageStore& images = frmImageStore();

    Panel1 = new TKesPanel(this);
    Panel1->setObjectName("Panel1");
    Panel1->SetColor(ColorFromTColor(theme::PagePanelColor));
    Panel1->SetBitMap(images.imgMiniCalcTitle);
    Panel1->setFixedHeight(36);
    lblPage = new QLabel("Page", Panel1);
    lblPage->setObjectName("lblPage");
    lblZoom = new QLabel("Zoom", Panel1);
    lblZoom->setObjectName("lblZoom");
    for (QLabel* l : {lblPage, lblZoom}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        l->setFont(theme::DefaultFont(9, true));
        SetTag(l, 99);
    }
    vrPrevPage = new TKesButton(Panel1);
    vrPrevPage->setObjectName("vrPrevPage");
    vrPrevPage->SetGlyphs(images.imgReturnFormNavPrev, 3, 28, 24);
    SetHint(vrPrevPage, "Go to the previous page of this form");
    vrNextPage = new TKesButton(Panel1);
    vrNextPage->setObjectName("vrNextPage");
    vrNextPage->SetGlyphs(images.imgReturnFormNavNext, 3, 28, 24);
    SetHint(vrNextPage, "Go to the next page of this form");
    SpinEdit1 = new QSpinBox(Panel1);
    SpinEdit1->setObjectName("SpinEdit1");
    // Holds the single page 1 until SetForm knows the page count.
    SpinEdit1->setRange(1, 1);
    SpinEdit1->setMinimumWidth(56);
    SetHint(SpinEdit1, "Change the page number");
    cbZoom = new QComboBox(Panel1);
    cbZoom->setObjectName("cbZoom");
    cbZoom->addItems({kFitToWidth, "50%", "75%", "100%", "125%", "150%", "200%"});
    cbZoom->setCurrentText(ChosenZoom());
    SetHint(cbZoom, "Change the zoom factor");

    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(8, 4, 8, 4);
    bar->setSpacing(6);
    bar->addWidget(lblPage);
    bar->addWidget(vrPrevPage);
    bar->addWidget(SpinEdit1);
    bar->addWidget(vrNextPage);
    bar->addSpacing(16);
    bar->addWidget(lblZoom);
    bar->addWidget(cbZoom);
    bar->addSpacing(16);
    // The page screens of a form per item put their selector before it.
    bar->addStretch(1);
    // A fixed size leaves spare width to the stretch at the end of the bar.
    for (QWidget* w : {static_cast<QWidget*>(SpinEdit1), static_cast<QWidget*>(cbZoom)})
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    KESTaxFormWindow1 = new TKESTaxFormWindow(this);
    // Lets eventFilter take the paging keys before the window sees them.
    KESTaxFormWindow1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(KESTaxFormWindow1, 1);
}

TfTaxReturnForm::~TfTaxReturnForm() = default;

// Derived screens call this before they build their pages, because the pages read the engine that
// is reset here.
void TfTaxReturnForm::FormCreate() {
    TfEntryForm::FormCreate();
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &TfTaxReturnForm::SpinEdit1Change);
    connect(vrPrevPage, &QAbstractButton::clicked, this, &TfTaxReturnForm::vbPrevPageClick);
    connect(vrNextPage, &QAbstractButton::clicked, this, &TfTaxReturnForm::vbNextPageClick);
    connect(cbZoom, &QComboBox::currentTextChanged, this, &TfTaxReturnForm::cbZoomChange);
    if (engine::EngineCreated() && engine::Engine().Document) {
        engine::Engine().Reset();
        engine::Engine().FindClass4Business();
    }
    // The zoom was put in the box before the signal was connected, so it has to be applied by hand
    // once.
    ApplyZoom(cbZoom->currentText());
    KESTaxFormWindow1->setFocus();
}

// P must not be null: its name and page count are read at once. Screens without pages call SetForm
// instead.
void TfTaxReturnForm::SetPages(std::unique_ptr<TReturnPages> P) {
    pages_ = std::move(P);
    SetForm(pages_->FormName, pages_->PageCount);
}

void TfTaxReturnForm::SetForm(const std::string& Name, int Count) {
    FormName = Name;
    PageCount = Count;
    PageNumber = 1;
    // Setting the value would otherwise run SpinEdit1Change and draw a page in the middle of
    // creation; LoadControls draws it later.
    const QSignalBlocker block(SpinEdit1);
    // A count of 0 still gives the range 1 to 1, and both page buttons stay disabled.
    SpinEdit1->setRange(1, std::max(Count, 1));
    SpinEdit1->setValue(1);
    UpdatePageButtons();
}

void TfTaxReturnForm::LoadControls() { ShowPage(PageNumber, KESTaxFormWindow1); }

// Null for a page ShowPage has not drawn yet; otherwise the values of its latest drawing.
const TPageValues* TfTaxReturnForm::PageValues(int Number) const {
    auto it = values_.find(Number);
    return it == values_.end() ? nullptr : &it->second;
}

double TfTaxReturnForm::Zoom() const { return KESTaxFormWindow1->DisplayArea()->Zoom; }

QString TfTaxReturnForm::FileName() const { return QFileInfo(Host().Caption()).fileName(); }

void TfTaxReturnForm::Report(const QString& Key, const QString& Text) {
    // Shows a text once per key in the life of this screen: with the key "fill 3", page 3 warns on
    // its first failure and stays quiet when shown again.
    if (!reported_.insert(Key).second) return;
    Prompts().MessageBox(this, Text, "Brenmor 2002", TMsgDlgType::Warning, mbOK);
}

void TfTaxReturnForm::FindLayout() {
    const TFormIRFormList* layouts = FormLayouts();
    // Stays null when the layouts are not loaded or lack this form; ShowPage then leaves the
    // window as it is.
    Layout = layouts ? layouts->FindForm(FormName) : nullptr;
}

void TfTaxReturnForm::ShowPage(int Number, TKESTaxFormWindow* Window) {
    FindLayout();
    if (!Layout) return;
    const TFormPage* page = FindPage(Layout->Pages, Number);
    if (!page) return;
    LayoutPage = page;
    // Begins with fresh values on each showing, so nothing is left from the item or figures shown
    // before.
    TPageValues values(*page);
    if (pages_) {
        try {
            pages_->FillPage(page->Number, values);
        } catch (const std::exception& e) {
            // The boxes filled before the exception are kept, and the page is shown with them.
            Report(QString("fill %1").arg(page->Number),
                   QString("Page %1 of %2 could not be filled completely:\n%3")
                       .arg(page->Number)
                       .arg(ToQ(FormName), ErrorText(e)));
        }
    }
    // These are box numbers the fill code used but the layout lacks; the rest of the page is still
    // shown.
    if (!values.MissingBoxes().empty()) {
        QStringList boxes;
        for (int i : values.MissingBoxes()) boxes << QString::number(i);
        Report(QString("boxes %1").arg(page->Number),
               QString("The layout of page %1 of %2 has %3 boxes, too few for its figures: box %4 cannot be shown.\n"
                       "The installed file \"irforms.frm\" does not match this program.")
                   .arg(page->Number)
                   .arg(ToQ(FormName))
                   .arg(values.Count())
                   .arg(boxes.join(", ")));
    }
    Window->DisplayArea()->SetLandscape(page->Landscape != 0);
    Window->SetFields(page, values.Texts());
    // Moved only after SetFields has read the texts, as values is not to be used afterwards.
    values_[page->Number] = std::move(values);
    const QString picture = FileNameToQ(AppFolder) + "IRFORMS/" + ToQ(page->MetafileName);
    if (!Window->LoadPicture(picture))
        Report("picture " + picture, QString("The page picture \"%1\" is missing or cannot be read.").arg(picture));
    // Comes last, so that the page is already in the window when a message box holds up the
    // program.
    if (pages_) ShowMessages(*pages_);
}

void TfTaxReturnForm::ShowMessages(TReturnPages& Form) {
    for (const std::string& text : Form.TakeMessages())
        Prompts().MessageBox(this, ToQ(text), "Brenmor 2002", TMsgDlgType::Information, mbOK);
}

// ---------------------------------------------------------------- paging

void TfTaxReturnForm::UpdatePageButtons() {
    // On page 1 of 4 only the next button is enabled, on page 4 only the previous one.
    vrPrevPage->setEnabled(PageNumber > 1);
    vrNextPage->setEnabled(PageNumber < PageCount);
}

// Buttons and keys merely set the spin box; this slot makes the change, so PageNumber, page and
// buttons move together. Setting the value already shown raises no signal and redraws nothing.
void TfTaxReturnForm::SpinEdit1Change() {
    PageNumber = SpinEdit1->value();
    ShowPage(PageNumber, KESTaxFormWindow1);
    UpdatePageButtons();
}

void TfTaxReturnForm::vbNextPageClick() {
    // Events are processed between printed sheets, so a click can arrive during a run; it is
    // ignored then.
    if (PrinterPrinting) return;
    if (PageNumber < PageCount) SpinEdit1->setValue(PageNumber + 1);
}

void TfTaxReturnForm::vbPrevPageClick() {
    if (PrinterPrinting) return;
    if (PageNumber > 1) SpinEdit1->setValue(PageNumber - 1);
}

void TfTaxReturnForm::ApplyZoom(const QString& Text) {
    if (Text == kFitToWidth) {
        KESTaxFormWindow1->FitToWidth();
        return;
    }
    // A page's picture is in 1/96 inch: "100%" draws it at its real size.
    bool ok = false;
    const double percent = QString(Text).remove('%').trimmed().toDouble(&ok);
    // On a screen of 120 logical dots per inch "125%" gives 1.25 * 120 / 96 = 1.5625. Text that is
    // no positive number leaves the zoom unchanged.
    if (ok && percent > 0) KESTaxFormWindow1->SetZoom(percent / 100 * logicalDpiX() / 96.0);
}

void TfTaxReturnForm::cbZoomChange() {
    ChosenZoom() = cbZoom->currentText();
    ApplyZoom(cbZoom->currentText());
    // Gives the focus back to the page, where the paging keys work; a hidden or disabled window is
    // not given it.
    if (KESTaxFormWindow1->isEnabled() && KESTaxFormWindow1->isVisible()) KESTaxFormWindow1->setFocus();
}

// Returning true keeps a key from the window, also at the first or last page where it changes
// nothing. Page Up and Page Down count only without Ctrl, Home and End only with it; other keys go
// on to the base.
bool TfTaxReturnForm::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched == KESTaxFormWindow1 && E->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(E);
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (k->key() == Qt::Key_PageDown && !ctrl) {
            if (PageNumber < PageCount) SpinEdit1->setValue(PageNumber + 1);
            return true;
        }
        if (k->key() == Qt::Key_PageUp && !ctrl) {
            if (PageNumber > 1) SpinEdit1->setValue(PageNumber - 1);
            return true;
        }
        if (k->key() == Qt::Key_End && ctrl) {
            SpinEdit1->setValue(PageCount);
            return true;
        }
        if (k->key() == Qt::Key_Home && ctrl) {
            SpinEdit1->setValue(1);
            return true;
        }
    }
    return TfEntryForm::eventFilter(Watched, E);
}

// -------------------------------------------------------------- printing

bool TfTaxReturnForm::ChooseFormsToPrint() {
    TDlgPrintSelection* dialog = DlgPrintSelection;
    if (!dialog) return false;
    // Each opening starts from the current form, and with an engine the ticks are set anew from
    // the presets, replacing those of the last time.
    dialog->PrintCurrentForm = true;
    if (engine::EngineCreated()) {
        const auto presets = PrintPresets(*Document, engine::Engine());
        for (int f = 0; f < PrintFormCount; ++f) dialog->Form(static_cast<TPrintForm>(f)) = presets[static_cast<size_t>(f)];
    }
    return dialog->Execute();
}

// Asks first for the forms, then for the printer; cancelling either ends it before a sink is made.
// The current form goes through the virtual PrintPages, so a derived screen can restore its view,
// while selected forms are printed from page objects made for this run.
void TfTaxReturnForm::PrintScreen() {
    if (!ChooseFormsToPrint()) return;
    const bool current = DlgPrintSelection->PrintCurrentForm;
    QPrinter printer(QPrinter::HighResolution);
    TPrintDialogOptions options;
    options.PrintToFile = true;
    // A page range makes sense for one form only, so it is not offered for a selection.
    if (current) {
        options.PageRange = true;
        options.MinPage = 1;
        options.MaxPage = std::max(PageCount, 1);
    }
    if (!ChoosePagePrinter(this, printer, options)) return;
    QCoreApplication::processEvents();
    std::unique_ptr<ISheetSink> sink = MakeSheetSink(printer);
    // Only borrowed: sink keeps the ownership, and sink_ is cleared below before it goes.
    sink_ = sink.get();
    if (current) {
        int first = 1, last = PageCount;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            // With 4 pages, a range of 3 to 9 prints 3 to 4, and 3 to 0 prints page 3 alone.
            // Without a range all pages are printed.
            first = std::max(printer.fromPage(), 1);
            last = std::min(std::max(printer.toPage(), first), PageCount);
        }
        PrintPages(first, last);
    } else if (engine::EngineCreated()) {
        for (int f = 0; f < PrintFormCount; ++f) {
            if (!DlgPrintSelection->Form(static_cast<TPrintForm>(f))) continue;
            // Every form of the selection has its page class (the page tests check it).
            std::unique_ptr<TReturnPages> form =
                CreateReturnPages(PrintFormNames[static_cast<size_t>(f)], *Document, engine::Engine());
            if (!form) continue;
            // False means a failed or aborted sheet, which also drops the forms still to come.
            if (!PrintSheets(*form, form->AllSheets(), 1, form->PageCount)) break;
        }
    }
    // Runs after an aborted run too, so a file is closed with the sheets printed so far.
    if (!sink->Finish()) Prompts().MessageBox(this, sink->Error(), "Brenmor 2002", TMsgDlgType::Error, mbOK);
    sink_ = nullptr;
}

void TfTaxReturnForm::PrintPages(int First, int Last) {
    // sink_ is set only while PrintScreen runs; a screen without pages prints nothing.
    if (!pages_ || !sink_) return;
    PrintSheets(*pages_, pages_->Sheets(First, Last), First, Last);
}

bool TfTaxReturnForm::PrintSheets(TReturnPages& Form, const std::vector<TSheet>& Sheets, int First, int Last) {
    QCoreApplication::processEvents();
    const TFormIRFormList* layouts = FormLayouts();
    const TFormIRForm* layout = layouts ? layouts->FindForm(Form.FormName) : nullptr;
    // Nothing to print counts as success, so a run over several forms goes on with the next one.
    if (!layout || Sheets.empty()) return true;

    const QString file = FileName();
    TPrintingScope printing;
    TDlgPrintProgress progress(window());
    // While sheets print nothing else may activate a window, which would
    // bind the engine to another return in the middle of the run.
    progress.setWindowModality(Qt::ApplicationModal);
    // Points to the local dialog, so it must be null again before this method returns.
    DlgPrintProgress = &progress;
    progress.Start(ToQ(Form.FormName) + " - " + file);
    // Put back after the loop, because overriding PrintPages methods read PageNumber afterwards to
    // select the page on show.
    const int savedPage = PageNumber;
    PrintAborted = false;
    // True when there are as many sheets as pages asked for. Progress then follows the page
    // number: page 2 of 1 to 4 is 50%. With 6 sheets for those pages it follows the sheet count,
    // and the third sheet is 50%.
    const bool plain = static_cast<int>(Sheets.size()) == Last - First + 1;
    bool completed = true;
    for (size_t k = 0; k < Sheets.size(); ++k) {
        const TSheet& sheet = Sheets[k];
        const QString title = ToQ(Form.SheetTitle(sheet, FromQ(file)));
        const TFormPage* page = FindPage(layout->Pages, sheet.Page);
        const int percent = plain ? static_cast<int>(std::lround(100.0 * sheet.Page / Last))
                                  : static_cast<int>(std::lround(100.0 * (k + 1) / Sheets.size()));
        progress.SetProgress(percent);
        // A sheet whose page is not in the layout is passed over, though the progress still counts
        // it.
        if (page) {
            TPageValues values(*page);
            try {
                // The sheet is chosen before the fill, which depends on it. If either step throws,
                // the sheet is still printed with the boxes filled so far.
                Form.SelectSheet(sheet);
                Form.FillPage(page->Number, values);
            } catch (const std::exception& e) {
                Report(QString("print %1 %2").arg(ToQ(Form.FormName)).arg(page->Number),
                       QString("Page %1 of %2 could not be filled completely:\n%3")
                           .arg(page->Number)
                           .arg(ToQ(Form.FormName), ErrorText(e)));
            }
            const TPagePicture* picture = PagePicture(FileNameToQ(AppFolder) + "IRFORMS/" + ToQ(page->MetafileName));
            // Without a picture the size is empty, which makes the printer sink leave the sheet
            // blank.
            const QSizeF size = picture ? picture->viewBoxF().size() : QSizeF();
            const std::vector<std::string>& texts = values.Texts();
            // The painter function holds references to locals of this pass, so a sink has to call
            // it before PrintSheet returns and must not keep it.
            const bool printed = sink_->PrintSheet(title, page->Landscape != 0, size, [&](QPainter& P) {
                DrawPage(P, picture, *page, texts);
            });
            if (!printed) {
                Prompts().MessageBox(this, sink_->Error(), "Brenmor 2002", TMsgDlgType::Error, mbOK);
                completed = false;
                break;
            }
        }
        // Lets the progress window repaint and take input. An abort is noticed only here, after
        // the current sheet has been handed over whole.
        QCoreApplication::processEvents();
        if (PrintAborted) {
            completed = false;
            break;
        }
    }
    PrintAborted = false;
    PageNumber = savedPage;
    // The progress window is closed before ShowMessages, since it blocks the other windows while
    // open.
    progress.close();
    DlgPrintProgress = nullptr;
    // Reached after a complete, failed or aborted run alike, so the form can always leave its
    // printing state.
    Form.EndSheets();
    ShowMessages(Form);
    return completed;
}
