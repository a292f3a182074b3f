// The allowances and credits screens: the age-related married couple's
// allowance (8500), the blind person's allowance (8600), the children's tax
// credit (8700) and the other tax credits with the children living with the
// taxpayer (8800). The section page (8400) is one of the section pages.
#pragma once

#include "screens/personal/ChoiceRules.h"
#include "screens/framework/ItemGrid.h"
#include "screens/framework/TableScreen.h"

class TKesButton;

class TfAllowancesMCA : public TfTableScreen {
    Q_OBJECT
public:
    TfAllowancesMCA(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

protected:
    // A woman's screen shows the previous wife's dates disabled and empty,
    // and saving stores them empty.
    void ApplyRules() override;
};

class TfAllowancesBlind : public TfTableScreen {
    Q_OBJECT
public:
    TfAllowancesBlind(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfAllowancesChildrensTaxCredit : public TfTableScreen {
    Q_OBJECT
public:
    TfAllowancesChildrensTaxCredit(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrAddInfo;

    void FormCreate() override;
    // The choices as the controls show them.
    TChildCreditChoices Choices() const;
    // Applies the enabling rule to the controls. It changes no model field
    // and does not mark the return modified (a click does, through the
    // screen base).
    void CalculateEnabledControls();
    void vrAddInfoClick();

protected:
    void ApplyRules() override { CalculateEnabledControls(); }
};

class TfAllowancesOtherTaxCredits : public TfTableScreen {
    Q_OBJECT
public:
    TfAllowancesOtherTaxCredits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    // The children living with the taxpayer: name, date of birth (two-digit
    // years read as 1920 to 2019) and two ticks; a child's days with the
    // taxpayer are carried unchanged. A row is kept with a name and a valid
    // date, or, for a child read from the return, with a name and the date
    // text it was read with.
    static const TItemGridConfig GridConfig;

    TItemGrid* gridTaxCreditChildren;

    void FormCreate() override;
    void LoadControls() override;
    // The grid, the fields, then the number of children in paid child care.
    void SaveControls() override;
};

// The group's screens, for the catalogue.
void AddAllowanceScreens(std::vector<TTableScreenInfo>& Screens);
