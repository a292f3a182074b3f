// The trading pages of the SA100 body: one SelfEmployment per business, the
// Lloyd's underwriting member's page, and one Partnership per partnership
// page. Class 4 goes with the one business the engine chose to bear it.
#include "engine/driver/Brenmor.h"
#include "engine/driver/DeclaredRecords.h"
#include "filing/core/SA100Body.h"
#include "filing/core/Utils.h"
#include "model/BM2001Cons.h"
#include "model/Utils.h"
#include "rtl/Money.h"
#include "rtl/SysUtils.h"

namespace fbi::body {

namespace {

// Gives the business the page is being written for. The Each row in SelfEmploymentsRows hands its
// elements over as const void*, so the type has to be named again here. Use it just in callbacks
// that run under that Each row; the Lloyd's and partnership tables have no TBusiness as their
// current item.
const TBusiness& Bus(TCtx& c) { return Item<TBusiness>(c); }
const TBusinessDetails& BD(TCtx& c) { return Bus(c).BusinessDetails; }
const TBusinessIncome& BI(TCtx& c) { return Bus(c).BusinessIncome; }
const TBusinessBalance& BB(TCtx& c) { return Bus(c).BusinessBalanceSheet; }
// Reads straight from the return, not from a current item, because there is one Lloyd's record per
// return and LloydsRows has no Each row around its table.
const TLLoyds& Ll(TCtx& c) { return c.Doc.Income.Lloyds; }
// The partnership counterpart of Bus: valid while the Each row of PartnershipsRows has a
// TIndPartner as the current item, and not in the rows of the other two pages.
const TIndPartner& Part(TCtx& c) { return Item<TIndPartner>(c); }

// Appends one Money row per pair, in the order given, with the path Parent/name: "TaxAdjustments"
// and "PersonalUse" give "TaxAdjustments/PersonalUse". One When and one Cond serve the whole call,
// so a run of rows in which one needs its own condition has to be split into several calls. No
// group row is added for Parent; the caller adds it first. A Cond belongs with TWhen::If.
void AddRows(TRows& r, const std::string& Parent, std::initializer_list<std::pair<const char*, TAmountFn>> Rows,
             TWhen When = TWhen::Always, TPredFn Cond = nullptr) {
    for (const auto& [name, fn] : Rows) r.push_back(Money(Parent + "/" + name, fn, When, Cond));
}

// ---------------------------------------------------------------- self-employment

double TotalAssets(const TBusinessBalance& b) {
    // Adds the six stored asset figures anew instead of reading a stored total. The TotalAssets
    // row and the NetBusinessAssets row both call it, so the two cannot disagree; a new asset box
    // must be added here as well as to the table.
    return b.AssetPlant + b.AssetOtherFixed + b.AssetStock + b.AssetDebtors + b.AssetBank + b.AssetCash;
}
// Serves the TotalLiabilities row and is subtracted for NetBusinessAssets, so the three stored
// liabilities are added up in one place.
double TotalLiabilities(const TBusinessBalance& b) { return b.LiabilityCreditors + b.LiabilityLoans + b.LiabilityOther; }

// Chooses between the two forms of accounts by the engine's expense total for this business, not
// by comparing turnover with a limit here. A total of 0.01 gives the full accounts; 0 or a
// negative total gives the three short figures.
bool FullAccounts(TCtx& c) { return c.E.TBUSEXP.TotalOfAllExpenses(Bus(c)) > 0; }
// Defined as the exact opposite of FullAccounts, so one of the two forms is chosen for a business
// and never both. Change the test in FullAccounts and this one follows.
bool BelowLimit(TCtx& c) { return !FullAccounts(c); }

// Builds the rows of one SelfEmployment page. It runs once, before any business is at hand, so
// nothing here may read a figure directly: each value sits in a callback that gets its business
// from the TCtx it is called with. Paths are relative to the SelfEmployment element, and the order
// of the rows is the order of the page.
TRows BusinessTable() {
    TRows r;
    // Appends to the same vector as the AddRows calls below, so single rows and blocks of amounts
    // can be mixed while the rows stay in the order in which they are written here.
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string bd = "BusinessDetails";
    add(Group(bd));
    add(Text(bd + "/NameOfBusiness", [](TCtx& c) { return BD(c).Name; }));
    // The description is written as stored; a blank one is told to the
    // user, and the submission goes on.
    add(Emit(bd + "/Description", [](TXMLObject& P, TCtx& c) {
        // The trimmed copy serves the test alone. A description of three spaces therefore counts
        // as blank and is reported with the name of the business, and since nothing returns here,
        // the element is still added afterwards with those three spaces.
        if (rtl::Trim(BD(c).Description).empty())
            Tell("To file correctly you will have to enter a description for the business " + BD(c).Name, false);
        P.AddChildWithValue("Description", BD(c).Description);
    }));
    // The return type is spelled out because a lambda without it would return the TStringList by
    // value, a copy in place of the list held by the business. The postcode is a separate field
    // and so has its own callback.
    add(Address(bd + "/Address", [](TCtx& c) -> const TStringList& { return BD(c).Address; },
                [](TCtx& c) { return BD(c).Postcode; }));
    // The dates of this group carry TWhen::Valid, which ties the row to the state of the stored
    // date. Text and flag rows here have no such condition. Keep it on any date added, since a
    // date such as that of cessation need not exist for a business.
    add(Date(bd + "/AccountingPeriodStart", [](TCtx& c) { return BD(c).StartAccounts; }, TWhen::Valid));
    add(Date(bd + "/AccountingPeriodEnd", [](TCtx& c) { return BD(c).EndAccounts; }, TWhen::Valid));
    add(Flag(bd + "/DetailsChanged", [](TCtx& c) { return BD(c).DetailsChanged; }));
    add(Date(bd + "/DateOfCommencement", [](TCtx& c) { return BD(c).Commenced; }, TWhen::Valid));
    add(Date(bd + "/DateOfCessation", [](TCtx& c) { return BD(c).Ceased; }, TWhen::Valid));
    add(Flag(bd + "/SpecialArrangements", [](TCtx& c) { return BD(c).SpecialRulesApply; }));
    add(Flag(bd + "/EnteredDetailsElsewhere", [](TCtx& c) { return BD(c).FullDetailsNotRequired; }));
    add(Flag(bd + "/DoNotCover", [](TCtx& c) { return BD(c).AccountsDontCoverPeriod; }));
    add(Flag(bd + "/DateHasChanged", [](TCtx& c) { return BD(c).AccountingDateChanged; }));
    add(Flag(bd + "/FurtherChange", [](TCtx& c) { return BD(c).SecondDateChange; }));

    const std::string ca = "CapitalAllowancesSummary";
    // This group has no condition: the allowances are given with the short figures as well as with
    // the full accounts.
    add(Group(ca));
    // The first eight amounts are the stored figures, each allowance followed by its balancing
    // charge. The two totals come from the engine, through the same calls that fill
    // BalancingCharge and CapitalAllowances in TaxAdjustments, so the two places show equal
    // amounts.
    AddRows(r, ca,
            {{"Cars", [](TCtx& c) { return Bus(c).BusinessAllowance.CapAllMotorCars; }},
             {"BalancingChargesForCars", [](TCtx& c) { return Bus(c).BusinessAllowance.BalChaMotorCars; }},
             {"PlantAndMachinery", [](TCtx& c) { return Bus(c).BusinessAllowance.CapAllOtherPlant; }},
             {"BalancingChargesForPlantAndMachinery", [](TCtx& c) { return Bus(c).BusinessAllowance.BalChaOtherPlant; }},
             {"BuildingsAllowance", [](TCtx& c) { return Bus(c).BusinessAllowance.CapAllAgriculture; }},
             {"BalancingChargesForBuildingsAllowance",
              [](TCtx& c) { return Bus(c).BusinessAllowance.BalChaAgriculture; }},
             {"OtherCapitalAllowances", [](TCtx& c) { return Bus(c).BusinessAllowance.CapAllOther; }},
             {"BalancingChargesForOtherCapitalAllowances", [](TCtx& c) { return Bus(c).BusinessAllowance.BalChaOther; }},
             {"TotalAllowances", [](TCtx& c) { return c.E.TCAPITAL.TotalAllowances(Bus(c)); }},
             {"TotalBalancingCharges", [](TCtx& c) { return c.E.TCAPITAL.TotalBalancingCharges(Bus(c)); }}});

    // Below the turnover limit: three figures, and the VAT flag alone.
    const std::string tb = "TurnoverBelowLimit";
    // The condition stands on the group row alone; the three amounts under it are added without
    // one. An amount moved out of this group would need BelowLimit for itself.
    add(Group(tb, BelowLimit));
    // These are the engine's BelowLimit variants. The rows of the full accounts with similar names
    // call other methods, for instance NetProfitOrLoss in place of BelowLimitNetProfitOrLoss, so
    // the calls must not be exchanged.
    AddRows(r, tb,
            {{"Turnover", [](TCtx& c) { return c.E.TTURNOVER.BelowLimitTurnover(Bus(c)); }},
             {"Expenses", [](TCtx& c) { return c.E.TTURNOVER.BelowLimitExpenses(Bus(c)); }},
             {"NetProfitOrLoss", [](TCtx& c) { return c.E.TTURNOVER.BelowLimitNetProfitOrLoss(Bus(c)); }}});
    const std::string ie = "IncomeAndExpenses";
    // Left without a condition because the VAT flag below belongs to it in both forms of accounts.
    // With FullAccounts on this row the flag would have no parent for a business below the limit,
    // so the condition is put on the amounts instead.
    add(Group(ie));
    add(Flag(ie + "/IncludeVAT", [](TCtx& c) { return BI(c).FiguresIncludeVAT; }));
    // Full accounts.
    const TPredFn full = FullAccounts;
    // The disallowable parts come first, from the fields ending in Dis, and the expenses
    // themselves follow, from those ending in Ex. A cost thus appears in two rows: MotorDis as
    // DisallowableMotorExpenses and MotorEx as MotorExpenses. Gross profit, other income, total
    // expenses and net profit are worked out by the engine, not stored. Every row of this call has
    // the full-accounts condition, as the group has none.
    AddRows(r, ie,
            {{"SalesBusinessIncome", [](TCtx& c) { return c.E.TTURNOVER.SalesBusinessIncome(Bus(c)); }},
             {"DisallowableCostOfSales", [](TCtx& c) { return BI(c).CostOfSalesDis; }},
             {"DisallowableSubContractorCosts", [](TCtx& c) { return BI(c).ConstructionDis; }},
             {"DisallowableDirectCosts", [](TCtx& c) { return BI(c).OtherDirectCostsDis; }},
             {"DisallowableEmployeeCosts", [](TCtx& c) { return BI(c).EmployeeCostsDis; }},
             {"DisallowablePremisesCosts", [](TCtx& c) { return BI(c).PremisesCostsDis; }},
             {"DisallowableRepairs", [](TCtx& c) { return BI(c).RepairsDis; }},
             {"DisallowableAdministrative", [](TCtx& c) { return BI(c).GenAdminDis; }},
             {"DisallowableMotorExpenses", [](TCtx& c) { return BI(c).MotorDis; }},
             {"DisallowableTravel", [](TCtx& c) { return BI(c).TravelDis; }},
             {"DisallowableAdvertising", [](TCtx& c) { return BI(c).AdvertsDis; }},
             {"DisallowableLegal", [](TCtx& c) { return BI(c).LegalDis; }},
             {"DisallowableBadDebts", [](TCtx& c) { return BI(c).BadDebtsDis; }},
             {"DisallowableInterest", [](TCtx& c) { return BI(c).InterestDis; }},
             {"DisallowableFinanceCharges", [](TCtx& c) { return BI(c).OtherFinanceDis; }},
             {"DisallowableDepreciation", [](TCtx& c) { return BI(c).DepreciationDis; }},
             {"DisallowableExpenses", [](TCtx& c) { return BI(c).OtherDis; }},
             {"CostOfSales", [](TCtx& c) { return BI(c).CostOfSalesEx; }},
             {"SubcontractorCosts", [](TCtx& c) { return BI(c).ConstructionEx; }},
             {"DirectCosts", [](TCtx& c) { return BI(c).OtherDirectCostsEx; }},
             {"GrossProfitLoss", [](TCtx& c) { return c.E.TTURNOVER.GrossProfitLoss(Bus(c)); }},
             {"OtherIncomeProfits", [](TCtx& c) { return c.E.TTURNOVER.OtherIncomeProfits(Bus(c)); }},
             {"EmployeeCosts", [](TCtx& c) { return BI(c).EmployeeCostsEx; }},
             {"PremisesCosts", [](TCtx& c) { return BI(c).PremisesCostsEx; }},
             {"Repairs", [](TCtx& c) { return BI(c).RepairsEx; }},
             {"GeneralAdministrativeExpenses", [](TCtx& c) { return BI(c).GenAdminEx; }},
             {"MotorExpenses", [](TCtx& c) { return BI(c).MotorEx; }},
             {"Travel", [](TCtx& c) { return BI(c).TravelEx; }},
             {"AdvertisingEtc", [](TCtx& c) { return BI(c).AdvertsEx; }},
             {"LegalCosts", [](TCtx& c) { return BI(c).LegalEx; }},
             {"BadDebts", [](TCtx& c) { return BI(c).BadDebtsEx; }},
             {"Interest", [](TCtx& c) { return BI(c).InterestEx; }},
             {"FinanceCharges", [](TCtx& c) { return BI(c).OtherFinanceEx; }},
             {"DepreciationEtc", [](TCtx& c) { return BI(c).DepreciationEx; }},
             {"OtherExpenses", [](TCtx& c) { return BI(c).OtherEx; }},
             {"TotalExpenses", [](TCtx& c) { return c.E.TBUSEXP.TotalExpenses(Bus(c)); }},
             {"NetProfitOrLoss", [](TCtx& c) { return c.E.TTURNOVER.NetProfitOrLoss(Bus(c)); }}},
            TWhen::If, full);
    const std::string ta = "TaxAdjustments";
    // Here the whole group depends on full accounts, so its amounts need no condition, unlike
    // those of IncomeAndExpenses, whose group is shared with the VAT flag.
    add(Group(ta, full));
    // Leads from the net profit of the accounts to the adjusted one: additions with their total,
    // then deductions with theirs. NetProfitLoss at the end is AdjustedNetProfitLoss, a different
    // engine figure from the NetProfitOrLoss that closes IncomeAndExpenses.
    AddRows(r, ta,
            {{"DisallowableExpenses", [](TCtx& c) { return c.E.TBUSEXP.DisallowableExpenses(Bus(c)); }},
             {"PersonalUse", [](TCtx& c) { return c.E.TTURNOVER.PersonalUse(Bus(c)); }},
             {"BalancingCharge", [](TCtx& c) { return c.E.TCAPITAL.TotalBalancingCharges(Bus(c)); }},
             {"TotalAdditionsToNetProfit", [](TCtx& c) { return c.E.TTURNOVER.TotalAdditionsToNetProfit(Bus(c)); }},
             {"CapitalAllowances", [](TCtx& c) { return c.E.TCAPITAL.TotalAllowances(Bus(c)); }},
             {"Deductions", [](TCtx& c) { return c.E.TTURNOVER.Deductions(Bus(c)); }},
             {"DeductionsFromNetProfit", [](TCtx& c) { return c.E.TTURNOVER.DeductionsFromNetProfit(Bus(c)); }},
             {"NetProfitLoss", [](TCtx& c) { return c.E.TTURNOVER.AdjustedNetProfitLoss(Bus(c)); }}});

    const std::string ad = "AdjustmentsForTaxableProfitOrLoss";
    // Written without a condition: both forms of accounts lead into this group, which starts from
    // ProfitFromAccounts, whichever form was given above.
    add(Group(ad));
    // The basis period has its own pair of stored dates. It is not taken from StartAccounts and
    // EndAccounts, which fill the accounting period in BusinessDetails, so the two periods may
    // differ.
    add(Date(ad + "/BasisPeriodBegins", [](TCtx& c) { return BD(c).IncomeTaxPeriodStart; }, TWhen::Valid));
    add(Date(ad + "/BasisPeriodEnds", [](TCtx& c) { return BD(c).IncomeTaxPeriodEnd; }, TWhen::Valid));
    // Mixes two sources. Overlap, averaging, net profit and taxable profit are worked out by the
    // engine, while the uses of a loss (offset, carried back, carried forward) and the losses
    // brought forward are the stored amounts. LossesUsed is again the engine's, so it can differ
    // from LossesBroughtForward in the row before it.
    AddRows(r, ad,
            {{"ProfitFromOtherBoxes", [](TCtx& c) { return c.E.TSELF.ProfitFromAccounts(Bus(c)); }},
             {"Adjustment", [](TCtx& c) { return c.E.TSELF.ProfitAdjustment(Bus(c)); }},
             {"OverlapProfitBroughtForward", [](TCtx& c) { return c.E.TSELF.OverlapProfitBroughtForward(Bus(c)); }},
             {"ReliefUsedThisYear", [](TCtx& c) { return c.E.TSELF.OverlapReliefUsed(Bus(c)); }},
             {"OverlapProfitCarriedForward", [](TCtx& c) { return c.E.TSELF.OverlapProfitCarriedForward(Bus(c)); }},
             {"FarmersAveraging", [](TCtx& c) { return c.E.TSELF.AveragingAdjustment(Bus(c)); }},
             {"ChangeOfBasis", [](TCtx& c) { return c.E.TSELF.ChangeOfBasisAdjustment(Bus(c)); }},
             {"NetProfit", [](TCtx& c) { return c.E.TSELF.NetProfit(Bus(c)); }},
             {"AllowableLoss", [](TCtx& c) { return c.E.TSELF.AllowableLoss(Bus(c)); }},
             {"LossOffsetAgainstOtherIncome", [](TCtx& c) { return Bus(c).BusinessLosses.LossOffsetAgainstOtherIncome; }},
             {"LossToCarryBack", [](TCtx& c) { return Bus(c).BusinessLosses.LossToCarryBack; }},
             {"LossToCarryForward", [](TCtx& c) { return Bus(c).BusinessLosses.LossToCarryForward; }},
             {"LossesBroughtForward", [](TCtx& c) { return Bus(c).BusinessLosses.LossBroughtForward; }},
             {"LossesUsed", [](TCtx& c) { return c.E.TSELF.LossesBroughtForwardUsed(Bus(c)); }},
             {"TaxableProfitAfterBroughtForward",
              [](TCtx& c) { return c.E.TSELF.ProfitAfterLossesBroughtForward(Bus(c)); }},
             {"AnyOtherBusinessIncome", [](TCtx& c) { return c.E.TSELF.AnyOtherBusinessIncome(Bus(c)); }},
             {"TotalTaxableProfits", [](TCtx& c) { return c.E.TSELF.TaxableProfit(Bus(c)); }}});
    add(Flag(ad + "/Provisional", [](TCtx& c) { return BD(c).AnyFiguresProvisional; }));

    // Class 4 goes with the business the engine chose (by name, so two
    // businesses of that name both carry it).
    const std::string nic = "Class4NIC";
    add(Group(nic, [](TCtx& c) {
        // This BusinessNIC is the program-wide record of the chosen business, not the member of
        // the same name that Bus(c) has. It must be set before the rows are written. If the choice
        // fell on a partnership or on Lloyd's, the group is left out for every business, even one
        // that shares the chosen name.
        return !BusinessNIC.IsPartnership && !BusinessNIC.IsLloyds && BusinessNIC.Name == BD(c).Name;
    }));
    // Answers from the business's own deferment setting, where 1 alone counts as yes, or from the
    // age exception, which takes no business. The conditional operator binds more loosely than ||,
    // so both tests together choose between "yes" and "no".
    add(Text(nic + "/ExceptionOrDefermentApplies", [](TCtx& c) {
        return std::string(Bus(c).BusinessNIC.DefermentApplies == 1 || c.E.TNICS.AgeExceptionApplies() ? "yes" : "no");
    }));
    // The engine call takes no business: it gives one figure for the return. That is why the group
    // condition has to pick out the bearer. Unlike the Lloyd's and partnership pages, this one
    // gives the two figures even when the answer above is "yes".
    add(Money(nic + "/AdjToProfitChargeableToNIC", [](TCtx& c) { return c.E.TNICS.AdjustmentsToProfitForNIC(); }));
    add(Money(nic + "/Class4NICdue", [](TCtx& c) { return c.E.TNICS.Class4NICDue(); }));

    add(Group("Subcontractors"));
    // One element for two stored amounts: 1,200.00 deducted by contractors and 300.00 of other tax
    // give 1,500.00.
    add(Money("Subcontractors/DeductionsOnAccountOfTax", [](TCtx& c) {
        return Bus(c).BusinessTaxableProfit.DeductionsMadeByContractors + Bus(c).BusinessTaxableProfit.AnyOtherTaxDeducted;
    }));

    const std::string bs = "SummaryOfBalanceSheet";
    // The balance sheet does not depend on FullAccounts, so its rows are the same for a business
    // that gives just the three short figures.
    add(Group(bs));
    add(Group(bs + "/Assets"));
    // The group row for this path is added just above, since AddRows adds none. The last amount is
    // summed from the six before it, so it holds whatever those fields hold.
    AddRows(r, bs + "/Assets",
            {{"PlantMachineryAndMotorVehicles", [](TCtx& c) { return BB(c).AssetPlant; }},
             {"OtherFixedAssets", [](TCtx& c) { return BB(c).AssetOtherFixed; }},
             {"StockAndWorkInProgress", [](TCtx& c) { return BB(c).AssetStock; }},
             {"DebtorsPrepaymentsEtc", [](TCtx& c) { return BB(c).AssetDebtors; }},
             {"BankEtcBalances", [](TCtx& c) { return BB(c).AssetBank; }},
             {"CashInHand", [](TCtx& c) { return BB(c).AssetCash; }},
             {"TotalAssets", [](TCtx& c) { return TotalAssets(BB(c)); }}});
    add(Group(bs + "/Liabilities"));
    AddRows(r, bs + "/Liabilities",
            {{"TradeCreditorsAndAccruals", [](TCtx& c) { return BB(c).LiabilityCreditors; }},
             {"LoansAndOverdrawnBankAccounts", [](TCtx& c) { return BB(c).LiabilityLoans; }},
             {"OtherLiabilities", [](TCtx& c) { return BB(c).LiabilityOther; }},
             {"TotalLiabilities", [](TCtx& c) { return TotalLiabilities(BB(c)); }}});
    // Worked out from the same two sums as the totals above, and negative when the debts are
    // larger: assets of 10,000 and liabilities of 12,500 give -2,500.
    add(Money(bs + "/NetBusinessAssets", [](TCtx& c) { return TotalAssets(BB(c)) - TotalLiabilities(BB(c)); }));
    add(Group(bs + "/CapitalAccount"));
    // NetProfitLoss here is the profit stored with the balance sheet, not one of the engine's
    // results, so it may differ from the net profit rows higher up the page.
    AddRows(r, bs + "/CapitalAccount",
            {{"BalanceAtStartOfPeriod", [](TCtx& c) { return BB(c).CapBalanceStart; }},
             {"NetProfitLoss", [](TCtx& c) { return BB(c).CapNetProfit; }},
             {"CapitalIntroduced", [](TCtx& c) { return BB(c).CapIntroduced; }},
             {"Drawings", [](TCtx& c) { return BB(c).CapDrawings; }},
             {"CapitalAccountBalanceAtEndOfPeriod", [](TCtx& c) {
                  // The closing balance is derived, not stored: 5,000 at the start, 20,000 profit
                  // and 1,000 introduced, less 18,000 drawn, give 8,000. Drawings are subtracted,
                  // so they have to be held as a positive amount, and a loss as a negative profit.
                  return BB(c).CapBalanceStart + BB(c).CapNetProfit + BB(c).CapIntroduced - BB(c).CapDrawings;
              }}});
    // Has no group prefix, so it lies directly under the page although its text is stored with the
    // balance sheet. The reference return type keeps the lambda from copying the list.
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return BB(c).AdditionalInformation; }));
    return r;
}

