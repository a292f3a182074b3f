// The partnership pages of the return, one partnership at a time: details
// (5000), profits (5200), losses and deductions (5300), taxed income (5400)
// and the untaxed income of land and property (5600), foreign income (5700)
// and other sources (5800). Every one shows the partnership selector at its
// top; the partnership chosen on one is the partnership shown on all (the
// list's current item).
#pragma once

#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class TIndPartner;

// The partnership list as the selectors see it: keys are the names, stored
// whole; the additional information is the partnership's.
TRecordList PartnershipRecords(TTaxDocument* Doc);
TIndPartner* CurrentPartnership(TTaxDocument& Doc);

// A screen of the current partnership, with the selector at its top.
class TfPartnershipScreen : public TfRecordScreen {
    Q_OBJECT
public:
    // Editable: the details screen, which also renames, adds and deletes.
    TfPartnershipScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, bool Editable);
};

class TfPIPartnershipDetails : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPIPartnershipDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPIProfits : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPIProfits(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPILossesDeductions : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPILossesDeductions(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPITaxedIncome : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPITaxedIncome(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPIUTILandAndProperty : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPIUTILandAndProperty(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPIUTIForeignIncome : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPIUTIForeignIncome(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfPIUTIOther : public TfPartnershipScreen {
    Q_OBJECT
public:
    TfPIUTIOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

void AddPartnershipScreens(std::vector<TTableScreenInfo>& Screens);
