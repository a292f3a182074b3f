/*
 * Describes the foreign income section field by field for the file and the XML, and prints it as a
 * series of titled tables. TForeign owns the item lists and the other-income block; its
 * DescribeFields hands them to the visitor in file order, while its ExportText walks them in a
 * separate print order. Properties print themselves, and the other lists go through table helpers
 * that take the items' raw values. Clear methods run ClearFields first and then set the header and
 * any default that is not zero, an order that must be kept.
 */
#include "model/Foreign.h"

#include "model/ExportWriter.h"
#include "model/ForeignExport.h"

namespace {

// Only 1 counts as yes; 0 and any other value print "no".
std::string YesNo(int flag) { return flag == 1 ? "yes" : "no"; }

}  // namespace

// ------------------------------------------------------------ income items

void TForeignCountryItem::Clear() {
    ClearFields();
    Header = FHeader;
    // A new item claims relief by default. This has to follow ClearFields, which sets numbers to
    // 0.
    ClaimingRelief = 1;
}

void TForeignCountryItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Country", Country);
    f.Int("Unremittable", Unremittable);
    f.Real("AmountBeforeTax", AmountBeforeTax);
    f.Real("UKTax", UKTax);
    f.Real("ForeignTax", ForeignTax);
    f.Real("ChargeableAmount", ChargeableAmount);
    f.Int("ClaimingRelief", ClaimingRelief);
    f.Real("RelevantDeductions", RelevantDeductions);
}

void TForeignRemittanceDividend::Clear() {
    ClearFields();
    Header = "[Foreign Remittance Dividend]";
    ClaimingRelief = 1;
}

// The same fields as TForeignCountryItem without Unremittable, which is why these items have a
// table of their own in the export.
void TForeignRemittanceDividend::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Country", Country);
    f.Real("AmountBeforeTax", AmountBeforeTax);
    f.Real("UKTax", UKTax);
    f.Real("ForeignTax", ForeignTax);
    f.Real("ChargeableAmount", ChargeableAmount);
    f.Int("ClaimingRelief", ClaimingRelief);
    f.Real("RelevantDeductions", RelevantDeductions);
}

void TForeignTaxCredit::Clear() {
    ClearFields();
    Header = "[Foreign Tax Credit]";
    ClaimingRelief = 1;
}

// Carries no amount before tax and no UK tax, so CountryTable cannot print these items;
// TaxCreditTable does.
void TForeignTaxCredit::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Country", Country);
    f.Int("Unremittable", Unremittable);
    f.Real("ForeignTax", ForeignTax);
    f.Real("ChargeableAmount", ChargeableAmount);
    f.Int("ClaimingRelief", ClaimingRelief);
    f.Real("RelevantDeductions", RelevantDeductions);
}

void TForeignTaxCreditCG::Clear() {
    ClearFields();
    Header = "[Foreign Tax Credit Capital Gain]";
    ClaimingRelief = 1;
}

// The two periods are short texts, not dates, and pass through no date handling. The UK gain is
// stored before the foreign one, the reverse of the printed order in GainsTable.
void TForeignTaxCreditCG::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Real("AmountOfGainUK", AmountOfGainUK);
    f.Short("PeriodUKAccrued", PeriodUKAccrued);
    f.Real("AmountOfGainForeign", AmountOfGainForeign);
    f.Short("PeriodForeignAccrued", PeriodForeignAccrued);
    f.Real("ForeignTax", ForeignTax);
    f.Int("ClaimingRelief", ClaimingRelief);
    f.Real("AmountTaxCreditRelief", AmountTaxCreditRelief);
}

// There is no relief flag on this item, so ClearFields and the header are all it needs.
void TForeignOtherIncomeLifeIns::Clear() {
    ClearFields();
    Header = "[Foreign Life Insurance]";
}

void TForeignOtherIncomeLifeIns::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Policy", Policy);
    f.Real("AmountOfGain", AmountOfGain);
    f.Real("NotionalTax", NotionalTax);
    f.Int("NumberOfYears", NumberOfYears);
}

// ----------------------------------------------------------- other income

void TForeignOtherIncome::Clear() {
    ClearFields();
    Header = "[Foreign Other Income]";
}

// The four lists come before the two plain values in the file. TForeign::ExportText prints the
// first three lists and OffshoreFunds from this block.
void TForeignOtherIncome::DescribeFields(TFieldVisitor& f) {
    f.List(ForeignOtherIncomePensionList);
    f.List(ForeignOtherIncomeSocialSecurityBenefitList);
    f.List(ForeignOtherIncomeLifeInsList);
    f.List(ForeignOtherIncomeTrustCoList);
    f.Real("OffshoreFunds", OffshoreFunds);
    f.Int("OmittedIncome", OmittedIncome);
}

