// The self-employment screens, one business at a time: details (3100),
// turnover (3300), expenses (3400), capital allowances (3600), adjustments
// (3700), losses (3800), other income with the subcontractor calculator
// (3900) and balance sheet (4000). Every one shows the business selector at
// its top; the business chosen on one is the business shown on all (the
// business list's current item).
#pragma once

#include "screens/framework/GridCalculator.h"
#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class QCheckBox;
class QLabel;
class TKesButton;
class TBusiness;

// The business list as the selectors see it: keys are the business names,
// stored whole; the additional information is the details'.
TRecordList BusinessRecords(TTaxDocument* Doc);
// The current business, or nullptr.
TBusiness* CurrentBusiness(TTaxDocument& Doc);

// A screen of the current business, with the business selector at its top.
class TfBusinessScreen : public TfRecordScreen {
    Q_OBJECT
public:
    // Editable: the details screen, whose selector also renames, adds and
    // deletes businesses; the others only choose one.
    TfBusinessScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, bool Editable);
};

class TfSEBusinessDetails : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSEBusinessDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The VAT question of a turnover screen (the sole trader's and the
// partnership's): a tick "registered for VAT", not stored, over the two
// answers "vrbIncludeVAT" and "vrbExcludeVAT" of the screen's table.
struct TVATQuestion {
    QWidget* Box;
    QCheckBox* Tick;
    QLabel* Question;
};
TVATQuestion MakeVATQuestion(QWidget* Parent, const QString& TickCaption, int TopMargin);
// Each answer is a flag of its own, shown as stored (a file may hold both);
// choosing one clears the other.
void WireVATAnswers(const TFieldBinder& Fields);
// The answers open only while the tick is on; unticking clears them.
void ApplyVATRule(const TFieldBinder& Fields, const TVATQuestion& VAT);

class TfSETurnover : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSETurnover(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    // Not stored: ticked on load when either VAT answer is 1.
    QCheckBox* vcbVATRegistered;
    QLabel* lblVATQuestion;

    void FormCreate() override;
    void LoadControls() override;
    // The VAT rule: the two answers open only for a business registered
    // for VAT; unticking clears them.
    void vcbVATRegisteredClick();

protected:
    void ApplyRules() override;
};

class TfSEExpenses : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSEExpenses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfSECapAllow : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSECapAllow(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    // Also stores the totals of the allowances and of the balancing charges.
    void SaveControls() override;
};

class TfSEAdProfitLoss : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSEAdProfitLoss(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfSELosses : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSELosses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    QLabel* lblLossCaption;
    QLabel* lblLossFromThisBusiness;

    void FormCreate() override;
    // Shows or hides the loss of the current business.
    void cbCompletedAllPreviousSelfEmploymentScreensClick();

protected:
    // The loss display: the screen is saved, the engine's figures dropped
    // and the allowable loss of the current business shown (nothing for 0).
    void ApplyRules() override;
};

class TfSEOtherIncome : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSEOtherIncome(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrMCSubcontractors;

    void FormCreate() override;
    void vrMCSubcontractorsClick();
};

class TfSEBalanceSheet : public TfBusinessScreen {
    Q_OBJECT
public:
    TfSEBalanceSheet(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    QLabel* lblTotalAssets;
    QLabel* lblTotalLiabilities;
    QLabel* lblNetBusinessAssets;
    QLabel* lblBalanceAtEndOfPeriod;
    TKesButton* vrAddInfo;

    void FormCreate() override;
    // Leaving an amount: the screen is saved and the totals shown again.
    void ovcnPlantChange();
    void vbAddInfoClick();

protected:
    void ApplyRules() override;
};

// The subcontractor calculator of screen 3900.
extern const TGridCalcInfo MCSESubcontractors;

// The balance sheet's money format: two decimals, a minus sign before the
// pound sign, zero "£0.00"; the same whatever the desktop's locale.
QString FormatBalance(double V);
// A balance sheet's total line "caption ... amount" under a group, the
// amount (named Name, shown in Amount) lined up under the fields.
QWidget* BalanceTotalLine(QWidget* Parent, const char* Caption, QLabel*& Amount, const char* Name);

// The screens and the calculator of this group, for the screen and
// calculator catalogues.
void AddSelfEmploymentScreens(std::vector<TTableScreenInfo>& Screens);
void AddSelfEmploymentCalculators(std::vector<const TGridCalcInfo*>& Calcs);
