/*
 * Asks modally whether another record should be added, or warns that the current one has a blank
 * key, in one window that is laid out again for each showing. The caller sets ItemName, KeyName
 * and BlankKeyWarning and then calls Execute, where FormShow builds the texts and LayOut fits the
 * window to them before the modal loop starts. The buttons end that loop with mrOk or mrCancel.
 * The tick box is independent of the answer: it writes ShowAddItemWarning at once, so the choice
 * holds even when the dialog is then cancelled.
 */
#include "screens/framework/DlgConfirmAddItem.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "model/BM2001Cons.h"
#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Prompts.h"
#include "controls/Theme.h"
#include "controls/TitlePanel.h"

TdlgConfirmAddItem* dlgConfirmAddItem = nullptr;

// The start-up dialog is looked for on each call and wins when it exists. Otherwise one private
// dialog is built on first use and kept, so later calls get the same object, with the property
// values the last caller left in it.
TdlgConfirmAddItem& ConfirmAddItemDialog() {
    if (dlgConfirmAddItem) return *dlgConfirmAddItem;
    static std::unique_ptr<TdlgConfirmAddItem> own;
    if (!own) own = std::make_unique<TdlgConfirmAddItem>();
    return *own;
}

TdlgConfirmAddItem::TdlgConfirmAddItem(QWidget* Parent) : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName("dlgConfirmAddItem");
    setFixedSize(360, 250);
    theme::SetColors(this, theme::BackgroundColor(), theme::DefaultFontColor());
    setFont(theme::DefaultFont(9));
    const TfrmImageStore& images = frmImageStore();

    KesPanel1 = MakeTitlePanel(this, "KesPanel1", "Add item");
    KesPanel1->setGeometry(2, 2, width() - 4, 31);   // inside the frame

    lblConfirmationMessage = new QLabel(this);
    lblConfirmationMessage->setObjectName("lblConfirmationMessage");
    lblConfirmationMessage->setWordWrap(true);
    lblConfirmationMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblConfirmationMessage->setGeometry(12, 42, width() - 24, 130);

    cbWarning = new QCheckBox("Click here if you don't want to see this", this);
    cbWarning->setObjectName("cbWarning");
    cbWarning->setGeometry(12, 176, width() - 24, 18);
    // A check box caption does not wrap, so its second line is a separate label. The event filter
    // makes a click on that label work the box too.
    Label1 = new QLabel("message again during this Brenmor session", this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(31, 193, width() - 43, 16);
    Label1->installEventFilter(this);
    connect(cbWarning, &QCheckBox::clicked, this, &TdlgConfirmAddItem::cbWarningClick);

    vrYes = new TKesButton(this);
    vrYes->setObjectName("vrYes");
    vrYes->SetGlyphs(images.imgOKButton, 3, 90, 28);
    vrNo = new TKesButton(this);
    vrNo->setObjectName("vrNo");
    vrNo->SetGlyphs(images.imgCancelButton, 3, 90, 28);
    vrYes->move(70, 216);
    vrNo->move(200, 216);
    connect(vrYes, &QAbstractButton::clicked, this, &TdlgConfirmAddItem::vrYesClick);
    connect(vrNo, &QAbstractButton::clicked, this, &TdlgConfirmAddItem::vrNoClick);
    UseButtonKeys(*this, {vrYes, vrNo}, vrYes);
}

void TdlgConfirmAddItem::FormShow() {
    // The dialog is reused for different kinds of record, so the title and both texts are rebuilt
    // from the names each time. With "employer" and "name" the question reads "add another
    // employer" and asks for "the new name".
    setWindowTitle("Add " + ItemName);
    KesPanel1->SetCaption("Add " + ItemName);
    ConfirmText = "Are you sure you want to add another " + ItemName +
                  "? If you do, then press the OK button and enter the new " + KeyName +
                  " in the box provided; otherwise press the Cancel button and just continue entering data for the "
                  "current " +
                  ItemName + " or continue completing the tax document.";
    WarningText = "The current " + ItemName + " has a blank " + KeyName + " - please enter a " + KeyName +
                  ". If you have another " + ItemName +
                  " to be entered, click the OK button, enter the rest of the details for this " + ItemName +
                  " and then click on the Add button to create another " + ItemName + "." + "\r\n\r\n" +
                  "To view entries already made, use the drop down box and select from the list. " +
                  "Note that blank lines in the drop down list represent an entry with a blank " + KeyName +
                  " and these should be either completed or deleted.";
    lblConfirmationMessage->setText(BlankKeyWarning ? WarningText : ConfirmText);
    vrNo->setVisible(!BlankKeyWarning);
    // Has to follow setText, because the layout measures the text the label holds now.
    LayOut();
    // Every showing starts on OK, wherever the last one left the focus: a
    // Space meant for OK must not tick the box that ends the questions.
    vrYes->setFocus();
}

void TdlgConfirmAddItem::LayOut() {
    // The message takes the height its whole text needs at the box's width
    // (the warning runs to two paragraphs); what is below moves down with it.
    const int w = width() - 24;
    // The floor of 40 keeps a short message from pulling the box up too far. At the 360 width, a
    // text 40 high puts the tick box at 42 + 40 + 8 = 90, its second line at 107 and the buttons
    // at 130; with buttons 28 high the window becomes 130 + 28 + 6 = 164 high.
    const int textHeight = std::max(lblConfirmationMessage->heightForWidth(w), 40);
    lblConfirmationMessage->setGeometry(12, 42, w, textHeight);
    const int below = 42 + textHeight + 8;
    cbWarning->setGeometry(12, below, w, 18);
    Label1->setGeometry(31, below + 17, width() - 43, 16);
    const int buttons = below + 40;
    // The warning has no Cancel button, so OK moves from its place in the pair towards the middle.
    vrYes->move(BlankKeyWarning ? 130 : 70, buttons);
    vrNo->move(200, buttons);
    setFixedSize(width(), buttons + vrYes->height() + 6);
}

int TdlgConfirmAddItem::Execute() {
    FormShow();
    return Prompts().ExecDialog(*this);
}

void TdlgConfirmAddItem::vrYesClick() { done(mrOk); }
void TdlgConfirmAddItem::vrNoClick() { done(mrCancel); }

// setChecked from code emits no clicked signal, so the handler is called by hand; without that the
// tick would show but the flag would not change.
void TdlgConfirmAddItem::Label1Click() {
    cbWarning->setChecked(!cbWarning->isChecked());
    cbWarningClick();
}

// The flag is the opposite of the tick, and unticking the box turns the questions on again.
void TdlgConfirmAddItem::cbWarningClick() { ShowAddItemWarning = !cbWarning->isChecked(); }

void TdlgConfirmAddItem::paintEvent(QPaintEvent* E) {
    QDialog::paintEvent(E);
    QPainter p(this);
    p.setPen(QPen(theme::DefaultFontColor(), 2));
    p.setBrush(Qt::NoBrush);
    // A pen 2 wide is drawn half on each side of its path, so the path is set in by 1 to keep the
    // whole line inside the window.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool TdlgConfirmAddItem::eventFilter(QObject* Watched, QEvent* E) {
    // The release is only observed, not swallowed: the label still receives it.
    if (Watched == Label1 && E->type() == QEvent::MouseButtonRelease) Label1Click();
    return QDialog::eventFilter(Watched, E);
}
