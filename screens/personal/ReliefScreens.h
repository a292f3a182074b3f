// The reliefs screens: pension contributions (8100), charitable gifts
// (8200) and other reliefs (8300), each with a calculator that lists the
// items behind a box: personal pension payments, Gift Aid payments and
// qualifying loans.
#pragma once

#include "screens/framework/GridCalculator.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

// A reliefs screen: its field table and one calculator button.
class TfReliefScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfReliefScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const TGridCalcInfo& Calculator);
    const TGridCalcInfo& Calculator;
    TKesButton* CalculatorButton;
    void FormCreate() override;
    void CalculatorClick();
};

class TfOutPenPersonal : public TfReliefScreen {
    Q_OBJECT
public:
    TfOutPenPersonal(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfOutCharity : public TfReliefScreen {
    Q_OBJECT
public:
    TfOutCharity(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfOutOther : public TfReliefScreen {
    Q_OBJECT
public:
    TfOutOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The three calculators.
extern const TGridCalcInfo MCECPersonalPensions;
extern const TGridCalcInfo MCGiftAid;
extern const TGridCalcInfo MCOutOtherLoans;

// The group's screens and calculators, for the catalogue.
void AddReliefScreens(std::vector<TTableScreenInfo>& Screens);
void AddReliefCalculators(std::vector<const TGridCalcInfo*>& Calcs);
