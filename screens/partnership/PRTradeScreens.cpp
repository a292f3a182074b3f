/*
 * Builds the partnership trade screens, which share one trade list and its CurrentIndex, so the
 * trade chosen on one screen is the one the others show. Static row tables tie each control to a
 * TTrade member, and CurrentTrade finds the record those rows read and write. TradeRecords gives
 * the selector its way into the list, with adding and deleting passed to the partnership model so
 * that the partners' statements keep step. NormaliseStatements runs before the base class sets a
 * screen up. The classes add only what a table can't express: the VAT question, the contractors'
 * calculator and the balance sheet totals.
 */
#include "screens/partnership/PRTradeScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <map>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "model/PartnershipStatements.h"
#include "model/TaxDoc.h"
#include "rtl/Money.h"
#include "screens/personal/SelfEmploymentScreens.h"

namespace {

// Returns a reference to the return's own list, so an index or trade changed through it is changed
// in the document at once.
TTradeList& TradesOf(TTaxDocument& D) { return D.Partnership.TradeList; }

// Turns a pointer to a TTrade member into the accessor a row needs, at compile time. A misspelt or
// removed member therefore stops the build instead of leaving a box tied to nothing.
template <auto M>
constexpr TFieldAccess Tr = Field<M>();

constexpr const char* kDeleteTrade =
    "This will delete all information for this trade/profession - are you sure you want to delete it?";

// ---- 12400

const TFieldRow kDetailsRows[] = {
    {.Control = "edDescriptionOfBusiness", .Kind = TControlKind::Edit, .Field = Tr<&TTrade::TradeDescription>,
     .Hint = "Describe the trade or profession", .Question = "Q3.2", .Label = "Description of trade/profession"},
    {.Control = "ovcpfAccountPeriodStart", .Kind = TControlKind::Date, .Field = Tr<&TTrade::AccountingPeriodStart>,
     .Hint = "Enter the first day of the period covered by the accounts", .Question = "Q3.4", .Label = "Start",
     .Group = "Accounting period:"},
    {.Control = "ovcpfAccountPeriodEnd", .Kind = TControlKind::Date, .Field = Tr<&TTrade::AccountingPeriodEnd>,
     .Hint = "Enter the last day of the period covered by the accounts", .Question = "Q3.5", .Label = "End",
     .Group = "Accounting period:"},
    {.Control = "ovcpfCommenced", .Kind = TControlKind::Date, .Field = Tr<&TTrade::DateCommenced>,
     .Hint = "Enter the date the trade started, if after 5 April 1999", .Question = "Q3.7",
     .Label = "Date commenced if after 5 April 1999"},
    {.Control = "ovcpfCeased", .Kind = TControlKind::Date, .Field = Tr<&TTrade::DateCeased>,
     .Hint = "Enter the date the trade stopped, if before 6 April 2002", .Question = "Q3.8",
     .Label = "Date ceased if before 6 April 2002"},
    {.Control = "vcbFullDetailsNotRequired", .Kind = TControlKind::Check, .Field = Tr<&TTrade::FullDetailsNotRequired>,
     .Hint = "Click here if full details of these accounts were given on an earlier return", .Question = "Q3.10",
     .Label = "Click here if not required to give full details"},
    {.Control = "vcbAccountsDontCover", .Kind = TControlKind::Check, .Field = Tr<&TTrade::AccountsDontRun>,
     .Hint = "Click here if the accounts do not run on from the last accounting date", .Question = "Q3.11",
     .Label = "Click here if accounts do not run from last accounting date"},
    {.Control = "vcbAccountingDateChanged", .Kind = TControlKind::Check, .Field = Tr<&TTrade::AccountingDateChanged>,
     .Hint = "Click here if the accounting date has changed", .Question = "Q3.12",
     .Label = "Click here if your accounting date has changed"},
    {.Control = "vcbSecondDateChange", .Kind = TControlKind::Check, .Field = Tr<&TTrade::SecondChange>,
     .Hint = "Click here if this is the second or a further change of accounting date", .Question = "Q3.13",
     .Label = "Click here if this is a second or further change of accounting date"},
    {.Control = "vcbFiguresProvisional", .Kind = TControlKind::Check, .Field = Tr<&TTrade::FiguresProvisional>,
     .Hint = "Click here if the profit or loss figure is provisional", .Question = "Q3.93",
     .Label = "Click here if your profit/loss figure is provisional"},
};

// ---- 12600

constexpr const char* kLargeTurnover = "IF YOUR ANNUAL TURNOVER IS \xC2\xA3" "15,000 OR MORE YOU MUST ALSO COMPLETE THIS BOX";

// Include and exclude VAT are two separate members, not one choice, so both can be 0; LoadControls
// reads that state as not registered. The VAT tick has no row here because it is worked out from
// those two. The group rows must go on using kLargeTurnover, since the constructor finds the top
// of the group by that same constant.
const TFieldRow kTurnoverRows[] = {
    {.Control = "ovcnTurnover", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Turnover>,
     .Hint = "Enter the turnover of the trade for the accounting period", .Question = "Q3.24/3.29",
     .Label = "Turnover"},
    {.Control = "vrbIncludeVAT", .Kind = TControlKind::Radio, .Field = Tr<&TTrade::FiguresIncludeVAT>,
     .Hint = "Click here if the figures on this screen and the expenses screen include VAT", .Question = "Q3.27",
     .Label = "include VAT?", .Group = kLargeTurnover},
    {.Control = "vrbExcludeVAT", .Kind = TControlKind::Radio, .Field = Tr<&TTrade::FiguresExcludeVAT>,
     .Hint = "Click here if the figures on this screen and the expenses screen exclude VAT", .Question = "Q3.28",
     .Label = "exclude VAT?", .Group = kLargeTurnover, .Beside = true},
    {.Control = "ovcnGoodsEtc", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::GoodsTaken>,
     .Hint = "Enter goods taken for the partners' own use and other adjustments that increase the profits",
     .Question = "Q3.67", .Label = "Goods taken for personal use and other adjustments which increase profits",
     .Group = kLargeTurnover},
    {.Control = "ovcnOtherIncomeProfits", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::OtherIncomeProfits>,
     .Hint = "Enter other income or profits in the accounts, such as interest or rents", .Question = "Q3.50",
     .Label = "Other income/profits", .Group = kLargeTurnover},
    {.Control = "ovcnDeductions", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::DeductionsFromNetProfit>,
     .Hint = "Enter income in the accounts that is not taxable as profits of the trade", .Question = "Q3.71",
     .Label = "Deductions from net profit (other than expenses)", .Group = kLargeTurnover},
    {.Control = "vcbForeignTaxDeducted", .Kind = TControlKind::Check, .Field = Tr<&TTrade::HadForeignTaxDeducted>,
     .Hint = "Click here if any income of the trade has had foreign tax deducted",
     .Label = "Click here if any income has had foreign tax deducted"},
};

// ---- 12700

constexpr const char* kExpLo = "-99999999.99";
// The two limits are not mirror images: the lower one has eight digits before the point, the upper
// one ten. They are given to the rows where a minus figure makes sense, such as an expense that is
// a credit, or a loss or overdrawn balance on the balance sheet. Other rows leave Lo and Hi unset.
constexpr const char* kExpHi = "9999999999.99";

// Makes two rows for one kind of expense: the disallowable part first, then the total, set beside
// it. For Motor with MotorExpenses the controls are ovcnMotorDis, tied to DisMotorExpenses, and
// ovcnMotorEx, tied to MotorExpenses. So each Member needs a twin in TTrade whose name starts with
// Dis. Text must be a string literal, because it is joined to the literals around it. Only the
// first row has a label, which serves for the pair.
#define BM_PR_EXPENSE(Name, Member, Label_, Text, DisBox, ExBox)                                                 \
    {.Control = "ovcn" #Name "Dis", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Dis##Member>,             \
     .Hint = "Enter the part of " Text " that is not allowable for tax", .Question = DisBox, .Label = Label_,      \
     .Lo = kExpLo, .Hi = kExpHi},                                                                                \
    {.Control = "ovcn" #Name "Ex", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Member>,                   \
     .Hint = "Enter the total of " Text " in the accounts", .Question = ExBox, .Lo = kExpLo, .Hi = kExpHi,       \
     .Beside = true}

// The single total comes first because the constructor hangs the sentence that introduces the
// table on ovcnTotExpenses. The total is a figure of its own: nothing here adds the table's rows
// into it. Each pair below runs disallowable then total, the same order as the two column headings
// given to TfPRExpenses::Table.
const TFieldRow kExpenseRows[] = {
    {.Control = "ovcnTotExpenses", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::OverallTotalExpenses>,
     .Hint = "If the annual turnover is below \xC2\xA3" "15,000 enter the total expenses only",
     .Label = "If your annual turnover is below \xC2\xA3" "15,000 enter your total expenses here", .Lo = kExpLo,
     .Hi = kExpHi},
    BM_PR_EXPENSE(CostOfSales, CostOfSales, "Cost of sales", "cost of sales", "Q3.30", "Q3.46"),
    BM_PR_EXPENSE(Construction, ConstructionIndustryCosts, "Construction industry subcontractor costs",
                  "construction industry subcontractor costs", "Q3.31", "Q3.47"),
    BM_PR_EXPENSE(OtherDirectCosts, OtherDirectCosts, "Other direct costs", "other direct costs", "Q3.32", "Q3.48"),
    BM_PR_EXPENSE(EmployeeCosts, EmployeeCosts, "Employee costs", "employee costs", "Q3.33", "Q3.51"),
    BM_PR_EXPENSE(PremisesCosts, PremisesCosts, "Premises costs", "premises costs", "Q3.34", "Q3.52"),
    BM_PR_EXPENSE(Repairs, Repairs, "Repairs", "repairs", "Q3.35", "Q3.53"),
    BM_PR_EXPENSE(GenAdmin, GeneralAdminExpenses, "General administrative costs", "general administrative costs",
                  "Q3.36", "Q3.54"),
    BM_PR_EXPENSE(Motor, MotorExpenses, "Motor expenses", "motor expenses", "Q3.37", "Q3.55"),
    BM_PR_EXPENSE(Travel, TravelAndSubsistence, "Travel and subsistence", "travel and subsistence", "Q3.38",
                  "Q3.56"),
    BM_PR_EXPENSE(Adverts, Advertising, "Advertising, promotion and entertainment",
                  "advertising, promotion and entertainment", "Q3.39", "Q3.57"),
    BM_PR_EXPENSE(Legal, Legal, "Legal and professional costs", "legal and professional costs", "Q3.40", "Q3.58"),
    BM_PR_EXPENSE(BadDebts, BadDebts, "Bad debts", "bad debts", "Q3.41", "Q3.59"),
    BM_PR_EXPENSE(Interest, Interest, "Interest", "interest", "Q3.42", "Q3.60"),
    BM_PR_EXPENSE(OtherFinance, OtherFinanceCharges, "Other finance charges", "other finance charges", "Q3.43",
                  "Q3.61"),
    BM_PR_EXPENSE(Depreciation, DepreciationLossProfitOnSale, "Depreciation and loss/(profit) on sale",
                  "depreciation and loss/(profit) on sale", "Q3.44", "Q3.62"),
    BM_PR_EXPENSE(Other, OtherExpenses, "Other expenses", "other expenses", "Q3.45", "Q3.63"),
};
#undef BM_PR_EXPENSE

// ---- 12800

#define BM_PR_CAPITAL(Name, Cap, Bal, Label_, Text, CapBox, BalBox)                                               \
    {.Control = "ovcnCapAll" #Name, .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Cap>,                     \
     .Hint = "Enter the capital allowances claimed for " Text, .Question = CapBox, .Label = Label_},             \
    {.Control = "ovcnBalCha" #Name, .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Bal>,                      \
     .Hint = "Enter the balancing charges for " Text, .Question = BalBox, .Beside = true}

// Each BM_PR_CAPITAL makes a pair, the allowance and then the balancing charge beside it:
// MotorCars gives ovcnCapAllMotorCars on CapMotorCars and ovcnBalChaMotorCars on BalMotorCars. The
// single rows after the pairs have no second column. The name ovcnContractors is also used by the
// calculator's total, the place of its button and the watch on tax taken, so a change of name must
// be made in each of them.
const TFieldRow kCapitalRows[] = {
    BM_PR_CAPITAL(MotorCars, CapMotorCars, BalMotorCars, "Cars", "cars", "Q3.14", "Q3.15"),
    BM_PR_CAPITAL(OtherPlant, CapOtherPlant, BalOtherPlant, "Other business plant and machinery",
                  "other plant and machinery", "Q3.16", "Q3.17"),
    BM_PR_CAPITAL(Agriculture, CapAgricultural, BalAgricultural, "Agricultural or Industrial Buildings Allowance",
                  "agricultural or industrial buildings", "Q3.18", "Q3.19"),
    BM_PR_CAPITAL(Other, CapOther, BalOther, "Other capital allowances claimed", "other capital expenditure",
                  "Q3.20", "Q3.21"),
    {.Control = "ovcnAdjustmentOnTransitionFromCashAccounting", .Kind = TControlKind::Numeric,
     .Field = Tr<&TTrade::AdjustmentOnTransFromCashAcc>,
     .Hint = "Enter the adjustment on changing from the cash basis to the accruals basis", .Question = "Q3.82",
     .Label = "Adjustment on transition from cash accounting"},
    {.Control = "ovcnContractors", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::DeductionsMadeByContractors>,
     .Hint = "Enter the tax deducted by contractors under the construction industry scheme", .Question = "Q3.97",
     .Label = "Deductions made by contractors on account of tax"},
    {.Control = "ovcnOtherTaxDeducted", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::AnyOtherTaxDeducted>,
     .Hint = "Enter any other tax deducted from the trading income", .Question = "Q3.98",
     .Label = "Any other tax deducted from trading income"},
    {.Control = "ovcnTradeCharges", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::TradeCharges>,
     .Hint = "Enter the partnership's trade charges, such as annual payments made for the trade",
     .Question = "Q3.117", .Label = "Partnership trade charges"},
};
#undef BM_PR_CAPITAL

// ---- 12900

constexpr const char* kAssets = "ASSETS";
constexpr const char* kLiabilities = "LIABILITIES";
constexpr const char* kAccounts = "PARTNERS' CURRENT AND CAPITAL ACCOUNTS";

// Each row here is Numeric, and FormCreate relies on that when it fetches the fields. Only the
// opening balance and the net profit take the limits that let in a minus figure; drawings are
// typed as a plus figure and subtracted in ApplyRules. The totals have no rows, because they are
// worked out and not stored.
const TFieldRow kBalanceRows[] = {
    {.Control = "ovcnPlant", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::PlantMachineryEtc>,
     .Hint = "Enter the value of plant, machinery and motor vehicles", .Question = "Q3.99",
     .Label = "Plant, machinery and motor vehicles", .Group = kAssets},
    {.Control = "ovcnOtherFixedAssets", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::OtherFixedAssets>,
     .Hint = "Enter the value of other fixed assets", .Question = "Q3.100",
     .Label = "Other fixed assets (premises, goodwill, investments etc)", .Group = kAssets},
    {.Control = "ovcnWorkInProgress", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::StockAndWIP>,
     .Hint = "Enter the value of stock and work in progress", .Question = "Q3.101",
     .Label = "Stock and work in progress", .Group = kAssets},
    {.Control = "ovcnDebtors", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::OtherCurrentAssets>,
     .Hint = "Enter debtors, prepayments and other current assets", .Question = "Q3.102",
     .Label = "Debtors/prepayments/other current assets", .Group = kAssets},
    {.Control = "ovcnBankBalance", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::BankBuildingSocBalances>,
     .Hint = "Enter the balances at banks and building societies", .Question = "Q3.103",
     .Label = "Bank/building society balances", .Group = kAssets},
    {.Control = "ovcnCashInHand", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::CashInHand>,
     .Hint = "Enter the cash in hand", .Question = "Q3.104", .Label = "Cash in hand", .Group = kAssets},
    {.Control = "ovcnTradeCreditors", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::TradeCreditors>,
     .Hint = "Enter trade creditors and accruals", .Question = "Q3.106", .Label = "Trade creditors/accruals",
     .Group = kLiabilities},
    {.Control = "ovcnLoans", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::LoansAndOverdrafts>,
     .Hint = "Enter loans and overdrawn bank accounts", .Question = "Q3.107",
     .Label = "Loans and overdrawn bank accounts", .Group = kLiabilities},
    {.Control = "ovcnOtherLiabilities", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::OtherLiabilities>,
     .Hint = "Enter any other liabilities", .Question = "Q3.108", .Label = "Other liabilities",
     .Group = kLiabilities},
    {.Control = "ovcnBalanceAtStart", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::BalanceAtStartOfPeriod>,
     .Hint = "Enter the balance of the partners' accounts at the start of the period", .Question = "Q3.111",
     .Label = "Balance at start of period", .Group = kAccounts, .Lo = kExpLo, .Hi = kExpHi},
    {.Control = "ovcnNetProfitLoss", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::NetProfitLoss>,
     .Hint = "Enter the net profit, or a loss as a minus figure", .Question = "Q3.112", .Label = "Net profit/loss",
     .Group = kAccounts, .Lo = kExpLo, .Hi = kExpHi},
    {.Control = "ovcnCapitalIntroduced", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::CapitalIntroduced>,
     .Hint = "Enter the capital the partners introduced", .Question = "Q3.113", .Label = "Capital introduced",
     .Group = kAccounts},
    {.Control = "ovcnDrawings", .Kind = TControlKind::Numeric, .Field = Tr<&TTrade::Drawings>,
     .Hint = "Enter the partners' drawings", .Question = "Q3.114", .Label = "Drawings", .Group = kAccounts},
};

// A balance sheet total line whose amount keeps its own colour.
QWidget* TotalLine(QWidget* Parent, const char* Caption, QLabel*& Amount, const char* Name) {
    // BalanceTotalLine fills in Amount, which is a reference to the caller's label pointer, so the
    // tag below can only be set after this call.
    QWidget* line = BalanceTotalLine(Parent, Caption, Amount, Name);
    SetTag(Amount, 99);
    return line;
}

// The current trade, made good when a file left the list empty or its
// index off, so that a calculator always has a list to edit.
TTrade& CurrentTradeEnsured(TTaxDocument& D) {
    // Repairs the list in place. With no trades, one is added and becomes current; with two trades
    // and an index of 5, the index goes back to 0 and the first trade is used. A trade that is
    // already current is left alone.
    TTradeList& list = TradesOf(D);
    if (!list.Current()) {
        if (list.Count() == 0) list.AddNew();
        // This is the shared index, so the repair also moves the other trade screens to the first
        // trade.
        list.CurrentIndex = 0;
    }
    // Can be dereferenced because the steps above leave at least one trade in the list and the
    // index on the first, unless a trade was current already.
    return *list.Current();
}

// Describes the calculator's grid, one row for each contractor. The order of the columns matters:
// PRSubcontractorsCalc adds up column 1, counted from 0, which is the deduction. A column put in
// before it would need that number changed too.
TItemGridConfig SubcontractorGrid() {
    TItemGridConfig g;
    g.Columns = {{.Heading = "Contractor", .Width = 300, .Kind = TColumnKind::Text,
                  .Field = Field<&TSubContractor::Contractor>(),
                  .Hint = "Enter the name of each contractor who made deductions from the partnership's payments",
                  .Write = TCellWrite::OnExit, .Help = "The contractor's name, as on the CIS25 voucher"},
                 {.Heading = "Amount of deduction", .Width = 140, .Kind = TColumnKind::Amount,
                  .Field = Field<&TSubContractor::Deduction>(),
                  .Hint = "Enter the tax the contractor deducted, as on the CIS25 vouchers",
                  .Write = TCellWrite::OnExit,
                  .Help = "The total the contractor deducted from payments to the partnership in the accounting "
                          "period"}};
    // The list is looked up from the document each time it is asked for, not held, so the grid
    // edits the contractors of whichever trade is current then. Going through CurrentTradeEnsured
    // means there is a trade to hold them even when the return had none.
    g.List = GridListOf([](TTaxDocument& D) -> TSubContractorList& { return CurrentTradeEnsured(D).SubContractorList; });
    g.Rows = 49;
    return g;
}

// These two fix the ByName choice, so that each is a plain function of the document alone.
// TradeSelector can then pick between them, since both have the same type.
TRecordList TradesByName(TTaxDocument* Doc) { return TradeRecords(Doc, true); }
TRecordList TradesByDescription(TTaxDocument* Doc) { return TradeRecords(Doc, false); }

// Gathers what a trade screen's selector needs. ByName decides which text the list shows, the
// business name or the description. Editable is left false except on the details screen, so that
// is the one place where typing in the box is asked for.
TRecordScreenInfo TradeSelector(bool ByName, const char* Name, const char* Label, bool Editable = false) {
    return {ByName ? TradesByName : TradesByDescription, Name, Label, Editable, "business", "name", kDeleteTrade};
}

}  // namespace

