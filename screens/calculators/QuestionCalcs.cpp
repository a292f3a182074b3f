/*
 * Runs question-and-answer pages in an HTML viewer and turns the link the user ends on into a yes
 * or no claim. Four calculators share one form and differ only in their Info record. Each clicked
 * link is cut down to a bare name and compared with the record's two answer lists, which set
 * ClaimAnswer and Decided. ClaimBoxAfter then combines these with the claim box's earlier state.
 */
#include "screens/calculators/QuestionCalcs.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include "controls/CpText.h"
#include "controls/HtmlView.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "model/BM2001Cons.h"

// Link names are compared exactly, case included, with what LinkName returns, so they are written
// here without folder or ".html". The true is CancelSetsZero, which makes Cancel withdraw the
// claim.
const TQuestionCalcInfo TfMCNonResidence::Info{
    "Claiming non-residence", "nonresidencestart.html", {"nrnonresident"}, {"nrresident"}, true, hcMCNonResidence};
const TQuestionCalcInfo TfMCSplitYear::Info{"Claiming split-year treatment",
                                            "splityearstart.html",
                                            {"syukincome", "syincomeonly", "syincomeandgains"},
                                            {"synotentitled"},
                                            true,
                                            hcMCSplitYear};
const TQuestionCalcInfo TfMCNotOrdRes::Info{"Claiming to be not ordinarily resident", "notordresstart.html",
                                            {"norcanclaim"}, {"norcannotclaim"}, false, hcMCNotOrdRes};
const TQuestionCalcInfo TfMCNonDom::Info{"Claiming non-domiciled status", "nondomstart.html", {"nondomcanclaim"},
                                         {"nondomcannotclaim"}, false, hcMCNonDom};

// The pointers lead to static records, so they stay valid for the whole run.
std::vector<const TQuestionCalcInfo*> QuestionCalculators() {
    return {&TfMCNonResidence::Info, &TfMCSplitYear::Info, &TfMCNotOrdRes::Info, &TfMCNonDom::Info};
}

TfMCQuestion::TfMCQuestion(IDocumentHost& Host, QWidget* Parent, const TQuestionCalcInfo& Info_)
    : TfMiniCalcBase(Host, Parent), Info(Info_) {
    setWindowTitle(QString::fromUtf8(Info.Title));
    resize(600, 480);
    KesPanel2 = new TKesPanel(this);
    KesPanel2->setObjectName("KesPanel2");
    KesPanel2->setFixedHeight(33);
    KesPanel2->SetCaption(QString::fromUtf8(Info.Title));
    KesPanel2->SetFontColor(Qt::white);
    KesPanel2->setFont(theme::DefaultFont(10, true));

    FrameViewer1 = new THtmlView(this);
    FrameViewer1->setObjectName("FrameViewer1");
    connect(FrameViewer1, &THtmlView::HotSpotClick, this, &TfMCQuestion::FrameViewer1HotSpotTargetClick);

    vpButtons = new TKesPanel(this);
    vpButtons->setObjectName("vpButtons");
    vpButtons->setFixedHeight(33);
    vbOK = new TKesButton(vpButtons);
    vbOK->setObjectName("vbOK");
    vbCancel = new TKesButton(vpButtons);
    vbCancel->setObjectName("vbCancel");
    connect(vbOK, &QAbstractButton::clicked, this, &TfMCQuestion::vbOKClick);
    connect(vbCancel, &QAbstractButton::clicked, this, &TfMCQuestion::vbCancelClick);
    auto* bar = new QHBoxLayout(vpButtons);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch();
    bar->addWidget(vbOK);
    bar->addWidget(vbCancel);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(KesPanel2);
    top->addWidget(FrameViewer1, 1);
    top->addWidget(vpButtons);
}

