// The sample return's savings and foreign income: National Savings,
// dividends, unit trusts and interest with the items behind their totals,
// three life insurance gains, an item in each foreign list and two
// properties abroad.
#pragma once

#include "model/TaxDoc.h"

// Fills the savings and the foreign income of one document, section by section, through references
// into Doc. A list's first entry is written through Current(), which is dereferenced unchecked, so
// the lists must already have a current item. Further entries are written through the pointer
// AddNew returns. Totals are literals worked out from the items and not computed, so items and
// totals have to be changed together. The foreign property list is the one whose current index is
// set again at the end.
inline void AddSampleSavingsAndForeign(TTaxDocument& Doc) {
    TSavings& s = Doc.Income.Savings;
    s.NationalSavings.OrdinaryAccount = 12.40;
    s.NationalSavings.CapitalBonds = 310;
    s.NationalSavings.PensionersBond = 540;

    TDividends& d = s.Dividends;
    d.UKShareDividends.Current()->Name = "Brampton Engineering Holdings plc";
    d.UKShareDividends.Current()->Value = 360;
    // The first item is finished before AddNew is called, so it does not matter here which item
    // Current() gives afterwards; the second is filled through the returned pointer alone.
    TDividend* second = d.UKShareDividends.AddNew();
    second->Name = "Exeshire Water plc";
    second->Value = 144.50;
    // 360 + 144.50 = 504.50, the two holdings above.
    d.UKShareTotalValue = 504.50;
    d.UKStockDividends.Current()->Name = "Northern Mills plc";
    d.UKStockDividends.Current()->Value = 80;
    d.UKStockDividends.Current()->Tax = 20;
    d.UKStockTotalValue = 80;
    d.UKStockTotalTax = 20;

    TUnitTrusts& u = s.UnitTrusts;
    u.UKDividendUnitsList.Current()->Name = "Exeshire Growth Trust";
    u.UKDividendUnitsList.Current()->Dividend = 95;
    u.UKDividendTotalValue = 95;
    u.InterestDividendUnitsList.Current()->Name = "Brampton Gilt Fund";
    // 64 is what is left of 80 after a fifth, 16, is deducted; the two totals below repeat the
    // pair.
    u.InterestDividendUnitsList.Current()->AmountAfterTax = 64;
    u.InterestDividendUnitsList.Current()->TaxDeducted = 16;
    u.InterestIncomeTotalValue = 64;
    u.InterestIncomeTotalTax = 16;

    TInterest& i = s.Interest;
    i.InterestNetList.Current()->Name = "Exeshire Building Society";
    i.InterestNetList.Current()->Account = "0012345678";
    i.InterestNetList.Current()->InterestAfterTax = 232;
    TInterestNet* bank = i.InterestNetList.AddNew();
    bank->Name = "Little Brampton Bank";
    bank->Account = "40-11-22 87654321";
    bank->InterestAfterTax = 48.80;
    // 232 + 48.80 = 280.80. Interest paid gross has its own list and its own total below, and is
    // not part of this sum.
    i.InterestNetTotal = 280.80;
    i.InterestGrossList.Current()->Name = "Offshore Deposit Bank (Jersey)";
    i.InterestGrossList.Current()->Account = "JE 99001";
    i.InterestGrossList.Current()->GrossAmountPaid = 120;
    i.InterestGrossTotal = 120;
    s.OtherSavingsList.Current()->Name = "Treasury 8% 2013";
    s.OtherSavingsList.Current()->Net = 160;
    s.OtherSavingsList.Current()->Tax = 40;
    s.OtherSavingsList.Current()->Gross = 200;
    // These totals are members of the list object itself, unlike the totals above, which sit
    // beside their lists. With one item they equal its figures: 160 net + 40 tax = 200 gross.
    s.OtherSavingsList.OtherNetAmount = 160;
    s.OtherSavingsList.OtherTaxDeducted = 40;
    s.OtherSavingsList.OtherGrossAmount = 200;

    TLifeInsurance& l = s.LifeInsurance;
    l.LifeInsuranceGains.Current()->Policy = "Exeshire Life bond 44120";
    l.LifeInsuranceGains.Current()->Gain = 1800;
    // 22% of the gain: 1800 x 0.22 = 396. The gain in the next list is given no tax figure.
    l.LifeInsuranceGains.Current()->NotionalTax = 396;
    l.LifeInsuranceGains.Current()->Duration = 6;
    l.LifeInsuranceGainsNoTax.Current()->Policy = "Offshore Assurance 7781";
    l.LifeInsuranceGainsNoTax.Current()->Gain = 950;
    l.LifeInsuranceGainsNoTax.Current()->Duration = 4;
    l.LifeInsuranceISAs.Current()->ISAPolicy = "Brampton Insurance ISA";
    l.LifeInsuranceISAs.Current()->ISAGainAmount = 210;
    // The same 22% as for the first gain: 210 x 0.22 = 46.20.
    l.LifeInsuranceISAs.Current()->ISAGainTaxDeducted = 46.20;
    l.LifeInsuranceISAs.Current()->ISAGainNumYears = 2;

    TForeign& f = Doc.Income.Foreign;
    // Sets the three fields common to the items derived from or being TForeignCountryItem:
    // country, amount before tax and foreign tax. Anything else an item needs is set after the
    // call, as the UK tax of the pension is.
    auto country = [](TForeignCountryItem& Item, const char* Country, double Before, double ForeignTax) {
        Item.Country = Country;
        Item.AmountBeforeTax = Before;
        Item.ForeignTax = ForeignTax;
    };
    // The foreign tax is 15% where it is charged on savings, dividends and the pension: 60 on 400,
    // 37.50 on 250, 360 on 2400.
    country(*f.ForeignSavingsList.Current(), "France", 400, 60);
    country(*f.ForeignDividendList.Current(), "United States", 250, 37.50);
    f.ForeignRemittanceDividendList.Current()->Country = "India";
    f.ForeignRemittanceDividendList.Current()->AmountBeforeTax = 300;
    f.ForeignRemittanceDividendList.Current()->ForeignTax = 30;
    country(*f.ForeignTrustIncomeList.Current(), "Guernsey", 150, 0);
    country(*f.ForeignTrustOtherIncomeList.Current(), "Isle of Man", 90, 0);
    country(*f.ForeignOtherIncome.ForeignOtherIncomePensionList.Current(), "Canada", 2400, 360);
    // The helper has no argument for UK tax, so it is added here to the same current item.
    f.ForeignOtherIncome.ForeignOtherIncomePensionList.Current()->UKTax = 100;
    country(*f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList.Current(), "Germany", 600, 0);
    f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList.Current()->Policy = "Dublin Assurance 5512";
    f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList.Current()->AmountOfGain = 700;
    f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList.Current()->NumberOfYears = 5;
    f.ForeignOtherIncome.OffshoreFunds = 75;
    f.ForeignTaxCreditList.Current()->Country = "Spain";
    // 15% of the chargeable amount below: 800 x 0.15 = 120.
    f.ForeignTaxCreditList.Current()->ForeignTax = 120;
    f.ForeignTaxCreditList.Current()->ChargeableAmount = 800;
    TForeignTaxCreditCG& gain = *f.ForeignTaxCreditCGList.Current();
    gain.AmountOfGainUK = 5000;
    gain.PeriodUKAccrued = "730 days";
    gain.AmountOfGainForeign = 5400;
    gain.PeriodForeignAccrued = "730 days";
    // 15% of the gain as measured abroad, 5400 x 0.15 = 810, not of the 5000 measured for the UK.
    // The relief below equals the whole of this tax, so a change to one calls for a look at the
    // other.
    gain.ForeignTax = 810;
    gain.AmountTaxCreditRelief = 810;
    f.AddInfo = {"The Canadian pension is paid monthly in Canadian dollars, converted at the rate of each month."};

    // The first property is filled completely before AddNew is called below, so this reference is
    // not used once the list has grown.
    TForeignProperty& villa = *f.ForeignPropertyList.Current();
    villa.PropertyName = "Villa Soleil";
    villa.Country = "France";
    villa.Address = {"14 Chemin des Oliviers", "Vence"};
    villa.Postcode = "06140";
    villa.TotalRentsEtAlia = 6200;
    villa.ForeignTax = 480;
    villa.RentRates = 900;
    villa.Repairs = 650;
    // A tenth of the rents less the rates: (6200 - 900) x 0.1 = 530. It has to be worked out again
    // if either figure changes.
    villa.WearAndTear = 530;
    TForeignProperty& flat = *f.ForeignPropertyList.AddNew();
    flat.PropertyName = "Apartment Marbella";
    flat.Country = "Spain";
    flat.Address = {"Calle del Mar 8, 3B", "Marbella"};
    flat.TotalRentsEtAlia = 3100;
    flat.ForeignTax = 250;
    flat.OtherExpenses = 400;
    // Set for this property only, so that the sample has one with the mark and one where it is not
    // set here.
    flat.TaxedOnRemittanceBasis = 1;
    // Puts the list back on its first property, so that code using Current() after this starts
    // there whatever AddNew did to the index.
    f.ForeignPropertyList.CurrentIndex = 0;
    f.AddInfoForeignProperty = {"Both properties are let for holidays through local agents."};
}
