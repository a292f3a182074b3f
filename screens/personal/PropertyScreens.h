// The land and property screens: background information about the
// lettings (7400), furnished holiday lettings (7500) and other property
// income (7600), all on the return's one property block.
#pragma once

#include "screens/framework/TableScreen.h"

class TfPropertyBackgroundInfo : public TfTableScreen {
    Q_OBJECT
public:
    TfPropertyBackgroundInfo(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfFurnishedHoliday : public TfTableScreen {
    Q_OBJECT
public:
    TfFurnishedHoliday(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    class TKesButton* vrAddInfo;
    // The return's additional information (box 23.5) in the shared dialog.
    void vbAddInfoClick();
};

class TfOtherProperty : public TfTableScreen {
    Q_OBJECT
public:
    TfOtherProperty(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The group's screens, for the catalogue.
void AddPropertyScreens(std::vector<TTableScreenInfo>& Screens);