// Gives nullptr when the list has no current trade, and callers here test for that. Unlike
// CurrentTradeEnsured it never adds a trade or moves the index, so merely showing a screen doesn't
// alter the list.
TTrade* CurrentTrade(TTaxDocument& Doc) { return TradesOf(Doc).Current(); }

// The tables are given the function CurrentTrade and not a trade, so one static table serves
// whichever trade is current. It also means that the record behind these screens is a TTrade,
// which the cast in TfPRCapitalAllowances depends on.
const TFieldTable TfPRTradeDetails::Table(CurrentTrade, kDetailsRows);
const TFieldTable TfPRTurnover::Table(CurrentTrade, kTurnoverRows);
// The headings follow the order of the pairs made by BM_PR_EXPENSE: the disallowable part on the
// left, the total on the right. Swapping either without the other would put figures under the
// wrong heading.
const TFieldTable TfPRExpenses::Table(CurrentTrade, kExpenseRows,
                                      "Disallowable expenses included in 'Total expenses' column", "Total expenses");
const TFieldTable TfPRCapitalAllowances::Table(CurrentTrade, kCapitalRows, "Capital allowances", "Balancing charges");
const TFieldTable TfPRBalanceSheet::Table(CurrentTrade, kBalanceRows);

// Ties the contractors' grid to the capital allowances screen. Opener names the field that
// receives the total of column 1: deductions of 120.00 and 80.00 put 200.00 into ovcnContractors.
// The screen takes its button's name and hint from here as well, so the two can't drift apart.
const TGridCalcInfo PRSubcontractorsCalc{
    .ClassName = "TfMCPRSubcontractors",
    .Title = "Deductions made by contractors on account of tax",
    .HelpContext = 10050,
    .Grid = SubcontractorGrid(),
    .Totals = {{.Caption = "Totals", .LabelName = "lblTotalValue", .Column = 1, .Opener = "ovcnContractors"}},
    .Button = "MCPRSubcontractors",
    .ButtonHint = "Click here to total up your CIS25 deductions",
    .Purpose = "lists each contractor who took tax off payments to the partnership's trade chosen on the screen "
               "under the construction industry scheme, with the total deducted as the CIS25 vouchers show it, "
               "one row for each contractor. A row without a contractor's name is not kept. OK puts the total "
               "into \"Deductions made by contractors on account of tax\" (box 3.97)."};

