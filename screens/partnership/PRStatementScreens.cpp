/*
 * Shows and edits one partner's entries on the partnership statement, on two screens that share
 * the document's current partner. Each screen is a table of rows tying a named box to a field of
 * that partner, or to a figure of the statement item for one trade. On the trading screen the
 * partner's item index and the partnership's trade index are kept in step, so figures must be
 * saved before either index moves and loaded again afterwards. The other income screen also runs
 * an engine of its own, to show beside a box the share the statement would give where it differs
 * from the one typed.
 */
#include "screens/partnership/PRStatementScreens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <map>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "engine/driver/Brenmor.h"
#include "model/PartnershipStatements.h"
#include "model/TaxDoc.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"

namespace {

TPartnerList& PartnersOf(TTaxDocument& D) { return D.Partnership.PartnershipPartnerList; }

// For members held by the partner itself. These stay the same whichever trade is chosen; a figure
// kept for each trade needs Item() instead.
template <auto M>
constexpr TFieldAccess Pa = Field<M>();

// A figure of the partner's current statement item, reached from the
// partner. A partner whose item index is off (a list emptied or an index a
// file set) gets its first item back, as every list keeps one.
template <double TStatementItem::*M>
constexpr TFieldAccess Item() {
    // The tag names TPartner and not TStatementItem, because the block handed in is the partner.
    // The cast in the function below relies on this.
    return {&field_table_detail::RootTag<TPartner>,
            [](void* Block) -> TValueRef {
                TStatementItemList& items = static_cast<TPartner*>(Block)->PartnershipStatementItemList;
                // Getting a field can therefore change the partner: if the index is 5 in a list of
                // three, it is 0 afterwards. An empty list has to be given its item first, or
                // index 0 would still point at nothing.
                if (!items.Current()) {
                    if (items.Count() == 0) items.AddNew();
                    items.CurrentIndex = 0;
                }
                // The pointer leads into the item that is current at this moment. After the item
                // index changes it still points at the old trade's figure, so the field has to be
                // fetched again.
                return &(items.Current()->*M);
            },
            0};
}

constexpr const char* kJoinedOrLeft = "If joined/left partnership in 2001-02:";
// This text is also the key by which the trading screen's constructor finds the group to put its
// Business name line in. The rows and that call must go on using the same constant.
constexpr const char* kShare = " PARTNER'S SHARE OF PROFITS ";

// The rows down to the share of disposals belong to the partner as a whole. Those grouped under
// kShare go through Item() and so show a different figure for each trade.
const TFieldRow kTradingRows[] = {
    {.Control = "moAddress", .Kind = TControlKind::Memo, .Field = Pa<&TPartner::Address>,
     .Hint = "Enter the partner's address, without the postcode", .Question = "Box 6", .Label = "Address"},
    {.Control = "edPostcode", .Kind = TControlKind::Edit, .Field = Pa<&TPartner::Postcode>,
     .Hint = "Enter the postcode of the partner's address", .Question = "Box 6", .Label = "Postcode", .Upper = true},
    {.Control = "edTaxReference", .Kind = TControlKind::Edit, .Field = Pa<&TPartner::TaxReference>,
     .Hint = "Enter the partner's own tax reference", .Question = "Box 8", .Label = "Tax reference"},
    {.Control = "edNINumber", .Kind = TControlKind::Edit, .Field = Pa<&TPartner::NINumber>,
     .Hint = "Enter the partner's National Insurance number", .Question = "Box 10", .Label = "N.I. number",
     .Upper = true},
    {.Control = "ovcpfDateAppointed", .Kind = TControlKind::Date, .Field = Pa<&TPartner::DateAppointed>,
     .Hint = "Enter the date the partner joined, if in 2001-02", .Question = "Box 7", .Label = "Date appointed",
     .Group = kJoinedOrLeft},
    {.Control = "ovcpfDateLeft", .Kind = TControlKind::Date, .Field = Pa<&TPartner::DateLeft>,
     .Hint = "Enter the date the partner left, if in 2001-02", .Question = "Box 9", .Label = "Date left",
     .Group = kJoinedOrLeft},
    {.Control = "ovcnShareOfDisposalOfChargeableAssets", .Kind = TControlKind::Numeric,
     .Field = Pa<&TPartner::ShareOfDisposalOfChargeableAssets>,
     .Hint = "Enter the partner's share of the proceeds of disposals of chargeable assets", .Question = "Box 30",
     .Label = "Partner's share of proceeds from disposals of chargeable assets"},
    {.Control = "ovcnProfit", .Kind = TControlKind::Numeric, .Field = Item<&TStatementItem::ShareOfProfit>(),
     .Hint = "Enter the partner's share of the profit of the trade chosen above", .Question = "Box 11",
     .Label = "Profit", .Group = kShare},
    {.Control = "ovcnAdjustmentOnTransitionFromCashAccounting", .Kind = TControlKind::Numeric,
     .Field = Item<&TStatementItem::AdjustmentOnTransFromCashAcc>(),
     .Hint = "Enter the partner's share of the adjustment on changing from the cash basis", .Question = "Box 11A",
     .Label = "Adjustment on transition from cash accounting", .Group = kShare},
    {.Control = "ovcnLoss", .Kind = TControlKind::Numeric, .Field = Item<&TStatementItem::ShareOfLoss>(),
     .Hint = "Enter the partner's share of the loss of the trade chosen above", .Question = "Box 12",
     .Label = "Loss", .Group = kShare},
    {.Control = "ovcnSC60Deductions", .Kind = TControlKind::Numeric, .Field = Item<&TStatementItem::SC60Deductions>(),
     .Hint = "Enter the partner's share of the deductions made by contractors (CIS25)", .Question = "Box 24",
     .Label = "CIS25 deductions", .Group = kShare},
    {.Control = "ovcnOtherTaxDeductedFromTradingIncome", .Kind = TControlKind::Numeric,
     .Field = Item<&TStatementItem::OtherTaxDeducted>(),
     .Hint = "Enter the partner's share of other tax deducted from the trading income", .Question = "Box 24A",
     .Label = "Other tax deducted from trading income", .Group = kShare},
    {.Control = "ovcnPartnershipTradeCharges", .Kind = TControlKind::Numeric,
     .Field = Item<&TStatementItem::TradeCharges>(),
     .Hint = "Enter the partner's share of the partnership's trade charges", .Question = "Box 29",
     .Label = "Partnership trade charges", .Group = kShare},
};

constexpr const char* kTaxed = "TAXED INCOME FOR THE 2001-02 TAX YEAR";
constexpr const char* kUntaxed = "UNTAXED INCOME FOR RETURN PERIOD";

// Text is joined to the literal in front of it, so it must be a string literal and not a variable.
// A row that needs a lower limit, another wording of the hint or no box number is written out in
// full in the table.
#define BM_PARTNER_AMOUNT(Control_, Member, Text, Box, Label_, Group_)                                            \
    {.Control = Control_, .Kind = TControlKind::Numeric, .Field = Pa<&TPartner::Member>,                         \
     .Hint = "Enter the partner's share of " Text, .Question = Box, .Label = Label_, .Group = Group_}

// The control names tie these rows to the shares listed in the TfPRStateOther constructor and to
// kPercent, so a box renamed here must be renamed there too. The UK property row alone has a
// negative lower limit, since profit and loss share that one box; furnished lettings have a box
// for each.
const TFieldRow kOtherRows[] = {
    BM_PARTNER_AMOUNT("ovcnTaxedSavingsAtLowerRate", TaxedSavingsAtLowerRate, "savings income taxed at 10%",
                      "Box 22A", "Taxed savings at 10%", kTaxed),
    BM_PARTNER_AMOUNT("ovcnTaxedSavingsAtHigherRate", TaxedSavingsAtHigherRate, "savings income taxed at 20%",
                      "Box 22", "Taxed savings at 20%", kTaxed),
    BM_PARTNER_AMOUNT("ovcnOtherTaxedIncome", OtherTaxedIncome, "other taxed income", "Box 23", "Other taxed income",
                      kTaxed),
    BM_PARTNER_AMOUNT("ovcnUKIncomeTax", UKIncomeTax, "the UK income tax deducted", "Box 25", "UK income tax",
                      kTaxed),
    BM_PARTNER_AMOUNT("ovcnUKTaxCredits", UKTaxCredits, "the tax credits on UK dividends", "Box 26",
                      "UK tax credits", kTaxed),
    BM_PARTNER_AMOUNT("ovcnUKNotionalIncomeTax", UKNotionalIncomeTax, "the notional income tax", "Box 27",
                      "UK notional income tax", kTaxed),
    BM_PARTNER_AMOUNT("ovcnForeignTaxPaid", ForeignTaxPaid, "the foreign tax paid or treated as paid", "Box 28",
                      "Foreign tax paid or treated as paid", kTaxed),
    {.Control = "ovcnPartnersPCShareOfIncome", .Kind = TControlKind::Numeric,
     .Field = Pa<&TPartner::PartnersPCShareOfIncome>, .Hint = "Enter the partner's share of the income in per cent",
     .Label = "Partner's % share of income"},
    BM_PARTNER_AMOUNT("ovcnUntaxedUKSavings", UntaxedUKSavings, "the income from untaxed UK savings", "Box 13",
                      "Income from untaxed UK savings", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnUntaxedForeignSavings", UntaxedForeignSavings, "the income from untaxed foreign savings",
                      "Box 14", "Income from untaxed foreign savings", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnForeignDividends", ForeignDividends, "the foreign dividends", "Box 14A",
                      "Foreign dividends", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnOtherUntaxedIncome", OtherUntaxedIncome, "other untaxed UK income", "Box 15",
                      "Other untaxed UK income", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnLossFromOtherUntaxedUKIncome", LossFromOtherUntaxedUKIncome,
                      "the loss from other untaxed UK income", "Box 16", "Loss from other untaxed UK income",
                      kUntaxed),
    BM_PARTNER_AMOUNT("ovcnOtherUntaxedForeignIncome", OtherUntaxedForeignIncome, "other untaxed foreign income",
                      "Box 17", "Other untaxed foreign income", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnIncomeFromOffshoreFunds", IncomeFromOffshoreFunds, "the income from offshore funds",
                      "Box 18", "Income from offshore funds", kUntaxed),
    {.Control = "ovcpfReturnPeriodBegins", .Kind = TControlKind::Date, .Field = Pa<&TPartner::ReturnPeriodBegins>,
     .Hint = "Enter the first day of the period the untaxed income is returned for", .Label = "Return period begins",
     .Group = kUntaxed},
    {.Control = "ovcpfReturnPeriodEnds", .Kind = TControlKind::Date, .Field = Pa<&TPartner::ReturnPeriodEnds>,
     .Hint = "Enter the last day of the period the untaxed income is returned for", .Label = "and ends",
     .Group = kUntaxed},
    {.Control = "ovcnProfitLossOnPropertyInUK", .Kind = TControlKind::Numeric,
     .Field = Pa<&TPartner::ProfitLossOnPropertyInUK>,
     .Hint = "Enter the partner's share of the profit on UK land and property, or a loss as a minus figure",
     .Question = "Box 19", .Label = "Profit (or loss) on land and property in the UK", .Group = kUntaxed,
     .Lo = "-9999999.99"},
    BM_PARTNER_AMOUNT("ovcnProfitOnFurnishedHolLetsInUK", ProfitOnFurnishedHolLetsInUK,
                      "the profit on furnished holiday lettings in the UK", "Box 19A",
                      "Profit on furnished holiday lettings in the UK", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnLossOnFurnishedHolLetsInUK", LossOnFurnishedHolLetsInUK,
                      "the loss on furnished holiday lettings in the UK", "Box 20",
                      "Loss on furnished holiday lettings in the UK", kUntaxed),
    BM_PARTNER_AMOUNT("ovcnLossOnForeignLetProperty", LossOnForeignLetProperty, "the loss on foreign let property",
                      "Box 21", "Loss on foreign let property", kUntaxed),
};
#undef BM_PARTNER_AMOUNT

constexpr const char* kDeletePartner =
    "This will delete all information for this partner - are you sure you want to delete it?";

// The other income screen's list: a switch there leaves the statement items alone.
TRecordList PartnersOnly(TTaxDocument* Doc) {
    // Takes over the full list and replaces just the switch, so count, names, adding and deleting
    // work as in PartnerRecords.
    TRecordList r = PartnerRecords(Doc);
    r.SetCurrentIndex = [Doc](int I) { PartnersOf(*Doc).CurrentIndex = I; };
    return r;
}

// One flag settles two things: whether the name can be edited, and whether switching partner also
// moves the statement item. The functions are passed uncalled, so no list is built before there is
// a document to build it for.
TRecordScreenInfo PartnerSelector(const char* Name, bool Editable) {
    return {Editable ? PartnerRecords : PartnersOnly, Name, "Name of partner", Editable, "partner", "name",
            kDeletePartner};
}

}  // namespace

