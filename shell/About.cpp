#include "shell/About.h"

#include <QLabel>
#include <QVBoxLayout>

#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"

TAboutBox::TAboutBox(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("AboutBox");
    setWindowTitle("About Brenmor 2002");
    setFixedSize(340, 260);
    theme::SetColors(this, ColorFromTColor(clWhite), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel1 = new TKesPanel(this);
    KesPanel1->setObjectName("KesPanel1");
    KesPanel1->SetCaption("Brenmor 2002");
    KesPanel1->SetColor(ColorFromTColor(theme::DialogPanelColor));
    KesPanel1->SetBitMap(images.imgMiniCalcTitle);
    KesPanel1->SetFontColor(Qt::white);
    KesPanel1->setFont(theme::DefaultFont(11, true));
    KesPanel1->setFixedHeight(33);

    Credits = new QLabel("Self Assessment tax returns for the 2001-02 tax year:\n"
                         "entry, calculation, review and printing of the\n"
                         "return and its supplementary pages.",
                         this);
    Credits->setObjectName("Credits");
    Credits->setAlignment(Qt::AlignCenter);
    Version = new QLabel("Version 8.0.3.0", this);
    Version->setObjectName("Version");
    Version->setAlignment(Qt::AlignCenter);
    Version->setFont(theme::DefaultFont(9, true));

    vrOK = new TKesButton(this);
    vrOK->setObjectName("vrOK");
    vrOK->SetGlyphs(images.imgOKButton, 3, 90, 28);
    connect(vrOK, &QAbstractButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(KesPanel1);
    layout->addStretch();
    layout->addWidget(Credits);
    layout->addSpacing(12);
    layout->addWidget(Version);
    layout->addStretch();
    layout->addWidget(vrOK, 0, Qt::AlignHCenter);
}
