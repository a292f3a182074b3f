// The trade screens of the partnership return, one trade at a time: trade
// details (12400), turnover (12600), expenses (12700), capital allowances
// with the subcontractor calculator (12800) and balance sheet (12900). Each
// shows the trade selector at its top; the trade chosen on one is the trade
// shown on all and on the partners' trading income screen (the trade list's
// current item). Adding or deleting a trade keeps every partner's statement
// items in step with the trades.
#pragma once

#include "screens/framework/GridCalculator.h"
#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class QCheckBox;
class QLabel;
class TKesButton;
class TTrade;

// The current trade of the partnership return, or nullptr.
TTrade* CurrentTrade(TTaxDocument& Doc);

// The trade list as a selector sees it. ByName: keys are the business
// names (the details and expenses screens); otherwise the descriptions.
// Adding and deleting carry the partners' statement items along; a trade
// counts as blank for adding behind it while its description is empty.
TRecordList TradeRecords(TTaxDocument* Doc, bool ByName);

// A screen of the current trade, with the trade selector at its top.
class TfPRTradeScreen : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRTradeScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const TRecordScreenInfo& Record);

    // Mends the partners' statement items (a file written otherwise) before
    // the first load.
    void FormCreate() override;
};

class TfPRTradeDetails : public TfPRTradeScreen {
    Q_OBJECT
public:
    TfPRTradeDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPRTurnover : public TfPRTradeScreen {
    Q_OBJECT
public:
    TfPRTurnover(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    // Not stored: ticked on load when either VAT answer is 1.
    QCheckBox* vcbVATRegistered;
    QLabel* lblVATQuestion;

    void FormCreate() override;
    void LoadControls() override;
    // The two VAT answers open only for a trade registered for VAT;
    // unticking clears them, so leaving the screen stores 0 in both.
    void vcbVATRegisteredClick();

protected:
    void ApplyRules() override;
};

class TfPRExpenses : public TfPRTradeScreen {
    Q_OBJECT
public:
    TfPRExpenses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPRCapitalAllowances : public TfPRTradeScreen {
    Q_OBJECT
public:
    TfPRCapitalAllowances(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* MCPRSubcontractors;

    void FormCreate() override;
    void vbMCPRSubcontractorsClick();
};

class TfPRBalanceSheet : public TfPRTradeScreen {
    Q_OBJECT
public:
    TfPRBalanceSheet(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    QLabel* lblTotalAssets;
    QLabel* lblTotalLiabilities;
    QLabel* lblNetBusinessAssets;
    QLabel* lblBalanceAtEndOfPeriod;

    void FormCreate() override;
    // Leaving an amount: the screen is saved and the totals shown again.
    void ovcnPlantExit();

protected:
    void ApplyRules() override;
};

// The subcontractor calculator of the capital allowances screen.
extern const TGridCalcInfo PRSubcontractorsCalc;

// The screens and the calculator of this group, for the screen and
// calculator catalogues.
void AddPRTradeScreens(std::vector<TTableScreenInfo>& Screens);
void AddPRTradeCalculators(std::vector<const TGridCalcInfo*>& Calcs);
// What a trade screen is for, in a taxpayer's words (HTML), or nullptr.
const char* PRTradeScreenPurpose(int Id);