// ---------------------------------------------------------------- Lloyd's

void AddNTG(TRows& r, const std::string& G, TAmountFn Net, TAmountFn Tax, TAmountFn Gross) {
    // Adds the group row and its three amounts, so the caller must not add the group too. The
    // three callbacks have the same type: exchanging two of them compiles and puts amounts in the
    // wrong boxes, so keep the order net, tax, gross.
    r.push_back(Group(G));
    AddRows(r, G, {{"Net", Net}, {"Tax", Tax}, {"Gross", Gross}});
}

// Either exception is enough. The age exception is also asked for by the self-employment and
// partnership pages; the other one is asked for here alone.
bool LloydsException(TCtx& c) { return c.E.TNICS.LloydsNICExceptionApplies() || c.E.TNICS.AgeExceptionApplies(); }

// Builds the rows of the one Lloyd's page. Stored figures are read through Ll and worked-out ones
// through the engine; Bus and Part must not be used here, as no business or partnership is the
// current item. As with the other tables, values are read in callbacks, not while the table is
// built.
TRows LloydsTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    const std::string pf = "IncomeFromPersonalFunds";
    const std::string ui = pf + "/UKinterest";
    add(Group(pf));
    add(Group(ui));
    // Interest received gross is a single amount. The group after it, UKbanksEtcNet, takes
    // separate engine figures and has net, tax and gross rows of its own, so in spite of the
    // similar names the two are not halves of one group.
    add(Money(ui + "/UKbanksEtcGross", [](TCtx& c) { return c.E.TLIINTEREST.InterestReceivedGross(); }));
    AddNTG(r, ui + "/UKbanksEtcNet", [](TCtx& c) { return c.E.TLIINTEREST.BanksEtcNet(); },
           [](TCtx& c) { return c.E.TLIINTEREST.BanksEtcTax(); }, [](TCtx& c) { return c.E.TLIINTEREST.BanksEtcGross(); });
    AddNTG(r, ui + "/NationalSavings", [](TCtx& c) { return c.E.TLIINTEREST.NationalSavingsNet(); },
           [](TCtx& c) { return c.E.TLIINTEREST.NationalSavingsTax(); },
           [](TCtx& c) { return c.E.TLIINTEREST.NationalSavingsGross(); });
    AddNTG(r, ui + "/UKauthorisedUnitTrusts", [](TCtx& c) { return c.E.TLIINTEREST.UnitTrustsNet(); },
           [](TCtx& c) { return c.E.TLIINTEREST.UnitTrustsTax(); }, [](TCtx& c) { return c.E.TLIINTEREST.UnitTrustsGross(); });
    AddNTG(r, ui + "/OtherIncomeFromUKsavingsEtc", [](TCtx& c) { return c.E.TLIINTEREST.OtherSavingsNet(); },
           [](TCtx& c) { return c.E.TLIINTEREST.OtherSavingsTax(); },
           [](TCtx& c) { return c.E.TLIINTEREST.OtherSavingsGross(); });
    add(Money(ui + "/TotalUKtax", [](TCtx& c) { return c.E.TLIINTEREST.TotalUKTax(); }));
    // The total before accrued income comes first, then the accrued income group, then
    // TotalUKinterest. All are separate engine results; nothing is added up here, so a change to
    // one of them has to be made in the engine.
    add(Money(ui + "/TotalUKinterestBeforeAccruedIncomeShare",
              [](TCtx& c) { return c.E.TLIINTEREST.TotalInterestBeforeAccruedIncome(); }));
    add(Group(ui + "/AccruedIncomeScheme"));
    AddRows(r, ui + "/AccruedIncomeScheme",
            {{"Positive", [](TCtx& c) { return c.E.TLIINTEREST.AccruedIncomePositive(); }},
             {"Negative", [](TCtx& c) { return c.E.TLIINTEREST.AccruedIncomeNegative(); }},
             {"Aggregate", [](TCtx& c) { return c.E.TLIINTEREST.AccruedIncomeAggregate(); }}});
    add(Money(ui + "/TotalUKinterest", [](TCtx& c) { return c.E.TLIINTEREST.TotalUKInterest(); }));
    const std::string dl = pf + "/UKdividendsLastYear";
    add(Group(dl));
    // For dividends the Tax row of the three holds the tax credit, not tax deducted; the group
    // keeps the same three element names as the interest groups.
    AddNTG(r, dl + "/DividendsDistributionsFromUKcompanies", [](TCtx& c) { return c.E.TLISHARES.CompanyDividendsNet(); },
           [](TCtx& c) { return c.E.TLISHARES.CompanyDividendsTaxCredit(); },
           [](TCtx& c) { return c.E.TLISHARES.CompanyDividendsGross(); });
    AddNTG(r, dl + "/DividendsDistributionsFromUKauthorisedUnitTrusts",
           [](TCtx& c) { return c.E.TLISHARES.UnitTrustDividendsNet(); },
           [](TCtx& c) { return c.E.TLISHARES.UnitTrustDividendsTaxCredit(); },
           [](TCtx& c) { return c.E.TLISHARES.UnitTrustDividendsGross(); });
    add(Money(dl + "/TotalTaxCredit", [](TCtx& c) { return c.E.TLISHARES.TotalTaxCredit(); }));
    add(Money(dl + "/TotalDividendsDistributionsPlusCredit", [](TCtx& c) { return c.E.TLISHARES.TotalDividendsPlusCredit(); }));
    const std::string sd = pf + "/StockDividendsEtc";
    add(Group(sd));
    // Here the Tax row is the notional tax on the stock dividends. The non-qualifying
    // distributions below have just tax and gross, which is why they add their group by hand and
    // use AddRows in place of AddNTG.
    AddNTG(r, sd + "/UKcompanies", [](TCtx& c) { return c.E.TLISHARES.StockDividendsNet(); },
           [](TCtx& c) { return c.E.TLISHARES.StockDividendsNotionalTax(); },
           [](TCtx& c) { return c.E.TLISHARES.StockDividendsGross(); });
    add(Group(sd + "/NonQualifyingDistributions"));
    AddRows(r, sd + "/NonQualifyingDistributions",
            {{"Tax", [](TCtx& c) { return c.E.TLISHARES.NonQualifyingNotionalTax(); }},
             {"Gross", [](TCtx& c) { return c.E.TLISHARES.NonQualifyingDistributions(); }}});
    add(Money(sd + "/TotalNotionalIncomeTax", [](TCtx& c) { return c.E.TLISHARES.TotalNotionalTax(); }));
    add(Money(sd + "/TotalDividendsPlusNotionalIncomeTax",
              [](TCtx& c) { return c.E.TLISHARES.TotalDividendsPlusNotionalTax(); }));
    const std::string fs = pf + "/ForeignSourceIncome";
    add(Group(fs));
    add(Group(fs + "/NonUKinterest"));
    // Foreign income needs four amounts, as foreign and UK tax are kept apart, so AddNTG does not
    // fit. The two groups that follow repeat the same four names in the same order, and
    // TotalForeignTax and TotalUKtax further down keep the two taxes separate as well.
    AddRows(r, fs + "/NonUKinterest",
            {{"Net", [](TCtx& c) { return c.E.TLIFOREIGN.NonUKInterestNet(); }},
             {"ForeignTax", [](TCtx& c) { return c.E.TLIFOREIGN.NonUKInterestForeignTax(); }},
             {"UKtax", [](TCtx& c) { return c.E.TLIFOREIGN.NonUKInterestUKTax(); }},
             {"Gross", [](TCtx& c) { return c.E.TLIFOREIGN.NonUKInterestGross(); }}});
    add(Group(fs + "/OtherForeignIncome"));
    AddRows(r, fs + "/OtherForeignIncome",
            {{"Net", [](TCtx& c) { return c.E.TLIFOREIGN.OtherForeignIncomeNet(); }},
             {"ForeignTax", [](TCtx& c) { return c.E.TLIFOREIGN.OtherForeignIncomeForeignTax(); }},
             {"UKtax", [](TCtx& c) { return c.E.TLIFOREIGN.OtherForeignIncomeUKTax(); }},
             {"Gross", [](TCtx& c) { return c.E.TLIFOREIGN.OtherForeignIncomeGross(); }}});
    add(Group(fs + "/DividendsFromOverseas"));
    AddRows(r, fs + "/DividendsFromOverseas",
            {{"Net", [](TCtx& c) { return c.E.TLIFOREIGN.OverseasDividendsNet(); }},
             {"ForeignTax", [](TCtx& c) { return c.E.TLIFOREIGN.OverseasDividendsForeignTax(); }},
             {"UKtax", [](TCtx& c) { return c.E.TLIFOREIGN.OverseasDividendsUKTax(); }},
             {"Gross", [](TCtx& c) { return c.E.TLIFOREIGN.OverseasDividendsGross(); }}});
    // These totals lie directly in ForeignSourceIncome. The last one comes from TLLOYDS, not
    // TLIFOREIGN, and by its path it is still a child of the foreign group, not of
    // IncomeFromPersonalFunds itself.
    AddRows(r, fs,
            {{"TotalForeignTax", [](TCtx& c) { return c.E.TLIFOREIGN.TotalForeignTax(); }},
             {"TotalUKtax", [](TCtx& c) { return c.E.TLIFOREIGN.TotalUKTax(); }},
             {"TotalNonUKincomeGross", [](TCtx& c) { return c.E.TLIFOREIGN.TotalNonUKIncomeGross(); }},
             {"TotalIncomeFromPersonalFunds", [](TCtx& c) { return c.E.TLLOYDS.TotalIncomeFromPersonalFunds(); }}});

    // Syndicate profits and losses go out only when the other is 0.
    const std::string orc = "OtherReceipts";
    add(Group(orc));
    AddRows(r, orc,
            {{"RefundsOfSpecialContributions",
              [](TCtx& c) { return Ll(c).LloydsOtherReceipts.RefundsOfMembersSpecialContributions; }},
             {"CompensationReceipts", [](TCtx& c) { return Ll(c).LloydsOtherReceipts.CompensationReceipts; }},
             {"OtherLloydsNonSyndicateIncome",
              [](TCtx& c) { return Ll(c).LloydsOtherReceipts.OtherLloydsNonSyndicateIncome; }}});
    // Its own amount must also differ from 0. Profits of 500 with losses of 0 give this row; with
    // both at 0 neither this row nor AggregateSyndicateLoss is written, and the same holds when
    // both are non-zero. The row stands outside AddRows because it needs a condition that its
    // neighbours do not have.
    add(Money(orc + "/SyndicateProfit", [](TCtx& c) { return Ll(c).LloydsOtherReceipts.AggregateSyndicateProfits; },
              TWhen::If, [](TCtx& c) {
                  return Ll(c).LloydsOutgoings.AggregateSyndicateLosses == 0 &&
                         Ll(c).LloydsOtherReceipts.AggregateSyndicateProfits != 0;
              }));
    // The second half of OtherReceipts, split off so that the conditional SyndicateProfit row
    // keeps its place in the middle. The two totals are the engine's; TotalIncoming is also used
    // in the test for the Loss row below.
    AddRows(r, orc,
            {{"SyndicateForeignTax", [](TCtx& c) { return Ll(c).LloydsOtherReceipts.SyndicateForeignTax; }},
             {"NetWithdrawalReleaseFromSRF",
              [](TCtx& c) { return Ll(c).LloydsOtherReceipts.NetWithdrawalReleaseFromSpecialReserveFund; }},
             {"StopLossRecoveries", [](TCtx& c) { return Ll(c).LloydsOtherReceipts.StopLossRecoveries; }},
             {"PaymentOfForeignTaxEtc",
              [](TCtx& c) { return Ll(c).LloydsOtherReceipts.RepaymentsOfForeignTaxPreviouslyAllowed; }},
             {"TotalOtherLloydsReceipts", [](TCtx& c) { return c.E.TLLOYDS.TotalOtherReceipts(); }},
             {"TotalLloydsIncoming", [](TCtx& c) { return c.E.TLLOYDS.TotalIncoming(); }}});
    const std::string og = "OutgoingsAndSyndicateLosses";
    add(Group(og));
    AddRows(r, og,
            {{"StopLossPremiums", [](TCtx& c) { return Ll(c).LloydsOutgoings.StopLossPremiums; }},
             {"BankGuaranteeLetterOfCreditFees",
              [](TCtx& c) { return Ll(c).LloydsOutgoings.BankGuaranteesLetterOfCreditFees; }}});
    // The mirror image of SyndicateProfit, with the two amounts exchanged in the test. Change both
    // tests together, or a profit and a loss could go out on the same page.
    add(Money(og + "/AggregateSyndicateLoss", [](TCtx& c) { return Ll(c).LloydsOutgoings.AggregateSyndicateLosses; },
              TWhen::If, [](TCtx& c) {
                  return Ll(c).LloydsOtherReceipts.AggregateSyndicateProfits == 0 &&
                         Ll(c).LloydsOutgoings.AggregateSyndicateLosses != 0;
              }));
    // The closing row takes TLLOYDS.TotalOutgoings, the same figure from which the test for the
    // Loss row subtracts the total incoming.
    AddRows(r, og,
            {{"LloydsMembersExpenses", [](TCtx& c) { return Ll(c).LloydsOutgoings.LloydsMembersAssociationsExpenses; }},
             {"PersonalQuotaShare", [](TCtx& c) { return Ll(c).LloydsOutgoings.PersonalQuotaSharePremiums; }},
             {"EstateProtectionPlan", [](TCtx& c) { return Ll(c).LloydsOutgoings.EstateProtectionPlanPayments; }},
             {"InterestOnLoansToFundUnderwriting",
              [](TCtx& c) { return Ll(c).LloydsOutgoings.InterestOnLoansToFundUnderwriting; }},
             {"NetTransferToSRF", [](TCtx& c) { return Ll(c).LloydsOutgoings.NetTransferToSpecialReserveFund; }},
             {"MembersAgentSalaryEtcCommission",
              [](TCtx& c) { return Ll(c).LloydsOutgoings.MembersAgentProfitCommissionAndSalaries; }},
             {"AccountancyFees", [](TCtx& c) { return Ll(c).LloydsOutgoings.AccountancyFees; }},
             {"OtherLloydsExpenses", [](TCtx& c) { return Ll(c).LloydsOutgoings.OtherLloydsExpenses; }},
             {"TotalNonSyndicateExpenses", [](TCtx& c) { return c.E.TLLOYDS.TotalOutgoings(); }}});
    const std::string ft = "LloydsForeignTax";
    add(Group(ft));
    // The first row repeats the total foreign tax already given under ForeignSourceIncome, through
    // the same call. SyndicateForeignTax is the engine's figure here, whereas the row of that name
    // in OtherReceipts gives the stored one.
    AddRows(r, ft,
            {{"ForeignTaxOnPersonalIncome", [](TCtx& c) { return c.E.TLIFOREIGN.TotalForeignTax(); }},
             {"USfederalIncomeTax", [](TCtx& c) { return c.E.TLLOYDS.USFederalIncomeTax(); }},
             {"CanadaFederalIncomeTax", [](TCtx& c) { return c.E.TLLOYDS.CanadaFederalIncomeTax(); }},
             {"SyndicateForeignTax", [](TCtx& c) { return c.E.TLLOYDS.SyndicateForeignTax(); }},
             {"AdditionalForeignTax", [](TCtx& c) { return c.E.TLLOYDS.AdditionalForeignTax(); }},
             {"LloydsForeignTaxPool", [](TCtx& c) { return c.E.TLLOYDS.ForeignTaxPool(); }},
             {"RefundOfForeignTax", [](TCtx& c) { return Ll(c).LloydsDeductions.RefundsOfForeignTaxForTCRReceived; }}});
    const std::string sp = "SummaryOfLloydsProfitAndLosses";
    add(Group(sp));
    // TWhen::NonZero makes this loss depend on its amount. The other loss figures of the summary
    // have conditions too, except LossToCarryForward, which is added with the unconditional rows
    // further down.
    add(Money(sp + "/NetLossBeforeForeignTax", [](TCtx& c) { return c.E.TLLOYDS.NetLossBeforeForeignTax(); },
              TWhen::NonZero));
    add(Money(sp + "/LossIfForeignTaxClaimedAsADeduction", [](TCtx& c) { return c.E.TLLOYDS.LossForeignTaxDeduction(); },
              TWhen::NonZero));
    // The test compares outgoings with income instead of looking at TotalLoss, and equality
    // counts: 40,000 out and 40,000 in still give a Loss row, while 39,999 out and 40,000 in do
    // not.
    add(Money(sp + "/Loss", [](TCtx& c) { return c.E.TLLOYDS.TotalLoss(); }, TWhen::If,
              [](TCtx& c) { return c.E.TLLOYDS.TotalOutgoings() - c.E.TLLOYDS.TotalIncoming() >= 0; }));
    add(Money(sp + "/LossOffsetAgainstOtherIncome",
              [](TCtx& c) { return Ll(c).LloydsDeductions.LossOffsetAgainstOtherIncomeForCurrentYear; }, TWhen::NonZero));
    add(Money(sp + "/LossToCarryBack", [](TCtx& c) { return Ll(c).LloydsDeductions.LossCarriedBack; }, TWhen::NonZero));
    AddRows(r, sp,
            {{"LossToCarryForward", [](TCtx& c) { return Ll(c).LloydsDeductions.LossToCarryForward; }},
             {"NetProfit", [](TCtx& c) { return c.E.TLLOYDS.NetProfit(); }},
             {"UnusedTradingLossesBroughtForward", [](TCtx& c) { return c.E.TLLOYDS.LossesBroughtForwardUsed(); }},
             {"ProfitIfForeignTaxClaimedAsADeduction", [](TCtx& c) { return c.E.TLLOYDS.ProfitForeignTaxDeduction(); }}});
    // Given when neither use of a loss is claimed. A stored 3,000 carried back is enough to leave
    // the row out, even if the offset against other income is 0.
    add(Money(sp + "/TotalTaxableProfitsFromMembership", [](TCtx& c) { return c.E.TLLOYDS.TaxableProfit(); }, TWhen::If,
              [](TCtx& c) {
                  return Ll(c).LloydsDeductions.LossOffsetAgainstOtherIncomeForCurrentYear == 0 &&
                         Ll(c).LloydsDeductions.LossCarriedBack == 0;
              }));

    // Class 4: with the member chosen to bear it, the figures unless an
    // exception applies; otherwise only an exception, and only when there
    // is no business to carry it.
    add(Group("Class4NIC", [](TCtx& c) {
        // Three outcomes. With Lloyd's as the bearer the group is written. Otherwise it needs an
        // exception and no self-employment pages, since those pages have an exception row of their
        // own. With neither, nothing about Class 4 appears on this page.
        return BusinessNIC.IsLloyds || (LloydsException(c) && !c.E.NeedSelfEmploymentPages());
    }));
    // When Lloyd's is not the bearer, the group condition has already required an exception, so
    // the answer is "yes". "no" can arise just when Lloyd's bears the charge and neither exception
    // applies.
    add(Text("Class4NIC/ExceptionOrDefermentApplies",
             [](TCtx& c) { return std::string(LloydsException(c) ? "yes" : "no"); }));
    // The bearer test is repeated because the group is also written for an exception alone, and
    // then no figure may follow. An adjustment of 0 is left out as well, and the row for the
    // amount due has the same three tests.
    add(Money("Class4NIC/AdjToProfitChargeableToNIC", [](TCtx& c) { return c.E.TNICS.AdjustmentsToProfitForNIC(); },
              TWhen::If, [](TCtx& c) { return BusinessNIC.IsLloyds && !LloydsException(c) && c.E.TNICS.AdjustmentsToProfitForNIC() != 0; }));
    add(Money("Class4NIC/Class4NICdue", [](TCtx& c) { return c.E.TNICS.Class4NICDue(); }, TWhen::If,
              [](TCtx& c) { return BusinessNIC.IsLloyds && !LloydsException(c) && c.E.TNICS.Class4NICDue() != 0; }));
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return Ll(c).LloydsDeductions.AdditionalInformation; }));
    return r;
}

