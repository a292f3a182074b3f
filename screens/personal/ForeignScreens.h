// The foreign income screens: savings income and dividends (6500), one
// record per overseas property (6600), income of overseas trusts and
// companies (6700), pensions, benefits and life insurance gains (6800) and
// tax credit relief on foreign income entered elsewhere and on foreign
// capital gains (6900). Each list of foreign items is a grid on its screen.
#pragma once

#include <vector>

#include "screens/personal/SavingsScreens.h"

class TKesButton;

// A grid screen of the foreign pages, with the button of the foreign
// pages' additional information (box 6.39) at its end.
class TfForeignGridScreen : public TfGridScreen {
    Q_OBJECT
public:
    TfForeignGridScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                        const std::vector<TScreenGrid>& Grids);
    TKesButton* vrAddInfo;
    void vbAddInfoClick();
};

class TfFISavings : public TfForeignGridScreen {
    Q_OBJECT
public:
    TfFISavings(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
};

class TfForeignTrusts : public TfForeignGridScreen {
    Q_OBJECT
public:
    TfForeignTrusts(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
};

class TfFIOther : public TfForeignGridScreen {
    Q_OBJECT
public:
    TfFIOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
};

class TfFIElsewhere : public TfForeignGridScreen {
    Q_OBJECT
public:
    TfFIElsewhere(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
};

// One overseas property at a time, chosen or named in the property
// selector; the additional information is the foreign property notes.
class TfFIProperty : public TfRecordScreen {
    Q_OBJECT
public:
    TfFIProperty(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

void AddForeignScreens(std::vector<TTableScreenInfo>& Screens);

// The savings and the foreign screens together, for the catalogue.
void AddSavingsAndForeignScreens(std::vector<TTableScreenInfo>& Screens);
