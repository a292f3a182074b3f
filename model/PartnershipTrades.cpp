/*
 * Describes one trade's stored fields and prints the trade as a text report. DescribeFields hands
 * each member, under its stored name, to whatever visitor it is given, and some fields carry a
 * condition on the file's version. XmlOrder refers to the same names to place a few of them
 * differently in XML. ExportText does not go through the visitor but lays out its own headings and
 * labels, so a new field has to be added there separately.
 */
#include "model/PartnershipTrades.h"

#include "model/ExportWriter.h"

void TTrade::Clear() {
    ClearFields();
    // Set after the clearing call, so the header ends up in place whatever that call resets.
    Header = "[Trade]";
}

// The order of the calls is the order of the fields in the file, so moving one would make existing
// files read into the wrong members. Later additions go at the end with their own version
// condition, as the last two fields do.
void TTrade::DescribeFields(TFieldVisitor& f) {
    f.Int("TradeID", TradeID);
    f.Text("BusinessName", BusinessName);
    // Shared by the nine fields that follow. A version 5 partnership document has them, while any
    // other version 5 file goes straight from the business name to the turnover.
    const TFieldOpts p = SinceOrPartnership(6);
    f.Int("FullDetailsNotRequired", FullDetailsNotRequired, p);
    f.Int("AccountsDontRun", AccountsDontRun, p);
    f.Int("AccountingDateChanged", AccountingDateChanged, p);
    f.Int("SecondChange", SecondChange, p);
    f.Date("AccountingPeriodStart", AccountingPeriodStart, 1, p);
    f.Date("AccountingPeriodEnd", AccountingPeriodEnd, 1, p);
    f.Date("DateCommenced", DateCommenced, 1, p);
    f.Date("DateCeased", DateCeased, 1, p);
    f.Int("FiguresProvisional", FiguresProvisional, p);
    // From here to the additional information the fields carry no version condition.
    f.Real("Turnover", Turnover);
    f.Real("GoodsTaken", GoodsTaken);
    f.Real("OtherIncomeProfits", OtherIncomeProfits);
    f.Real("DeductionsFromNetProfit", DeductionsFromNetProfit);
    f.Int("FiguresIncludeVAT", FiguresIncludeVAT);
    f.Int("FiguresExcludeVAT", FiguresExcludeVAT);
    f.Int("HadForeignTaxDeducted", HadForeignTaxDeducted);
    f.Real("OverallTotalExpenses", OverallTotalExpenses);
    // Sixteen disallowable parts, followed by the sixteen totals in the same heading order. The
    // two runs differ only in the Dis prefix, so take care not to cross them.
    f.Real("DisCostOfSales", DisCostOfSales);
    f.Real("DisConstructionIndustryCosts", DisConstructionIndustryCosts);
    f.Real("DisOtherDirectCosts", DisOtherDirectCosts);
    f.Real("DisEmployeeCosts", DisEmployeeCosts);
    f.Real("DisPremisesCosts", DisPremisesCosts);
    f.Real("DisRepairs", DisRepairs);
    f.Real("DisGeneralAdminExpenses", DisGeneralAdminExpenses);
    f.Real("DisMotorExpenses", DisMotorExpenses);
    f.Real("DisTravelAndSubsistence", DisTravelAndSubsistence);
    f.Real("DisAdvertising", DisAdvertising);
    f.Real("DisLegal", DisLegal);
    f.Real("DisBadDebts", DisBadDebts);
    f.Real("DisInterest", DisInterest);
    f.Real("DisOtherFinanceCharges", DisOtherFinanceCharges);
    f.Real("DisDepreciationLossProfitOnSale", DisDepreciationLossProfitOnSale);
    f.Real("DisOtherExpenses", DisOtherExpenses);
    f.Real("CostOfSales", CostOfSales);
    f.Real("ConstructionIndustryCosts", ConstructionIndustryCosts);
    f.Real("OtherDirectCosts", OtherDirectCosts);
    f.Real("EmployeeCosts", EmployeeCosts);
    f.Real("PremisesCosts", PremisesCosts);
    f.Real("Repairs", Repairs);
    f.Real("GeneralAdminExpenses", GeneralAdminExpenses);
    f.Real("MotorExpenses", MotorExpenses);
    f.Real("TravelAndSubsistence", TravelAndSubsistence);
    f.Real("Advertising", Advertising);
    f.Real("Legal", Legal);
    f.Real("BadDebts", BadDebts);
    f.Real("Interest", Interest);
    f.Real("OtherFinanceCharges", OtherFinanceCharges);
    f.Real("DepreciationLossProfitOnSale", DepreciationLossProfitOnSale);
    f.Real("OtherExpenses", OtherExpenses);
    f.Real("CapMotorCars", CapMotorCars);
    f.Real("CapOtherPlant", CapOtherPlant);
    f.Real("CapAgricultural", CapAgricultural);
    f.Real("CapOther", CapOther);
    f.Real("BalMotorCars", BalMotorCars);
    f.Real("BalOtherPlant", BalOtherPlant);
    f.Real("BalAgricultural", BalAgricultural);
    f.Real("BalOther", BalOther);
    f.Real("DeductionsMadeByContractors", DeductionsMadeByContractors);
    // The nested list has its place in the sequence too, between the contractors' deductions and
    // the trade charges.
    f.List(SubContractorList);
    f.Real("TradeCharges", TradeCharges);
    f.Real("AnyOtherTaxDeducted", AnyOtherTaxDeducted);
    f.Real("PlantMachineryEtc", PlantMachineryEtc);
    f.Real("OtherFixedAssets", OtherFixedAssets);
    f.Real("StockAndWIP", StockAndWIP);
    f.Real("OtherCurrentAssets", OtherCurrentAssets);
    f.Real("BankBuildingSocBalances", BankBuildingSocBalances);
    f.Real("CashInHand", CashInHand);
    f.Real("TradeCreditors", TradeCreditors);
    f.Real("LoansAndOverdrafts", LoansAndOverdrafts);
    f.Real("OtherLiabilities", OtherLiabilities);
    f.Real("BalanceAtStartOfPeriod", BalanceAtStartOfPeriod);
    f.Real("NetProfitLoss", NetProfitLoss);
    f.Real("CapitalIntroduced", CapitalIntroduced);
    f.Real("Drawings", Drawings);
    f.Memo("AddInfo", AddInfo);
    // Depends on the version alone, unlike the nine fields near the top: a version 5 partnership
    // document has those but not this one.
    f.Real("AdjustmentOnTransFromCashAcc", AdjustmentOnTransFromCashAcc, Since(6));
    // The name must stay spelled as in XmlOrder, which refers to it by text.
    f.Text("TradeDescription", TradeDescription, Since(8));
}