// Builds the selector's view of the trades as a set of functions. They capture the Doc pointer and
// nothing else, and look the list up at each call, so they see trades added or deleted later. Doc
// must outlive the returned record list. Nothing is read from the document while the list is being
// built.
TRecordList TradeRecords(TTaxDocument* Doc, bool ByName) {
    auto list = [Doc] { return &TradesOf(*Doc); };
    TRecordList r;
    // Count is the bound for Key, which passes its index straight to Items; a caller should ask
    // only for 0 to Count - 1.
    r.Count = [list] { return list()->Count(); };
    r.CurrentIndex = [list] { return list()->CurrentIndex; };
    // This moves the document's current trade, not just the selector's, which is how a choice made
    // on one screen carries over to the rest.
    r.SetCurrentIndex = [list](int I) { list()->CurrentIndex = I; };
    if (ByName)
        r.Key = [list](int I) { return list()->Items(I)->BusinessName; };
    else
        r.Key = [list](int I) { return list()->Items(I)->TradeDescription; };
    // Renaming writes the business name whichever text the list shows. The only selector made
    // editable is the one on the details screen, which lists business names, so there the text
    // typed and the text shown are the same member. With no current trade the new name is dropped.
    r.SetCurrentKey = [list](const std::string& K) {
        if (TTrade* t = list()->Current()) t->BusinessName = K;
    };
    // Every partner's statement follows the trades.
    r.Append = [Doc] { AppendTrade(Doc->Partnership); };
    // The index is read when the deletion happens, so the trade removed is the one current at that
    // moment. Going through DeleteTrade, and not the list itself, lets the model take the
    // partners' shares of the trade away with it.
    r.DeleteCurrent = [Doc] { DeleteTrade(Doc->Partnership, Doc->Partnership.TradeList.CurrentIndex); };
    // Hands out the address of a member inside the trade, so it must not be kept once that trade
    // may have been deleted. Without a current trade there is nothing to add information to, and
    // the result is nullptr.
    r.AddInfo = [list]() -> TStringList* {
        TTrade* t = list()->Current();
        return t ? &t->AddInfo : nullptr;
    };
    // A trade is named by its business but filled in by its description.
    r.CurrentIsBlank = [list] {
        TTrade* t = list()->Current();
        // No trade at all counts as blank too. A trade with a business name but an empty
        // description is still blank, which is why the screen's help says a further trade can be
        // added only once the trade shown has a description.
        return !t || t->TradeDescription.empty();
    };
    return r;
}

