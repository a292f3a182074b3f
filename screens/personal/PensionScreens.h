// The pensions and benefits screens: taxable state benefits (7100) and
// pensions (7200), whose grid lists the other pensions and retirement
// annuities.
#pragma once

#include "screens/framework/ItemGrid.h"
#include "screens/framework/TableScreen.h"

class TfBenefits : public TfTableScreen {
    Q_OBJECT
public:
    TfBenefits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPensions : public TfTableScreen {
    Q_OBJECT
public:
    TfPensions(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TItemGridConfig GridConfig;

    TItemGrid* gridOtherPensions;

    void FormCreate() override;
    // The grid's rows from the pension list, then the fields.
    void LoadControls() override;
    // The grid's rows into the pension list, then the fields.
    void SaveControls() override;
};

// The group's screens, for the catalogue.
void AddPensionScreens(std::vector<TTableScreenInfo>& Screens);
