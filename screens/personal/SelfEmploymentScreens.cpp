/*
 * Builds the eight self-employment screens, 3100 to 4000, out of tables of rows that tie a named
 * control to a field of one business. The tables find their business through CurrentBusiness, and
 * the record selector moves the same list's CurrentIndex, so choosing a business on one screen
 * decides what the others show and save. Control names are the link between rows and code:
 * constructors hang extra lines and buttons on them, and the rules look boxes up by them. The
 * losses and balance sheet rules first save the boxes into the document and then work out their
 * figures from the document, so that order must stay. The two functions at the end hand the
 * screens and the subcontractor calculator to the catalogue.
 */
#include "screens/personal/SelfEmploymentScreens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "controls/CpText.h"
#include "controls/EntryFields.h"
#include "controls/Hints.h"
#include "controls/Kesctrls.h"
#include "controls/Theme.h"
#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"
#include "screens/framework/DlgAddInfo.h"

namespace {

// The list is reached through this one function, for reading and for changes alike, so a move of
// the list within the document needs an edit only here.
TBusinessList& BusinessesOf(TTaxDocument& D) { return D.Income.SelfEmployment.BusinessList; }

template <auto... M>
constexpr TFieldAccess Bus = Field<M...>();
// The short accessors from here to Bal fix the first step of the path, a block of TBusiness, and
// leave the row to name the field inside it. Det<&TBusinessDetails::Postcode> therefore means
// BusinessDetails, then Postcode. The accessor must name the block that holds the field, which
// need not be the block most of its neighbours in the table use.
template <auto M>
constexpr TFieldAccess Det = Field<&TBusiness::BusinessDetails, M>();
template <auto M>
constexpr TFieldAccess Inc = Field<&TBusiness::BusinessIncome, M>();
template <auto M>
constexpr TFieldAccess Alw = Field<&TBusiness::BusinessAllowance, M>();
template <auto M>
constexpr TFieldAccess NI = Field<&TBusiness::BusinessNIC, M>();
template <auto M>
constexpr TFieldAccess Loss = Field<&TBusiness::BusinessLosses, M>();
template <auto M>
constexpr TFieldAccess Prof = Field<&TBusiness::BusinessTaxableProfit, M>();
template <auto M>
constexpr TFieldAccess Bal = Field<&TBusiness::BusinessBalanceSheet, M>();

// The start and end rows of the two periods carry the same labels, "Start" and "End", so only
// these group headings tell the user which period a date belongs to.
constexpr const char* kAccountingPeriod = "ACCOUNTING PERIOD";
constexpr const char* kBasisPeriod = "INCOME TAX BASIS PERIOD";

// The name of the business has no row here: it is the key of the record selector and is written by
// SetCurrentKey in BusinessRecords. The last row is the odd one out, as its tick is stored with
// the National Insurance figures and not with the business details.
const TFieldRow kDetailsRows[] = {
    {.Control = "edSelfDescription", .Kind = TControlKind::Edit, .Field = Det<&TBusinessDetails::Description>,
     .Hint = "Describe what the business does", .Question = "Q3.2", .Label = "Description of business",
     .Cut255 = true},
    {.Control = "moSelfAddress", .Kind = TControlKind::Memo, .Field = Det<&TBusinessDetails::Address>,
     .Hint = "Enter the address of the business, without the postcode", .Question = "Q3.3", .Label = "Address"},
    {.Control = "edSelfPostcode", .Kind = TControlKind::Edit, .Field = Det<&TBusinessDetails::Postcode>,
     .Hint = "Enter the postcode of the business address", .Question = "Q3.3", .Label = "Postcode", .Cut255 = true},
    {.Control = "ovcpfSelfAccountPeriodStart", .Kind = TControlKind::Date, .Field = Det<&TBusinessDetails::StartAccounts>,
     .Hint = "Enter the first day of the period covered by the accounts", .Question = "Q3.4", .Label = "Start",
     .Group = kAccountingPeriod},
    {.Control = "ovcpfSelfAccountPeriodEnd", .Kind = TControlKind::Date, .Field = Det<&TBusinessDetails::EndAccounts>,
     .Hint = "Enter the last day of the period covered by the accounts", .Question = "Q3.5", .Label = "End",
     .Group = kAccountingPeriod},
    {.Control = "ovcpfSelfBasisPeriodStart", .Kind = TControlKind::Date,
     .Field = Det<&TBusinessDetails::IncomeTaxPeriodStart>,
     .Hint = "Enter the first day of the basis period for 2001-02", .Question = "Q3.74", .Label = "Start",
     .Group = kBasisPeriod},
    {.Control = "ovcpfSelfBasisPeriodEnd", .Kind = TControlKind::Date, .Field = Det<&TBusinessDetails::IncomeTaxPeriodEnd>,
     .Hint = "Enter the last day of the basis period for 2001-02", .Question = "Q3.75", .Label = "End",
     .Group = kBasisPeriod},
    {.Control = "ovcpfSelfCommenced", .Kind = TControlKind::Date, .Field = Det<&TBusinessDetails::Commenced>,
     .Hint = "Enter the date the business started, if after 5 April 1999", .Question = "Q3.7",
     .Label = "Date of commencement (if after 5 April 1999)"},
    {.Control = "ovcpfSelfCeased", .Kind = TControlKind::Date, .Field = Det<&TBusinessDetails::Ceased>,
     .Hint = "Enter the date the business stopped, if before 6 April 2002", .Question = "Q3.8",
     .Label = "Date of cessation (if before 6 April 2002)"},
    {.Control = "vcbSelfDetailsChanged", .Kind = TControlKind::Check, .Field = Det<&TBusinessDetails::DetailsChanged>,
     .Hint = "Click here if the business details have changed since your last return", .Question = "Q3.6",
     .Label = "The details of the business have changed since the last return"},
    {.Control = "vcbFullDetailsNotRequired", .Kind = TControlKind::Check,
     .Field = Det<&TBusinessDetails::FullDetailsNotRequired>,
     .Hint = "Click here if you gave full details of these accounts on an earlier return", .Question = "Q3.10",
     .Label = "Full details of these accounts were given on an earlier return"},
    {.Control = "vcbAccountingDateChanged", .Kind = TControlKind::Check,
     .Field = Det<&TBusinessDetails::AccountingDateChanged>,
     .Hint = "Click here if your accounting date has changed", .Question = "Q3.12",
     .Label = "The accounting date has changed"},
    {.Control = "vcbSecondDateChange", .Kind = TControlKind::Check, .Field = Det<&TBusinessDetails::SecondDateChange>,
     .Hint = "Click here if this is the second or later change of accounting date in the last five years",
     .Question = "Q3.13", .Label = "This is a second change of accounting date and it is for tax reasons"},
    {.Control = "vcbAnyFiguresProvisional", .Kind = TControlKind::Check,
     .Field = Det<&TBusinessDetails::AnyFiguresProvisional>,
     .Hint = "Click here if any figures on these pages are provisional", .Question = "Q3.93",
     .Label = "Some figures are provisional"},
    {.Control = "vcbSpecialRulesApply", .Kind = TControlKind::Check, .Field = Det<&TBusinessDetails::SpecialRulesApply>,
     .Hint = "Click here if special basis period rules apply (for example farmers or Lloyd's)", .Question = "Q3.9",
     .Label = "Special arrangements apply"},
    {.Control = "vcbAccountsDontCover", .Kind = TControlKind::Check,
     .Field = Det<&TBusinessDetails::AccountsDontCoverPeriod>,
     .Hint = "Click here if the accounts do not cover the whole period from the last accounting date",
     .Question = "Q3.11", .Label = "The accounts do not cover the period from the last accounting date"},
    {.Control = "vcbDefermentApplies", .Kind = TControlKind::Check, .Field = NI<&TBusinessNI::DefermentApplies>,
     .Hint = "Click here if you are exempt from Class 4 NICs or a deferment applies", .Question = "Q3.94",
     .Label = "Exception or deferment from Class 4 NICs applies"},
};

// The rows draw on two blocks: turnover, the VAT answers and other income lie in BusinessIncome,
// the last two amounts in BusinessAllowance. The VAT answer is kept as two separate fields, so
// "not answered" is possible, with neither set. WireVATAnswers and ApplyVATRule find the two radio
// buttons by these names, and the VAT tick is placed after ovcnTurnover, so a renamed control must
// be renamed there too.
const TFieldRow kTurnoverRows[] = {
    {.Control = "ovcnTurnover", .Kind = TControlKind::Numeric, .Field = Inc<&TBusinessIncome::Turnover>,
     .Hint = "Enter total turnover for this business during the basis period specified",
     .Question = "Q3.24, 3.29", .Label = "Turnover, takings, fees, sales or money earned"},
    {.Control = "vrbIncludeVAT", .Kind = TControlKind::Radio, .Field = Inc<&TBusinessIncome::FiguresIncludeVAT>,
     .Hint = "Click here if the turnover and expenses include VAT", .Label = "include VAT?"},
    {.Control = "vrbExcludeVAT", .Kind = TControlKind::Radio, .Field = Inc<&TBusinessIncome::FiguresExcludeVAT>,
     .Hint = "Click here if the turnover and expenses exclude VAT", .Label = "exclude VAT?", .Beside = true},
    {.Control = "ovcnOtherIncomeProfits", .Kind = TControlKind::Numeric,
     .Field = Inc<&TBusinessIncome::OtherIncomeProfits>,
     .Hint = "Enter other income or profits of the business, such as interest or rents, in the accounts",
     .Question = "Q3.50", .Label = "Other income/profits"},
    {.Control = "ovcnGoodsEtc", .Kind = TControlKind::Numeric, .Field = Alw<&TBusinessAllowance::GoodsEtc>,
     .Hint = "Enter the value of goods and services taken for your own use", .Question = "Q3.67",
     .Label = "Goods and services for own use"},
    {.Control = "ovcnDeductions", .Kind = TControlKind::Numeric,
     .Field = Alw<&TBusinessAllowance::DeductionsFromNetProfit>,
     .Hint = "Enter income in the accounts that is not taxable as profits of the business", .Question = "Q3.71",
     .Label = "Deductions from net profit"},
};

// Expenses may be negative, for instance a profit on sale entered under depreciation. The bounds
// are written as text, and the upper one also serves two rows of the balance sheet.
constexpr const char* kExpLo = "-99999999.99";
constexpr const char* kExpHi = "9999999999.99";

// Makes the pair of rows for one kind of expense. Name is pasted into both the control name and
// the field: CostOfSales gives ovcnCostOfSalesEx bound to CostOfSalesEx, and ovcnCostOfSalesDis
// bound to CostOfSalesDis. Text must be a string literal, because it is joined to the hint at
// compile time. The second row has no label of its own, as it stands beside the first and shares
// its line. The comma after the pair comes from the place of use.
#define BM_EXPENSE(Name, Label_, Text, ExBox, DisBox)                                                                     \
    {.Control = "ovcn" #Name "Ex", .Kind = TControlKind::Numeric, .Field = Inc<&TBusinessIncome::Name##Ex>,        \
     .Hint = "Enter the total of " Text " in the accounts", .Question = ExBox, .Label = Label_, .Lo = kExpLo,        \
     .Hi = kExpHi},                                                                                               \
    {.Control = "ovcn" #Name "Dis", .Kind = TControlKind::Numeric, .Field = Inc<&TBusinessIncome::Name##Dis>,      \
     .Hint = "Enter the part of " Text " that is not allowable for tax", .Question = DisBox, .Lo = kExpLo,         \
     .Hi = kExpHi, .Beside = true}

// The first row is a single box for a business that gives only its total, and it is an entry of
// its own, not a sum of the pairs below. Each pair that follows has the full expense first and the
// disallowable part beside it, in the order of the two column headings passed to the table of this
// screen.
const TFieldRow kExpenseRows[] = {
    {.Control = "ovcnTotExpenses", .Kind = TControlKind::Numeric, .Field = Inc<&TBusinessIncome::Expenses>,
     .Hint = "If your turnover is below 15,000 you need only enter total expenses here", .Question = "Q3.25",
     .Label = "Total expenses (turnover below 15,000)", .Lo = kExpLo, .Hi = kExpHi},
    BM_EXPENSE(CostOfSales, "Cost of sales", "cost of sales", "Q3.46", "Q3.30"),
    BM_EXPENSE(Construction, "Construction industry subcontractor costs", "construction industry subcontractor costs", "Q3.47", "Q3.31"),
    BM_EXPENSE(OtherDirectCosts, "Other direct costs", "other direct costs", "Q3.48", "Q3.32"),
    BM_EXPENSE(EmployeeCosts, "Employee costs", "employee costs", "Q3.51", "Q3.33"),
    BM_EXPENSE(PremisesCosts, "Premises costs", "premises costs", "Q3.52", "Q3.34"),
    BM_EXPENSE(Repairs, "Repairs", "repairs", "Q3.53", "Q3.35"),
    BM_EXPENSE(GenAdmin, "General administrative expenses", "general administrative expenses", "Q3.54", "Q3.36"),
    BM_EXPENSE(Motor, "Motor expenses", "motor expenses", "Q3.55", "Q3.37"),
    BM_EXPENSE(Travel, "Travel and subsistence", "travel and subsistence", "Q3.56", "Q3.38"),
    BM_EXPENSE(Adverts, "Advertising, promotion and entertainment", "advertising, promotion and entertainment", "Q3.57", "Q3.39"),
    BM_EXPENSE(Legal, "Legal and professional costs", "legal and professional costs", "Q3.58", "Q3.40"),
    BM_EXPENSE(BadDebts, "Bad debts", "bad debts", "Q3.59", "Q3.41"),
    BM_EXPENSE(Interest, "Interest", "interest", "Q3.60", "Q3.42"),
    BM_EXPENSE(OtherFinance, "Other finance charges", "other finance charges", "Q3.61", "Q3.43"),
    BM_EXPENSE(Depreciation, "Depreciation and loss/(profit) on sale", "depreciation and loss/(profit) on sale", "Q3.62", "Q3.44"),
    BM_EXPENSE(Other, "Other expenses", "other expenses", "Q3.63", "Q3.45"),
};
#undef BM_EXPENSE

// Makes the allowance box and, beside it, the balancing charge box for one kind of asset.
// MotorCars gives ovcnCapAllMotorCars bound to CapAllMotorCars and ovcnBalChaMotorCars bound to
// BalChaMotorCars.
#define BM_CAPITAL(Name, Label_, Text, AllBox, ChaBox)                                                                    \
    {.Control = "ovcnCapAll" #Name, .Kind = TControlKind::Numeric, .Field = Alw<&TBusinessAllowance::CapAll##Name>, \
     .Hint = "Enter capital allowances for " Text, .Question = AllBox, .Label = Label_},                             \
    {.Control = "ovcnBalCha" #Name, .Kind = TControlKind::Numeric, .Field = Alw<&TBusinessAllowance::BalCha##Name>, \
     .Hint = "Enter balancing charges for " Text, .Question = ChaBox, .Beside = true}

// The four kinds listed here are the same four that TfSECapAllow::SaveControls adds up by name. A
// fifth kind needs a line here and a term in both sums there, or the stored totals will leave it
// out.
const TFieldRow kCapitalRows[] = {
    BM_CAPITAL(MotorCars, "Motor cars", "motor cars", "Q3.14", "Q3.15"),
    BM_CAPITAL(OtherPlant, "Other business plant and machinery", "other business plant and machinery", "Q3.16", "Q3.17"),
    BM_CAPITAL(Agriculture, "Agricultural or industrial buildings", "agricultural or industrial buildings", "Q3.18", "Q3.19"),
    BM_CAPITAL(Other, "Other capital expenditure", "other capital expenditure", "Q3.20", "Q3.21"),
};
#undef BM_CAPITAL

// A lower bound below zero for the three adjustments that can go either way: the one to the basis
// period and the two for averaging. An adjustment that lowers the profit is entered as a minus
// figure, down to -9,999,999.99.
constexpr const char* kAdjLo = "-9999999.99";
constexpr const char* kClass4 = "ADJUSTMENTS TO PROFITS FOR CLASS 4 NIC PURPOSES";

// The first six rows are stored with the allowances, and the last three, under the Class 4
// heading, with the National Insurance figures. Question numbers are not unique here: both
// averaging rows carry Q3.81 and the three Class 4 rows all carry Q3.95, so a row is known by its
// control name.
const TFieldRow kAdjustmentRows[] = {
    {.Control = "ovcnAdjustmentProfitLoss", .Kind = TControlKind::Numeric,
     .Field = Alw<&TBusinessAllowance::AdjustmentForProfitLoss>,
     .Hint = "Enter the adjustment to arrive at the profit or loss for the basis period", .Question = "Q3.77",
     .Label = "Adjustment to arrive at profit or loss for this basis period", .Lo = kAdjLo},
    {.Control = "ovcnOverlapProfitBF", .Kind = TControlKind::Numeric, .Field = Alw<&TBusinessAllowance::OverlapProfitBF>,
     .Hint = "Enter overlap profit brought forward from earlier years", .Question = "Q3.78",
     .Label = "Overlap profit brought forward"},
    {.Control = "ovcnOverlapReliefUsed", .Kind = TControlKind::Numeric,
     .Field = Alw<&TBusinessAllowance::OverlapReliefUsed>, .Hint = "Enter overlap relief used this year",
     .Question = "Q3.79", .Label = "Overlap relief used this year"},
    {.Control = "ovcnAdjustmentFarmers", .Kind = TControlKind::Numeric, .Field = Alw<&TBusinessAllowance::AdjustmentFarmers>,
     .Hint = "Enter the adjustment for farmers' averaging", .Question = "Q3.81",
     .Label = "Adjustment for farmers' averaging", .Lo = kAdjLo},
    {.Control = "ovcnAdjustmentLiterary", .Kind = TControlKind::Numeric,
     .Field = Alw<&TBusinessAllowance::AdjustmentLiterary>,
     .Hint = "Enter the adjustment for averaging of literary or artistic profits", .Question = "Q3.81",
     .Label = "Adjustment for literary and artistic averaging", .Lo = kAdjLo},
    {.Control = "ovcnAdjustmentForTransitionFromCashAccounting", .Kind = TControlKind::Numeric,
     .Field = Alw<&TBusinessAllowance::AdjustmentForTransitionFromCashAccounting>,
     .Hint = "Enter the adjustment on changing from cash accounting", .Question = "Q3.82",
     .Label = "Adjustment on change of basis from cash accounting"},
    {.Control = "ovcnCYLossesFromOtherBusinesses", .Kind = TControlKind::Numeric,
     .Field = NI<&TBusinessNI::CYLossesFromOtherBusinesses>,
     .Hint = "Enter 2001-02 losses from other businesses to set against this profit for Class 4 NICs",
     .Question = "Q3.95", .Label = "2001-02 losses from other businesses", .Group = kClass4},
    {.Control = "ovcnCYOtherAdjustments", .Kind = TControlKind::Numeric, .Field = NI<&TBusinessNI::CYOtherAdjustments>,
     .Hint = "Enter other 2001-02 adjustments to profits for Class 4 NICs", .Question = "Q3.95",
     .Label = "Other 2001-02 adjustments", .Group = kClass4},
    {.Control = "ovcnAdjustmentsBroughtForward", .Kind = TControlKind::Numeric,
     .Field = NI<&TBusinessNI::AdjustmentsBroughtForward>,
     .Hint = "Enter losses and adjustments brought forward for Class 4 NICs", .Question = "Q3.95",
     .Label = "Losses and adjustments brought forward", .Group = kClass4},
};

// The tick in the first row decides whether TfSELosses shows the loss worked out by the engine. It
// does not lock the four amounts below it, which can be filled in either way. Its control name is
// repeated in the constructor, FormCreate and ApplyRules of that screen.
const TFieldRow kLossRows[] = {
    {.Control = "cbCompletedAllPreviousSelfEmploymentScreens", .Kind = TControlKind::Check,
     .Field = Loss<&TBusinessLosses::CompletedAllPreviousSelfEmploymentScreens>,
     .Hint = "Click here once every earlier self-employment screen of this business is complete, to see its loss",
     .Question = "Q3.84", .Label = "I have completed all the previous self-employment screens for this business"},
    {.Control = "ovcnLossOffset", .Kind = TControlKind::Numeric,
     .Field = Loss<&TBusinessLosses::LossOffsetAgainstOtherIncome>,
     .Hint = "Enter the part of the loss to set against other income of 2001-02", .Question = "Q3.85",
     .Label = "Loss offset against other income for 2001-02"},
    {.Control = "ovcnLossCarryBack", .Kind = TControlKind::Numeric, .Field = Loss<&TBusinessLosses::LossToCarryBack>,
     .Hint = "Enter the part of the loss to carry back to earlier years", .Question = "Q3.86",
     .Label = "Loss to carry back"},
    {.Control = "ovcnLossCarryForward", .Kind = TControlKind::Numeric, .Field = Loss<&TBusinessLosses::LossToCarryForward>,
     .Hint = "Enter the part of the loss to carry forward to later years", .Question = "Q3.87",
     .Label = "Loss to carry forward"},
    {.Control = "ovcnLossBroughtForward", .Kind = TControlKind::Numeric, .Field = Loss<&TBusinessLosses::LossBroughtForward>,
     .Hint = "Enter unused losses of this business brought forward from earlier years", .Question = "Q3.88",
     .Label = "Losses brought forward from earlier years"},
};

// The name ovcnSubcontractors is used in three more places: as the opener of the calculator's
// total, as the box the calculator button stands beside, and as one of the tax boxes in
// WatchTaxTaken. All four must agree.
const TFieldRow kOtherIncomeRows[] = {
    {.Control = "ovcnAnyOtherIncome", .Kind = TControlKind::Numeric, .Field = Prof<&TBusinessTaxableProfit::AnyOtherIncome>,
     .Hint = "Enter any other business income not in the accounts, such as Business Start-up Allowance",
     .Question = "Q3.91", .Label = "Any other business income"},
    {.Control = "ovcnSubcontractors", .Kind = TControlKind::Numeric,
     .Field = Prof<&TBusinessTaxableProfit::DeductionsMadeByContractors>,
     .Hint = "Enter the total deductions made by contractors on account of tax (C1S25)", .Question = "Q3.97",
     .Label = "Deductions made by contractors on account of tax"},
    {.Control = "ovcnAnyOtherTaxDeducted", .Kind = TControlKind::Numeric,
     .Field = Prof<&TBusinessTaxableProfit::AnyOtherTaxDeducted>,
     .Hint = "Enter any other tax taken off the trading income", .Question = "Q3.98",
     .Label = "Other tax deducted from trading income"},
};

constexpr const char* kAssets = "ASSETS";
constexpr const char* kLiabilities = "LIABILITIES";
constexpr const char* kCapital = "CAPITAL ACCOUNT";
// Used for the two capital account figures that can be minus: an overdrawn balance at the start
// and a net loss for the period.
constexpr const char* kBalLo = "-99999999.99";

// FormCreate of the balance sheet fetches each of these rows as a TNumericField, so a row of
// another kind cannot be added without changing that loop. The total lines are hung on
// ovcnCashInHand, ovcnOtherLiabilities and ovcnDrawings, the last rows of their groups. A new row
// at the end of a group must take over as the anchor, and its amount must be added to the sum in
// ApplyRules.
const TFieldRow kBalanceRows[] = {
    {.Control = "ovcnPlant", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetPlant>,
     .Hint = "Enter the value of plant, machinery and motor vehicles at the end of the period", .Question = "Q3.99",
     .Label = "Plant, machinery and motor vehicles", .Group = kAssets},
    {.Control = "ovcnOtherFixedAssets", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetOtherFixed>,
     .Hint = "Enter the value of premises, goodwill, investments and other fixed assets", .Question = "Q3.100",
     .Label = "Other fixed assets (premises, goodwill, investments etc.)", .Group = kAssets},
    {.Control = "ovcnWorkInProgress", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetStock>,
     .Hint = "Enter the value of stock and work in progress", .Question = "Q3.101",
     .Label = "Stock and work-in-progress", .Group = kAssets},
    {.Control = "ovcnDebtors", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetDebtors>,
     .Hint = "Enter trade debtors and prepayments", .Question = "Q3.102", .Label = "Trade debtors/prepayments",
     .Group = kAssets},
    {.Control = "ovcnBankBalance", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetBank>,
     .Hint = "Enter bank and building society balances of the business", .Question = "Q3.103",
     .Label = "Bank/building society balances", .Group = kAssets},
    {.Control = "ovcnCashInHand", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::AssetCash>,
     .Hint = "Enter cash in hand", .Question = "Q3.104", .Label = "Cash in hand", .Group = kAssets},
    {.Control = "ovcnTradeCreditors", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::LiabilityCreditors>,
     .Hint = "Enter trade creditors and accruals", .Question = "Q3.106", .Label = "Trade creditors/accruals",
     .Group = kLiabilities},
    {.Control = "ovcnLoans", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::LiabilityLoans>,
     .Hint = "Enter loans and overdrawn bank accounts", .Question = "Q3.107",
     .Label = "Loans and overdrawn bank accounts", .Group = kLiabilities},
    {.Control = "ovcnOtherLiabilities", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::LiabilityOther>,
     .Hint = "Enter other liabilities and accruals", .Question = "Q3.108", .Label = "Other liabilities",
     .Group = kLiabilities},
    {.Control = "ovcnBalanceAtStart", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::CapBalanceStart>,
     .Hint = "Enter the balance of the capital account at the start of the period", .Question = "Q3.111",
     .Label = "Balance at start of period", .Group = kCapital, .Lo = kBalLo, .Hi = kExpHi},
    {.Control = "ovcnNetProfitLoss", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::CapNetProfit>,
     .Hint = "Enter the net profit, or a loss as a minus figure", .Question = "Q3.112",
     .Label = "Net profit/(loss)", .Group = kCapital, .Lo = kBalLo, .Hi = kExpHi},
    {.Control = "ovcnCapitalIntroduced", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::CapIntroduced>,
     .Hint = "Enter capital you introduced into the business", .Question = "Q3.113", .Label = "Capital introduced",
     .Group = kCapital},
    {.Control = "ovcnDrawings", .Kind = TControlKind::Numeric, .Field = Bal<&TBusinessBalance::CapDrawings>,
     .Hint = "Enter what you drew out of the business", .Question = "Q3.114", .Label = "Drawings", .Group = kCapital},
};


}  // namespace

