/*
 * Describes the account blocks of a self-employed business to field visitors, and writes three of
 * them, the details, the income and the allowances, as text. Every block follows one pattern:
 * Clear resets the fields and sets the section header, and DescribeFields hands each field with
 * its element name to the visitor in file order. The export methods read the members directly and
 * choose their own order and labels. Their tables are laid out by fixed character counts, so
 * labels, indents and format widths have to be changed together.
 */
#include "model/Business.h"

#include "model/ExportWriter.h"

namespace {

// An amount of the export tables: the file form, right-aligned in 12
// characters; a longer amount pushes the rest of the line to the right.
std::string Column(double v) { return rtl::Format("%12s", FileAmount(v)); }

}  // namespace

// ------------------------------------------------------------ TBusinessDetails

void TBusinessDetails::Clear() {
    // Called by the constructor as well as by the owner of the block, so it must leave a complete
    // empty block without relying on earlier contents.
    ClearFields();
    Header = "[Business Details]";
}

// The order of these calls is the order of the file, so moving a line changes the layout. The
// yes/no answers are handed over as plain integers; nothing here limits them to 0 and 1, which is
// why the export compares with 1 exactly.
void TBusinessDetails::DescribeFields(TFieldVisitor& f) {
    f.Text("Name", Name);
    f.Memo("Address", Address);
    f.Text("Postcode", Postcode);
    f.Text("Description", Description);
    f.Date("StartAccounts", StartAccounts, 1);
    f.Date("EndAccounts", EndAccounts, 1);
    f.Int("AccountsDontCoverPeriod", AccountsDontCoverPeriod);
    f.Date("IncomeTaxPeriodStart", IncomeTaxPeriodStart, 1);
    f.Date("IncomeTaxPeriodEnd", IncomeTaxPeriodEnd, 1);
    f.Date("Commenced", Commenced, 1);
    f.Date("Ceased", Ceased, 1);
    f.Int("DetailsChanged", DetailsChanged);
    f.Memo("AdditionalInformation", AdditionalInformation);
    f.Int("FullDetailsNotRequired", FullDetailsNotRequired);
    f.Int("AppliedAntiAvoid", AppliedAntiAvoid);
    f.Int("AccountingDateChanged", AccountingDateChanged);
    f.Int("SecondDateChange", SecondDateChange);
    f.Int("AnyFiguresProvisional", AnyFiguresProvisional);
    f.Int("SpecialRulesApply", SpecialRulesApply);
}

void TBusinessDetails::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("BUSINESS DETAILS", 16, '-');
    w.Blank();
    w.Label("Name         : ", Name);
    // 15 is the length of the label, padding and colon included, and the same as that of the Name
    // and Postcode labels.
    w.Lines("Address      : ", Address, 15);
    w.Label("Postcode     : ", Postcode);
    w.Label("Description  : ", Description);
    w.Blank();
    w.Label("Start of accounting period : ", StartAccounts);
    w.Label("End of accounting period   : ", EndAccounts);
    w.Label("Start of income tax period : ", IncomeTaxPeriodStart);
    w.Label("End of income tax period   : ", IncomeTaxPeriodEnd);
    w.Label("Business commenced         : ", Commenced);
    w.Label("Business ceased            : ", Ceased);
    // Each answer prints its sentence only when it is exactly 1. With 0 or another value the line
    // is left out altogether, so the export doesn't tell "no" from "not answered".
    if (FullDetailsNotRequired == 1) w.Line("Not required to give full details");
    if (DetailsChanged == 1) w.Line("Business details have changed");
    if (AccountsDontCoverPeriod == 1) w.Line("Accounts do not run from last accounting date");
    if (AppliedAntiAvoid == 1) w.Line("I have applied anti-avoidance rules in calculating overlap relief");
    if (AccountingDateChanged == 1) w.Line("The accounting date has changed");
    if (SecondDateChange == 1) w.Line("This is a second or further change of accounting date");
    if (AnyFiguresProvisional == 1) w.Line("Some or all figures are provisional");
    if (SpecialRulesApply == 1) w.Line("Special rules for certain trades apply");
    w.Blank();
    w.MemoBlock("Additional information", 22, AdditionalInformation);
    w.Blank();
}