TfPRTradeScreen::TfPRTradeScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table,
                                 const TRecordScreenInfo& Record)
    : TfRecordScreen(Host, Panel, Table, Record) {}

// The statements are mended before the base class sets the form up, so that whatever it loads
// finds the partners' items already matched to the trades. A derived screen with its own
// FormCreate should call this one first, as those below do.
void TfPRTradeScreen::FormCreate() {
    NormaliseStatements(Document->Partnership);
    TfRecordScreen::FormCreate();
}

// ---- 12400

TfPRTradeDetails::TfPRTradeDetails(IDocumentHost& Host, QWidget* Panel)
    : TfPRTradeScreen(Host, Panel, Table, TradeSelector(true, "cbNameOfBusiness", "Name of business", true)) {
    // A hint has two parts with a bar between them; here the second part adds the number of the
    // question on the return.
    SetHint(Selector, "Enter or choose the name of the business|Q3.1  Enter or choose the name of the business");
    AddRecordButtons("vrAddAsset", "vrDeleteAsset", "vrAddInfo", "Add a trade|Add another trade or profession",
                     "Delete this trade|Delete this trade or profession and all its details",
                     "Click to type in additional information to go on the partnership return|Q3.116  Click to "
                     "type in additional information to go on the partnership return");
}

// ---- 12600