// The result can be null when no partner is current, so the callers here test it before use.
TPartner* CurrentPartner(TTaxDocument& Doc) { return PartnersOf(Doc).Current(); }

// Both tables start from the same function, so a partner chosen on one screen is the one the other
// screen shows.
const TFieldTable TfPRStatement::Table(CurrentPartner, kTradingRows);
const TFieldTable TfPRStateOther::Table(CurrentPartner, kOtherRows);

// Gives the name selector its view of the partners as a set of callbacks. They hold no partner,
// only the way to find the list, so they stay right when partners are added or deleted.
TRecordList PartnerRecords(TTaxDocument* Doc) {
    // Each callback keeps its own copy of this lambda, which holds nothing but the document
    // pointer. The document must therefore outlive the record list.
    auto list = [Doc] { return &PartnersOf(*Doc); };
    TRecordList r;
    r.Count = [list] { return list()->Count(); };
    r.CurrentIndex = [list] { return list()->CurrentIndex; };
    // A partner chosen shows its share of the trade that is current.
    r.SetCurrentIndex = [Doc, list](int I) {
        // The index has to be set first, as Current() below must return the partner just chosen
        // and not the one before.
        list()->CurrentIndex = I;
        const int trade = Doc->Partnership.TradeList.CurrentIndex;
        if (TPartner* p = list()->Current()) {
            TStatementItemList& items = p->PartnershipStatementItemList;
            // With the third trade current (index 2), a partner with three items moves to item 2.
            // A partner with only two items keeps the item index it had.
            if (trade >= 0 && trade < items.Count()) items.CurrentIndex = trade;
        }
    };
    r.Key = [list](int I) { return list()->Items(I)->PartnerName; };
    // Renames the current partner; it does not look for a partner of that name.
    r.SetCurrentKey = [list](const std::string& K) {
        if (TPartner* p = list()->Current()) p->PartnerName = K;
    };
    // Adding and deleting go through the partnership and not straight to the partner list, since a
    // new partner is also given a share of every trade.
    r.Append = [Doc] { AppendPartner(Doc->Partnership); };
    r.DeleteCurrent = [Doc] { DeletePartner(Doc->Partnership, Doc->Partnership.PartnershipPartnerList.CurrentIndex); };
    return r;
}