// ---------------------------------------------------------------- partnerships

// The untaxed-income basis period is exactly the tax year.
bool FullYear(TCtx& c) {
    // A text that is not a valid date becomes day 0, so DateOf is not called on it. Day 0 does not
    // equal a real start or end of a year, which makes a partnership with a missing date count as
    // part-year.
    const auto day = [](const std::string& s) { return IsValidDate(s) ? engine::DateOf(s) : rtl::TDateTime(0); };
    // Both ends must match exactly. A period that starts a single day after the first bound is a
    // part-year, even when its end is right.
    return day(Part(c).UntaxedBasisPeriodStart) == c.E.TVaria.C4 && day(Part(c).UntaxedBasisPeriodEnd) == c.E.TVaria.C5;
}
// A condition for the adjustment rows of the foreign savings, other untaxed, offshore and land
// property groups. It governs those rows only; the group tests still count the adjustments.
bool PartYear(TCtx& c) { return !FullYear(c); }

// Works on its own copy, so the stored reference keeps its separators. "12-345/67 8" becomes
// "12345678"; characters other than slash, hyphen and space are passed on unchanged, and an empty
// reference stays empty.
std::string PartnershipReference(const std::string& Ref) {
    std::string s = Ref;
    for (const char* ch : {"/", "-", " "}) RemoveChar(s, ch);
    return s;
}

