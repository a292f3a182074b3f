/*
 * Implements the savings section and the blocks under it: interest, National Savings, unit trusts,
 * dividends and other savings. Most of these define a header in Clear and a field sequence in
 * DescribeFields; the containers describe lists of items next to totals that are stored, not
 * computed from the items. TSavings ties them together: its DescribeFields passes on each part in
 * turn, and its ExportText calls theirs on one shared text writer. Some tables are written here
 * and others by helper functions from SavingsExport.h, which receive the export writer already in
 * use.
 */
#include "model/Savings.h"

#include "model/ExportWriter.h"
#include "model/SavingsExport.h"

// ------------------------------------------------------------------ interest

void TInterestGross::Clear() {
    ClearFields();
    Header = "[Interest Paid Gross]";
}

void TInterestGross::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Text("Account", Account);
    f.Real("GrossAmountPaid", GrossAmountPaid);
}

void TInterestNet::Clear() {
    ClearFields();
    Header = "[Interest Paid Net]";
}

// An item of net interest stores all three figures: after tax, tax deducted and gross. Nothing
// here derives one from the others, so code that changes one has to keep the rest in step.
void TInterestNet::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Text("Account", Account);
    f.Real("InterestAfterTax", InterestAfterTax);
    f.Real("TaxDeducted", TaxDeducted);
    f.Real("GrossAmountBeforeTax", GrossAmountBeforeTax);
}

void TInterest::Clear() {
    ClearFields();
    Header = "[Interest]";
}

// The lists come before the totals, and the file keeps that sequence. The totals are separate
// fields, so adding or removing an item does not update them here.
void TInterest::DescribeFields(TFieldVisitor& f) {
    f.List(InterestGrossList);
    f.List(InterestNetList);
    f.Real("InterestGrossTotal", InterestGrossTotal);
    f.Real("InterestNetTotal", InterestNetTotal);
}

// The helpers get the lists alone, not the block, so the two stored totals are not passed to them
// and are not printed by this method.
void TInterest::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("INTEREST DETAILS", 16, '-');
    w.Blank();
    w.Heading("Gross interest", 14, '-');
    w.Blank();
    ExportGrossInterestTable(w, InterestGrossList);
    w.Blank();
    w.Heading("Net interest", 12, '-');
    w.Blank();
    ExportNetInterestTable(w, InterestNetList);
    w.Blank();
}

// ---------------------------------------------------------- National Savings

void TSavingsBonds::Clear() {
    ClearFields();
    Header = "[National Savings]";
}

void TSavingsBonds::DescribeFields(TFieldVisitor& f) {
    f.Real("OrdinaryAccount", OrdinaryAccount);
    f.Real("CapitalBonds", CapitalBonds);
    f.Real("IncomeBonds", IncomeBonds);
    f.Real("InvestmentAccount", InvestmentAccount);
    f.Real("DepositBond", DepositBond);
    f.Real("PensionersBond", PensionersBond);
    f.Real("FirstNetAmount", FirstNetAmount);
    f.Real("FirstTaxDeducted", FirstTaxDeducted);
    f.Real("FirstGrossAmount", FirstGrossAmount);
    // Added in version 6 and therefore last; earlier files end with FirstGrossAmount.
    f.Real("FixedRateSavingsBond", FixedRateSavingsBond, Since(6));
}

void TSavingsBonds::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("NATIONAL SAVINGS DETAILS", 24, '-');
    w.Blank();
    w.Amount("Ordinary account       : ", OrdinaryAccount);
    w.Amount("Capital bonds          : ", CapitalBonds);
    w.Amount("Income bonds           : ", IncomeBonds);
    w.Amount("Investment account     : ", InvestmentAccount);
    w.Amount("Deposit bond           : ", DepositBond);
    w.Amount("Pensioner's bond     : ", PensionersBond);
    // Of the three First amounts, only the net one is exported; the tax and gross figures stay in
    // the file.
    w.Amount("First option bonds     : ", FirstNetAmount);
    w.Amount("Fixed rate savings bond:", FixedRateSavingsBond);
    w.Blank();
}