// ---- 14200

TfPRStatement::TfPRStatement(IDocumentHost& Host, QWidget* Panel)
    : TfRecordScreen(Host, Panel, Table, PartnerSelector("cbPartnerName", true)) {
    SetHint(Selector, "Enter or choose the name of the partner|Box 6  Enter or choose the name of the partner");
    // Add and Delete beside the selector; a partner has no additional information.
    TKesButton* add = NewButton("vrAddEmployer", 1, "Add a partner|Add another partner");
    TKesButton* del = NewButton("vrDeleteEmployer", 2, "Delete this partner|Delete this partner and all the partner's details");
    add->setParent(Selector->parentWidget());
    del->setParent(Selector->parentWidget());
    SelectorLine->insertWidget(2, add);
    // Position 3 counts the Add button just put in at 2, so the two insertions must stay in this
    // order.
    SelectorLine->insertWidget(3, del);
    connect(add, &QAbstractButton::clicked, Records, &TRecordSelector::Add);
    connect(del, &QAbstractButton::clicked, Records, &TRecordSelector::Delete);

    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(12);
    auto* label = new QLabel("Business name", line);
    label->setMinimumWidth(250);   // the figures' label column
    // Holds one line for each statement item, in list order, so a line number in the box is also
    // an item index. LoadControls fills it and cbDescriptionChange relies on that match.
    cbDescription = new QComboBox(line);
    cbDescription->setObjectName("cbDescription");
    cbDescription->setEditable(false);
    cbDescription->setMinimumWidth(300);
    SetHint(cbDescription, "Choose the trade whose share is shown below|Choose the trade whose share is shown below");
    layout->addWidget(label);
    layout->addWidget(cbDescription);
    layout->addStretch(1);
    Fields.AtGroupTop(kShare, line);
    // Qt sends activated only when the user picks a line, not when the program sets one, so the
    // changes made in LoadControls do not come back here. It is also sent when the line already
    // shown is picked again.
    connect(cbDescription, &QComboBox::activated, this, &TfPRStatement::cbDescriptionChange);
}