// --------------------------------------------------------------- property

void TForeignProperty::Clear() {
    ClearFields();
    Header = "[Foreign Property]";
    // A new property also starts with relief claimed, set after the general reset for the same
    // reason as in the income items.
    ClaimingRelief = 1;
}

// Fields of later versions are appended, first those of version 6 and then those of version 8, so
// the order of the older ones never shifts. A version 7 block thus ends with CurrentYearLosses.
// ChargeablePremium is a flag, not an amount, although it stands among the amounts.
void TForeignProperty::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("PropertyName", PropertyName);
    f.Short("Country", Country);
    f.Memo("Address", Address);
    f.Int("Unremittable", Unremittable);
    f.Real("TotalRentsEtAlia", TotalRentsEtAlia);
    f.Real("UKTax", UKTax);
    f.Real("ForeignTax", ForeignTax);
    f.Real("ChargeableAmount", ChargeableAmount);
    f.Int("ClaimingRelief", ClaimingRelief);
    f.Int("ChargeablePremium", ChargeablePremium);
    f.Real("RentRates", RentRates);
    f.Real("Repairs", Repairs);
    f.Real("FinanceCharges", FinanceCharges);
    f.Real("LegalCosts", LegalCosts);
    f.Real("ServicesCosts", ServicesCosts);
    f.Real("OtherExpenses", OtherExpenses);
    f.Real("PrivateUse", PrivateUse);
    f.Real("BalancingCharges", BalancingCharges);
    f.Real("RelevantDeductions", RelevantDeductions);
    f.Real("CapitalAllowances", CapitalAllowances);
    f.Real("WearAndTear", WearAndTear);
    f.Real("LossesBroughtForward", LossesBroughtForward);
    f.Int("IncludesIncomeFromMultipleProperties", IncludesIncomeFromMultipleProperties, Since(6));
    f.Real("CurrentYearLosses", CurrentYearLosses, Since(6));
    f.Text("Postcode", Postcode, Since(8));
    f.Int("TaxedOnRemittanceBasis", TaxedOnRemittanceBasis, Since(8));
}

const std::vector<std::string>* TForeignProperty::XmlOrder() const {
    // The postcode and the remittance basis, added last to the file, stand
    // with the address in the XML.
    static const std::vector<std::string> order = {"ID", "PropertyName", "Country", "Address", "Postcode",
                                                   "TaxedOnRemittanceBasis"};
    // The names must match those given in DescribeFields. Postcode is described 26th but listed
    // fifth here. The vector is static, built on the first call, so the returned pointer stays
    // valid for the rest of the run.
    return &order;
}

// Writes one property: place, flags, income and tax, then expenses and adjustments through the
// shared helpers. The flags get a line only when they are 1, so an unset flag leaves no trace in
// the text.
void TForeignProperty::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ExportForeignPropertyPlace(w, PropertyName, Country, Address);
    if (Unremittable == 1) w.Line("Unremittable");
    if (ClaimingRelief == 1) w.Line("Claiming relief");
    if (ChargeablePremium == 1) w.Line("Chrageable premium");
    w.Blank();
    w.Amount("Total rents       : ", TotalRentsEtAlia);
    w.Amount("UK tax            : ", UKTax);
    w.Amount("Foreign tax       : ", ForeignTax);
    w.Amount("Chargeable amount : ", ChargeableAmount);
    w.Blank();
    ExportForeignPropertyExpenses(w, *this);
    ExportForeignPropertyAdjustments(w, *this, RelevantDeductions, "Losses brought forward: ", LossesBroughtForward);
}

// ---------------------------------------------------------------- section

void TForeign::Clear() {
    ClearFields();
    Header = "[Foreign]";
}

// The three lists from version 6 stand before AddInfo, which has no gate. For a version 5 file the
// visitor therefore goes from ForeignTaxCreditCGList straight to AddInfo, and
// AddInfoForeignProperty is left out as well.
void TForeign::DescribeFields(TFieldVisitor& f) {
    f.List(ForeignSavingsList);
    f.List(ForeignRemittanceDividendList);
    f.List(ForeignPropertyList);
    f.Object(ForeignOtherIncome);
    f.List(ForeignTaxCreditList);
    f.List(ForeignTaxCreditCGList);
    f.List(ForeignTrustIncomeList, Since(6));
    f.List(ForeignTrustOtherIncomeList, Since(6));
    f.List(ForeignDividendList, Since(6));
    f.Memo("AddInfo", AddInfo);
    f.Memo("AddInfoForeignProperty", AddInfoForeignProperty, Since(6));
}