// ------------------------------------------------------------- TBusinessIncome

void TBusinessIncome::Clear() {
    ClearFields();
    Header = "[Business Income]";
}

// Each category hands over its total "Ex" first and its disallowable part "Dis" second, the
// reverse of the columns in the export. The names also end the paths by which FindAmountPlace
// looks up an amount, so a name changed here alone no longer finds its entry in the table of
// places.
void TBusinessIncome::DescribeFields(TFieldVisitor& f) {
    f.Real("Turnover", Turnover);
    f.Real("Expenses", Expenses);
    f.Real("TaxAlreadyPaid", TaxAlreadyPaid);
    // The two VAT answers are kept separately and nothing here makes them exclusive; the export
    // looks at FiguresIncludeVAT alone.
    f.Int("FiguresIncludeVAT", FiguresIncludeVAT);
    f.Int("FiguresExcludeVAT", FiguresExcludeVAT);
    f.Real("CostOfSalesEx", CostOfSalesEx);
    f.Real("CostOfSalesDis", CostOfSalesDis);
    f.Real("ConstructionEx", ConstructionEx);
    f.Real("ConstructionDis", ConstructionDis);
    f.Real("OtherDirectCostsEx", OtherDirectCostsEx);
    f.Real("OtherDirectCostsDis", OtherDirectCostsDis);
    f.Real("EmployeeCostsEx", EmployeeCostsEx);
    f.Real("EmployeeCostsDis", EmployeeCostsDis);
    f.Real("PremisesCostsEx", PremisesCostsEx);
    f.Real("PremisesCostsDis", PremisesCostsDis);
    f.Real("RepairsEx", RepairsEx);
    f.Real("RepairsDis", RepairsDis);
    f.Real("GenAdminEx", GenAdminEx);
    f.Real("GenAdminDis", GenAdminDis);
    f.Real("MotorEx", MotorEx);
    f.Real("MotorDis", MotorDis);
    f.Real("TravelEx", TravelEx);
    f.Real("TravelDis", TravelDis);
    f.Real("AdvertsEx", AdvertsEx);
    f.Real("AdvertsDis", AdvertsDis);
    f.Real("LegalEx", LegalEx);
    f.Real("LegalDis", LegalDis);
    f.Real("BadDebtsEx", BadDebtsEx);
    f.Real("BadDebtsDis", BadDebtsDis);
    f.Real("InterestEx", InterestEx);
    f.Real("InterestDis", InterestDis);
    f.Real("OtherFinanceEx", OtherFinanceEx);
    f.Real("OtherFinanceDis", OtherFinanceDis);
    f.Real("DepreciationEx", DepreciationEx);
    f.Real("DepreciationDis", DepreciationDis);
    f.Real("OtherEx", OtherEx);
    f.Real("OtherDis", OtherDis);
    f.Real("OtherIncomeProfits", OtherIncomeProfits);
    // Gross and net profit are stored as given and not worked out from the amounts above; the text
    // export leaves out both, and OtherIncomeProfits too.
    f.Real("GrossProfit", GrossProfit);
    f.Real("NetProfit", NetProfit);
}