void TfPRStatement::FormCreate() {
    // Done before the base class sets up the screen, so that whatever it reads from the
    // partnership has already been normalised.
    NormaliseStatements(Document->Partnership);
    TfRecordScreen::FormCreate();
}

// Works in three steps that depend on each other: bring the item index into line with the trade,
// let the base class fill the boxes from that item, then rebuild the list of trades to match.
void TfPRStatement::LoadControls() {
    TLoading loading(*this);
    const TTradeList& trades = Document->Partnership.TradeList;
    if (TPartner* p = CurrentPartner(*Document)) {
        TStatementItemList& items = p->PartnershipStatementItemList;
        // An item kept past the last trade, chosen here, stays shown.
        const bool pastTrades = items.CurrentIndex >= trades.Count() && items.CurrentIndex < items.Count();
        // With three trades, trade 1 current and four items, an item index of 0 becomes 1, while
        // an index of 3 lies past the last trade and is kept. The item count is checked as well,
        // because a partner may have fewer items than there are trades.
        if (!pastTrades && trades.CurrentIndex >= 0 && trades.CurrentIndex < items.Count())
            items.CurrentIndex = trades.CurrentIndex;
    }
    // Must follow the index change above, as the rows built with Item() read whichever item is
    // current now.
    TfRecordScreen::LoadControls();
    // Clearing and refilling the box sends index signals of its own; they are held back until the
    // method ends.
    const QSignalBlocker block(cbDescription);
    cbDescription->clear();
    int current = -1;
    if (TPartner* p = CurrentPartner(*Document)) {
        const TStatementItemList& items = p->PartnershipStatementItemList;
        for (const auto& item : items) {
            int k = -1;
            std::string description;
            // An item's description holds the number of its trade as text: "1" shows the name of
            // trades[1]. Text that is no number, or a number outside the trade list, gives a blank
            // line. The line is still added, as skipping it would shift every later line away from
            // its item.
            if (rtl::TryStrToInt(item->TradeDescription, k) && k >= 0 && k < trades.Count())
                description = trades[k]->TradeDescription;
            cbDescription->addItem(ToQ(description));
        }
        current = items.CurrentIndex;
    }
    // With no partner, or an index outside the list, -1 leaves the box with nothing chosen.
    cbDescription->setCurrentIndex(current >= 0 && current < cbDescription->count() ? current : -1);
}