// --------------------------------------------------------------- unit trusts

void TUKDividendUnit::Clear() {
    ClearFields();
    Header = "[Dividend Distribution From UK Authorised Unit Trust]";
}

void TUKDividendUnit::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Real("Dividend", Dividend);
    f.Real("TaxCredit", TaxCredit);
}

void TForeignDividendUnit::Clear() {
    ClearFields();
    Header = "[Foreign Income Dividend]";
}

void TForeignDividendUnit::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Real("Dividend", Dividend);
    f.Real("NotionalTax", NotionalTax);
}

void TInterestDividendUnit::Clear() {
    ClearFields();
    Header = "[Interest Income Unit Trust]";
}

void TInterestDividendUnit::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Real("AmountAfterTax", AmountAfterTax);
    f.Real("TaxDeducted", TaxDeducted);
}

void TUnitTrusts::Clear() {
    ClearFields();
    Header = "[Unit Trusts]";
}

// After the three lists come three values and then three taxes, each group in the sequence UK,
// foreign, interest. Keep values and taxes grouped this way, because the sequence is that of the
// file.
void TUnitTrusts::DescribeFields(TFieldVisitor& f) {
    f.List(UKDividendUnitsList);
    f.List(ForeignDividendUnitsList);
    f.List(InterestDividendUnitsList);
    f.Real("UKDividendTotalValue", UKDividendTotalValue);
    f.Real("ForeignDividendTotalValue", ForeignDividendTotalValue);
    f.Real("InterestIncomeTotalValue", InterestIncomeTotalValue);
    f.Real("UKDividendTotalTax", UKDividendTotalTax);
    f.Real("ForeignDividendTotalTax", ForeignDividendTotalTax);
    f.Real("InterestIncomeTotalTax", InterestIncomeTotalTax);
}

void TUnitTrusts::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("UNIT TRUSTS DETAILS", 19, '-');
    w.Blank();
    // UK dividends and interest are left to helpers, and the foreign table is written in between
    // by this method. The sequence of the calls is the sequence of the text.
    ExportUnitTrustDividends(w, UKDividendUnitsList);
    w.Heading("Foreign dividends", 17, '-');
    w.Blank();
    w.Fmt("%-32s %-14s %-14s", "Name", "Dividend", "Notional tax");
    w.Fmt("%-32s %-14s %-14s", "----", "--------", std::string(12, '-'));
    // The widths differ from the heading's on purpose of alignment: the name fills columns 1 to
    // 32, the dividend ends at 41 under the end of "Dividend", and the tax ends at 60 under the
    // end of "Notional tax". A longer name, or an amount wider than 8 characters such as
    // 100000.00, pushes the rest of its row to the right.
    for (const auto& u : ForeignDividendUnitsList) w.Fmt("%-32s %8.2f %18.2f", u->Name, u->Dividend, u->NotionalTax);
    w.Blank();
    w.Blank();
    ExportUnitTrustInterest(w, InterestDividendUnitsList);
}

// ----------------------------------------------------------------- dividends

void TDividend::Clear() {
    ClearFields();
    Header = "[Dividend]";
}

void TDividend::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    // Name is described with Short here and in TOtherSaving, but with Text in the interest and
    // unit trust items. Check which one applies before copying a line between them.
    f.Short("Name", Name);
    f.Real("Value", Value);
    f.Real("Tax", Tax);
}

void TDividends::Clear() {
    ClearFields();
    Header = "[Dividends]";
}

// Unlike interest and unit trusts, this block has four single amounts ahead of its lists. The
// totals follow the lists, values first and then taxes.
void TDividends::DescribeFields(TFieldVisitor& f) {
    f.Real("NQDistAmount", NQDistAmount);
    f.Real("NQDistNotionalTax", NQDistNotionalTax);
    f.Real("LWOAmount", LWOAmount);
    f.Real("LWONotionalTax", LWONotionalTax);
    f.List(UKShareDividends);
    f.List(UKStockDividends);
    f.List(ForeignDividends);
    f.Real("UKShareTotalValue", UKShareTotalValue);
    f.Real("UKStockTotalValue", UKStockTotalValue);
    f.Real("ForeignTotalValue", ForeignTotalValue);
    f.Real("UKShareTotalTax", UKShareTotalTax);
    f.Real("UKStockTotalTax", UKStockTotalTax);
    f.Real("ForeignTotalTax", ForeignTotalTax);
}

