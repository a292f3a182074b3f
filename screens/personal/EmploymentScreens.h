// The employment screens, one job at a time: employer details (1300), income
// and tax paid (1400), benefits (1500), expenses (1600) and lump sums
// (1700). Every one shows the job selector at its top, and the job chosen on
// one is the job shown on all (the job list's current item).
#pragma once

#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

// The job list as the selectors see it: keys are the employer names, stored
// in at most 255 characters.
TRecordList JobRecords(TTaxDocument* Doc);

// A screen of the current job, with the job selector at its top.
class TfJobScreen : public TfRecordScreen {
    Q_OBJECT
public:
    // Editable: the selector also renames the job (screens 1300 and 1400);
    // otherwise it only chooses one.
    TfJobScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, const char* SelectorName, bool Editable);
};

class TfEmployerDetails : public TfJobScreen {
    Q_OBJECT
public:
    TfEmployerDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrAddEmployer;
    TKesButton* vrDeleteEmployer;
    TKesButton* vrAddInfo;

    void FormCreate() override;
    // Ticking or clearing the director box; clearing also clears the
    // close-company box.
    void vcbEmpDirectorClick();

protected:
    // The director rule: the close-company box is open only for a director.
    void ApplyRules() override;
};

class TfEmployerIncomeAndTaxPaid : public TfJobScreen {
    Q_OBJECT
public:
    TfEmployerIncomeAndTaxPaid(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfEmpFringeBenefits : public TfJobScreen {
    Q_OBJECT
public:
    TfEmpFringeBenefits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    // Opens the company car calculator on the job's cars.
    TKesButton* vrMCCarBenefit;
    void FormCreate() override;
};

class TfEmpExpenses : public TfJobScreen {
    Q_OBJECT
public:
    TfEmpExpenses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfEmpLumpSums : public TfJobScreen {
    Q_OBJECT
public:
    TfEmpLumpSums(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The group's screens, for the catalogue.
void AddEmploymentScreens(std::vector<TTableScreenInfo>& Screens);
