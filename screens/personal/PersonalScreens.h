// The personal details section's screens: personal details (300), tax
// return details (400) and agent details (500).
#pragma once

#include "screens/framework/TableScreen.h"

class TfPersonalDetails : public TfTableScreen {
    Q_OBJECT
public:
    TfPersonalDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    // The fields, then the user name: first names, one blank, surname.
    void SaveControls() override;
};

class TfTaxDetails : public TfTableScreen {
    Q_OBJECT
public:
    TfTaxDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    class TKesButton* vrAddInfo;
    // The return's additional information in the shared dialog.
    void vbAddInfoClick();
};

class TfAgentDetails : public TfTableScreen {
    Q_OBJECT
public:
    TfAgentDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// The group's screens, for the catalogue.
void AddPersonalScreens(std::vector<TTableScreenInfo>& Screens);