void TBusinessIncome::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("BUSINESS INCOME", 15, '-');
    w.Blank();
    w.Heading("TURNOVER", 8, '-');
    // Any value but 1 reads as excluding VAT, the "not registered" case too.
    w.Line(FiguresIncludeVAT == 1 ? "Figures include VAT" : "Figures exclude VAT");
    w.Amount("Turnover                  : ", Turnover);
    w.Amount("Tax already paid          : ", TaxAlreadyPaid);
    w.Line("Expenses");
    // The literal is split after \xA3, the pound sign in Windows-1252, because a hex escape takes
    // in every hex digit that follows: unsplit, it would swallow the 15000 as well.
    w.Amount("(where turnover < \xA3" "15000) : ", Expenses);
    // The limit itself counts as above: a turnover of 14999.99 ends the section after the single
    // expenses figure, while 15000.00 adds the table. The single figure is printed in both cases.
    if (Turnover >= 15000) {
        // 43 is the 41 characters of the padded label plus the two of ": ", so the headings start
        // where the first amount column starts. The second column starts at 43 + 12 + 2 = 57.
        const std::string indent(43, ' ');
        w.Blank();
        w.Line(indent + "Disallowable  Total");
        w.Line(indent + "expenses      expenses");
        w.Line(indent + std::string(12, '-') + "  " + std::string(12, '-'));
        // Dis comes before Ex to match the column headings. Both are doubles, so a row with the
        // two swapped would still compile and print its amounts under the wrong headings.
        const struct {
            const char* Label;
            double Dis, Ex;
        } rows[] = {
            {"Cost of sales", CostOfSalesDis, CostOfSalesEx},
            {"Construction industry subcontractor costs", ConstructionDis, ConstructionEx},
            {"Other direct costs", OtherDirectCostsDis, OtherDirectCostsEx},
            {"Employee costs", EmployeeCostsDis, EmployeeCostsEx},
            {"Premises costs", PremisesCostsDis, PremisesCostsEx},
            {"Repairs", RepairsDis, RepairsEx},
            {"General administrative costs", GenAdminDis, GenAdminEx},
            {"Motor expenses", MotorDis, MotorEx},
            {"Travel and subsistence", TravelDis, TravelEx},
            {"Advertising, promotion and entertainment", AdvertsDis, AdvertsEx},
            {"Legal and professional costs", LegalDis, LegalEx},
            {"Bad debts", BadDebtsDis, BadDebtsEx},
            {"Interest", InterestDis, InterestEx},
            {"Other finance charges", OtherFinanceDis, OtherFinanceEx},
            {"Depreciation and loss/(profit) on sale", DepreciationDis, DepreciationEx},
            {"Other expenses", OtherDis, OtherEx},
        };
        // The label is padded to 41 characters but not cut. "Construction industry subcontractor
        // costs" is exactly 41 long, so a longer label would push its amounts to the right unless
        // this width and the indent above grow with it. A normal line is 41 + 2 + 12 + 2 + 12 = 69
        // characters.
        for (const auto& r : rows) w.Line(rtl::Format("%-41s: ", r.Label) + Column(r.Dis) + "  " + Column(r.Ex));
    }
    w.Blank();
}

// ---------------------------------------------------------- TBusinessAllowance

void TBusinessAllowance::Clear() {
    ClearFields();
    Header = "[Business Allowance]";
}

// Fields that came with later versions stand at the end, so the order of the older ones is
// undisturbed. XmlOrder gives a different order and has to be looked at whenever a field is added
// or renamed here.
void TBusinessAllowance::DescribeFields(TFieldVisitor& f) {
    f.Real("TaxAdjustmentsToNetProfit", TaxAdjustmentsToNetProfit);
    f.Real("TotalDisallowableExpenses", TotalDisallowableExpenses);
    f.Real("GoodsEtc", GoodsEtc);
    f.Real("TotalAdditions", TotalAdditions);
    f.Real("DeductionsFromNetProfit", DeductionsFromNetProfit);
    f.Real("NetBusinessProfit", NetBusinessProfit);
    f.Real("CapAllMotorCars", CapAllMotorCars);
    f.Real("CapAllOtherPlant", CapAllOtherPlant);
    f.Real("CapAllAgriculture", CapAllAgriculture);
    f.Real("CapAllOther", CapAllOther);
    // The 4 matches the four CapAll amounts handed over directly before this total. A new category
    // among them has to change the count as well as the list.
    f.Real("CapAllTotal", CapAllTotal, Opts().SumOf(4));
    f.Real("BalChaMotorCars", BalChaMotorCars);
    f.Real("BalChaOtherPlant", BalChaOtherPlant);
    f.Real("BalChaAgriculture", BalChaAgriculture);
    f.Real("BalChaOther", BalChaOther);
    // The same arrangement for the balancing charges: the four BalCha amounts come directly before
    // their total.
    f.Real("BalChaTotal", BalChaTotal, Opts().SumOf(4));
    f.Real("AdjustmentForProfitLoss", AdjustmentForProfitLoss);
    f.Real("AdjustmentFarmers", AdjustmentFarmers);
    f.Real("AdjustedNetProfit", AdjustedNetProfit);
    f.Date("TransStart", TransStart, 1);
    f.Date("TransEnd", TransEnd, 1);
    f.Real("TransProfitPrev", TransProfitPrev);
    f.Real("TransAdjustedProfit", TransAdjustedProfit);
    f.Real("TransAdjustFarmers", TransAdjustFarmers);
    f.Real("Disclose", Disclose);
    f.Real("OverlapProfitBF", OverlapProfitBF);
    f.Real("OverlapReliefUsed", OverlapReliefUsed);
    // Version 6 brought this field and version 8 the next; a new one belongs after both to keep
    // file order in step with the versions.
    f.Real("AdjustmentForTransitionFromCashAccounting", AdjustmentForTransitionFromCashAccounting, Since(6));
    f.Real("AdjustmentLiterary", AdjustmentLiterary, Since(8));
}

