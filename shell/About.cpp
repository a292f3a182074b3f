/*
 * Builds the About dialog: a title panel across the top, the credits and version on a page of
 * their own, and an OK button below. Everything happens in the constructor, which makes the
 * controls first and then arranges them, the page's layout nested in the dialog's. The dialog
 * keeps no state of its own; the button ends it with mrOk.
 */
#include "shell/About.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

TAboutBox::TAboutBox(QWidget* Parent) : QDialog(Parent) {
    setObjectName("AboutBox");
    setWindowTitle("About Brenmor 2002");
    // A frame of the desktop's own, so the box stands apart from the white start page behind it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel1 = MakeTitlePanel(this, "KesPanel1", "Brenmor 2002", {Qt::AlignHCenter, 12});

    Credits = new QLabel("Self Assessment tax returns for the 2001-02 tax year: entry, calculation, review and "
                         "printing of the return and its supplementary pages.",
                         this);
    Credits->setObjectName("Credits");
    Credits->setAlignment(Qt::AlignCenter);
    Credits->setWordWrap(true);
    Version = new QLabel("Version 8.0.3.0", this);
    Version->setObjectName("Version");
    Version->setAlignment(Qt::AlignCenter);
    Version->setFont(theme::DefaultFont(9, true));
    for (QLabel* l : {Credits, Version}) theme::SetColors(l, theme::BackgroundColor(), theme::DefaultFontColor());

    vrOK = new TKesButton(this);
    vrOK->setObjectName("vrOK");
    vrOK->SetGlyphs(images.imgOKButton, 3, 90, 28);
    // done() hides the dialog and makes mrOk the value that exec() returns.
    connect(vrOK, &QAbstractButton::clicked, this, [this] { done(mrOk); });
    UseButtonKeys(*this, {vrOK}, vrOK);
    vrOK->setFocus();

    // The page: credits and version on white, the button on the dialog's own ground.
    auto* page = new QWidget(this);
    page->setObjectName("AboutPage");
    theme::SetColors(page, theme::BackgroundColor(), theme::DefaultFontColor());
    // A plain child widget does not paint its palette's background until this is switched on.
    page->setAutoFillBackground(true);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(24, 18, 24, 18);
    pageLayout->setSpacing(12);
    pageLayout->addWidget(Credits);
    pageLayout->addWidget(Version);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 10, 12, 12);
    // Equal stretches on both sides keep the button in the middle.
    buttons->addStretch();
    buttons->addWidget(vrOK);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(KesPanel1);
    layout->addWidget(page, 1);
    layout->addLayout(buttons);
    page->setMinimumWidth(420);
    // Holds the dialog at its size hint, so the user cannot resize it and the page's minimum of
    // 420 sets the least width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
