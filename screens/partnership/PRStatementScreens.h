// The partnership statement screens, one partner at a time: the partners'
// trading income (14200), which adds, names and deletes partners and holds
// each partner's share of every trade, and the partners' other income
// (14300). The partner chosen on one is the partner shown on the other (the
// partner list's current item).
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "screens/framework/RecordSelector.h"
#include "screens/framework/TableScreen.h"

class QComboBox;
class QLabel;
class TPartner;
namespace engine {
class TBrenmor;
}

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

// Beside each of the partner's shares the partnership statement works out,
// the figure the statement gives the partner when it is not the figure
// entered: a share left at 0 is the partner's percentage of the
// partnership's figure there, and the note says so, with both figures, as
// they are typed.
class TfPRStateOther : public TfRecordScreen {
    Q_OBJECT
public:
    TfPRStateOther(IDocumentHost& Host, QWidget* Panel);
    ~TfPRStateOther() override;
    static const TFieldTable Table;

    void FormCreate() override;
    void LoadControls() override;

    // The note beside a share's field (named as the field), or nullptr.
    QLabel* StatementNote(const char* Control) const;

private:
    struct TShare;
    std::vector<std::pair<const TShare*, QLabel*>> notes_;
    std::unique_ptr<engine::TBrenmor> engine_;   // the partnership's figures, bound at each load
    void ShowStatementShares();
};

void AddPRStatementScreens(std::vector<TTableScreenInfo>& Screens);
// What a statement screen is for, in a taxpayer's words (HTML), or nullptr.
const char* PRStatementScreenPurpose(int Id);
