// The other income screens: income from trusts and from the estates of
// people who have died (7800), each of its ten boxes with a calculator
// listing the items behind it, and all other income with its losses (7900),
// whose grid lists the income items.
#pragma once

#include <vector>

#include "screens/framework/GridCalculator.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

class TfOITrusts : public TfTableScreen {
    Q_OBJECT
public:
    TfOITrusts(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    // The calculator buttons, one beside each box of a trust or estate kind.
    std::vector<TKesButton*> CalculatorButtons;
    TKesButton* vrAddInfo;

    void FormCreate() override;
    // The notes of box 7.32 in the shared dialog.
    void vbAddInfoClick();
};

class TfOIOther : public TfTableScreen {
    Q_OBJECT
public:
    TfOIOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TItemGridConfig GridConfig;

    TItemGrid* gridOtherIncome;

    void FormCreate() override;
    void LoadControls() override;
    void SaveControls() override;
};

// The ten trust and estate calculators, in the order of the screen's boxes.
const std::vector<TGridCalcInfo>& TrustCalculators();

// The group's screens and calculators, for the catalogue.
void AddOtherIncomeScreens(std::vector<TTableScreenInfo>& Screens);
void AddTrustCalculators(std::vector<const TGridCalcInfo*>& Calcs);
