// The title bar of the program's dialogs and windows, built one way: a
// TKesPanel in the dialog panel colour tiled with the title picture of the
// image store, 33 pixels high, its caption in the default font, bold and
// white, with a one-pixel drop shadow.
#pragma once

#include <QString>
#include <Qt>

class QWidget;
class TKesPanel;

struct TTitleStyle {
    Qt::Alignment Alignment = Qt::AlignHCenter;
    int FontSize = 10;
};

TKesPanel* MakeTitlePanel(QWidget* Parent, const QString& ObjectName, const QString& Caption,
                          const TTitleStyle& Style = {});