// Names 18 of the 29 fields: those from the start to AdjustmentForProfitLoss, then
// AdjustmentLiterary. The eleven from AdjustmentFarmers to
// AdjustmentForTransitionFromCashAccounting do not appear in the list. The strings must match
// those in DescribeFields, and the static list keeps the returned pointer valid.
const std::vector<std::string>* TBusinessAllowance::XmlOrder() const {
    // The literary averaging adjustment stands beside the other adjustment
    // to the basis period, though it was added to the file last.
    static const std::vector<std::string> order = {
        "TaxAdjustmentsToNetProfit", "TotalDisallowableExpenses", "GoodsEtc", "TotalAdditions",
        "DeductionsFromNetProfit", "NetBusinessProfit", "CapAllMotorCars", "CapAllOtherPlant",
        "CapAllAgriculture", "CapAllOther", "CapAllTotal", "BalChaMotorCars", "BalChaOtherPlant",
        "BalChaAgriculture", "BalChaOther", "BalChaTotal", "AdjustmentForProfitLoss", "AdjustmentLiterary"};
    return &order;
}

void TBusinessAllowance::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("BUSINESS ALLOWANCES AND ADJUSTMENTS", 35, '-');
    w.Blank();
    w.Heading("Capital Allowances", 18, '-');
    // 48 is the 46 characters of the padded label plus ": ", which puts the headings above the
    // first amount column.
    const std::string indent(48, ' ');
    w.Line(indent + "Capital       Balancing");
    w.Line(indent + "allowances    charges");
    w.Line(indent + std::string(12, '-') + "  " + std::string(9, '-'));
    // Builds one table line from an allowance and its balancing charge. It captures the writer and
    // the indent's scope by reference, so it may be used only within this call. The longest label,
    // "Agricultural or Industrial Buildings Allowance", fills the 46 characters exactly.
    auto row = [&](const char* label, double capAll, double balCha) {
        w.Line(rtl::Format("%-46s: ", label) + Column(capAll) + " " + Column(balCha));
    };
    row("Motor cars", CapAllMotorCars, BalChaMotorCars);
    row("Other business plant and machinery", CapAllOtherPlant, BalChaOtherPlant);
    row("Agricultural or Industrial Buildings Allowance", CapAllAgriculture, BalChaAgriculture);
    // The table ends with the last category: CapAllTotal and BalChaTotal are kept in the block but
    // not printed.
    row("Other capital allowances claimed", CapAllOther, BalChaOther);
    w.Blank();
    w.Blank();
    w.Heading("Adjustments", 11, '-');
    // Only these six adjustments are printed. The transitional dates and amounts, Disclose and
    // AdjustedNetProfit have no line in the export.
    w.Amount("Adjustment to arrive at profit or loss for this basis period: ", AdjustmentForProfitLoss);
    w.Amount("Adjustment for literary and artistic averaging              : ", AdjustmentLiterary);
    w.Amount("Adjustment for farmer's averaging                          : ", AdjustmentFarmers);
    w.Amount("Adjustment on transition from 'cash' accounting           : ", AdjustmentForTransitionFromCashAccounting);
    w.Amount("Overlap profit brought forward                              : ", OverlapProfitBF);
    w.Amount("Overlap relief used this year                               : ", OverlapReliefUsed);
    w.Blank();
    w.Blank();
}

