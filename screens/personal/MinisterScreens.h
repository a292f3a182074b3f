// The ministers of religion screens: income (1900), expenses (2100) and
// lump sums (2200). A return holds one minister's record, so these screens
// have no record selector.
#pragma once

#include "screens/framework/TableScreen.h"

class TKesButton;

class TfMORIncome : public TfTableScreen {
    Q_OBJECT
public:
    TfMORIncome(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrAddInfo;
    void FormCreate() override;
    // Stores the box at once and opens or closes the excluded items.
    void cbPaidAtRateOfXPerYearClick();
    void vrAddInfoClick();

protected:
    void ApplyRules() override { ShowExcludedItems(); }

private:
    // Excluded items count only for a minister paid at £8,500 or more a
    // year; otherwise they are set to 0 in the model at once.
    void ShowExcludedItems();
};

class TfMORExpenses : public TfTableScreen {
    Q_OBJECT
public:
    TfMORExpenses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfMORLumpSums : public TfTableScreen {
    Q_OBJECT
public:
    TfMORLumpSums(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The group's screens, for the catalogue.
void AddMinisterScreens(std::vector<TTableScreenInfo>& Screens);
