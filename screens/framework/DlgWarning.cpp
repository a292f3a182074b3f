/*
 * Tells the user that the filing program is not beside the main one, and offers the web site as a
 * link. The constructor puts the whole notice together, including the folder text, so
 * ShowFilingProgramMissing builds a new dialog for each showing instead of keeping one. Both the
 * OK button and the link end the modal loop with mrOk, and nothing is reported back to the caller.
 */
#include "screens/framework/DlgWarning.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/framework/WebLinks.h"
#include "controls/CpText.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

TDlgWarning::TDlgWarning(QWidget* Parent, const QString& Folder) : QDialog(Parent) {
    setObjectName("DlgWarning");
    setWindowTitle("Internet Filing Component");
    // A frame of the desktop's own, so the notice stands apart from the white start page behind it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel1 = MakeTitlePanel(this, "KesPanel1", "Internet Filing Component");

    // One paragraph that wraps at the dialog's width.
    const QString where = Folder.isEmpty() ? QString() : " (in " + QDir::toNativeSeparators(Folder) + ")";
    // The folder clause brings its own leading space and brackets, and the full stop comes after
    // it, so the sentence also reads correctly when the folder is empty.
    Memo1 = new QLabel("The Brenmor 2002 Internet Filing program, bm2002fbi, is not installed beside bm2002" + where +
                           ".\n\nIt is built from the same source as bm2002: in the source folder run \"make build\" "
                           "(or \"cmake --build build --target bm2002fbi\"), which puts it in build/bin beside "
                           "bm2002; \"make run\" builds bm2002 alone. Then choose Internet filing again.\n\n"
                           "The Brenmor web site has more about filing by Internet:",
                       this);
    Memo1->setObjectName("Memo1");
    Memo1->setWordWrap(true);
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    const QString site = ToQ(WebLink(WebSiteKey));
    // The one argument fills both places of %1, the target and the visible text. It is escaped
    // because it goes into markup, where a bare "&" or quote would be misread.
    OvcURL1 = new QLabel(QString("<a href=\"%1\">%1</a>").arg(site.toHtmlEscaped()), this);
    OvcURL1->setObjectName("OvcURL1");
    OvcURL1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel does not open links itself unless told to, so the signal is handled here. The address
    // it carries is dropped, as OvcURL1Click looks the address up again.
    connect(OvcURL1, &QLabel::linkActivated, this, [this] { OvcURL1Click(); });
    for (QLabel* l : {Memo1, OvcURL1}) theme::SetColors(l, theme::BackgroundColor(), theme::DefaultFontColor(), false);

    vrOK = new TKesButton(this);
    vrOK->setObjectName("vrOK");
    vrOK->SetGlyphs(images.imgOKButton, 3, 90, 28);
    connect(vrOK, &QAbstractButton::clicked, this, &TDlgWarning::vbOKClick);
    UseButtonKeys(*this, {vrOK}, vrOK);
    // The link can take the keyboard too, so the opening focus is set on OK explicitly.
    vrOK->setFocus();

    auto* page = new QWidget(this);
    page->setObjectName("WarningPage");
    theme::SetColors(page, theme::BackgroundColor(), theme::DefaultFontColor());
    page->setAutoFillBackground(true);
    page->setMinimumWidth(420);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(20, 16, 20, 16);
    pageLayout->setSpacing(12);
    pageLayout->addWidget(Memo1);
    pageLayout->addWidget(OvcURL1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 10, 12, 12);
    buttons->addStretch();
    buttons->addWidget(vrOK);
    buttons->addStretch();
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(KesPanel1);
    top->addWidget(page, 1);
    top->addLayout(buttons);
    // Ties the window to its layout's size hint, so it fits the wrapped text and cannot be
    // resized. The page's minimum width of 420 gives the labels room to wrap in.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

void TDlgWarning::vbOKClick() { done(mrOk); }

// The notice closes whatever came of opening the address.
void TDlgWarning::OvcURL1Click() {
    OpenWebAddress(ToQ(WebLink(WebSiteKey)));
    done(mrOk);
}

void ShowFilingProgramMissing(QWidget* Parent, const QString& Folder) {
    TDlgWarning dlg(Parent, Folder);
    Prompts().ExecDialog(dlg);
}
