#include "model/PSavings.h"

#include "model/ExportWriter.h"
#include "model/SavingsExport.h"

// ----------------------------------------------------------------- dividends

void TPDividend::Clear() {
    TDividend::Clear();
    Header = "[Partnership Dividend]";
}

void TPDividends::Clear() {
    ClearFields();
    Header = "[Partnership Dividends]";
}

void TPDividends::DescribeFields(TFieldVisitor& f) {
    f.Real("NQDistAmount", NQDistAmount);
    f.Real("NQDistNotionalTax", NQDistNotionalTax);
    f.Real("LWOAmount", LWOAmount);
    f.Real("LWONotionalTax", LWONotionalTax);
    f.List(UKShareDividends);
    f.List(UKStockDividends);
    f.Real("UKShareTotalValue", UKShareTotalValue);
    f.Real("UKStockTotalValue", UKStockTotalValue);
    f.Real("UKShareTotalTax", UKShareTotalTax);
    f.Real("UKStockTotalTax", UKStockTotalTax);
}

void TPDividends::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    ExportUKDividendTables(w, *this);
}

// --------------------------------------------------------------- unit trusts

void TPUKDividendUnit::Clear() {
    TUKDividendUnit::Clear();
    Header = "[Partnership Dividend/Distribution from UK authorised unit trust]";
}

void TPInterestDividendUnit::Clear() {
    TInterestDividendUnit::Clear();
    Header = "[Partnership Interest Income Unit Trust]";
}

void TPUnitTrusts::Clear() {
    ClearFields();
    Header = "[Partnership Unit Trusts]";
}

void TPUnitTrusts::DescribeFields(TFieldVisitor& f) {
    f.List(PartnershipDividendUnitsList);
    f.List(PartnershipInterestDividendUnitsList);
    f.Real("UKDividendTotalValue", UKDividendTotalValue);
    f.Real("UKDividendTotalTax", UKDividendTotalTax);
    f.Real("InterestIncomeTotalValue", InterestIncomeTotalValue);
    f.Real("InterestIncomeTotalTax", InterestIncomeTotalTax);
}

void TPUnitTrusts::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("UNIT TRUSTS DETAILS", 19, '-');
    w.Blank();
    ExportUnitTrustDividends(w, PartnershipDividendUnitsList);
    ExportUnitTrustInterest(w, PartnershipInterestDividendUnitsList);
}

// ------------------------------------------------------------------ interest

void TPInterestGross::Clear() { Header = "[Partnership Interest Paid Gross]"; }

void TPInterest::Clear() {
    ClearFields();
    Header = "[Partnership Interest]";
}

void TPInterest::DescribeFields(TFieldVisitor& f) {
    f.List(PartnershipInterestNetList);
    f.Real("InterestNetTotal", InterestNetTotal);
    f.Real("NatSavFirstOption", NatSavFirstOption);
    f.List(OtherSavingsList);
    f.Real("OIAmountAfterTaxTotal", OIAmountAfterTaxTotal);
    f.Real("OITaxDeductedTotal", OITaxDeductedTotal);
    f.Real("OIGrossTotal", OIGrossTotal);
    f.Date("ReturnPeriodBegins", ReturnPeriodBegins, 1);
    f.Date("ReturnPeriodEnds", ReturnPeriodEnds, 1);
    f.List(BankAndBuildingSocietyGrossList);
    f.List(NationalSavingsGrossList);
    f.List(OtherSavingsGrossList);
    f.Real("BankAndBuildingSocietyGrossTotal", BankAndBuildingSocietyGrossTotal);
    f.Real("NationalSavingsGrossTotal", NationalSavingsGrossTotal);
    f.Real("OtherSavingsGrossTotal", OtherSavingsGrossTotal);
}