TfPRTurnover::TfPRTurnover(IDocumentHost& Host, QWidget* Panel)
    : TfPRTradeScreen(Host, Panel, Table, TradeSelector(false, "cbTrade", "Trade/profession")) {
    // The tick and the question are made by hand because no TTrade member stores them. They are
    // kept as members so that LoadControls can set the tick and ApplyRules can read it.
    const TVATQuestion vat = MakeVATQuestion(this, "Click here if this business is registered for VAT", 0);
    vcbVATRegistered = vat.Tick;
    lblVATQuestion = vat.Question;
    // Finds the group by its caption, so this must be the same kLargeTurnover that the rows carry.
    Fields.AtGroupTop(kLargeTurnover, vat.Box);
}

void TfPRTurnover::FormCreate() {
    TfPRTradeScreen::FormCreate();
    // Qt sends clicked for a click but not for setChecked, so setting the tick during a load
    // doesn't come through this connection.
    connect(vcbVATRegistered, &QAbstractButton::clicked, this, &TfPRTurnover::vcbVATRegisteredClick);
    WireVATAnswers(Fields);
    // Choosing a trade here is a change of the return, even the one shown.
    connect(Selector, &QComboBox::activated, this, [this] { DoChange(); });
}

// The VAT tick is worked out from the two answers: include 0 and exclude 1 give a tick, both 0
// give none. So the tick comes back after a load only if one of the answers was given. With no
// trade it is cleared.
void TfPRTurnover::LoadControls() {
    TTrade* t = CurrentTrade(*Document);
    {
        // setChecked would send toggled; the blocker holds signals back until the closing brace,
        // so that filling in the tick doesn't look like the user's doing.
        const QSignalBlocker block(vcbVATRegistered);
        vcbVATRegistered->setChecked(t && (t->FiguresIncludeVAT == 1 || t->FiguresExcludeVAT == 1));
    }
    // The base load comes after the tick is set, because the VAT rule goes by the tick. A tick
    // left over from the trade shown before could otherwise close or clear the answers of this
    // one.
    TfPRTradeScreen::LoadControls();
}

