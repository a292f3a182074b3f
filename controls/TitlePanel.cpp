/*
 * Builds the styled title panel as a child of Parent and returns it for the caller to place in a
 * layout; Style varies only the alignment and font size.
 */
#include "controls/TitlePanel.h"

#include "controls/Colors.h"
#include "controls/ImageStore.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"

TKesPanel* MakeTitlePanel(QWidget* Parent, const QString& ObjectName, const QString& Caption,
                          const TTitleStyle& Style) {
    auto* panel = new TKesPanel(Parent);
    panel->setObjectName(ObjectName);
    panel->SetCaption(Caption);
    panel->SetAlignment(Style.Alignment);
    panel->TextMargin = 8;
    // 0x999900 reads blue, green, red: a teal with no red in it.
    panel->SetColor(ColorFromTColor(theme::DialogPanelColor));
    panel->SetBitMap(frmImageStore().imgMiniCalcTitle);
    panel->SetFontColor(Qt::white);
    panel->SetDropX(1);
    panel->SetDropY(1);
    panel->setFont(theme::DefaultFont(Style.FontSize, true));
    panel->setFixedHeight(33);
    return panel;
}
