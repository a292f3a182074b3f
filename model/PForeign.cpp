/*
 * Implements the foreign income pages of a partnership: income with and without UK tax, foreign
 * properties, chargeable premiums and offshore fund disposals. The item blocks describe their
 * fields to a visitor, and TPForeign gathers them in lists beside its own flat fields and memos.
 * For the text export TPForeign prints the income lists as tables through two local helpers, then
 * lets each property print itself to the same writer. The property layout is shared with the
 * individual's pages through the ExportForeign functions, so a change to those affects both.
 */
#include "model/PForeign.h"

#include "model/ExportWriter.h"
#include "model/ForeignExport.h"

void TPForeignIncomeTax::Clear() {
    ClearFields();
    Header = "[Foreign Income Tax]";
}

void TPForeignIncomeTax::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Country", Country);
    f.Real("AmountBeforeTax", AmountBeforeTax);
    f.Real("UKTax", UKTax);
    f.Real("ForeignTax", ForeignTax);
}

void TPForeignIncomeNoTax::Clear() {
    ClearFields();
    Header = "[Foreign Income No UK Tax]";
}

// Differs from the taxed item in having an Unremittable flag and no UKTax amount, which is why the
// two kinds need separate lists and separate table helpers.
void TPForeignIncomeNoTax::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Country", Country);
    f.Int("Unremittable", Unremittable);
    f.Real("AmountBeforeTax", AmountBeforeTax);
    f.Real("ForeignTax", ForeignTax);
}

void TPForeignProperty::Clear() {
    ClearFields();
    Header = "[Partnership Foreign Property]";
}

// The order of these calls is the order in which a visitor meets the fields, so a new field should
// be placed with that in mind and not simply beside a related one.
void TPForeignProperty::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("PropertyName", PropertyName);
    f.Short("Country", Country);
    f.Memo("Address", Address);
    f.Short("PostCode", PostCode);
    f.Int("Unremittable", Unremittable);
    f.Date("ReturnPeriodBegins", ReturnPeriodBegins, 1);
    f.Date("ReturnPeriodEnds", ReturnPeriodEnds, 1);
    f.Real("TotalRentsEtAlia", TotalRentsEtAlia);
    f.Int("IncludesIncomeFromMultipleProperties", IncludesIncomeFromMultipleProperties);
    f.Real("ForeignTax", ForeignTax);
    f.Real("RentRates", RentRates);
    f.Real("Repairs", Repairs);
    f.Real("FinanceCharges", FinanceCharges);
    f.Real("LegalCosts", LegalCosts);
    f.Real("ServicesCosts", ServicesCosts);
    f.Real("OtherExpenses", OtherExpenses);
    f.Real("PrivateUse", PrivateUse);
    f.Real("BalancingCharges", BalancingCharges);
    f.Real("CapitalAllowances", CapitalAllowances);
    f.Real("WearAndTear", WearAndTear);
    f.Real("CurrentYearLosses", CurrentYearLosses);
}

// The individual's property block (see TForeignProperty::ExportText) with
// the lines of the fields a partnership property has: no UK tax, chargeable
// amount, relief or premium flags, relevant deductions or losses brought
// forward; the postcode, the return period and this year's losses instead.
void TPForeignProperty::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ExportForeignPropertyPlace(w, PropertyName, Country, Address);
    w.ShortLine("Postcode         : " + PostCode);
    if (Unremittable == 1) w.Line("Unremittable");
    // The two dates are joined as plain strings. If both are empty the value is still the bare " -
    // ", so the line never shows an empty period.
    w.Label("Return period    : ", ReturnPeriodBegins + " - " + ReturnPeriodEnds);
    w.Blank();
    w.Amount("Total rents       : ", TotalRentsEtAlia);
    w.Amount("Foreign tax       : ", ForeignTax);
    w.Blank();
    // The helpers receive the whole property and pick out the amounts they print themselves. Only
    // the parts that differ between the two kinds of property are passed separately.
    ExportForeignPropertyExpenses(w, *this);
    // The nullopt tells the helper that this optional value does not exist for a partnership
    // property, which is different from passing an amount of 0. The losses come with their own
    // label.
    ExportForeignPropertyAdjustments(w, *this, std::nullopt, "Current year losses   : ", CurrentYearLosses);
}

void TPForeign::Clear() {
    // Only the header and the flat fields: the lists and memos keep theirs.
    Header = "[Foreign]";
    // These resets are written out by hand, with no call to ClearFields as in the item blocks. A
    // new flat field must be added here as well as in DescribeFields, or it would keep its old
    // value after a Clear.
    ReturnPeriodBegins.clear();
    ReturnPeriodEnds.clear();
    ChargeablePremiumsCountry.clear();
    ChargeablePremiumsAmountBeforeTax = 0;
    ChargeablePremiumsForeignTax = 0;
    DisposalOfOffshoreFunds = 0;
}