// True for the partner's own deferment, where 1 alone counts, or for the age exception. It both
// answers the yes or no row and holds back the two Class 4 amounts, so the page cannot say "yes"
// and still give a charge.
bool PartnershipDeferred(TCtx& c) { return Part(c).DefermentApplies == 1 || c.E.TNICS.AgeExceptionApplies(); }

// Builds the rows of one Partnership page. Paths are relative to that element, and many rows lie
// directly under it without a group. The table is built once for all partnerships, so the
// callbacks must take theirs from the TCtx through Part.
TRows PartnershipTable() {
    TRows r;
    auto add = [&r](TRow row) { r.push_back(std::move(row)); };
    add(Text("PartnershipRefNumber", [](TCtx& c) { return PartnershipReference(Part(c).ReferenceNumber); }));
    add(Text("Trade", [](TCtx& c) { return Part(c).TradeOrProfession; }));
    add(Date("DateStartedAsPartner", [](TCtx& c) { return Part(c).DateAppointed; }, TWhen::Valid));
    add(Date("DateStoppedAsPartner", [](TCtx& c) { return Part(c).DateLeft; }, TWhen::Valid));
    // The basis period of the trade profit. The untaxed income has a second pair of dates, written
    // after the Class 4 group, and it is that second pair which decides about the adjustment rows.
    add(Date("PeriodBegins", [](TCtx& c) { return Part(c).BasisPeriodStart; }, TWhen::Valid));
    add(Date("PeriodEnds", [](TCtx& c) { return Part(c).BasisPeriodEnd; }, TWhen::Valid));
    // Loops over the pairs itself because these amounts lie directly under the page: AddRows with
    // an empty parent would give paths that begin with a slash. OverlapCarriedForward is worked
    // out in its callback: 4,000 brought forward less 1,500 used gives 2,500.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, TAmountFn>>{
             {"YourShareOfTheProfitOrLoss", [](TCtx& c) { return c.E.TPARTPROFIT.YourShareOfTheProfitOrLoss(Part(c)); }},
             {"AdjustmentToArriveAtProfitOrLoss",
              [](TCtx& c) { return c.E.TPARTPROFIT.AdjustmentToArriveAtProfitOrLoss(Part(c)); }},
             {"OverlapBroughtForward", [](TCtx& c) { return c.E.TPARTPROFIT.OverlapBroughtForward(Part(c)); }},
             {"OverlapUsed", [](TCtx& c) { return c.E.TPARTPROFIT.OverlapUsed(Part(c)); }},
             {"OverlapCarriedForward",
              [](TCtx& c) { return c.E.TPARTPROFIT.OverlapBroughtForward(Part(c)) - c.E.TPARTPROFIT.OverlapUsed(Part(c)); }},
             {"FarmersAveraging",
              [](TCtx& c) {
                  // Two engine figures share this element: an averaging adjustment of 1,000 with a
                  // foreign tax deduction of 150 gives 850. With no averaging the result is the
                  // deduction as a negative amount, -150.
                  return c.E.TPARTPROFIT.AveragingAdjustment(Part(c)) - c.E.TPARTPROFIT.ForeignTaxDeduction(Part(c));
              }},
             {"ChangeOfBasisAdjustment", [](TCtx& c) { return c.E.TPARTPROFIT.ChangeOfBasisAdjustment(Part(c)); }},
             {"NetProfit", [](TCtx& c) { return c.E.TPARTPROFIT.NetProfit(Part(c)); }},
             {"AllowableLoss", [](TCtx& c) { return c.E.TPARTPROFIT.AllowableLoss(Part(c)); }},
             {"LossOffsetAgainstOtherIncome", [](TCtx& c) { return Part(c).LossOffset; }},
             {"LossToCarryBack", [](TCtx& c) { return Part(c).LossToCarryBack; }},
             {"LossToCarryForward", [](TCtx& c) { return Part(c).LossesCF; }},
             {"LossesBroughtForward", [](TCtx& c) { return Part(c).LossesBF; }},
             {"LossesBroughtForwardUsedThisYear",
              [](TCtx& c) { return c.E.TPARTPROFIT.LossesBroughtForwardUsedThisYear(Part(c)); }},
             {"TaxableProfit", [](TCtx& c) { return c.E.TPARTPROFIT.TaxableProfit(Part(c)); }},
             {"AddAmountsNotIncludedInThePartnershipAccounts",
              [](TCtx& c) { return c.E.TPARTPROFIT.AddAmountsNotIncludedInAccounts(Part(c)); }},
             {"TotalTaxableProfits", [](TCtx& c) { return c.E.TPARTPROFIT.TotalTaxableProfits(Part(c)); }}})
        add(Money(name, fn));
    // Written for every partnership page, unlike the Class 4 groups of the other two tables, so
    // each page answers the exception question. Only the amounts below depend on which business
    // bears the charge.
    add(Group("Class4NIC"));
    add(Text("Class4NIC/ExceptionOrDefermentApplies",
             [](TCtx& c) { return std::string(PartnershipDeferred(c) ? "yes" : "no"); }));
    // Shared by both amounts so that they appear or stay away together. The partnership must not
    // be deferred, the choice must have fallen on a partnership, and the names must agree. The
    // figures are those of the whole return, so without this test each partnership would repeat
    // them.
    const TPredFn bears = [](TCtx& c) {
        return !PartnershipDeferred(c) && BusinessNIC.IsPartnership && BusinessNIC.Name == Part(c).Name;
    };
    add(Money("Class4NIC/AdjToProfitChargeableToNIC", [](TCtx& c) { return c.E.TNICS.AdjustmentsToProfitForNIC(); },
              TWhen::If, bears));
    add(Money("Class4NIC/Class4NICdue", [](TCtx& c) { return c.E.TNICS.Class4NICDue(); }, TWhen::If, bears));
    // FullYear reads these same two dates, so the period given here is the one that decides
    // whether the adjustment rows below are written.
    add(Date("UntaxedIncomeBasisPeriodBegins", [](TCtx& c) { return Part(c).UntaxedBasisPeriodStart; }, TWhen::Valid));
    add(Date("UntaxedIncomeBasisPeriodEnds", [](TCtx& c) { return Part(c).UntaxedBasisPeriodEnd; }, TWhen::Valid));

    // Each income group is written when the sum of all its values is not 0,
    // the adjustments included even where a full-year basis leaves them out.
    const std::string us = "IncomeFromUKsavings";
    add(Group(us, [](TCtx& c) {
        const auto& u = c.E.TPARTUNTAXED;
        // The sum is taken with signs. An allocated 200, an adjustment of -50 and an adjusted 150
        // add up to 300, so the group is written. A row added to the group has to be added to this
        // sum too.
        return u.UKSavingsAllocatedIncome(Part(c)) + u.UKSavingsAdjustment(Part(c)) + u.UKSavingsAdjustedIncome(Part(c)) != 0;
    }));
    // The adjustment here goes out in full years too: this group is the one among the untaxed
    // income groups that does not put PartYear on it.
    AddRows(r, us,
            {{"AllocatedShareOfIncome", [](TCtx& c) { return c.E.TPARTUNTAXED.UKSavingsAllocatedIncome(Part(c)); }},
             {"AdjustmentToIncome", [](TCtx& c) { return c.E.TPARTUNTAXED.UKSavingsAdjustment(Part(c)); }},
             {"AdjustedIncomeForBasisPeriod", [](TCtx& c) { return c.E.TPARTUNTAXED.UKSavingsAdjustedIncome(Part(c)); }}});

    const std::string fs = "IncomeFromForeignSavingsEtc";
    // The test takes in UntaxedSavingsIncome, which comes from TPARTUNTAXED and not from
    // TPARTFOREIGN, because it fills the last row of this group. A partnership with no foreign
    // savings but such an income therefore still gets the group.
    add(Group(fs, [](TCtx& c) {
        const auto& f = c.E.TPARTFOREIGN;
        const TIndPartner& p = Part(c);
        return f.SavingsAllocatedIncome(p) + f.SavingsAdjustment(p) + f.SavingsForeignTax(p) +
                   f.SavingsIncomeForBasisPeriod(p) + c.E.TPARTUNTAXED.UntaxedSavingsIncome(p) !=
               0;
    }));
    add(Money(fs + "/AllocatedIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.SavingsAllocatedIncome(Part(c)); }));
    // Needs a call of its own for the part-year condition. In a full year the row is missing, yet
    // its amount has already counted in the group test above.
    add(Money(fs + "/AdjustmentToIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.SavingsAdjustment(Part(c)); }, TWhen::If,
              PartYear));
    AddRows(r, fs,
            {{"TotalForeignTax", [](TCtx& c) { return c.E.TPARTFOREIGN.SavingsForeignTax(Part(c)); }},
             {"AdjustedIncomeForBasisPeriod", [](TCtx& c) { return c.E.TPARTFOREIGN.SavingsIncomeForBasisPeriod(Part(c)); }},
             {"UntaxedIncomeLiableAt20", [](TCtx& c) { return c.E.TPARTUNTAXED.UntaxedSavingsIncome(Part(c)); }}});

    const std::string ou = "OtherUntaxedUKincome";
    add(Group(ou, [](TCtx& c) {
        const auto& u = c.E.TPARTUNTAXED;
        const TIndPartner& p = Part(c);
        // Adds the seven amounts that have rows in this group: losses and income, their
        // adjustments, the loss brought and carried forward, and the taxable profit.
        return u.OtherUKAllocatedLoss(p) + u.OtherUKAllocatedIncome(p) + u.OtherUKAdjustmentToLoss(p) +
                   u.OtherUKAdjustmentToIncome(p) + u.OtherUKLossBroughtForward(p) + u.OtherUKLossCarriedForward(p) +
                   u.OtherUKTaxableProfit(p) !=
               0;
    }));
    AddRows(r, ou,
            {{"AllocatedLoss", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKAllocatedLoss(Part(c)); }},
             {"AllocatedIncome", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKAllocatedIncome(Part(c)); }}});
    // Split from the calls before and after it because AddRows takes one condition for all its
    // rows, and just these two adjustments are limited to a part-year. Merging the calls would put
    // the condition on the other rows or take it off these.
    AddRows(r, ou,
            {{"AdjustmentToLoss", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKAdjustmentToLoss(Part(c)); }},
             {"AdjustmentToIncome", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKAdjustmentToIncome(Part(c)); }}},
            TWhen::If, PartYear);
    AddRows(r, ou,
            {{"LossBroughtForward", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKLossBroughtForward(Part(c)); }},
             {"LossCarriedForward", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKLossCarriedForward(Part(c)); }},
             {"TaxableProfit", [](TCtx& c) { return c.E.TPARTUNTAXED.OtherUKTaxableProfit(Part(c)); }}});

    const std::string of = "OtherUntaxedForeignIncome";
    add(Group(of, [](TCtx& c) {
        const auto& f = c.E.TPARTFOREIGN;
        const TIndPartner& p = Part(c);
        // Eight amounts, one more than in the UK group, because foreign tax has a row here. It
        // counts towards the test like the others.
        return f.OtherAllocatedLoss(p) + f.OtherAllocatedProfit(p) + f.OtherAdjustmentToLoss(p) +
                   f.OtherAdjustmentToProfit(p) + f.OtherLossBroughtForward(p) + f.OtherForeignTax(p) +
                   f.OtherLossCarriedForward(p) + f.OtherTaxableProfit(p) !=
               0;
    }));
    AddRows(r, of,
            {{"AllocatedLoss", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherAllocatedLoss(Part(c)); }},
             {"AllocatedIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherAllocatedProfit(Part(c)); }}});
    // As in the UK group, the two adjustments are set apart for the part-year condition and stay
    // between the allocated amounts and the losses.
    AddRows(r, of,
            {{"AdjustmentToLoss", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherAdjustmentToLoss(Part(c)); }},
             {"AdjustmentToIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherAdjustmentToProfit(Part(c)); }}},
            TWhen::If, PartYear);
    AddRows(r, of,
            {{"LossBroughtForward", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherLossBroughtForward(Part(c)); }},
             {"TotalForeignTax", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherForeignTax(Part(c)); }},
             {"LossCarriedForward", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherLossCarriedForward(Part(c)); }},
             {"TaxableProfit", [](TCtx& c) { return c.E.TPARTFOREIGN.OtherTaxableProfit(Part(c)); }}});

    const std::string off = "IncomeFromOffshoreFunds";
    add(Group(off, [](TCtx& c) {
        const auto& f = c.E.TPARTFOREIGN;
        const TIndPartner& p = Part(c);
        // The four values of this group, the adjustment among them, decide whether it is written;
        // the adjustment's own row still needs a part-year.
        return f.OffshoreAllocatedIncome(p) + f.OffshoreAdjustment(p) + f.OffshoreForeignTax(p) +
                   f.OffshoreTaxableProfit(p) !=
               0;
    }));
    add(Money(off + "/AllocatedIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.OffshoreAllocatedIncome(Part(c)); }));
    add(Money(off + "/AdjustmentToIncome", [](TCtx& c) { return c.E.TPARTFOREIGN.OffshoreAdjustment(Part(c)); },
              TWhen::If, PartYear));
    AddRows(r, off,
            {{"TotalForeignTax", [](TCtx& c) { return c.E.TPARTFOREIGN.OffshoreForeignTax(Part(c)); }},
             {"TaxableProfit", [](TCtx& c) { return c.E.TPARTFOREIGN.OffshoreTaxableProfit(Part(c)); }}});

    const std::string lp = "IncomeFromUKlandProperty";
    add(Group(lp, [](TCtx& c) {
        const auto& pp = c.E.TPARTPROP;
        const auto& u = c.E.TPARTUNTAXED;
        const TIndPartner& p = Part(c);
        // Covers the fourteen amounts that have rows below, from three sources: the property
        // figures, the untaxed income figures and fields of the partnership itself. A comparison
        // with 0 is sensitive to rounding in so long a sum (0.1 + 0.2 - 0.3 is not 0 in plain
        // doubles), so it goes through ExactSum and not through a chain of additions.
        return rtl::ExactSum({pp.AllocatedProfitOrLoss(p), pp.AdjustmentToProfitLoss(p), pp.LossBroughtForward(p),
                              pp.LossOffset(p), pp.LossCarriedForward(p), pp.TaxableProfit(p),
                              p.LandAndPropertyAllowableLoss, p.LossSetAgainstOtherIncome,
                              p.LandAndPropertyLossToCarryBack, u.LossSetAgainstOtherProperty(p),
                              p.PIUTOtherOverlapProfitBroughtForward, u.OverlapReliefUsed(p),
                              u.OverlapProfitCarriedForward(p), u.UntaxedIncomeFromThisBusiness(p)}) != 0;
    }));
    add(Money(lp + "/AllocatedProfitOrLoss", [](TCtx& c) { return c.E.TPARTPROP.AllocatedProfitOrLoss(Part(c)); }));
    // The only row of the group with a condition; the other thirteen follow the group test alone.
    add(Money(lp + "/AdjustmentToProfitLoss", [](TCtx& c) { return c.E.TPARTPROP.AdjustmentToProfitLoss(Part(c)); },
              TWhen::If, PartYear));
    // Takes up the order of the group test and must be kept in step with it: an amount added here
    // but not there could not cause the group to be written by itself.
    AddRows(r, lp,
            {{"LossBroughtForward", [](TCtx& c) { return c.E.TPARTPROP.LossBroughtForward(Part(c)); }},
             {"LossOffset", [](TCtx& c) { return c.E.TPARTPROP.LossOffset(Part(c)); }},
             {"LossCarriedForward", [](TCtx& c) { return c.E.TPARTPROP.LossCarriedForward(Part(c)); }},
             {"TaxableProfit", [](TCtx& c) { return c.E.TPARTPROP.TaxableProfit(Part(c)); }},
             {"AllowableLossOnFurnishedHolidayLett", [](TCtx& c) { return Part(c).LandAndPropertyAllowableLoss; }},
             {"LossToSetAgainstOtherIncome", [](TCtx& c) { return Part(c).LossSetAgainstOtherIncome; }},
             {"LossToCarryBack", [](TCtx& c) { return Part(c).LandAndPropertyLossToCarryBack; }},
             {"LossToSetOffAgainstOtherProperty",
              [](TCtx& c) { return c.E.TPARTUNTAXED.LossSetAgainstOtherProperty(Part(c)); }},
             {"OverlapReliefBF", [](TCtx& c) { return Part(c).PIUTOtherOverlapProfitBroughtForward; }},
             {"OverlapReliefUsed", [](TCtx& c) { return c.E.TPARTUNTAXED.OverlapReliefUsed(Part(c)); }},
             {"OverlapProfitCF", [](TCtx& c) { return c.E.TPARTUNTAXED.OverlapProfitCarriedForward(Part(c)); }},
             {"UntaxedIncomeFromThisBusiness",
              [](TCtx& c) { return c.E.TPARTUNTAXED.UntaxedIncomeFromThisBusiness(Part(c)); }}});

    // Again directly under the page, so Money is called without AddRows. One row is summed on the
    // spot: ShareOfCIS25Deductions adds ShareOfSC60 and OtherTaxDeducted, so 800 and 50 give 850.
    // The other tax field, TAPShareOtherTaxDeducted, goes to ShareOfIncomeTax and must not be
    // confused with it.
    for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, TAmountFn>>{
             {"ShareOfTaxedIncomeLiableAt10", [](TCtx& c) { return c.E.TPARTTAXED.DividendShare(Part(c)); }},
             {"ForeignTax", [](TCtx& c) { return c.E.TPARTTAXED.DividendForeignTax(Part(c)); }},
             {"TaxedIncomeLiableAt10", [](TCtx& c) { return c.E.TPARTTAXED.TaxedIncomeAt10(Part(c)); }},
             {"ShareOfTaxedIncomeLiableAt20", [](TCtx& c) { return c.E.TPARTTAXED.SavingsShare(Part(c)); }},
             {"ForeignTaxDeductedOnIncomeAbove", [](TCtx& c) { return c.E.TPARTTAXED.SavingsForeignTax(Part(c)); }},
             {"TaxedIncomeLiableAt20", [](TCtx& c) { return c.E.TPARTTAXED.TaxedIncomeAt20(Part(c)); }},
             {"ShareOfOtherTaxedIncome", [](TCtx& c) { return c.E.TPARTTAXED.OtherTaxedIncomeShare(Part(c)); }},
             {"ForeignTaxDeductedOnIncomeWithinPreviousBox",
              [](TCtx& c) { return c.E.TPARTTAXED.OtherTaxedIncomeTax(Part(c)); }},
             {"ShareOfOtherTaxedAndUntaxedIncome",
              [](TCtx& c) { return c.E.TPARTPROFIT.TotalIncomeFromPartnership(Part(c)); }},
             {"ShareOfIncomeTax", [](TCtx& c) { return Part(c).TAPShareOtherTaxDeducted; }},
             {"ShareOfCIS25Deductions", [](TCtx& c) { return Part(c).ShareOfSC60 + Part(c).OtherTaxDeducted; }},
             {"ShareOfTaxCredits", [](TCtx& c) { return c.E.TPARTTAXED.TaxCredits(Part(c)); }},
             {"TotalOfBoxes", [](TCtx& c) { return c.E.TPARTTAXED.TaxCreditsAndDeductions(Part(c)); }},
             {"ShareOfNotionalIncomeTax", [](TCtx& c) { return Part(c).TAPShareNotionalIncomeTax; }}})
        add(Money(name, fn));
    add(Memo("AdditionalInformation", [](TCtx& c) -> const TStringList& { return Part(c).AdditionalInfo; }));
    return r;
}

}  // namespace