// Gives the tables and the rules the business they work on. The result can be null when the list
// has no current business, so callers test it before use. It is looked up afresh at each call and
// should not be kept, as adding, deleting or choosing a business changes the answer.
TBusiness* CurrentBusiness(TTaxDocument& Doc) { return BusinessesOf(Doc).Current(); }

// Each table joins the function that finds the business to the rows that describe its fields. The
// row arrays stand above because statics in one source file are initialised from top to bottom.
const TFieldTable TfSEBusinessDetails::Table(CurrentBusiness, kDetailsRows);
const TFieldTable TfSETurnover::Table(CurrentBusiness, kTurnoverRows);
// The two extra texts head the two columns of boxes: the first over the boxes that begin a line,
// the second over those marked Beside.
const TFieldTable TfSEExpenses::Table(CurrentBusiness, kExpenseRows, "Total expenses", "Disallowable expenses");
const TFieldTable TfSECapAllow::Table(CurrentBusiness, kCapitalRows, "Capital allowances", "Balancing charges");
const TFieldTable TfSEAdProfitLoss::Table(CurrentBusiness, kAdjustmentRows);
const TFieldTable TfSELosses::Table(CurrentBusiness, kLossRows);
const TFieldTable TfSEOtherIncome::Table(CurrentBusiness, kOtherIncomeRows);
const TFieldTable TfSEBalanceSheet::Table(CurrentBusiness, kBalanceRows);

