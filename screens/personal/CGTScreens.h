// The capital gains screens: the assets disposed of (9000), one at a time,
// with the gain calculator; gains attributed from trusts (9100); and the
// capital losses with the clogged losses (9200).
#pragma once

#include "screens/framework/ItemGrid.h"
#include "screens/framework/TableScreen.h"

class TfCGTDisposals : public TfRecordScreen {
    Q_OBJECT
public:
    TfCGTDisposals(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    TKesButton* vrMCCGTGainLoss;
    void FormCreate() override;
    // Opens the gain calculator on the current asset; on OK its result goes
    // into the chargeable gain box of the asset then current.
    void vbMCCGTGainLossClick();
};

class TfCGTTrustGains : public TfTableScreen {
    Q_OBJECT
public:
    TfCGTTrustGains(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
};

class TfCGTLosses : public TfTableScreen {
    Q_OBJECT
public:
    TfCGTLosses(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;
    static const TItemGridConfig GridConfig;

    TItemGrid* gridCloggedLosses;
    TKesButton* vrAddInfo;
    void FormCreate() override;
    void LoadControls() override;
    // The grid first (a clogged loss is kept only with an amount brought
    // forward), then the boxes.
    void SaveControls() override;
};

void AddCapitalGainsScreens(std::vector<TTableScreenInfo>& Screens);