// The same engine answer is used in the Class 4 group of the Lloyd's page, which leaves an
// exception to the businesses when their pages are needed. The two must go on asking the same
// question.
bool SelfEmploymentsWritten(TCtx& c) { return c.E.NeedSelfEmploymentPages(); }
bool LloydsWritten(TCtx& c) { return c.E.NeedLloydsPages(); }
bool PartnershipsWritten(TCtx& c) { return c.E.NeedPartnershipPages(); }

// Both tables are built on the first call and then kept for the life of the program, so the
// returned reference stays valid and later calls cost nothing. The page table comes first, since
// the Each row is made from it, and being static it outlives that row's use of it.
const TRows& SelfEmploymentsRows() {
    static const TRows business = BusinessTable();
    // One row that repeats the page for the list: the callbacks give the number of businesses, the
    // business at an index, and whether it counts as declared. The last one calls Bus, so the
    // business must already be the current item when it runs. The list elements have to be
    // TBusiness, as the const void* hides any other type from the compiler.
    static const TRows rows = {
        Each("SelfEmployment", [](TCtx& c) { return c.Doc.Income.SelfEmployment.BusinessList.Count(); },
             [](TCtx& c, int i) -> const void* { return c.Doc.Income.SelfEmployment.BusinessList[i]; }, business,
             [](TCtx& c) { return engine::Declared(Bus(c)); }),
    };
    return rows;
}

// Returns the table itself, without an Each row, as there is one Lloyd's page per return. Like the
// others it is built on first use and holds no figures, so it serves any return passed in later.
const TRows& LloydsRows() {
    static const TRows rows = LloydsTable();
    return rows;
}

// Set up like SelfEmploymentsRows, with the page table made before the row that repeats it.
const TRows& PartnershipsRows() {
    static const TRows page = PartnershipTable();
    // Same pattern as for the businesses, but over PartnershipIncomeList. What the index callback
    // returns and the type that Part names must remain the same, TIndPartner, as the compiler
    // cannot check it through const void*.
    static const TRows rows = {
        Each("Partnership", [](TCtx& c) { return c.Doc.Income.PartnershipIncomeList.Count(); },
             [](TCtx& c, int i) -> const void* { return c.Doc.Income.PartnershipIncomeList[i]; }, page,
             [](TCtx& c) { return engine::Declared(Part(c)); }),
    };
    return rows;
}

}  // namespace fbi::body
