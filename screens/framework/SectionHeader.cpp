#include "screens/framework/SectionHeader.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <cmath>

#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "screens/framework/PrintState.h"
#include "screens/framework/ScreenRegistry.h"
#include "screens/framework/WebLinks.h"
#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/PrintJob.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/dlg_printprogress.h"

namespace {

const QString kCheckBoxScheme = "checkbox";
// An anchor of a page check box: its opening tag (with the address), its text, its end.
const QRegularExpression kCheckBoxAnchor(R"re((<a\s[^>]*href\s*=\s*"checkbox:([^"]*)"[^>]*>)(.*?)(</a>))re",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);

TfSectionHeader::TFormControl ControlOf(const QString& Address) {
    // Address is what follows "checkbox:": NAME, optionally "?onclick=TEXT".
    const QUrl url(kCheckBoxScheme + ":" + Address);
    TfSectionHeader::TFormControl c;
    c.Name = url.path();
    c.OnClick = QUrlQuery(url).queryItemValue("onclick", QUrl::FullyDecoded);
    return c;
}

}  // namespace

TfSectionHeader::TfSectionHeader(IDocumentHost& Host, QWidget* Panel) : TfEntryForm(Host, Panel) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FrameViewer1 = new THtmlView(this);
    FrameViewer1->setObjectName("FrameViewer1");
    FrameViewer1->setFrameShape(QFrame::NoFrame);
    layout->addWidget(FrameViewer1);
    connect(FrameViewer1, &THtmlView::HotSpotClick, this, &TfSectionHeader::FrameViewer1HotSpotTargetClick);
}

void TfSectionHeader::FormCreate() {
    TfEntryForm::FormCreate();
    theme::SetColors(this, theme::BackgroundColor(), theme::DefaultFontColor());
    FrameViewer1->SetMargins(10, 5);
}

QString TfSectionHeader::PageFile(const QString& Name) { return FileNameToQ(AppFolder) + "HTML/" + Name + ".html"; }

void TfSectionHeader::LoadPage(const QString& Name) {
    pageFile_ = PageFile(Name);
    FormControls.clear();
    source_.clear();
    QFile f(pageFile_);
    if (f.open(QIODevice::ReadOnly)) source_ = QString::fromUtf8(f.readAll());
    if (!source_.contains("checkbox:", Qt::CaseInsensitive)) {
        // A page without check boxes is shown from its file, so that its
        // pictures and relative links resolve against it.
        FrameViewer1->LoadFromFile(pageFile_);
        return;
    }
    for (auto it = kCheckBoxAnchor.globalMatch(source_); it.hasNext();) {
        const TFormControl c = ControlOf(it.next().captured(2));
        bool known = false;
        for (const TFormControl& k : FormControls) known = known || k.Name == c.Name;
        if (!known) FormControls.push_back(c);
    }
    RenderPage();
}

void TfSectionHeader::RenderPage() {
    QString html;
    qsizetype last = 0;
    for (auto it = kCheckBoxAnchor.globalMatch(source_); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = ControlOf(m.captured(2)).Name;
        bool checked = false;
        for (const TFormControl& c : FormControls)
            if (c.Name == name) checked = c.Checked;
        html += source_.mid(last, m.capturedStart() - last);
        html += m.captured(1) + (checked ? QChar(0x2611) : QChar(0x2610)) + m.captured(4);
        last = m.capturedEnd();
    }
    html += source_.mid(last);
    const int scroll = FrameViewer1->verticalScrollBar()->value();
    FrameViewer1->setSearchPaths({QFileInfo(pageFile_).absolutePath()});
    FrameViewer1->LoadFromString(html, QUrl::fromLocalFile(QFileInfo(pageFile_).absolutePath() + "/"));
    FrameViewer1->verticalScrollBar()->setValue(scroll);
}

void TfSectionHeader::SetCheckBox(const QString& Name, bool Checked) {
    bool changed = false;
    for (TFormControl& c : FormControls)
        if (c.Name.compare(Name, Qt::CaseInsensitive) == 0 && c.Checked != Checked) {
            c.Checked = Checked;
            changed = true;
        }
    // The page is shown again only when a box changes.
    if (changed) RenderPage();
}

void TfSectionHeader::FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled) {
    const QString address = URL.toString();
    if (URL.scheme() == kCheckBoxScheme) {
        const TFormControl clicked = ControlOf(URL.path() + (URL.hasQuery() ? "?" + URL.query() : QString()));
        for (TFormControl& c : FormControls)
            if (c.Name == clicked.Name) c.Checked = !c.Checked;
        RenderPage();
        FrameViewer1ObjectClick(clicked.OnClick);
        Handled = true;
        return;
    }
    const QString host = ToQ(WebLink(WebHostKey));
    if (address.contains("visit_web_site") || (!host.isEmpty() && address.contains(host))) {
        OpenWebAddress(ToQ(WebLink(WebSiteKey)));
        Handled = true;
        return;
    }
    if (GoToScreenLink(address)) Handled = true;
}

void TfSectionHeader::FrameViewer1ObjectClick(const QString& OnClick) {
    if (OnClick != "DisposedOfOnlyOrMainHome") return;
    for (const TFormControl& c : FormControls) {
        if (c.Name.compare("DisposedOfOnlyOrMainHome", Qt::CaseInsensitive) != 0) continue;
        if (Document) Document->CapitalGains.DisposedOfHome = c.Checked ? 1 : 0;
        DoChange();
        return;
    }
}

