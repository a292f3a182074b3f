// The partnership return's own details: the partnership's name, address,
// agent and tax office with the front-page answers (12100), and the
// chargeable assets the partnership disposed of, one asset at a time
// (12200).
#pragma once

#include <vector>

#include "screens/framework/TableScreen.h"

// The details of the partnership return; it has no additional-information
// button (the return's notes are not edited here).
class TfPRDetails : public TfTableScreen {
    Q_OBJECT
public:
    TfPRDetails(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

// One chargeable asset at a time, chosen or described in the asset
// selector; the additional information is that of the assets page as a
// whole. A description typed into the selector is stored before every
// save, as on the other multi-record screens.
class TfPRCGT : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRCGT(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    // The further information is stored as the memo's whole text, filtered.
    void SaveControls() override;
};

void AddPartnershipDetailsScreens(std::vector<TTableScreenInfo>& Screens);