// Adds the amounts before tax of both trust lists to the offshore funds and tests the net total.
// Trust income of 200 with offshore funds of 50 gives 250 and true; empty lists with no funds give
// 0 and false. Amounts of opposite sign offset each other, and foreign dividends are not counted.
bool TForeign::HasTrustOrOffshoreIncome() const {
    double sum = 0;
    for (const auto& item : ForeignTrustIncomeList) sum += item->AmountBeforeTax;
    for (const auto& item : ForeignTrustOtherIncomeList) sum += item->AmountBeforeTax;
    sum += ForeignOtherIncome.OffshoreFunds;
    return sum > 0;
}

namespace {

// A template because six lists of different item types share this layout; an item type needs the
// seven members read in the loop. The heading is written even when the list is empty.
template <class List>
void CountryTable(TExportWriter& w, const List& list) {
    // One format serves both heading lines and the rule, so they stay aligned; empty strings hold
    // the place of columns without a second word. A change of width must be made in the row format
    // too.
    const char* head = "%-15s %-12s %-11s %-11s %-11s %-11s %-11s";
    w.Fmt(head, "Country", "Unremittable", "Claiming", "Amount", "UK tax", "Foreign tax", "Chargeable");
    w.Fmt(head, "", "", "relief", "before tax", "", "", "amount");
    w.Fmt(head, std::string(15, '-'), std::string(12, '-'), std::string(8, '-'), std::string(10, '-'),
          std::string(11, '-'), std::string(11, '-'), std::string(10, '-'));
    // Amounts are right-aligned in the 11 columns that the headings fill from the left. A country
    // longer than 15 characters is not cut and pushes the rest of its row right.
    for (const auto& i : list)
        w.Fmt("%-15s %-12s %-11s %11.2f %11.2f %11.2f %11.2f", i->Country, YesNo(i->Unremittable),
              YesNo(i->ClaimingRelief), i->AmountBeforeTax, i->UKTax, i->ForeignTax, i->ChargeableAmount);
}

// CountryTable's layout without the Unremittable column, a member these items do not have.
void RemittanceTable(TExportWriter& w, const TForeignRemittanceDividendList& list) {
    const char* head = "%-15s %-11s %-11s %-11s %-11s %-11s";
    w.Fmt(head, "Country", "Claiming", "Amount", "UK tax", "Foreign tax", "Chargeable");
    w.Fmt(head, "", "relief", "before tax", "", "", "amount");
    w.Fmt(head, std::string(15, '-'), std::string(8, '-'), std::string(10, '-'), std::string(11, '-'),
          std::string(11, '-'), std::string(10, '-'));
    for (const auto& i : list)
        w.Fmt("%-15s %-11s %11.2f %11.2f %11.2f %11.2f", i->Country, YesNo(i->ClaimingRelief), i->AmountBeforeTax,
              i->UKTax, i->ForeignTax, i->ChargeableAmount);
}

// NumberOfYears is printed with %10d and must stay an integer; the two amounts take 14 columns
// each, as wide as their headings.
void LifeInsuranceTable(TExportWriter& w, const TForeignOtherIncomeLifeInsList& list) {
    const char* head = "%-15s %-14s %-14s %-10s";
    w.Fmt(head, "Policy", "Amount of gain", "Notional tax  ", "Num. years");
    w.Fmt(head, std::string(6, '-'), std::string(14, '-'), std::string(14, '-'), std::string(10, '-'));
    for (const auto& i : list)
        w.Fmt("%-15s %14.2f %14.2f %10d", i->Policy, i->AmountOfGain, i->NotionalTax, i->NumberOfYears);
}

// Uses CountryTable's column widths but leaves out the amount before tax and the UK tax.
void TaxCreditTable(TExportWriter& w, const TForeignTaxCreditList& list) {
    const char* head = "%-15s %-12s %-11s %-11s %-11s";
    w.Fmt(head, "Country", "Unremittable", "Claiming", "Foreign tax", "Chargeable");
    w.Fmt(head, "", "", "relief", "", "amount");
    w.Fmt(head, std::string(15, '-'), std::string(12, '-'), std::string(8, '-'), std::string(11, '-'),
          std::string(11, '-'));
    for (const auto& i : list)
        w.Fmt("%-15s %-12s %-11s %11.2f %11.2f", i->Country, YesNo(i->Unremittable), YesNo(i->ClaimingRelief),
              i->ForeignTax, i->ChargeableAmount);
}

// Needs three heading lines, since each title is split over its narrow column. The last column is
// right-aligned in headings, rule and rows alike, so its six hyphens end at the same column as the
// figures.
void GainsTable(TExportWriter& w, const TForeignTaxCreditCGList& list) {
    const char* head = "%-14s %-13s %-14s %-13s %-11s %-10s %10s";
    w.Fmt(head, "Amount of gain", "Period over", "Amount of gain", "Period over", "", "", "Amount of");
    w.Fmt(head, "under foreign", "which foreign", "under UK", "which UK gain", "", "Claiming", "tax credit");
    w.Fmt(head, "rules", "gain accrued", "rules", "accrued", "Foreign tax", "relief", "relief");
    w.Fmt(head, std::string(14, '-'), std::string(13, '-'), std::string(14, '-'), std::string(13, '-'),
          std::string(11, '-'), std::string(8, '-'), std::string(6, '-'));
    // The foreign-rules figures come first.
    for (const auto& i : list)
        w.Fmt("%14.2f %-13s %14.2f %-13s %11.2f %-10s %10.2f", i->AmountOfGainForeign, i->PeriodForeignAccrued,
              i->AmountOfGainUK, i->PeriodUKAccrued, i->ForeignTax, YesNo(i->ClaimingRelief),
              i->AmountTaxCreditRelief);
}

}  // namespace

