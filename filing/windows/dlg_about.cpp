/*
 * Draws a two-layer title and, below it, centred lines of fixed text and one line naming the
 * server. The title widget measures and paints with its own font, so its size hint and its drawing
 * agree. The server line is blank until FormShow fills it, so that call belongs before the dialog
 * is shown.
 */
#include "filing/windows/dlg_about.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/CpText.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "filing/windows/DialogParts.h"

namespace fbi {

TShadowTitle::TShadowTitle(const QString& Text, const QString& Shadow, QWidget* Parent)
    : QWidget(Parent), text_(Text), shadow_(Shadow) {
    // Set on the widget itself because both sizeHint and paintEvent read font().
    setFont(theme::DefaultFont(12, true));
}

// Takes the wider of the two texts, so neither is clipped when they differ in length. Texts 300
// and 290 pixels wide in a font 20 high give 308 by 26; the extra pixels leave room for the
// shadow's offset.
QSize TShadowTitle::sizeHint() const {
    const QFontMetrics m(font());
    return {std::max(m.horizontalAdvance(text_), m.horizontalAdvance(shadow_)) + 8, m.height() + 6};
}

void TShadowTitle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics m(font());
    // Only text_ is centred, and the shadow follows from the same x. In a widget 460 wide, a text
    // of 300 starts at 80 and its shadow at 81.
    const int x = (width() - m.horizontalAdvance(text_)) / 2;
    // drawText takes the baseline, not the top edge, so the ascent is added to keep the letters
    // inside the widget.
    const int y = m.ascent() + 1;
    // The shadow is painted first so that the title lies over it.
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawText(x + 1, y + 2, shadow_);
    p.setPen(QColor(0x80, 0x00, 0x80));
    p.drawText(x, y, text_);
}

TDlgABout::TDlgABout(QWidget* Parent) : QDialog(Parent) {
    setObjectName("DlgABout");
    StyleDialog(this, "About Brenmor 2001 DOZ Program");
    lblTitle = new TShadowTitle("Brenmor 2002 Filing By Internet Program", "Brenmor 2001 Filing By Internet Program",
                                this);
    lblTitle->setObjectName("lblTitle");
    Label2 = new QLabel("Version 3.0.0 Government Gateway", this);
    Label2->setObjectName("Label2");
    Label3 = new QLabel("Files the Self Assessment return for 2001-2002 through the Government Gateway.", this);
    Label3->setObjectName("Label3");
    Label4 = new QLabel("Written and supported by the Brenmor development team.", this);
    Label4->setObjectName("Label4");
    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    for (QLabel* l : {Label2, Label3, Label4, Label6}) {
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
    }
    vbOK = MakeOkButton(this, "vbOK");
    vbCancel = MakeCancelButton(this, "vbCancel");
    connect(vbOK, &QAbstractButton::clicked, this, [this] { done(mrOk); });
    connect(vbCancel, &QAbstractButton::clicked, this, [this] { done(mrCancel); });
    UseButtonKeys(*this, {vbOK, vbCancel}, vbOK);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 10);
    layout->addWidget(lblTitle);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addSpacing(10);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addSpacing(10);
    layout->addWidget(Label6);
    layout->addStretch();
    layout->addLayout(ButtonRow(vbOK, vbCancel));
    // Only the width is fixed: the wrapped labels, such as a long server address, may still need
    // more height.
    setFixedWidth(460);
}

// UseTestServer chooses only the wording and is not compared with ServerURL, so the caller must
// pass two values that agree.
void TDlgABout::FormShow(const std::string& ServerURL, bool UseTestServer) {
    Label6->setText((UseTestServer ? "Using test server " : "Using live server ") + ToQ(ServerURL));
}

}  // namespace fbi