// Runs the VAT rule on the state of the tick on the screen, not on anything stored, so it holds as
// soon as the box is clicked and before the trade is saved.
void TfPRTurnover::ApplyRules() {
    ApplyVATRule(Fields, {nullptr, vcbVATRegistered, lblVATQuestion});
}

void TfPRTurnover::vcbVATRegisteredClick() { ApplyRules(); }

// ---- 12700

TfPRExpenses::TfPRExpenses(IDocumentHost& Host, QWidget* Panel)
    : TfPRTradeScreen(Host, Panel, Table, TradeSelector(true, "cbNameOfBusiness", "Business name")) {
    // Splits the screen in two for the user: the single total for a small turnover stays above
    // this sentence, the detailed table comes below it.
    QLabel* table = NewText("If your annual turnover is \xC2\xA3" "15,000 or more enter the details in the table below:");
    Fields.After("ovcnTotExpenses", table);
}

// ---- 12800

TfPRCapitalAllowances::TfPRCapitalAllowances(IDocumentHost& Host, QWidget* Panel)
    : TfPRTradeScreen(Host, Panel, Table, TradeSelector(false, "cbTrade", "Business name")) {
    const QString hint = QString::fromUtf8(PRSubcontractorsCalc.ButtonHint);
    // The same text is used for both parts of the hint, since there is no question number to add.
    MCPRSubcontractors = NewButton(PRSubcontractorsCalc.Button, 0, hint + "|" + hint);
    Fields.Beside("ovcnContractors", MCPRSubcontractors);
    connect(MCPRSubcontractors, &QAbstractButton::clicked, this, &TfPRCapitalAllowances::vbMCPRSubcontractorsClick);
    // The turnover and other income are entered on the trade's turnover screen.
    WatchTaxTaken({.Tax = {"ovcnContractors", "ovcnOtherTaxDeducted"},
                   .Income = "turnover or other income",
                   .Elsewhere = [](engine::TBrenmor&, void* Block) {
                       // Without a current trade there is no income to report, so the figure is 0
                       // and the cast below is never reached.
                       if (!Block) return 0.0;
                       // Block comes untyped. It is a TTrade because this screen's table is bound
                       // to CurrentTrade; binding the table to another kind of record would make
                       // this cast wrong without any complaint from the compiler.
                       const TTrade& t = *static_cast<TTrade*>(Block);
                       // Read from the trade because this screen has no boxes for either figure: a
                       // turnover of 12,000 and other income of 500 give 12,500 to set the tax
                       // taken against.
                       return rtl::ExactSum({t.Turnover, t.OtherIncomeProfits});
                   }});
}

