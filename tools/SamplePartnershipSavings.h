// The item lists behind the partnership's savings boxes in the full sample
// partnership return, each list agreeing with its box.
#pragma once

#include "model/PSavings.h"

// Fills the lists for dividends, unit trusts, interest and other income with sample items, and
// sets each total beside them as a literal. Nothing here adds up, so an amount changed in an item
// needs its total changed by hand. The first item is reached at index 0 without a check, so the
// lists must already hold one when this is called; the share dividends alone get a second, through
// AddNew.
inline void AddSamplePartnershipSavingsItems(TPSavings& S) {
    TPDividends& dv = S.PartnershipDividends;
    TDividend& d1 = *dv.UKShareDividends[0];
    d1.Name = "Brampton Mills plc";
    d1.Value = 600;
    TDividend& d2 = *dv.UKShareDividends.AddNew();
    d2.Name = "Exeshire Water plc";
    d2.Value = 300;
    // The sum of the two items above: 600 + 300 = 900.
    dv.UKShareTotalValue = 900;
    TDividend& scrip = *dv.UKStockDividends[0];
    scrip.Name = "Western Timber plc";
    scrip.Value = 120;
    // One ninth of the value, to the penny: 120 / 9 = 13.33. The total below repeats it.
    scrip.Tax = 13.33;
    dv.UKStockTotalValue = 120;
    dv.UKStockTotalTax = 13.33;

    TPUnitTrusts& ut = S.PartnershipUnitTrusts;
    TUKDividendUnit& u = *ut.PartnershipDividendUnitsList[0];
    u.Name = "Exeshire Growth Trust";
    u.Dividend = 210;
    ut.UKDividendTotalValue = 210;
    TInterestDividendUnit& iu = *ut.PartnershipInterestDividendUnitsList[0];
    iu.Name = "Exeshire Gilt Fund";
    iu.AmountAfterTax = 80;
    // 20 is a fifth of the 100 before tax, which leaves the 80 above.
    iu.TaxDeducted = 20;
    ut.InterestIncomeTotalValue = 80;
    ut.InterestIncomeTotalTax = 20;

    TPInterest& in = S.PartnershipInterest;
    TInterestNet& n = *in.PartnershipInterestNetList[0];
    n.Name = "Brampton Bank";
    n.Account = "40221877";
    n.InterestAfterTax = 160;
    in.InterestNetTotal = 160;
    TOtherSaving& o = *in.OtherSavingsList[0];
    o.Name = "Treasury stock 2004";
    o.Net = 240;
    o.Tax = 60;
    // Net and tax make up the gross, 240 + 60 = 300, and the three totals below must keep to that
    // too.
    o.Gross = 300;
    in.OIAmountAfterTaxTotal = 240;
    in.OITaxDeductedTotal = 60;
    in.OIGrossTotal = 300;
    TInterestGross& g = *in.BankAndBuildingSocietyGrossList[0];
    g.Name = "Exeshire Building Society";
    g.Account = "7700-123";
    TInterestGross& ns = *in.NationalSavingsGrossList[0];
    ns.Name = "Investment Account";
    ns.GrossAmountPaid = 95;
    in.NationalSavingsGrossTotal = 95;
    TInterestGross& os = *in.OtherSavingsGrossList[0];
    os.Name = "Loan to J Smith";
    os.GrossAmountPaid = 45;
    in.OtherSavingsGrossTotal = 45;

    TPOtherIncome& oi = S.PartnershipSavingsOtherIncome;
    TPOtherIncomeItem& item = *oi.PartnershipOtherIncomeList[0];
    item.Name = "Royalties";
    item.NetAmount = 400;
    item.TaxDeducted = 100;
    item.GrossAmount = 500;
    oi.OIINetTotal = 400;
    oi.OIITaxTotal = 100;
    oi.OIIGrossTotal = 500;
    // The period is given as text, day before month, and spans one UK tax year.
    oi.OIReturnPeriodBegins = "06/04/2001";
    oi.OIReturnPeriodEnds = "05/04/2002";
    oi.OIProfit = 350;
}