void TDividends::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    // The helper receives the whole block, so it can reach the lists, the totals and the single
    // amounts. Only the foreign table remains to be written here.
    ExportUKDividendTables(w, *this);
    w.Heading("FOREIGN INCOME DIVIDENDS FROM UK COMPANIES", 42, '-');
    w.Blank();
    w.Fmt("%-32s %-14s %-14s", "Company", "Dividend", "Notional tax");
    w.Fmt("%-32s %-14s %-14s", "-------", "--------", std::string(12, '-'));
    for (const auto& d : ForeignDividends) w.Fmt("%-32s %8.2f %18.2f", d->Name, d->Value, d->Tax);
    // These are the stored totals, not sums of the rows above, so the two can differ if the items
    // were changed without updating them.
    w.Amount("Total value entered          : ", ForeignTotalValue);
    w.Amount("Total tax entered            : ", ForeignTotalTax);
    w.Blank();
}

// ----------------------------------------------------- other investment income

void TOtherSaving::Clear() {
    ClearFields();
    Header = "[Other Saving]";
}

void TOtherSaving::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Short("Name", Name);
    f.Real("Net", Net);
    f.Real("Tax", Tax);
    f.Real("Gross", Gross);
}

// These amounts belong to the list as a whole, not to one item. NoXml marks them as left out of
// the XML; the per-item amounts in TOtherSaving have no such mark.
void TOtherSavings::DescribeTrailer(TFieldVisitor& f) {
    f.Real("OtherNetAmount", OtherNetAmount, Opts().NoXml());
    f.Real("OtherTaxDeducted", OtherTaxDeducted, Opts().NoXml());
    f.Real("OtherGrossAmount", OtherGrossAmount, Opts().NoXml());
}

// ------------------------------------------------------------------- section

void TSavings::Clear() { Header = "[Savings]"; }

// The parts stand in file sequence, with the other savings list between the dividends and life
// insurance. ExportText follows the same sequence.
void TSavings::DescribeFields(TFieldVisitor& f) {
    f.Object(Interest);
    f.Object(NationalSavings);
    f.Object(UnitTrusts);
    f.Object(Dividends);
    f.List(OtherSavingsList);
    f.Object(LifeInsurance);
}

void TSavings::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("SAVINGS DETAILS", 15, '-');
    w.Blank();
    // Each part creates its own writer over F, and w is used again after them. The text stays in
    // call order only as long as a writer passes its lines on at once and holds none back.
    Interest.ExportText(F);
    NationalSavings.ExportText(F);
    UnitTrusts.ExportText(F);
    Dividends.ExportText(F);
    w.Heading("OTHER SAVINGS DETAILS", 21, '-');
    w.Blank();
    w.Fmt("%-32s %-15s %-12s %-12s", "Source", "Amount received", "Tax deducted", "Gross amount");
    w.Fmt("%-32s %-15s %-12s %-12s", "------", std::string(15, '-'), std::string(12, '-'), std::string(12, '-'));
    // The number widths 15, 12 and 12 equal the lengths of the three headings, so the figures end
    // under them, at columns 48, 61 and 74. The list's own net, tax and gross amounts are not
    // printed.
    for (const auto& o : OtherSavingsList) w.Fmt("%-32s %15.2f %12.2f %12.2f", o->Name, o->Net, o->Tax, o->Gross);
    w.Blank();
    LifeInsurance.ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TInterestGross>;
// An explicit instantiation compiles all the list's member functions for the item type, so that
// type must be complete here and support whatever they use, even those no caller needs.
template class TItemList<TUKDividendUnit>;
template class TItemList<TForeignDividendUnit>;
template class TItemList<TInterestDividendUnit>;
template class TItemList<TDividend>;
template class TItemList<TOtherSaving>;