void TfPRStatement::cbDescriptionChange(int Index) {
    if (!FinishEditing()) {
        // The item being typed in stays shown, to be mended.
        const QSignalBlocker block(cbDescription);
        // The box already shows the new line by now, so it is set back from the item index, which
        // has not been touched yet.
        const TPartner* p = CurrentPartner(*Document);
        const int current = p ? p->PartnershipStatementItemList.CurrentIndex : -1;
        cbDescription->setCurrentIndex(current >= 0 && current < cbDescription->count() ? current : -1);
        return;
    }
    // Has to come before the indexes move. The boxes write to the current item, so saving later
    // would put the old trade's figures into the newly chosen one.
    SaveControls();
    if (Index >= 0) {
        if (TPartner* p = CurrentPartner(*Document)) {
            TStatementItemList& items = p->PartnershipStatementItemList;
            if (Index < items.Count()) items.CurrentIndex = Index;
        }
        TTradeList& trades = Document->Partnership.TradeList;
        if (Index < trades.Count()) trades.CurrentIndex = Index;
        // Both indexes must be set by now, because LoadControls sets the item index from the trade
        // index whenever the item is not past the last trade.
        LoadControls();
    }
    // Any choice that gets this far counts as a change of the return, even the same trade picked
    // again, as the old and new indexes are not compared.
    DoChange();
}

