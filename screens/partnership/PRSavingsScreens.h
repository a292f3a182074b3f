// The savings and other income screens of the partnership return: shares
// and unit trusts (13700), interest (13800) and other income (13900), and
// the ten list calculators they open. The screens compute nothing: the
// user types a total or a calculator puts its totals into the boxes.
#pragma once

#include <vector>

#include "screens/framework/GridCalculator.h"
#include "screens/personal/SavingsScreens.h"

class TfPRSIDividends : public TfCalculatorScreen {
    Q_OBJECT
public:
    TfPRSIDividends(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPRSIInterest : public TfCalculatorScreen {
    Q_OBJECT
public:
    TfPRSIInterest(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPROther : public TfCalculatorScreen {
    Q_OBJECT
public:
    TfPROther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The ten calculators, in the order of their buttons on the three screens.
const std::vector<TGridCalcInfo>& PRSavingsCalculators();
void AddPRSavingsCalculators(std::vector<const TGridCalcInfo*>& Calcs);
void AddPRSavingsScreens(std::vector<TTableScreenInfo>& Screens);
// What a screen of this group is for, for its help topic; nullptr for
// other ids.
const char* PRSavingsScreenPurpose(int Id);