// ------------------------------------------------------------- TBusinessLosses

void TBusinessLosses::Clear() {
    ClearFields();
    Header = "[Business Losses]";
}

// The ways of using a loss are independent amounts here: nothing checks that the parts set off,
// carried back and carried forward add up to the loss of the year. The block has no text export of
// its own.
void TBusinessLosses::DescribeFields(TFieldVisitor& f) {
    f.Real("AllowableLossForYear", AllowableLossForYear);
    f.Real("LossOffsetAgainstOtherIncome", LossOffsetAgainstOtherIncome);
    f.Real("LossToCarryBack", LossToCarryBack);
    f.Real("LossToCarryForward", LossToCarryForward);
    f.Real("LossBroughtForward", LossBroughtForward);
    f.Real("LossBroughtForwardUsed", LossBroughtForwardUsed);
    // An answer among amounts, handed over as an integer and placed last because it came with
    // version 8.
    f.Int("CompletedAllPreviousSelfEmploymentScreens", CompletedAllPreviousSelfEmploymentScreens, Since(8));
}

// ----------------------------------------------------------------- TBusinessNI

void TBusinessNI::Clear() {
    ClearFields();
    Header = "[Business NIC]";
}

// The last three amounts share the version condition 7 and follow the three older fields. They
// keep their zero from Clear until something sets them.
void TBusinessNI::DescribeFields(TFieldVisitor& f) {
    f.Int("DefermentApplies", DefermentApplies);
    f.Real("AdjustmentsToProfit", AdjustmentsToProfit);
    f.Real("NICDue", NICDue);
    f.Real("CYLossesFromOtherBusinesses", CYLossesFromOtherBusinesses, Since(7));
    f.Real("CYOtherAdjustments", CYOtherAdjustments, Since(7));
    f.Real("AdjustmentsBroughtForward", AdjustmentsBroughtForward, Since(7));
}

// ------------------------------------------------------ TBusinessTaxableProfit

void TBusinessTaxableProfit::Clear() {
    ClearFields();
    Header = "[Business Taxable Profit]";
}

// AnyOtherIncome and the two amounts of tax deducted are handed over beside the profit without
// being combined with it, so a visitor sees four separate figures.
void TBusinessTaxableProfit::DescribeFields(TFieldVisitor& f) {
    f.Real("TaxableProfitAfterLosses", TaxableProfitAfterLosses);
    f.Real("AnyOtherIncome", AnyOtherIncome);
    f.Real("DeductionsMadeByContractors", DeductionsMadeByContractors);
    f.Real("AnyOtherTaxDeducted", AnyOtherTaxDeducted);
}

// ------------------------------------------------------------ TBusinessBalance

void TBusinessBalance::Clear() {
    ClearFields();
    Header = "[Business Balance Sheet]";
}

// Assets, liabilities and the capital account are handed over as single amounts, with no totals
// and no check that the sheet balances. The memo comes last, and its element name is the same as
// the one in TBusinessDetails; only the enclosing block tells the two apart.
void TBusinessBalance::DescribeFields(TFieldVisitor& f) {
    f.Real("AssetPlant", AssetPlant);
    f.Real("AssetOtherFixed", AssetOtherFixed);
    f.Real("AssetStock", AssetStock);
    f.Real("AssetDebtors", AssetDebtors);
    f.Real("AssetBank", AssetBank);
    f.Real("AssetCash", AssetCash);
    f.Real("LiabilityCreditors", LiabilityCreditors);
    f.Real("LiabilityLoans", LiabilityLoans);
    f.Real("LiabilityOther", LiabilityOther);
    f.Real("CapBalanceStart", CapBalanceStart);
    f.Real("CapNetProfit", CapNetProfit);
    f.Real("CapIntroduced", CapIntroduced);
    f.Real("CapDrawings", CapDrawings);
    f.Memo("AdditionalInformation", AdditionalInformation);
}