void TPForeign::DescribeFields(TFieldVisitor& f) {
    f.List(UKTaxInterestList);
    f.List(UKTaxDividendsList);
    // AddInfo sits between the taxed and the untaxed lists, and the export prints it at the same
    // point. The notes on the properties are a separate memo at the end.
    f.Memo("AddInfo", AddInfo);
    f.List(NoUKTaxInterestList);
    f.List(NoUKTaxDividendsList);
    f.Date("ReturnPeriodBegins", ReturnPeriodBegins, 1);
    f.Date("ReturnPeriodEnds", ReturnPeriodEnds, 1);
    f.Text("ChargeablePremiumsCountry", ChargeablePremiumsCountry);
    f.Real("ChargeablePremiumsAmountBeforeTax", ChargeablePremiumsAmountBeforeTax);
    f.Real("ChargeablePremiumsForeignTax", ChargeablePremiumsForeignTax);
    f.Real("DisposalOfOffshoreFunds", DisposalOfOffshoreFunds);
    f.List(PartnershipForeignPropertyList);
    f.Memo("ForeignPropertyAddInfo", ForeignPropertyAddInfo);
}

namespace {

// Used for interest and for dividends alike; the caller prints the section title first and the
// blank line afterwards.
void UKTaxTable(TExportWriter& w, const TPForeignIncomeTaxList& list) {
    // One format serves the three heading rows so that their widths cannot drift apart. The data
    // rows need their own because amounts are aligned to the right, but its widths of 15, 11, 11
    // and 11 must stay equal to these.
    const char* head = "%-15s %-11s %-11s %-11s";
    w.Fmt(head, "Country", "Amount", "UK tax", "Foreign tax");
    // Continues the title of the second column, which reads "Amount before tax" over two rows; the
    // empty strings only hold the other columns in place.
    w.Fmt(head, "", "before tax", "", "");
    w.Fmt(head, std::string(15, '-'), std::string(10, '-'), std::string(11, '-'), std::string(11, '-'));
    for (const auto& i : list)
        w.Fmt("%-15s %11.2f %11.2f %11.2f", i->Country, i->AmountBeforeTax, i->UKTax, i->ForeignTax);
}

void NoUKTaxTable(TExportWriter& w, const TPForeignIncomeNoTaxList& list) {
    const char* head = "%-15s %-11s %-11s %-11s";
    // "Unremittable" is 12 characters in a column of 11. It runs over by one, which shifts nothing
    // because it is the last column; another column added after it would be pushed out of line.
    w.Fmt(head, "Country", "Amount", "Foreign tax", "Unremittable");
    w.Fmt(head, "", "before tax", "", "");
    w.Fmt(head, std::string(15, '-'), std::string(10, '-'), std::string(11, '-'), std::string(11, '-'));
    // The flag goes through FlagToText and is aligned to the left as text, unlike the amounts
    // before it.
    for (const auto& i : list)
        w.Fmt("%-15s %11.2f %11.2f %-11s", i->Country, i->AmountBeforeTax, i->ForeignTax, FlagToText(i->Unremittable));
}

}  // namespace

// The calls follow the order of DescribeFields: taxed interest and dividends, notes, untaxed
// interest and dividends, period, premiums, disposals and last the properties.
void TPForeign::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ExportForeignSection(w, "PARTNERSHIP FOREIGN INCOME DETAILS");
    ExportForeignSection(w, "FOREIGN INCOME UK TAX INTEREST AND OTHER SAVINGS INCOME");
    UKTaxTable(w, UKTaxInterestList);
    w.Blank();
    ExportForeignSection(w, "FOREIGN INCOME UK TAX DIVIDENDS");
    UKTaxTable(w, UKTaxDividendsList);
    w.Blank();
    // The 22 is the length of the title and has to change with it, here and in the second memo
    // below.
    w.MemoBlock("Additional information", 22, AddInfo);
    w.Blank();
    ExportForeignSection(w, "FOREIGN INCOME NO UK TAX INTEREST AND OTHER SAVINGS INCOME");
    NoUKTaxTable(w, NoUKTaxInterestList);
    w.Blank();
    ExportForeignSection(w, "FOREIGN INCOME NO UK TAX DIVIDENDS");
    NoUKTaxTable(w, NoUKTaxDividendsList);
    w.Blank();
    w.Label("Return period = ", ReturnPeriodBegins + " - " + ReturnPeriodEnds);
    w.Line("Chargeable premiums:");
    w.Label("Country : ", ChargeablePremiumsCountry);
    w.Amount("Amount before tax : ", ChargeablePremiumsAmountBeforeTax);
    w.Amount("Foreign tax       : ", ChargeablePremiumsForeignTax);
    w.Blank();
    w.Amount("Disposal of offshore funds : ", DisposalOfOffshoreFunds);
    w.Blank();
    w.Heading("FOREIGN PROPERTY", 16, '-');
    // The properties and their notes, laid out as the individual's foreign
    // property details are.
    w.Blank();
    // Each property sets up its own writer over F, so properties appear in list order between the
    // heading and their notes. An empty list prints nothing here.
    for (const auto& p : PartnershipForeignPropertyList) p->ExportText(F);
    w.MemoBlock("Additional information", 22, ForeignPropertyAddInfo);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TPForeignIncomeTax>;
// A further item type used in a list would need its own line here if its list is declared extern,
// as the code of the list members would otherwise be missing at link time.
template class TItemList<TPForeignIncomeNoTax>;
template class TItemList<TPForeignProperty>;