void TfSectionHeader::PrintScreen() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Host().Caption());
    if (!ChoosePrinter(this, printer, TPrintAsk::PageSetup)) return;
    TPrintingScope printing;
    PagesPrinted = 0;
    PageCount = 0;
    TDlgPrintProgress progress(window());
    DlgPrintProgress = &progress;
    progress.Start(Host().Caption());
    THtmlPrintOptions options;
    options.Parent = this;
    options.PageDone = [this, &progress](int Page, int LastPage) {
        PagesPrinted = Page;
        PageCount = LastPage;
        progress.SetProgress(LastPage > 0 ? static_cast<int>(std::lround(100.0 * Page / LastPage)) : 100);
        return !PrintAborted;
    };
    PrintHtmlDocument(*FrameViewer1->document(), printer, options);
    DlgPrintProgress = nullptr;
}

namespace {

// Every section row of the screen table: its class and the page it shows.
// A section page names its page and nothing else; a section that needs
// more gets a class of its own built on TfSectionHeader.
#define BM_SECTION_PAGES(X) \
    X(TfTaxDocument, "IDD_PERSONAL_TAX_DOCUMENT")                        \
    X(TfPersonalSection, "IDD_PERSONAL_SECTION")                         \
    X(TfNonResSection, "IDD_NON_RESIDENCE_SECTION")                      \
    X(TfIncomeSection, "IDD_INCOME_SECTION")                             \
    X(TfEmploymentSection, "IDD_INC_EMP_SECTION")                        \
    X(TfMORSection, "IDD_MINISTERS_SECTION")                             \
    X(TfEmpShareSection, "IDD_SHARE_SCHEMES_SECTION")                    \
    X(TfSESection, "IDD_SELF_EMP_SECTION")                               \
    X(TfSEIncomeExpenses, "IDD_SLF_INC_EXP")                             \
    X(TfSEAllowAdjust, "IDD_SLF_ADJUST")                                 \
    X(TfLloydsSection, "IDD_LLOYDS_SECTION")                             \
    X(TfLloydsPersonalFundsSection, "IDD_LLOYDS_PERSONAL_FUNDS_SECTION") \
    X(TfPISection, "IDD_PART_INC_SECTION")                               \
    X(TfPITradingSection, "IDD_PART_TRADING_INCOME_SECTION")             \
    X(TfPIUntaxedIncomeSection, "IDD_PART_UNTAXED_INC_SECTION")          \
    X(TfSISection, "IDD_SI_SECTION")                                     \
    X(TfForeignSection, "IDD_FOREIGN_SECTION")                           \
    X(TfPensionBenefitsSection, "IDD_BEN_PEN_SECTION")                   \
    X(TfPropertySection, "IDD_PROPERTY_SECTION")                         \
    X(TfOtherIncomeSection, "IDD_INCOME_OTHER_SECTION")                  \
    X(TfReliefsSection, "IDD_RELIEFS_SECTION")                           \
    X(TfAllowancesSection, "IDD_ALLOWANCES_SECTION")                     \
    X(TfOtherInfoSection, "IDD_OTHER_INFO_SECTION")                      \
    X(TfReview, "IDD_REVIEW_SECTION")                                    \
    X(TfPersonalTaxReturn, "IDD_PERSONAL_TAX_RETURN_SECTION")            \
    X(TfR40Section, "IDD_R40_SECTION")                                   \
    X(TfPartnerReturnSection, "IDD_PARTRET_SECTION")                     \
    X(TfPRDetailsSection, "IDD_PARTRET_DETAILS_SECTION")                 \
    X(TfPRTradingSection, "IDD_PARTRET_TRADING_SECTION")                 \
    X(TfPRIncExpSection, "IDD_PARTRET_INCEXP_SECTION")                   \
    X(TfPRPropertySection, "IDD_PARTRET_PROPERTY_SECTION")               \
    X(TfPRForeignSection, "IDD_PARTRET_FOREIGN_SECTION")                 \
    X(TfPRSISection, "IDD_PARTRET_SI_SECTION")                           \
    X(TfPRStateSection, "IDD_PARTRET_STATE_SECTION")                     \
    X(TfPRFormsSection, "IDD_PARTRET_FORMS_SECTION")

#define BM_SECTION_PAGE(Class, Page)                                                           \
    class Class : public TfSectionHeader {                                                     \
    public:                                                                                    \
        Class(IDocumentHost& Host, QWidget* Panel) : TfSectionHeader(Host, Panel) {}           \
        void FormCreate() override {                                                           \
            TfSectionHeader::FormCreate();                                                     \
            LoadPage(Page);                                                                    \
        }                                                                                      \
    };
BM_SECTION_PAGES(BM_SECTION_PAGE)
#undef BM_SECTION_PAGE

// The capital gains page: its home check box shows the return's answer
// each time the page is shown.
class TfCGTSection : public TfSectionHeader {
public:
    TfCGTSection(IDocumentHost& Host, QWidget* Panel) : TfSectionHeader(Host, Panel) {}
    void FormCreate() override {
        TfSectionHeader::FormCreate();
        LoadPage("IDD_CGT_SECTION");
        FormShow();
    }
    void FormShow() {
        if (Document) SetCheckBox("DisposedOfOnlyOrMainHome", Document->CapitalGains.DisposedOfHome == 1);
    }

protected:
    void showEvent(QShowEvent* E) override {
        FormShow();
        TfSectionHeader::showEvent(E);
    }
};

}  // namespace

void RegisterSectionPages(TScreenRegistry& Registry) {
#define BM_REGISTER_SECTION_PAGE(Class, Page) Registry.Add<Class>(#Class);
    BM_SECTION_PAGES(BM_REGISTER_SECTION_PAGE)
#undef BM_REGISTER_SECTION_PAGE
    Registry.Add<TfCGTSection>("TfCGTSection");
}
