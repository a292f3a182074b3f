// The partnership statement screens, one partner at a time: the partners'
// trading income (14200), which adds, names and deletes partners and holds
// each partner's share of every trade, and the partners' other income
// (14300). The partner chosen on one is the partner shown on the other (the
// partner list's current item).
#pragma once

#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class QComboBox;
class TPartner;

// The current partner of the partnership return, or nullptr.
TPartner* CurrentPartner(TTaxDocument& Doc);

// The partner list as a selector sees it, keyed by the partners' names. An
// added partner, and the one that replaces the last partner deleted, holds
// one statement item per trade.
TRecordList PartnerRecords(TTaxDocument* Doc);

class TfPRStatement : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRStatement(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    // The trades of the current partner's statement items.
    QComboBox* cbDescription;

    // Mends the partners' statement items before the first load.
    void FormCreate() override;
    // The partner's current statement item follows the current trade, so
    // that the trade shown and the figures shown are always the same trade;
    // then the partner, its trades and the item's figures.
    void LoadControls() override;
    // A trade chosen: the screen is saved, the partner's item and the
    // current trade become the chosen one, and the return is marked
    // modified.
    void cbDescriptionChange(int Index);
};

class TfPRStateOther : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRStateOther(IDocumentHost& Host, QWidget* Panel);
    static const TFieldTable Table;

    void FormCreate() override;
};

void AddPRStatementScreens(std::vector<TTableScreenInfo>& Screens);
// What a statement screen is for, in a taxpayer's words (HTML), or nullptr.
const char* PRStatementScreenPurpose(int Id);
