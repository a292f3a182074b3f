/*
 * Builds the common parts of dialogs: window style, title panel, bitmap buttons and the row that
 * holds them. Pictures come from the shared image store, and both button makers go through
 * MakeButton, differing only in the strip they pass. Panels and buttons are constructed with the
 * caller's Parent.
 */
#include "filing/windows/DialogParts.h"

#include <QDialog>
#include <QHBoxLayout>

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
    // A fixed height stops a layout from stretching the bar.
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

// The row has no parent yet: the caller must add it to a layout or widget, which then owns it.
QHBoxLayout* ButtonRow(TKesButton* First, TKesButton* Second) {
    auto* row = new QHBoxLayout;
    // The stretch comes first to take the spare width and push the buttons right.
    row->addStretch();
    row->addWidget(First);
    if (Second) row->addWidget(Second);
    return row;
}

}  // namespace fbi
