// The partnership's land and property and its foreign income: UK furnished
// holiday lettings (13100), other UK property income (13200), foreign
// savings income and dividends without UK tax deducted, with chargeable
// premiums and offshore funds (13400), and one record per foreign property
// (13500).
#pragma once

#include <vector>

#include "screens/personal/SavingsScreens.h"

class TKesButton;

class TfPRPropFurnHol : public TfTableScreen {
    Q_OBJECT
public:
    TfPRPropFurnHol(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The pooled expenses of a 'one estate' election are on no screen: nothing
// here changes them.
class TfPRPropOther : public TfTableScreen {
    Q_OBJECT
public:
    TfPRPropOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// Two grids of foreign income without UK tax (interest, dividends), written
// into their lists only when the screen saves, and the single boxes; the
// additional information is that of the foreign pages.
class TfPRForeignNoUKTax : public TfGridScreen {
    Q_OBJECT
public:
    TfPRForeignNoUKTax(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
    TKesButton* vrAddInfo;
    void vrAddInfoClick();
};

// One foreign property at a time, chosen or named in the property
// selector; the additional information is the foreign property notes.
class TfPRForeignProperty : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRForeignProperty(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

void AddPartnershipPropertyScreens(std::vector<TTableScreenInfo>& Screens);
