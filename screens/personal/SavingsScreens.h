// The savings screens: National Savings (6000), UK dividends and unit trusts
// (6100) with four calculators, life insurance gains (6200) with three
// grids of policies, and bank and building society interest with other
// investment income (6300) with three calculators.
#pragma once

#include <vector>

#include "screens/framework/GridCalculator.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

// A table screen whose calculator buttons each stand on a line of their own
// after the last box the calculator's totals fill.
class TfCalculatorScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfCalculatorScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                       const std::vector<const TGridCalcInfo*>& Calculators);
    std::vector<TKesButton*> CalculatorButtons;
    void FormCreate() override;
};

class TfSINatSavings : public TfTableScreen {
    Q_OBJECT
public:
    TfSINatSavings(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfSIDiviUnits : public TfCalculatorScreen {
    Q_OBJECT
public:
    TfSIDiviUnits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfSIInterestAndOther : public TfCalculatorScreen {
    Q_OBJECT
public:
    TfSIInterestAndOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// A table screen with item grids above its boxes, each in a captioned
// group. The rows are filled from the lists at every load and written back
// into them only when the screen saves.
class TfGridScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfGridScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                 const std::vector<TScreenGrid>& Grids);
    std::vector<TItemGrid*> ItemGrids;
    void FormCreate() override;
    void LoadControls() override;
    void SaveControls() override;
};

class TfSILifeInsurance : public TfGridScreen {
    Q_OBJECT
public:
    TfSILifeInsurance(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const std::vector<TScreenGrid> Grids;
    TItemGrid* gridLifeInsurance;
    TItemGrid* gridLifeInsuranceNoTax;
    TItemGrid* gridLifeInsuranceISA;
};

// The seven savings calculators: UK dividends, unit trust dividends, scrip
// dividends, unit trust interest, gross interest, net interest and other
// investment income.
const std::vector<TGridCalcInfo>& SavingsCalculators();

void AddSavingsScreens(std::vector<TTableScreenInfo>& Screens);

// The savings calculators, for the catalogue.
void AddSavingsCalculators(std::vector<const TGridCalcInfo*>& Calcs);
