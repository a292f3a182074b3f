#include "model/Partners.h"

#include "model/ExportWriter.h"

// -------------------------------------------------------------- TStatementItem

void TStatementItem::Clear() {
    ClearFields();
    Header = "[StatementItem]";
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#ifndef __clang__   // a warning clang does not have
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    TradeDescription = "0";
}
#pragma GCC diagnostic pop

void TStatementItem::DescribeFields(TFieldVisitor& f) {
    f.Short("TradeDescription", TradeDescription);
    f.Real("ShareOfProfit", ShareOfProfit);
    f.Real("AdjustmentOnTransFromCashAcc", AdjustmentOnTransFromCashAcc, Since(6));
    f.Int("ProfitForeignTax", ProfitForeignTax);
    f.Real("ShareOfLoss", ShareOfLoss);
    f.Int("LossForeignTax", LossForeignTax);
    f.Real("UKTaxedInterest", UKTaxedInterest);
    f.Real("SC60Deductions", SC60Deductions);
    f.Real("OtherTaxDeducted", OtherTaxDeducted);
    f.Real("IncomeTaxDeducted", IncomeTaxDeducted);
    f.Real("TradeCharges", TradeCharges);
}

void TStatementItem::AfterRead(TReadContext&) {
    // The item must always name a trade; an empty line means the first.
#pragma GCC diagnostic push
// GCC 12 reports a false overlap in std::string's inlined copy here (its bug 105329).
#ifndef __clang__   // a warning clang does not have
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (TradeDescription.empty()) TradeDescription = "0";
#pragma GCC diagnostic pop
}

// -------------------------------------------------------------------- TPartner

void TPartner::Clear() {
    ClearFields();
    Header = "[Partner]";
}

void TPartner::DescribeFields(TFieldVisitor& f) {
    f.Int("PartnerID", PartnerID);
    f.Text("PartnerName", PartnerName);
    f.Memo("Address", Address);
    f.Text("Postcode", Postcode);
    f.Text("TaxReference", TaxReference);
    f.Text("NINumber", NINumber);
    f.Date("DateAppointed", DateAppointed, 1);
    f.Date("DateLeft", DateLeft, 1);
    f.List(PartnershipStatementItemList);
    const TFieldOpts e = PartnerExtension();
    f.Real("ShareOfDisposalOfChargeableAssets", ShareOfDisposalOfChargeableAssets, e);
    f.Real("TaxedSavingsAtLowerRate", TaxedSavingsAtLowerRate, e);
    f.Real("TaxedSavingsAtHigherRate", TaxedSavingsAtHigherRate, e);
    f.Real("OtherTaxedIncome", OtherTaxedIncome, e);
    f.Real("UKIncomeTax", UKIncomeTax, e);
    f.Real("UKTaxCredits", UKTaxCredits, e);
    f.Real("UKNotionalIncomeTax", UKNotionalIncomeTax, e);
    f.Real("ForeignTaxPaid", ForeignTaxPaid, e);
    f.Real("PartnersPCShareOfIncome", PartnersPCShareOfIncome, e);
    f.Real("UntaxedUKSavings", UntaxedUKSavings, e);
    f.Real("UntaxedForeignSavings", UntaxedForeignSavings, e);
    f.Real("ForeignDividends", ForeignDividends, e);
    f.Real("OtherUntaxedIncome", OtherUntaxedIncome, e);
    f.Real("LossFromOtherUntaxedUKIncome", LossFromOtherUntaxedUKIncome, e);
    f.Real("OtherUntaxedForeignIncome", OtherUntaxedForeignIncome, e);
    f.Real("IncomeFromOffshoreFunds", IncomeFromOffshoreFunds, e);
    f.Date("ReturnPeriodBegins", ReturnPeriodBegins, 1, e);
    f.Date("ReturnPeriodEnds", ReturnPeriodEnds, 1, e);
    f.Real("ProfitLossOnPropertyInUK", ProfitLossOnPropertyInUK, e);
    f.Real("ProfitOnFurnishedHolLetsInUK", ProfitOnFurnishedHolLetsInUK, e);
    f.Real("LossOnFurnishedHolLetsInUK", LossOnFurnishedHolLetsInUK, e);
    f.Real("LossOnForeignLetProperty", LossOnForeignLetProperty, e);
}

void TPartner::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("PARTNER DETAILS", 15, '=');
    w.Blank();
    w.Label("Name              : ", PartnerName);
    w.Lines("Address           : ", Address, 15);
    w.Blank();
    w.Label("Postcode          : ", Postcode);
    w.Label("Tax reference     : ", TaxReference);
    w.Label("NI Number         : ", NINumber);
    w.Label("Date appointed    : ", DateAppointed);
    w.Label("Date left         : ", DateLeft);
    w.Amount("Share of proceeds from disposal of chargeable assets: ", ShareOfDisposalOfChargeableAssets);
    w.Blank();
    w.Amount("Partners % share income", PartnersPCShareOfIncome);
    w.Blank();
    w.Heading("TAXED INCOME FOR TAX YEAR", 25, '-');
    w.Amount("Taxed savings at 10%               : ", TaxedSavingsAtLowerRate);
    w.Amount("Taxed savings at 20%               : ", TaxedSavingsAtHigherRate);
    w.Amount("Other taxed income                 : ", OtherTaxedIncome);
    w.Amount("UK income tax                      : ", UKIncomeTax);
    w.Amount("UK tax credits                     : ", UKTaxCredits);
    w.Amount("UK notional income tax             : ", UKNotionalIncomeTax);
    w.Amount("Foreign tax paid or treated as paid: ", ForeignTaxPaid);
    w.Heading("UNTAXED INCOME FOR RETURN PERIOD", 32, '-');
    w.Line("Period " + ReturnPeriodBegins + "  to  " + ReturnPeriodEnds);
    w.Amount("Untaxed UK savings                 : ", UntaxedUKSavings);
    w.Amount("Untaxed foreign savings            : ", UntaxedForeignSavings);
    w.Amount("Foreign dividends                  : ", ForeignDividends);
    w.Amount("Other untaxed UK income            : ", OtherUntaxedIncome);
    w.Amount("Loss from other untaxed UK income  : ", LossFromOtherUntaxedUKIncome);
    w.Amount("Other untaxed foreign income       : ", OtherUntaxedForeignIncome);
    w.Amount("Income from offshore funds         : ", IncomeFromOffshoreFunds);
    w.Amount("Profit/loss on land/property (UK)  : ", ProfitLossOnPropertyInUK);
    w.Amount("Profit on furn. holiday lets (UK)  : ", ProfitOnFurnishedHolLetsInUK);
    w.Amount("Loss on furn. holiday lets (UK)    : ", LossOnFurnishedHolLetsInUK);
    w.Amount("Loss on foreign let property       : ", LossOnForeignLetProperty);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TStatementItem>;
template class TItemList<TPartner>;