void TPInterest::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PARTNERSHIP INTEREST DETAILS", 28, '-');
    w.Blank();
    w.Heading("Interest where tax has been deducted", 36, '-');
    w.Blank();
    ExportNetInterestTable(w, PartnershipInterestNetList);
    w.Blank();
    w.Amount("National Savings FIRST Option and Fixed Rate Savings Bonds: ", NatSavFirstOption);
    w.Blank();
    w.Heading("Other investment income with tax deducted", 41, '-');
    w.Fmt("%-32s %-14s  %-14s  %-14s", "Source", "      Net     ", "     Tax      ", "    Gross     ");
    w.Fmt("%-32s %-14s  %-14s  %-14s", "------", std::string(14, '-'), std::string(14, '-'), std::string(14, '-'));
    for (const auto& o : OtherSavingsList) w.Fmt("%-32s %10.2f %10.2f %10.2f", o->Name, o->Net, o->Tax, o->Gross);
    w.Blank();
    w.Heading("Interest where no tax has been deducted", 39, '-');
    w.Blank();
    w.Line("Return period begins " + ReturnPeriodBegins + " and ends " + ReturnPeriodEnds);
    w.Blank();
    w.Heading("Bank and building society interest paid gross", 39, '-');
    ExportGrossInterestTable(w, BankAndBuildingSocietyGrossList);
    w.Blank();
    w.Heading("National Savings interest paid gross", 36, '-');
    ExportGrossInterestTable(w, NationalSavingsGrossList);
    w.Blank();
    w.Heading("Other savings income paid gross", 31, '-');
    ExportGrossInterestTable(w, OtherSavingsGrossList);
    w.Blank();
}

// -------------------------------------------------------------- other income

void TPOtherIncomeItem::Clear() {
    ClearFields();
    Header = "[Partnership Other Income Item]";
}

void TPOtherIncomeItem::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Real("NetAmount", NetAmount);
    f.Real("TaxDeducted", TaxDeducted);
    f.Real("GrossAmount", GrossAmount);
}

void TPOtherIncome::Clear() {
    ClearFields();
    Header = "[Partnership Savings Other Income]";
}

void TPOtherIncome::DescribeFields(TFieldVisitor& f) {
    f.List(PartnershipOtherIncomeList);
    f.Real("OIINetTotal", OIINetTotal);
    f.Real("OIITaxTotal", OIITaxTotal);
    f.Real("OIIGrossTotal", OIIGrossTotal);
    f.Date("OIReturnPeriodBegins", OIReturnPeriodBegins, 1);
    f.Date("OIReturnPeriodEnds", OIReturnPeriodEnds, 1);
    f.Real("OIProfit", OIProfit);
    f.Real("OILoss", OILoss);
}

void TPOtherIncome::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PARTNERSHIP OTHER INCOME DETAILS", 31, '-');
    w.Blank();
    w.Fmt("%-32s  %-14s  %-14s  %-14s", "Name", "Amount  after  tax", "   Tax deducted   ", "Amount before tax ");
    w.Fmt("%-32s  %-14s  %-14s  %-14s", "----", std::string(18, '-'), std::string(18, '-'), std::string(18, '-'));
    for (const auto& i : PartnershipOtherIncomeList)
        w.Fmt("%-32s %10.2f %10.2f %10.2f", i->Name, i->NetAmount, i->TaxDeducted, i->GrossAmount);
    w.Blank();
    w.Line("Return period begins " + OIReturnPeriodBegins + " and ends " + OIReturnPeriodEnds);
    w.Amount("Profit : ", OIProfit);
    w.Amount("Loss   : ", OILoss);
    w.Blank();
}

// ------------------------------------------------------------------- section

void TPSavings::Clear() { Header = "[Partnership Savings]"; }

void TPSavings::DescribeFields(TFieldVisitor& f) {
    f.Object(PartnershipDividends);
    f.Object(PartnershipUnitTrusts);
    f.Object(PartnershipInterest);
    f.Object(PartnershipSavingsOtherIncome);
}

void TPSavings::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PARTNERSHIP SAVINGS DETAILS", 26, '-');
    w.Blank();
    PartnershipDividends.ExportText(F);
    PartnershipUnitTrusts.ExportText(F);
    PartnershipInterest.ExportText(F);
    PartnershipSavingsOtherIncome.ExportText(F);
    w.Blank();
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TPDividend, TDividend>;
template class TItemList<TPUKDividendUnit, TUKDividendUnit>;
template class TItemList<TPInterestDividendUnit, TInterestDividendUnit>;
template class TItemList<TPInterestGross, TInterestGross>;
template class TItemList<TInterestNet>;
template class TItemList<TPOtherIncomeItem>;