const std::vector<std::string>* TTrade::XmlOrder() const {
    // The description reads with the name, though the file got it last.
    static const std::vector<std::string> order = {"TradeID", "BusinessName", "TradeDescription"};
    // The list is static, so the pointer stays valid after the return. It is built on the first
    // call and shared by all trades.
    return &order;
}

void TTrade::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // The number equals the length of the title, 13 characters here and 23 for "Other
    // income/deductions" below, so change the two together.
    w.Heading("TRADE DETAILS", 13, '=');
    w.Blank();
    w.Label("Business name            : ", BusinessName);
    w.Label("Trade/profession         : ", TradeDescription);
    w.Amount("Turnover : ", Turnover);
    w.Amount("Adjustment on transition from cash accounting : ", AdjustmentOnTransFromCashAcc);
    w.Amount("Goods taken: ", GoodsTaken);
    w.Amount("Other income/profits: ", OtherIncomeProfits);
    w.Amount("Deductions from net profit: ", DeductionsFromNetProfit);
    // Each flag is tested on its own and only the value 1 prints a line. With both VAT flags set,
    // both lines appear; any other value prints nothing.
    if (FiguresIncludeVAT == 1) w.Line("Figures include VAT");
    if (FiguresExcludeVAT == 1) w.Line("Figures exclude VAT");
    if (HadForeignTaxDeducted == 1) w.Line("Foreign tax deducted");
    w.Blank();
    w.Heading("Expenses", 8, '-');
    // Printed as stored. It is not added up from the sixteen headings below, so the report can
    // show a total that differs from their sum.
    w.Amount("Overall total expenses: ", OverallTotalExpenses);
    w.Blank();

    // One set of labels serves both expense tables, matched by index: entry 5, "Repairs", goes
    // with DisRepairs in the first table and Repairs in the second. The padding keeps the colons
    // in line.
    static const char* const headings[16] = {
        "Cost of sales                   : ", "Construction industry costs     : ",
        "Other direct costs              : ", "Employee costs                  : ",
        "Premises costs                  : ", "Repairs                         : ",
        "General admin .                 : ", "Motor                           : ",
        "Travel and subsistence          : ", "Advertising                     : ",
        "Legal                           : ", "Bad debts                       : ",
        "Interest                        : ", "Other finance charges           : ",
        "Depreciation loss/profit on sale: ", "Other expenses                  : "};
    // Not static, unlike the labels, because the figures belong to this trade; a static array
    // would keep repeating those of the first trade exported.
    const double dis[16] = {DisCostOfSales, DisConstructionIndustryCosts, DisOtherDirectCosts, DisEmployeeCosts,
                            DisPremisesCosts, DisRepairs, DisGeneralAdminExpenses, DisMotorExpenses,
                            DisTravelAndSubsistence, DisAdvertising, DisLegal, DisBadDebts,
                            DisInterest, DisOtherFinanceCharges, DisDepreciationLossProfitOnSale, DisOtherExpenses};
    // A new heading needs an entry at the same index in all three arrays, and the 16 raised in
    // their declarations and in both loops. An entry left out of a figure array would not stop the
    // build: the last element would become 0 and the later figures would move up under the wrong
    // labels.
    const double total[16] = {CostOfSales, ConstructionIndustryCosts, OtherDirectCosts, EmployeeCosts,
                              PremisesCosts, Repairs, GeneralAdminExpenses, MotorExpenses,
                              TravelAndSubsistence, Advertising, Legal, BadDebts,
                              Interest, OtherFinanceCharges, DepreciationLossProfitOnSale, OtherExpenses};
    w.Heading("Disallowable", 12, '-');
    for (int i = 0; i < 16; ++i) w.Amount(headings[i], dis[i]);
    w.Blank();
    w.Heading("Total expenses", 14, '-');
    for (int i = 0; i < 16; ++i) w.Amount(headings[i], total[i]);
    w.Blank();

    // Capital allowances and balancing charges use the same four labels, so only the section
    // heading tells the two groups apart in the report.
    w.Heading("Capital allowances", 18, '-');
    w.Amount("Motor cars  : ", CapMotorCars);
    w.Amount("Other plant : ", CapOtherPlant);
    w.Amount("Agricultural: ", CapAgricultural);
    w.Amount("Other       : ", CapOther);
    w.Blank();
    w.Heading("Balancing charges", 17, '-');
    w.Amount("Motor cars  : ", BalMotorCars);
    w.Amount("Other plant : ", BalOtherPlant);
    w.Amount("Agricultural: ", BalAgricultural);
    w.Amount("Other       : ", BalOther);
    w.Blank();
    w.Heading("Other income/deductions", 23, '-');
    w.Amount("Subcontractors   : ", DeductionsMadeByContractors);
    // Given the underlying writer, not the export helper. The call stays at this point so that the
    // subcontractors are listed directly beneath their deductions figure.
    SubContractorList.ExportText(F);
    w.Blank();
    w.Amount("Trade charges     : ", TradeCharges);
    w.Amount("Other tax deducted: ", AnyOtherTaxDeducted);
    w.Blank();
    w.Heading("Balance sheet", 13, '-');
    w.Amount("Plant, machinery, etc         : ", PlantMachineryEtc);
    w.Amount("Other fixed assets            : ", OtherFixedAssets);
    w.Amount("Stock and WIP                 : ", StockAndWIP);
    w.Amount("Other current assets          : ", OtherCurrentAssets);
    w.Amount("Bank/building society balances: ", BankBuildingSocBalances);
    w.Amount("Cash in hand                  : ", CashInHand);
    w.Amount("Trade creditors               : ", TradeCreditors);
    w.Amount("Loans and overdrafts          : ", LoansAndOverdrafts);
    w.Amount("Other liabilities             : ", OtherLiabilities);
    w.Amount("Balance at start of period    : ", BalanceAtStartOfPeriod);
    // Taken from the stored field like the other balance sheet lines; nothing here works it out
    // from turnover and expenses or checks that the sheet balances.
    w.Amount("Net profit/loss               : ", NetProfitLoss);
    w.Amount("Capital introduced            : ", CapitalIntroduced);
    w.Amount("Drawings                      : ", Drawings);
    w.Blank();
    // The free text comes last, after all the figures, and the blank line after it separates this
    // trade from whatever is exported next.
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TTrade>;