// ---- 14300

// A share of the statement: the partner's figure and the partnership's.
struct TfPRStateOther::TShare {
    const char* Control;
    // Takes the partner as an argument, which lets ShowStatementShares pass a temporary partner
    // that is not in the document.
    double (engine::TPARTTOTALS::*Partner)(const TPartner&) const;
    double (engine::TPARTTOTALS::*Partnership)() const;
};

namespace {

using Totals = engine::TPARTTOTALS;

// The percentage has no note of its own and so is missing from the shares list, but it feeds the
// others and is read and watched separately.
constexpr const char* kPercent = "ovcnPartnersPCShareOfIncome";

}  // namespace

TfPRStateOther::TfPRStateOther(IDocumentHost& Host, QWidget* Panel)
    : TfRecordScreen(Host, Panel, Table, PartnerSelector("vcbNameOfPartner", false)) {
    SetHint(Selector, "Choose the partner|Choose the partner whose shares are shown");
    // Static because notes_ keeps pointers to these entries long after the constructor has
    // returned. Each control name must match a row of kOtherRows, as the boxes are looked up by
    // it.
    static const TShare shares[] = {
        {"ovcnTaxedSavingsAtLowerRate", &Totals::PartnerTaxedSavingsAtLowerRate, &Totals::TaxedSavingsAtLowerRate},
        {"ovcnTaxedSavingsAtHigherRate", &Totals::PartnerTaxedSavingsAtHigherRate, &Totals::TaxedSavingsAtHigherRate},
        {"ovcnOtherTaxedIncome", &Totals::PartnerOtherTaxedIncome, &Totals::OtherTaxedIncome},
        {"ovcnUKIncomeTax", &Totals::PartnerUKIncomeTax, &Totals::UKIncomeTax},
        {"ovcnUKTaxCredits", &Totals::PartnerUKTaxCredits, &Totals::UKTaxCredits},
        {"ovcnUKNotionalIncomeTax", &Totals::PartnerUKNotionalIncomeTax, &Totals::UKNotionalIncomeTax},
        {"ovcnForeignTaxPaid", &Totals::PartnerForeignTaxPaid, &Totals::ForeignTaxPaid},
        {"ovcnUntaxedUKSavings", &Totals::PartnerUntaxedUKSavings, &Totals::UntaxedUKSavings},
        {"ovcnUntaxedForeignSavings", &Totals::PartnerUntaxedForeignSavings, &Totals::UntaxedForeignSavings},
        {"ovcnForeignDividends", &Totals::PartnerForeignDividends, &Totals::ForeignDividends},
        {"ovcnOtherUntaxedIncome", &Totals::PartnerOtherUntaxedIncome, &Totals::OtherUntaxedIncome},
        {"ovcnLossFromOtherUntaxedUKIncome", &Totals::PartnerLossFromOtherUntaxedUKIncome,
         &Totals::LossFromOtherUntaxedUKIncome},
        {"ovcnOtherUntaxedForeignIncome", &Totals::PartnerOtherUntaxedForeignIncome,
         &Totals::OtherUntaxedForeignIncome},
        {"ovcnIncomeFromOffshoreFunds", &Totals::PartnerIncomeFromOffshoreFunds, &Totals::IncomeFromOffshoreFunds},
        {"ovcnProfitLossOnPropertyInUK", &Totals::PartnerProfitLossOnPropertyInUK, &Totals::ProfitLossOnPropertyInUK},
        {"ovcnProfitOnFurnishedHolLetsInUK", &Totals::PartnerProfitOnFurnishedHolLets,
         &Totals::ProfitOnFurnishedHolLets},
        {"ovcnLossOnFurnishedHolLetsInUK", &Totals::PartnerLossOnFurnishedHolLets, &Totals::LossOnFurnishedHolLets},
        {"ovcnLossOnForeignLetProperty", &Totals::PartnerLossOnForeignLetProperty, &Totals::LossOnForeignLetProperty},
    };
    for (const TShare& s : shares) {
        QLabel* note = NewText({});
        note->setObjectName(QString("lblStatement_") + s.Control);
        note->setWordWrap(false);
        Fields.Beside(s.Control, note);
        notes_.push_back({&s, note});
    }
}