// The format has one part for zero and above and one for negative amounts: 1234.5 becomes
// £1,234.50, -1234.5 becomes -£1,234.50 and 0 becomes £0.00. The pound sign is given as the single
// byte A3. A hex escape takes in all hex digits that follow, so a digit or a letter from a to f
// must not be put directly after it.
QString FormatBalance(double V) { return ToQ(rtl::FormatFloat("\xA3#,##0.00;-\xA3#,##0.00", V)); }

// Makes one line with a bold caption and an amount that the user cannot edit. Amount is passed by
// reference and is filled with the new label, which is how the screen gets the pointer it later
// writes its totals to. The labels are children of the line and the line is a child of Parent, so
// Qt deletes them and the caller must not.
QWidget* BalanceTotalLine(QWidget* Parent, const char* Caption, QLabel*& Amount, const char* Name) {
    auto* line = new QWidget(Parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* caption = new QLabel(QString::fromUtf8(Caption), line);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    // The line shows £0.00 until the screen's ApplyRules puts in a real figure.
    Amount = new QLabel(FormatBalance(0), line);
    Amount->setObjectName(Name);
    Amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Amount->setFixedWidth(140);
    // The caption takes all the spare width, which pushes the amount to the right. With the fixed
    // width of the amount and the same space after it, the totals line up under one another
    // however long their captions are.
    layout->addWidget(caption, 1);
    layout->addWidget(Amount);
    layout->addSpacing(146);
    return line;
}

// Describes the list of businesses to the record framework as a set of small functions. They hold
// the document's pointer and fetch the list at each call, so they see changes made elsewhere at
// once, but they must not be used after the document is gone.
TRecordList BusinessRecords(TTaxDocument* Doc) {
    auto list = [Doc] { return &BusinessesOf(*Doc); };
    TRecordList r;
    r.Count = [list] { return list()->Count(); };
    r.CurrentIndex = [list] { return list()->CurrentIndex; };
    r.SetCurrentIndex = [list](int I) { list()->CurrentIndex = I; };
    r.Key = [list](int I) { return list()->Items(I)->BusinessDetails.Name; };
    // Renames the current business in place and leaves its position alone. With no current
    // business the new name is dropped.
    r.SetCurrentKey = [list](const std::string& K) {
        if (TBusiness* b = list()->Current()) b->BusinessDetails.Name = K;
    };
    r.Append = [list] {
        list()->AddNew();
        // The new business becomes the current one: if there were two, the count is now three and
        // the index becomes 2. Without this step the user would go on editing the business shown
        // before.
        list()->CurrentIndex = list()->Count() - 1;
    };
    r.DeleteCurrent = [list] {
        // The test keeps a delete on a list without a current business from passing on an index
        // that points at nothing.
        if (list()->Current()) list()->Delete(list()->CurrentIndex);
    };
    // Hands out a pointer to the text inside the business itself, so edits go straight into the
    // document. The pointer is good only while that business exists, and it is null when there is
    // no current one.
    r.AddInfo = [list]() -> TStringList* {
        TBusiness* b = list()->Current();
        return b ? &b->BusinessDetails.AdditionalInformation : nullptr;
    };
    return r;
}

// Editable settles two things together: whether the name can be typed or only chosen, and which
// control name the selector gets. Only the details screen passes true, so a business is named and
// renamed there and merely picked on the others. The table passed in must be one whose finder is
// CurrentBusiness, so that the boxes follow the selector.
TfBusinessScreen::TfBusinessScreen(IDocumentHost& Host, QWidget* Panel, const TFieldTable& Table, bool Editable)
    : TfRecordScreen(Host, Panel, Table,
                     {BusinessRecords, Editable ? "cbBusinessName" : "cbBusiness", "Business name", Editable,
                      "business", "name",
                      "This will delete all information for this business - are you sure you want to delete it?"}) {}

// ---- 3100

TfSEBusinessDetails::TfSEBusinessDetails(IDocumentHost& Host, QWidget* Panel)
    : TfBusinessScreen(Host, Panel, Table, true) {
    // The base constructor has run by now, so Selector exists. The hint has two forms divided by
    // the bar, and only the second carries the question number.
    SetHint(Selector, "Enter or choose the name of the business|Q3.1  Enter or choose the name of the business");
    AddRecordButtons("vrAddEvent", "vrDeleteEvent", "vrAddInfo", "Add a business|Add another business",
                     "Delete this business|Delete this business and all its details",
                     "Click to type in additional information to go on your tax return|Q3.116  Click to type in "
                     "additional information to go on your tax return");
}

// Builds the VAT tick and the question that leads to the two radio buttons. Caption and top margin
// are parameters so that the same block can be set in different surroundings. The box belongs to
// Parent and owns the other two widgets; the returned pointers are for use only, and the caller
// still has to place the box among its fields.
TVATQuestion MakeVATQuestion(QWidget* Parent, const QString& TickCaption, int TopMargin) {
    auto* box = new QWidget(Parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, TopMargin, 0, 0);
    auto* tick = new QCheckBox(TickCaption, box);
    tick->setObjectName("vcbVATRegistered");
    SetHint(tick, "Click here if this business is registered for VAT|Click here if this business is registered for VAT");
    auto* question = new QLabel("Do the figures on this screen and the expenses screen:", box);
    question->setObjectName("lblVATQuestion");
    lines->addWidget(tick);
    lines->addWidget(question);
    // The order is that of the members of TVATQuestion: box, tick, question. ApplyRules of the
    // turnover screen fills the struct by position as well.
    return {box, tick, question};
}

// Makes the two radio buttons exclude each other by hand instead of leaving it to Qt, because both
// must also be able to be off when the business is not registered.
void WireVATAnswers(const TFieldBinder& Fields) {
    auto* include = Fields.Get<QRadioButton>("vrbIncludeVAT");
    auto* exclude = Fields.Get<QRadioButton>("vrbExcludeVAT");
    // The pair is taken both ways round, so that either button, when clicked, clears the other.
    for (auto [chosen, other] : {std::pair{include, exclude}, std::pair{exclude, include}}) {
        // Qt will not let the checked button of an exclusive group be unchecked, so with this left
        // on, ApplyVATRule could not empty the answer.
        chosen->setAutoExclusive(false);
        QObject::connect(chosen, &QAbstractButton::clicked, chosen, [chosen, other] {
            // Without exclusivity, a click on a button that is already on turns it off. Setting it
            // again keeps the answer: "include" on and clicked once more goes off and straight
            // back on. Neither setChecked call sends clicked, so the handlers do not set each
            // other off.
            chosen->setChecked(true);
            other->setChecked(false);
        });
    }
}

// Makes the VAT answers follow the tick. It reads only the tick and the question, never the box,
// so a caller may leave the box null. It can be run any number of times with the same result.
void ApplyVATRule(const TFieldBinder& Fields, const TVATQuestion& VAT) {
    const bool on = VAT.Tick->isChecked();
    Fields.SetEnabled("vrbIncludeVAT", on, PurpleColor());
    Fields.SetEnabled("vrbExcludeVAT", on, PurpleColor());
    VAT.Question->setEnabled(on);
    QPalette p = VAT.Question->palette();
    p.setColor(QPalette::WindowText, on ? PurpleColor() : GreyColor());
    // The call before this sets the colour for all states of the widget, so the grey for the
    // disabled state has to come after it or it would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, GreyColor());
    VAT.Question->setPalette(p);
    // An unregistered business has no VAT answer, so any earlier choice is emptied and not just
    // greyed. Ticking the box again therefore brings the question back unanswered.
    if (!on) {
        Fields.ClearControl("vrbIncludeVAT");
        Fields.ClearControl("vrbExcludeVAT");
    }
}

// ---- 3300

TfSETurnover::TfSETurnover(IDocumentHost& Host, QWidget* Panel) : TfBusinessScreen(Host, Panel, Table, false) {
    // Only the tick and the question are kept as members, since the rule needs nothing else. The
    // box is placed below the turnover, directly above the two radio buttons that answer its
    // question.
    const TVATQuestion vat = MakeVATQuestion(this, "This business is registered for VAT", 4);
    vcbVATRegistered = vat.Tick;
    lblVATQuestion = vat.Question;
    Fields.After("ovcnTurnover", vat.Box);
}

void TfSETurnover::FormCreate() {
    TfBusinessScreen::FormCreate();
    // The clicked signal comes from the user alone, so the tick that LoadControls sets does not
    // run the rule through this connection.
    connect(vcbVATRegistered, &QAbstractButton::clicked, this, &TfSETurnover::vcbVATRegisteredClick);
    WireVATAnswers(Fields);
    // The switch itself is a change of the return here, as on the details screen.
    connect(Selector, &QComboBox::activated, this, [this] { DoChange(); });
}

// The tick has no field of its own: it is worked out from the two stored answers and is on when
// either of them is 1. It is set before the base class loads the boxes, so that if ApplyRules runs
// during that load it finds a tick that fits this business. A tick still off from the previous
// business would make the rule wipe the answers just loaded.
void TfSETurnover::LoadControls() {
    TBusiness* b = CurrentBusiness(*Document);
    {
        // Silences the signals of the tick while code changes it. The inner braces end the block
        // before the base class loads, so the tick behaves normally from there on.
        const QSignalBlocker block(vcbVATRegistered);
        // With no current business the tick is cleared, as the test for null comes first.
        vcbVATRegistered->setChecked(b && (b->BusinessIncome.FiguresIncludeVAT == 1 ||
                                           b->BusinessIncome.FiguresExcludeVAT == 1));
    }
    TfBusinessScreen::LoadControls();
}

void TfSETurnover::ApplyRules() {
    // The box is passed as null because the rule does not use it.
    ApplyVATRule(Fields, {nullptr, vcbVATRegistered, lblVATQuestion});
}

void TfSETurnover::vcbVATRegisteredClick() { ApplyRules(); }

// ---- 3400, 3600, 3700

TfSEExpenses::TfSEExpenses(IDocumentHost& Host, QWidget* Panel) : TfBusinessScreen(Host, Panel, Table, false) {}

TfSECapAllow::TfSECapAllow(IDocumentHost& Host, QWidget* Panel) : TfBusinessScreen(Host, Panel, Table, false) {}

// Keeps the two stored totals in step with the boxes. They have no boxes of their own, so this is
// where this screen brings them up to date.
void TfSECapAllow::SaveControls() {
    // The base class must write the boxes into the business first, because the sums read the
    // business and not the controls. In the other order the totals would be one save behind.
    TfBusinessScreen::SaveControls();
    if (TBusiness* b = CurrentBusiness(*Document)) {
        TBusinessAllowance& a = b->BusinessAllowance;
        // Allowances of 1,000 for cars, 500 for plant, none for buildings and 250 for other items
        // give a total of 1,750. The charges are added separately and are not taken off the
        // allowances.
        a.CapAllTotal = a.CapAllMotorCars + a.CapAllOtherPlant + a.CapAllAgriculture + a.CapAllOther;
        a.BalChaTotal = a.BalChaMotorCars + a.BalChaOtherPlant + a.BalChaAgriculture + a.BalChaOther;
    }
}

TfSEAdProfitLoss::TfSEAdProfitLoss(IDocumentHost& Host, QWidget* Panel)
    : TfBusinessScreen(Host, Panel, Table, false) {}

// ---- 3800

TfSELosses::TfSELosses(IDocumentHost& Host, QWidget* Panel) : TfBusinessScreen(Host, Panel, Table, false) {
    // The line with the loss is no table row, as its figure is worked out and never entered. It is
    // indented and placed below the tick that controls it.
    auto* line = new QWidget(this);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(24, 4, 0, 6);
    lblLossCaption = new QLabel("Loss from this business in 2001-02", line);
    lblLossCaption->setObjectName("lblLossCaption");
    SetTag(lblLossCaption, 99);   // its colour is the rule's
    // The amount starts out empty, and ApplyRules fills it only when there is a loss to show.
    lblLossFromThisBusiness = new QLabel(line);
    lblLossFromThisBusiness->setObjectName("lblLossFromThisBusiness");
    lblLossFromThisBusiness->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblLossFromThisBusiness->setMinimumWidth(140);
    layout->addWidget(lblLossCaption);
    layout->addWidget(lblLossFromThisBusiness);
    layout->addStretch(1);
    Fields.After("cbCompletedAllPreviousSelfEmploymentScreens", line);
}

void TfSELosses::FormCreate() {
    TfBusinessScreen::FormCreate();
    // Uses clicked, so only the user's own change of the tick runs the rule through this
    // connection, not one made by code.
    connect(Fields.Get<QCheckBox>("cbCompletedAllPreviousSelfEmploymentScreens"), &QAbstractButton::clicked, this,
            &TfSELosses::cbCompletedAllPreviousSelfEmploymentScreensClick);
}

void TfSELosses::cbCompletedAllPreviousSelfEmploymentScreensClick() { ApplyRules(); }

// Shows the loss the engine works out for this business, or nothing. The result depends on the
// tick, the business and the engine, and the text is rebuilt from empty on each run.
void TfSELosses::ApplyRules() {
    // The edits must be in the document before the engine reads it. As this rule calls
    // SaveControls, a SaveControls on this screen must not call ApplyRules, or the two would call
    // each other without end.
    SaveControls();
    const bool on = Fields.Get<QCheckBox>("cbCompletedAllPreviousSelfEmploymentScreens")->isChecked();
    QPalette p = lblLossCaption->palette();
    // The caption stays visible either way and is only greyed while the tick is off.
    p.setColor(QPalette::WindowText, on ? MaroonColor() : GreyColor());
    lblLossCaption->setPalette(p);
    QString text;
    TBusiness* b = CurrentBusiness(*Document);
    // The engine is asked only if it has been created and is working on this very document; with
    // another return loaded, its figures would belong to someone else. The tests run from left to
    // right and stop at the first that fails, so Engine() is not touched before EngineCreated()
    // has said yes.
    if (on && b && engine::EngineCreated() && engine::Engine().Document == Document) {
        // The engine keeps its figures until a reset: without one the loss
        // would be the one from before this screen's edits.
        engine::Engine().Reset();
        const double loss = engine::Engine().TSELF.AllowableLoss(*b);
        // A zero leaves the line blank and does not print £0.00. A result of 1234.5 shows as
        // £1,234.50, and a negative one, such as -250, as £(250.00).
        if (loss != 0) text = ToQ(rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00);;", loss));
    }
    // Set in every case, so that an earlier figure disappears when the tick is taken off or the
    // business has no loss.
    lblLossFromThisBusiness->setText(text);
}

// ---- 3900

namespace {
// Returns a reference and so cannot answer "none" as CurrentBusiness does. To keep that promise it
// may change the document: with no current business it adds one to an empty list and makes the
// first one current.
TSubContractorList& SubcontractorsOf(TTaxDocument& D) {
    TBusinessList& list = BusinessesOf(D);
    if (!list.Current()) {
        // A list always holds a business; a file that broke that rule gets one back.
        if (list.Count() == 0) list.AddNew();
        // Also reached when the list has businesses but its index points at none of them: with
        // three businesses and an index of -1, the first is chosen and nothing is added.
        list.CurrentIndex = 0;
    }
    return list.Current()->SubContractorList;
}
// The order of the columns matters outside this function: the total in MCSESubcontractors refers
// to the deduction by its position. A column put in front of it would shift that position.
TItemGridConfig SubcontractorGrid() {
    TItemGridConfig g;
    g.Columns = {{.Heading = "Contractor", .Width = 300, .Kind = TColumnKind::Text,
                  .Field = Field<&TSubContractor::Contractor>(),
                  .Hint = "Enter the name of each contractor who made deductions from your payments",
                  .Write = TCellWrite::OnChange, .Help = "The contractor's name, as on the C1S25 voucher"},
                 {.Heading = "Amount of deduction", .Width = 140, .Kind = TColumnKind::Amount,
                  .Field = Field<&TSubContractor::Deduction>(),
                  .Hint = "Enter the tax the contractor deducted, as on the C1S25 vouchers",
                  .Write = TCellWrite::OnChange,
                  .Help = "The total the contractor deducted from your payments in the basis period"}};
    // The grid holds the way to the list and not the list itself, so it reaches the subcontractors
    // of whichever business is current when it asks.
    g.List = GridListOf([](TTaxDocument& D) -> TSubContractorList& { return SubcontractorsOf(D); });
    g.Rows = 49;
    return g;
}
}  // namespace

const TGridCalcInfo MCSESubcontractors{
    .ClassName = "TfMCSESubcontractors",
    .Title = "Deductions made by contractors on account of tax",
    .HelpContext = 10039,
    .Grid = SubcontractorGrid(),
    .Totals = {{.Caption = "Total deductions", .LabelName = "lblTotalDeductions", .Column = 1,
                .Opener = "ovcnSubcontractors"}},
    .Button = "vrMCSubcontractors",
    .ButtonHint = "Click here to total up your C1S25 deductions",
    .Purpose = "lists each contractor who took tax off payments to you under the construction industry scheme, "
               "with the total deducted as the C1S25 vouchers show it, one row for each contractor. A row "
               "without a contractor's name is not kept. OK puts the total into \"Deductions made by "
               "contractors on account of tax\" (box 3.97)."};

TfSEOtherIncome::TfSEOtherIncome(IDocumentHost& Host, QWidget* Panel) : TfBusinessScreen(Host, Panel, Table, false) {
    // The name and the hint of the button are read from the calculator's description, so both are
    // changed there. The same text is used for both halves of the hint.
    const QString hint = QString::fromUtf8(MCSESubcontractors.ButtonHint);
    vrMCSubcontractors = NewButton(MCSESubcontractors.Button, 0, hint + "|" + hint);
    Fields.Beside("ovcnSubcontractors", vrMCSubcontractors);
    connect(vrMCSubcontractors, &QAbstractButton::clicked, this, &TfSEOtherIncome::vrMCSubcontractorsClick);
    // The turnover is entered on its own screen.
    WatchTaxTaken({.Tax = {"ovcnSubcontractors", "ovcnAnyOtherTaxDeducted"},
                   .Gross = {"ovcnAnyOtherIncome"},
                   .Income = "turnover or other business income",
                   .Elsewhere = [](engine::TBrenmor&, void* Block) {
                       // Reads the turnover from the document, as its box is not on this screen.
                       // Without it, a business with tax deducted but no other income would seem
                       // to have had tax taken from nothing. The cast is right only because the
                       // finder of this table returns a TBusiness; a null block counts as no
                       // turnover.
                       return Block ? static_cast<TBusiness*>(Block)->BusinessIncome.Turnover : 0.0;
                   }});
}

void TfSEOtherIncome::FormCreate() {
    TfBusinessScreen::FormCreate();
    StyleCalculatorButton(vrMCSubcontractors);
}

void TfSEOtherIncome::vrMCSubcontractorsClick() { RunGridCalculator(*this, MCSESubcontractors); }

// ---- 4000

TfSEBalanceSheet::TfSEBalanceSheet(IDocumentHost& Host, QWidget* Panel)
    : TfBusinessScreen(Host, Panel, Table, false) {
    // The label members are set by these calls, through the reference parameter, and must be in
    // place before ApplyRules writes to them.
    Fields.After("ovcnCashInHand", BalanceTotalLine(this, "Total assets", lblTotalAssets, "lblTotalAssets"));
    Fields.After("ovcnOtherLiabilities",
                 BalanceTotalLine(this, "Total liabilities", lblTotalLiabilities, "lblTotalLiabilities"));
    // This line has the same anchor as the one for total liabilities, so nothing but the order of
    // the two calls settles how they stand to each other.
    Fields.After("ovcnOtherLiabilities",
                 BalanceTotalLine(this, "Net business assets", lblNetBusinessAssets, "lblNetBusinessAssets"));
    Fields.After("ovcnDrawings", BalanceTotalLine(this, "Balance at end of period", lblBalanceAtEndOfPeriod,
                                                  "lblBalanceAtEndOfPeriod"));
    vrAddInfo = NewButton("vrAddInfo", 3,
                          "Click to type in additional information to go on your tax return|Q3.116  Click to type in "
                          "additional information to go on your tax return");
    Fields.AtEnd(vrAddInfo);
    connect(vrAddInfo, &QAbstractButton::clicked, this, &TfSEBalanceSheet::vbAddInfoClick);
}

void TfSEBalanceSheet::FormCreate() {
    TfBusinessScreen::FormCreate();
    // Connects all the boxes of the table, those of the capital account included, to the one
    // handler. The editingFinished signal comes when the user presses Enter or leaves the box, so
    // the totals are not redone at each keystroke and a half-typed amount is not saved.
    for (const TFieldRow& row : Table.Rows)
        connect(Fields.Get<TNumericField>(row.Control), &QLineEdit::editingFinished, this,
                &TfSEBalanceSheet::ovcnPlantChange);
}

void TfSEBalanceSheet::ovcnPlantChange() { ApplyRules(); }

// Saves the boxes and then works out the four totals from the saved figures. The totals are only
// shown and are not stored in the business. SaveControls must not call this function in turn, or
// the two would never end.
void TfSEBalanceSheet::ApplyRules() {
    SaveControls();
    TBusiness* b = CurrentBusiness(*Document);
    // Without a business there is nothing to add up, and the labels keep the text they have.
    if (!b) return;
    const TBusinessBalance& s = b->BusinessBalanceSheet;
    const double assets = s.AssetPlant + s.AssetOtherFixed + s.AssetStock + s.AssetDebtors + s.AssetBank + s.AssetCash;
    const double liabilities = s.LiabilityCreditors + s.LiabilityLoans + s.LiabilityOther;
    lblTotalAssets->setText(FormatBalance(assets));
    lblTotalLiabilities->setText(FormatBalance(liabilities));
    // Assets of 12,000 less liabilities of 4,500 give net assets of 7,500; if the liabilities are
    // larger, the figure shows with a minus.
    lblNetBusinessAssets->setText(FormatBalance(assets - liabilities));
    // A start of 5,000, a profit of 4,000 and 500 introduced, less drawings of 2,000, give 7,500.
    // A loss is held as a minus figure and so lowers the sum, while drawings are entered as a plus
    // and taken off here. This balance is worked out apart from the net assets above, and the two
    // are not compared.
    lblBalanceAtEndOfPeriod->setText(
        FormatBalance(s.CapBalanceStart + s.CapNetProfit + s.CapIntroduced - s.CapDrawings));
}

// Edits the additional information of the balance sheet, which is a text of its own. The
// information button on the details screen opens a different one, kept with the business details.
void TfSEBalanceSheet::vbAddInfoClick() {
    if (TBusiness* b = CurrentBusiness(*Document))
        EditAdditionalInformation(Host(), b->BusinessBalanceSheet.AdditionalInformation);
}

// Registers each screen under its number, its class name and its table. The class, the name and
// the table in a line must belong together: the template builds the screen, while the table passed
// beside it is what the catalogue knows of its fields.
void AddSelfEmploymentScreens(std::vector<TTableScreenInfo>& Screens) {
    Screens.push_back(TableScreenInfo<TfSEBusinessDetails>(3100, "TfSEBusinessDetails", TfSEBusinessDetails::Table));
    Screens.push_back(TableScreenInfo<TfSETurnover>(3300, "TfSETurnover", TfSETurnover::Table));
    Screens.push_back(TableScreenInfo<TfSEExpenses>(3400, "TfSEExpenses", TfSEExpenses::Table));
    Screens.push_back(TableScreenInfo<TfSECapAllow>(3600, "TfSECapAllow", TfSECapAllow::Table));
    Screens.push_back(TableScreenInfo<TfSEAdProfitLoss>(3700, "TfSEAdProfitLoss", TfSEAdProfitLoss::Table));
    Screens.push_back(TableScreenInfo<TfSELosses>(3800, "TfSELosses", TfSELosses::Table));
    Screens.push_back(TableScreenInfo<TfSEOtherIncome>(3900, "TfSEOtherIncome", TfSEOtherIncome::Table));
    Screens.push_back(TableScreenInfo<TfSEBalanceSheet>(4000, "TfSEBalanceSheet", TfSEBalanceSheet::Table));
}

// Passes on the address of the static description and no copy, so the receiver must not delete it.
void AddSelfEmploymentCalculators(std::vector<const TGridCalcInfo*>& Calcs) {
    Calcs.push_back(&MCSESubcontractors);
}
