#include "filing/windows/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>

#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"

namespace fbi {

void StyleDialog(QDialog* Dialog, const QString& Caption) {
    Dialog->setWindowTitle(Caption);
    theme::SetColors(Dialog, theme::BackgroundColor(), theme::DefaultFontColor());
    Dialog->setFont(theme::DefaultFont(9));
}

TKesPanel* MakeTitlePanel(QWidget* Parent, const QString& Caption) {
    auto* panel = new TKesPanel(Parent);
    panel->SetCaption(Caption);
    panel->SetColor(ColorFromTColor(theme::DialogPanelColor));
    panel->SetBitMap(frmImageStore().imgMiniCalcTitle);
    panel->SetFontColor(Qt::white);
    panel->setFont(theme::DefaultFont(10, true));
    panel->setFixedHeight(33);
    return panel;
}

namespace {
TKesButton* MakeButton(QWidget* Parent, const char* ObjectName, const QPixmap& Strip) {
    auto* b = new TKesButton(Parent);
    b->setObjectName(ObjectName);
    b->SetGlyphs(Strip, 3, 90, 28);
    return b;
}
}  // namespace

TKesButton* MakeOkButton(QWidget* Parent, const char* ObjectName) {
    return MakeButton(Parent, ObjectName, frmImageStore().imgOKButton);
}

TKesButton* MakeCancelButton(QWidget* Parent, const char* ObjectName) {
    return MakeButton(Parent, ObjectName, frmImageStore().imgCancelButton);
}

QHBoxLayout* ButtonRow(TKesButton* First, TKesButton* Second) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(First);
    if (Second) row->addWidget(Second);
    return row;
}

void ButtonsTakeFocus(QWidget* LastBox, std::initializer_list<TKesButton*> Buttons) {
    QWidget* before = LastBox;
    for (TKesButton* b : Buttons) {
        b->setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(before, b);
        before = b;
    }
}

bool PressOnEnter(const QKeyEvent* Event, std::initializer_list<TKesButton*> Buttons, TKesButton* Default) {
    if (Event->key() != Qt::Key_Return && Event->key() != Qt::Key_Enter) return false;
    TKesButton* pressed = Default;
    for (TKesButton* b : Buttons)
        if (b->hasFocus()) pressed = b;
    if (pressed && pressed->isEnabled()) pressed->click();
    return true;
}

}  // namespace fbi