// Defined here and not inline, because TShare is completed in this file and the engine's full type
// is included here; destroying engine_ needs that type.
TfPRStateOther::~TfPRStateOther() = default;

void TfPRStateOther::FormCreate() {
    NormaliseStatements(Document->Partnership);
    TfRecordScreen::FormCreate();
    // A share typed, or the percentage, changes what the statement takes.
    for (const auto& [share, note] : notes_)
        if (auto* field = Fields.Get<TNumericField>(share->Control))
            connect(field, &QLineEdit::textChanged, this, &TfPRStateOther::ShowStatementShares);
    // One change of the percentage can alter many notes at once, since each share left at 0 is
    // worked out from it.
    if (auto* percent = Fields.Get<TNumericField>(kPercent))
        connect(percent, &QLineEdit::textChanged, this, &TfPRStateOther::ShowStatementShares);
    ShowStatementShares();
}

void TfPRStateOther::LoadControls() {
    // The partnership's figures, from the other screens, as they are now.
    if (!engine_) {
        static const engine::TVaria none;
        // The engine is made at the first load and then kept. It takes its TVaria from the shared
        // engine if there is one, otherwise from an empty one, which is static so that it lasts as
        // long as the screen needs it.
        engine_ = std::make_unique<engine::TBrenmor>(engine::EngineCreated() ? engine::Engine().TVaria : none);
    }
    // The engine is made ready before the base class fills the boxes, because new text in a box
    // can run ShowStatementShares, which reads the engine's totals.
    engine_->Bind(Document, nullptr);
    engine_->Reset();
    TfRecordScreen::LoadControls();
    // Still needed when no box changes its text: if only the partnership's total was altered on
    // another screen, no textChanged is sent and the notes would keep the old figure.
    ShowStatementShares();
}

// Compares the names as text, not as pointers, so any string with the same characters will do.
// Gives nullptr for a box without a note, such as the percentage.
QLabel* TfPRStateOther::StatementNote(const char* Control) const {
    for (const auto& [share, note] : notes_)
        if (std::string_view(share->Control) == Control) return note;
    return nullptr;
}

