// The other information screens: the reconciliation of tax already paid,
// tax of other years and claims for the next year (9400), and the claim for
// a repayment with the way it is to be paid (9500). The section page (9300)
// is one of the section pages.
#pragma once

#include "screens/personal/ChoiceRules.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

class TfTaxAlreadyPaid : public TfTableScreen {
    Q_OBJECT
public:
    TfTaxAlreadyPaid(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrAddInfo;

    void FormCreate() override;
    // The student loan rule with the box's state.
    void cbNeedToMakeStudentLoanRepaymentsClick();
    void vbAddInfoClick();

protected:
    void ApplyRules() override;

private:
    void StudentLoanRule(bool Ticked);
};

class TfTaxRefund : public TfTableScreen {
    Q_OBJECT
public:
    TfTaxRefund(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    // What the controls show, as the click rules left it.
    TRefundControls State;

    void FormCreate() override;
    // The fields, then the stored choices in the loading order from the
    // screen's design state; the return's modified flag is left as it was.
    void LoadControls() override;
    // Runs a click's rule and shows the result.
    void Click(TRefundClick C);

private:
    void ShowState();
};

// The group's screens, for the catalogue.
void AddOtherInfoScreens(std::vector<TTableScreenInfo>& Screens);