void TfPRCapitalAllowances::FormCreate() {
    TfPRTradeScreen::FormCreate();
    StyleCalculatorButton(MCPRSubcontractors);
}

// The calculator works on the current trade's contractors, and its total goes into
// ovcnContractors, the field named as Opener in PRSubcontractorsCalc.
void TfPRCapitalAllowances::vbMCPRSubcontractorsClick() { RunGridCalculator(*this, PRSubcontractorsCalc); }

// ---- 12900

TfPRBalanceSheet::TfPRBalanceSheet(IDocumentHost& Host, QWidget* Panel)
    : TfPRTradeScreen(Host, Panel, Table, TradeSelector(false, "cbDescription", "Business name")) {
    // Each call makes a line and also sets the label member passed to it. ApplyRules writes to
    // these labels without testing them, so each must be made here in the constructor.
    Fields.After("ovcnCashInHand", TotalLine(this, "Total assets", lblTotalAssets, "lblTotalAssets"));
    Fields.After("ovcnOtherLiabilities",
                 TotalLine(this, "Total liabilities", lblTotalLiabilities, "lblTotalLiabilities"));
    // This line hangs on the same field as the one before it, so keep the two calls in this order
    // when changing the layout.
    Fields.After("ovcnOtherLiabilities",
                 TotalLine(this, "Net business assets", lblNetBusinessAssets, "lblNetBusinessAssets"));
    Fields.After("ovcnDrawings",
                 TotalLine(this, "Balance at end of period", lblBalanceAtEndOfPeriod, "lblBalanceAtEndOfPeriod"));
}

void TfPRBalanceSheet::FormCreate() {
    TfPRTradeScreen::FormCreate();
    // Goes through the table, so a new box is connected without further work here. Each field is
    // fetched as a TNumericField, so a row of another kind added to kBalanceRows would need its
    // own handling.
    for (const TFieldRow& row : Table.Rows)
        connect(Fields.Get<TNumericField>(row.Control), &QLineEdit::editingFinished, this,
                &TfPRBalanceSheet::ovcnPlantExit);
}

// One slot serves every box, because ApplyRules works each total out afresh from the whole trade
// and needn't know which box was left. Qt sends editingFinished when the user presses Enter or the
// box loses the focus, not at each key.
void TfPRBalanceSheet::ovcnPlantExit() { ApplyRules(); }