// Every section title and table heading is written even when its list is empty, so the text has
// the same outline for each return. Only the rows, the properties and the memo blocks depend on
// the data.
void TForeign::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ExportForeignSection(w, "FOREIGN INCOME DETAILS");

    ExportForeignSection(w, "FOREIGN SAVINGS DETAILS");
    CountryTable(w, ForeignSavingsList);
    w.Blank();

    ExportForeignSection(w, "FOREIGN REMITTANCE DIVIDENDS DETAILS");
    RemittanceTable(w, ForeignRemittanceDividendList);
    w.Blank();

    ExportForeignSection(w, "FOREIGN PROPERTY DETAILS");
    // Each property builds its own TExportWriter on the same F. Both writers pass lines straight
    // on, so the property text falls between this section's title and its additional information.
    for (const auto& p : ForeignPropertyList) p->ExportText(F);
    // An empty memo writes neither title nor underline, but the blank line after it still comes.
    w.MemoBlock("Additional information", 22, AddInfoForeignProperty);
    w.Blank();

    ExportForeignSection(w, "OTHER INCOME FROM ABROAD");
    ExportForeignSection(w, "PENSIONS");
    CountryTable(w, ForeignOtherIncome.ForeignOtherIncomePensionList);
    w.Blank();
    ExportForeignSection(w, "SOCIAL SECURITY BENEFITS");
    CountryTable(w, ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList);
    w.Blank();
    ExportForeignSection(w, "LIFE INSURANCE");
    LifeInsuranceTable(w, ForeignOtherIncome.ForeignOtherIncomeLifeInsList);
    w.Blank();
    // The label is too long for one line: this first half carries no value, and the amount follows
    // the second half.
    w.Line("Disposals of offshore funds, income from non-resident trusts,");
    w.Amount("income received by trusts or companies abroad etc.           : ", ForeignOtherIncome.OffshoreFunds);
    w.Blank();

    ExportForeignSection(w, "ENTERED ELSEWHERE DETAILS");
    ExportForeignSection(w, "TAX CREDIT RELIEF FOR OTHER FOREIGN INCOME ALREADY ENTERED ELSEWHERE");
    TaxCreditTable(w, ForeignTaxCreditList);
    w.Blank();
    ExportForeignSection(w, "TAX CREDIT RELIEF FOR FOREIGN CAPITAL GAINS");
    GainsTable(w, ForeignTaxCreditCGList);
    w.Blank();

    // Dividends are printed before the two trust lists, though the file holds them after. The
    // print order is free; the order in DescribeFields is not.
    ExportForeignSection(w, "FOREIGN DIVIDENDS DETAILS");
    CountryTable(w, ForeignDividendList);
    w.Blank();
    ExportForeignSection(w, "FOREIGN TRUST DIVIDEND INCOME DETAILS");
    CountryTable(w, ForeignTrustIncomeList);
    w.Blank();
    ExportForeignSection(w, "FOREIGN TRUST OTHER INCOME DETAILS");
    CountryTable(w, ForeignTrustOtherIncomeList);
    w.Blank();

    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TForeignSaving>;
// An item type whose list is declared extern needs its own line in this group, or code that uses
// the list may not link.
template class TItemList<TForeignDividend>;
template class TItemList<TForeignTrustIncome>;
template class TItemList<TForeignTrustOtherIncome>;
template class TItemList<TForeignOtherIncomePension>;
template class TItemList<TForeignOtherIncomeSSBenefit>;
template class TItemList<TForeignOtherIncomeTrustCo>;
template class TItemList<TForeignRemittanceDividend>;
template class TItemList<TForeignTaxCredit>;
template class TItemList<TForeignTaxCreditCG>;
template class TItemList<TForeignOtherIncomeLifeIns>;
template class TItemList<TForeignProperty>;
