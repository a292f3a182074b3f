// The Lloyd's underwriters' screens: shares and unit trusts (4300) and
// interest (4400) of the personal funds, each box of their lists with a
// calculator; foreign income of the funds (4500), other receipts (4600),
// outgoings (4700), and foreign tax, losses and Class 4 details (4800).
#pragma once

#include <vector>

#include "screens/framework/GridCalculator.h"
#include "screens/framework/TableScreen.h"

class QLabel;
class TKesButton;

// A calculator of a Lloyd's screen and the box after which its button stands.
struct TLloydsCalcButton {
    const TGridCalcInfo* Calc;
    const char* After;
};

// A Lloyd's screen: its field table and its calculator buttons, each
// running its calculator and, on OK, putting the totals into the boxes.
class TfLloydsScreen : public TfTableScreen {
    Q_OBJECT
public:
    TfLloydsScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                   std::vector<TLloydsCalcButton> Buttons = {});
    std::vector<TKesButton*> CalculatorButtons;
    void FormCreate() override;

private:
    std::vector<TLloydsCalcButton> buttons_;
};

class TfLloydsSharesAndUnitTrusts : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsSharesAndUnitTrusts(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    void FormCreate() override;

private:
    QWidget* secondHeadings_;
};

class TfLloydsInterest : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsInterest(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfLloydsForeign : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsForeign(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfLloydsOtherReceipts : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsOtherReceipts(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfLloydsOutgoings : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsOutgoings(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfLloydsDeductions : public TfLloydsScreen {
    Q_OBJECT
public:
    TfLloydsDeductions(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    TKesButton* vrAddInfo;
    // The notes of box 3L.95 in the shared dialog.
    void vrAddInfoClick();
};

// The seven Lloyd's calculators, in help context order.
extern const TGridCalcInfo MCLloydsDividends, MCLloydsUTDividends, MClloydsScripDividends, MCLloydsUTInterest,
    MCLloydsInterestNet, MCLloydsOtherInvestments, MCLloydsInterestGross;

void AddLloydsScreens(std::vector<TTableScreenInfo>& Screens);
void AddLloydsCalculators(std::vector<const TGridCalcInfo*>& Calcs);