// Works the balance sheet totals out and shows them; they go into labels only and are not written
// to the trade.
void TfPRBalanceSheet::ApplyRules() {
    // The sums below read the trade and not the boxes, so the boxes must be saved first, or the
    // totals would lag behind the figure just typed.
    SaveControls();
    TTrade* t = CurrentTrade(*Document);
    // With no current trade there is nothing to add up, and the labels keep the text they had.
    if (!t) return;
    const double assets = t->PlantMachineryEtc + t->OtherFixedAssets + t->StockAndWIP + t->OtherCurrentAssets +
                          t->BankBuildingSocBalances + t->CashInHand;
    const double liabilities = t->TradeCreditors + t->LoansAndOverdrafts + t->OtherLiabilities;
    lblTotalAssets->setText(FormatBalance(assets));
    lblTotalLiabilities->setText(FormatBalance(liabilities));
    // Can be below zero: assets of 5,000 and liabilities of 8,000 give -3,000.
    lblNetBusinessAssets->setText(FormatBalance(assets - liabilities));
    // A loss is held as a minus figure and so is added, while drawings are held as a plus figure
    // and taken away: 500 at the start, a loss of -200, 100 introduced and 50 drawn leave 350.
    lblBalanceAtEndOfPeriod->setText(
        FormatBalance(t->BalanceAtStartOfPeriod + t->NetProfitLoss + t->CapitalIntroduced - t->Drawings));
}

// Each screen is registered under its number, with its class name and its table.
// PRTradeScreenPurpose is keyed by the same numbers, so a screen added here needs an entry there
// too, or its purpose will be nullptr.
void AddPRTradeScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfPRTradeDetails>(12400, "TfPRTradeDetails", TfPRTradeDetails::Table));
    Screens.push_back(TableScreenInfo<TfPRTurnover>(12600, "TfPRTurnover", TfPRTurnover::Table));
    Screens.push_back(TableScreenInfo<TfPRExpenses>(12700, "TfPRExpenses", TfPRExpenses::Table));
    Screens.push_back(
        TableScreenInfo<TfPRCapitalAllowances>(12800, "TfPRCapitalAllowances", TfPRCapitalAllowances::Table));
    Screens.push_back(TableScreenInfo<TfPRBalanceSheet>(12900, "TfPRBalanceSheet", TfPRBalanceSheet::Table));
}

// Stores the address of a constant that lasts as long as the program, so the list can keep the
// pointer and must not delete it.
void AddPRTradeCalculators(std::vector<const TGridCalcInfo*>& Calcs) { Calcs.push_back(&PRSubcontractorsCalc); }

const char* PRTradeScreenPurpose(int Id) {
    // Built once, at the first call, and kept. The texts are HTML, so a pound sign is written as
    // an entity and a plain less-than sign or ampersand would need the same care.
    static const std::map<int, const char*> purposes = {
        {12400,
         "One trade or profession of the partnership at a time. Choose a trade by its business name in the box at "
         "the top, or type a new name there and leave the box to rename the trade shown; the Add and Delete "
         "buttons add a further trade or remove the one shown. A further trade can be added only once the trade "
         "shown has a description. The trade you choose here is the one shown on the turnover, expenses, "
         "allowances and balance sheet screens and on the partners' trading income screen. Adding a trade gives "
         "every partner a share of it to fill in; deleting one removes every partner's share of it. Give the "
         "dates of the accounts and tick the boxes that apply; additional information goes on the return as it "
         "is."},
        {12600,
         "The turnover of the trade chosen at the top for its accounting period. If the annual turnover is "
         "&pound;15,000 or more, complete the group below it too: if the business is registered for VAT, tick "
         "the box and say whether the figures on this screen and the expenses screen include or exclude VAT (if "
         "it is not registered the two answers stay closed and are cleared); then goods taken for the partners' "
         "own use, other income and the deductions from the net profit. Choosing another trade here counts as a "
         "change of the return."},
        {12700,
         "The expenses of the trade chosen at the top (the list shows the business names). If the annual "
         "turnover is below &pound;15,000 you need only give the total expenses in the first box. Otherwise give "
         "each kind of expense in the table: the total in the accounts in the second column and, in the first, "
         "the part of it that is not allowable for tax (private use, entertaining, depreciation and the like). "
         "A credit, such as a profit on the sale of an asset, can be entered as a minus figure."},
        {12800,
         "Capital allowances and balancing charges of the trade chosen at the top, for cars, other plant and "
         "machinery, agricultural or industrial buildings and other capital expenditure; the adjustment on "
         "changing from the cash basis; and tax already taken off the trade's income. The calculator button "
         "beside the deductions made by contractors lists the CIS25 vouchers one contractor at a time and puts "
         "their total into the box."},
        {12900,
         "A summary of the balance sheet of the trade chosen at the top at the end of its accounting period, if "
         "the partnership has one. The totals of the assets, the liabilities, the net business assets and the "
         "balance of the partners' accounts at the end of the period are worked out for you when you leave a "
         "box; they are not kept in the return. The balance at the start and the net profit can be minus "
         "figures."},
    };
    // Looks the number up with find, because indexing would add an empty entry for an unknown one.
    // A number that has no text here, such as 12500, gives nullptr, and the caller has to allow
    // for it.
    auto it = purposes.find(Id);
    return it == purposes.end() ? nullptr : it->second;
}