void TfMCQuestion::FormCreate() {
    TfMiniCalcBase::FormCreate();
    // Starts with no answer; until a listed link is clicked, Decided stays false and ClaimBoxAfter
    // keeps the box as it was.
    ClaimAnswer = 0;
    Decided = false;
    HelpContext = Info.HelpContext;
    KesPanel2->SetBitMap(TitleBitmap);
    vpButtons->SetBitMap(InverseTitleBitmap);
    vbOK->SetGlyphs(OKBitmap, 3, 90, 28);
    vbCancel->SetGlyphs(CancelBitmap, 3, 90, 28);
    FrameViewer1->SetDefaults(theme::DefaultFont(10), theme::DefaultFontColor(), theme::BackgroundColor());
    FrameViewer1->SetMargins(10, 5);
    FrameViewer1->LoadFromFile(PageFile(QString::fromUtf8(Info.StartPage)));
}

// No separator is added after AppFolder, so it must already end with one.
QString TfMCQuestion::PageFile(const QString& Page) { return FileNameToQ(AppFolder) + "HTML/" + Page; }

QString TfMCQuestion::LinkName(const QString& Address) {
    const qsizetype cut = std::max({Address.lastIndexOf('/'), Address.lastIndexOf('\\'), Address.lastIndexOf(':')});
    QString name = Address.mid(cut + 1);
    name.remove(QRegularExpression("\\.html", QRegularExpression::CaseInsensitiveOption));
    name.remove("./");
    return name;
}

// An undecided run returns Before, whatever ClaimAnswer holds. After a decision, 1 ticks the box
// and 0 clears it, even if it was ticked before.
bool TfMCQuestion::ClaimBoxAfter(bool Before, bool Decided, int ClaimAnswer) {
    return Decided ? ClaimAnswer == 1 : Before;
}

void TfMCQuestion::FrameViewer1HotSpotTargetClick(const QUrl& URL, bool& Handled) {
    Handled = false;
    const QString name = LinkName(URL.toString());
    if (name == "goback") {
        // On the first page there is nowhere to go back to: the page stays.
        if (FrameViewer1->isBackwardAvailable()) FrameViewer1->backward();
        // The step back has been made here, so the link is reported as dealt with; there need be
        // no page called "goback".
        Handled = true;
        return;
    }
    // The latest answer wins: a user who goes back and takes another route replaces the earlier
    // one. Going back alone does not clear an answer, and a link in neither list changes nothing.
    for (const QString& n : Info.SetsOne)
        if (name == n) {
            ClaimAnswer = 1;
            Decided = true;
        }
    for (const QString& n : Info.SetsZero)
        if (name == n) {
            ClaimAnswer = 0;
            Decided = true;
        }
}

void TfMCQuestion::keyPressEvent(QKeyEvent* E) {
    if (E->key() == Qt::Key_F1) {
        Contexthelp1Click();
        return;
    }
    TfMiniCalcBase::keyPressEvent(E);
}

// Accepted without an answer too; Decided then remains false.
void TfMCQuestion::vbOKClick() { done(mrOk); }

void TfMCQuestion::vbCancelClick() {
    // Decided is left as it is, so the zero clears a claim through ClaimBoxAfter only if an answer
    // had been reached.
    if (Info.CancelSetsZero) ClaimAnswer = 0;
    done(mrCancel);
}

// Info here is this class's own static record, which hides the base member of that name, so it can
// be passed before the base is built.
TfMCNonResidence::TfMCNonResidence(IDocumentHost& Host, QWidget* Parent) : TfMCQuestion(Host, Parent, Info) {}
TfMCSplitYear::TfMCSplitYear(IDocumentHost& Host, QWidget* Parent) : TfMCQuestion(Host, Parent, Info) {}
TfMCNotOrdRes::TfMCNotOrdRes(IDocumentHost& Host, QWidget* Parent) : TfMCQuestion(Host, Parent, Info) {}
TfMCNonDom::TfMCNonDom(IDocumentHost& Host, QWidget* Parent) : TfMCQuestion(Host, Parent, Info) {}