void TfPRStateOther::ShowStatementShares() {
    // Until the first LoadControls there is no engine to ask, and the notes are left as they are.
    if (!engine_) return;
    // The partner as the screen shows it, typed figures and all, as the
    // statement would take it once saved.
    TPartner shown;
    // A box that is missing, or that refuses what is typed in it, counts as 0. The statement then
    // treats the share as not entered and uses the percentage.
    auto figure = [this](const char* Control) {
        auto* field = Fields.Get<TNumericField>(Control);
        return field && !field->Refuses() ? field->Value() : 0.0;
    };
    shown.PartnersPCShareOfIncome = figure(kPercent);
    // The table's own accessors are pointed at the local partner, so every amount lands in the
    // right member without touching the document. The check on Kind leaves out the two return
    // period dates.
    for (const TFieldRow& row : Table.Rows) {
        TValueRef field = row.Field.Get(&shown);
        if (auto* amount = std::get_if<double*>(&field); amount && row.Kind == TControlKind::Numeric)
            **amount = figure(row.Control);
    }
    const engine::TPARTTOTALS& totals = engine_->TPARTTOTALS;
    for (const auto& [share, note] : notes_) {
        // Both figures are rounded to pence before they are compared, so a difference too small to
        // be shown brings up no note. With 0 typed, 25 per cent and a partnership figure of
        // 1,000.00, the statement gives 250.00 and the note appears; with 300.00 typed, both are
        // 300.00 and it is hidden.
        const double entered = rtl::RoundPence(figure(share->Control));
        const double onStatement = rtl::RoundPence((totals.*share->Partner)(shown));
        const bool differs = onStatement != entered;
        // The text is set only when the note is to be seen. A hidden note keeps its last wording,
        // so whether it is visible, and not its text, tells if the figures differ.
        if (differs)
            note->setText(QString("On the statement: %1, %2% of the partnership's %3")
                              .arg(ToQ(rtl::FormatFloat("#,##0.00;-#,##0.00", onStatement)),
                                   ToQ(rtl::FormatFloat("0.##", shown.PartnersPCShareOfIncome)),
                                   ToQ(rtl::FormatFloat("#,##0.00;-#,##0.00", (totals.*share->Partnership)()))));
        note->setVisible(differs);
    }
}

// The ids given here are also the keys in PRStatementScreenPurpose, so a screen added or
// renumbered needs the same change there.
void AddPRStatementScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfPRStatement>(14200, "TfPRStatement", TfPRStatement::Table));
    Screens.push_back(TableScreenInfo<TfPRStateOther>(14300, "TfPRStateOther", TfPRStateOther::Table));
}

const char* PRStatementScreenPurpose(int Id) {
    // Built once, at the first call. The texts are string literals, so the pointer returned stays
    // valid for the whole run and the caller must not free it.
    static const std::map<int, const char*> purposes = {
        {14200,
         "The partnership statement, one partner at a time. Choose a partner by name in the box at the top, or "
         "type a new name there and leave the box to rename the partner shown; the Add and Delete buttons add a "
         "further partner or remove the one shown. A new partner is given a share of every trade to fill in. "
         "Give the partner's address, references and, if the partner joined or left the partnership in "
         "2001-02, the dates. Under the partner's share of profits, choose a trade in the Business name box to "
         "see and enter the partner's share of that trade's profit or loss and of the tax deducted from its "
         "income; choosing a trade here also makes it the trade shown on the trade screens. Choosing another "
         "partner or trade counts as a change of the return."},
        {14300,
         "Each partner's share of the partnership's taxed and untaxed income other than trading profits, and of "
         "the tax on it, as the partnership statement gives it. Choose the partner in the box at the top: the "
         "partner chosen here is the one shown on the partners' trading income screen. A share left at 0 is the "
         "partner's percentage of the partnership's figure, and the figure the statement gives is shown beside "
         "it; enter a share to give the partner another. Only the profit or loss on land and property in the UK "
         "can be a minus figure."},
    };
    auto it = purposes.find(Id);
    return it == purposes.end() ? nullptr : it->second;
}
