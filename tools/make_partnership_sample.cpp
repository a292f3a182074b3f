// Writes a partnership return as a ".tax" file, for trying the partnership
// pages and for tools/render_pages:
//     make_partnership_sample <file.tax> [short|full|edge]
// short: two trades and three partners with trading income only (the short
// statement); full: the same with savings, property, foreign income and
// disposals, the first trade's contractors and more expenses (the full
// statement and the supplementary pages); edge: three
// trades, one of them below the limit, one without details, and a single
// partner without statement lines.
#include <cstdio>
#include <cstring>
#include <exception>

#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"
#include "SamplePartnershipSavings.h"

namespace {

// Builds a partnership return in memory and saves it as text at the end. Trade and Partner fill
// the existing first entry of their list when First is true and append otherwise, so First may be
// true once per list. The "edge" kind takes a branch of its own; the other kinds share two trades
// and three partners, and "full" then adds to those same objects in two later blocks. Those blocks
// reach trades and properties by index, so they depend on what was created earlier.
TTrade& Trade(TPartnership& P, bool First, const char* Description) {
    TTrade& t = First ? *P.TradeList[0] : *P.TradeList.AddNew();
    t.TradeDescription = Description;
    t.BusinessName = Description;
    t.AccountingPeriodStart = "01/05/2001";
    t.AccountingPeriodEnd = "30/04/2002";
    return t;
}

// Fills a partner and one statement line for each trade. Trades should equal the number of trades
// in the return, because the lines refer to trades by position. Share is a percentage, such as 50,
// not a fraction.
TPartner& Partner(TPartnership& P, bool First, const char* Name, const char* Ni, double Share, int Trades) {
    TPartner& p = First ? *P.PartnershipPartnerList[0] : *P.PartnershipPartnerList.AddNew();
    p.PartnerName = Name;
    p.Address = {"4 Mill Street", "Little Brampton"};
    p.Postcode = "EX1 4CD";
    p.NINumber = Ni;
    p.TaxReference = "12345 67890";
    p.DateAppointed = "01/06/1995";
    p.PartnersPCShareOfIncome = Share;
    for (int t = 0; t < Trades; ++t) {
        // A partner may come with one statement line already; the first trade takes that line
        // over, so no blank one is left in front. If the list is empty, or for later trades, a
        // line is added.
        TStatementItem& s = t == 0 && p.PartnershipStatementItemList.Count() == 1
                                ? *p.PartnershipStatementItemList[0]
                                : *p.PartnershipStatementItemList.AddNew();
        // Holds the zero-based position of the trade as text, "0" or "1", and not its name.
        // Reordering the trades would therefore change what these lines refer to.
        s.TradeDescription = std::to_string(t);
        // The first trade shares out 12000 and the second 24000. A partner with 30% gets 3600 and
        // 7200; with shares of 50, 30 and 20 the lines add up to the full amounts.
        s.ShareOfProfit = 12000 * Share / 100 * (t + 1);
        s.SC60Deductions = 150 * (t + 1);
        s.OtherTaxDeducted = 20;
        s.TradeCharges = 40;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <file.tax> [short|full|edge]\n", argv[0]);
        return 2;
    }
    // Only "edge" and "full" are tested for below, so any other word gives the same return as
    // "short".
    const std::string kind = argc == 3 ? argv[2] : "short";
    TTaxDocument doc;
    doc.PartnershipDocument = true;
    doc.PersonalDetails.Header = "[Personal Details+]";
    doc.PersonalDetails.Title = "Mr";
    doc.PersonalDetails.FirstNames = "John";
    doc.PersonalDetails.SurName = "Miller";
    TPartnership& p = doc.Partnership;
    p.PartnershipName = "Miller & Webb";
    p.Address = {"The Old Mill", "Little Brampton", "Exeshire"};
    p.PostCode = "EX1 4CD";
    p.TaxReference = "98765 43210";
    p.DateOfIssue = "06/04/2002";
    p.TaxOfficeAddress = {"Exeshire Tax Office", "1 High Street", "Exeter EX1 1AA"};
    p.TaxOfficePhone = "01392 000000";
    p.TelephoneNumber = "01234 111222";
    p.AgentName = "Brampton Accountants";
    p.AgentAddress = {"2 Market Place", "Little Brampton"};
    p.AgentPostcode = "EX1 2EF";
    p.AgentPhone = "01234 333444";
    p.Capacity = "Nominated partner";

    if (kind == "edge") {
        // Only the turnover is filled in besides the names and dates that Trade sets.
        TTrade& a = Trade(p, true, "Joinery");
        a.Turnover = 9000;
        TTrade& b = Trade(p, false, "Furniture repairs");
        // This flag is combined with a turnover of 30000 and no expenses, while the third trade
        // has both expenses and balance sheet figures.
        b.FullDetailsNotRequired = 1;
        b.Turnover = 30000;
        TTrade& c = Trade(p, false, "Timber sales");
        c.Turnover = 60000;
        c.CostOfSales = 20000;
        c.PremisesCosts = 4000;
        c.PlantMachineryEtc = 5000;
        c.BankBuildingSocBalances = 2500;
        // Partner is not used here, since it would also fill in the address and other details.
        // Clearing the list removes the statement line that a new partner may start with, which
        // leaves the partner with none.
        TPartner& only = *p.PartnershipPartnerList[0];
        only.PartnerName = "John Miller";
        only.PartnersPCShareOfIncome = 100;
        only.PartnershipStatementItemList.Clear();
    } else {
        TTrade& a = Trade(p, true, "Joinery");
        a.DateCommenced = "01/05/1995";
        a.FiguresExcludeVAT = 1;
        a.Turnover = 85000;
        a.CostOfSales = 30000;
        a.DisMotorExpenses = 400;
        a.MotorExpenses = 2400;
        a.EmployeeCosts = 12000;
        a.PremisesCosts = 5000;
        a.CapOtherPlant = 1800;
        // Agrees with two other places: the three partners' SC60Deductions of 150 each for this
        // trade, and in the full return the contractors' 300 + 150. Change them together.
        a.DeductionsMadeByContractors = 450;
        a.PlantMachineryEtc = 12000;
        a.StockAndWIP = 3000;
        a.BankBuildingSocBalances = 6400;
        a.TradeCreditors = 2100;
        a.BalanceAtStartOfPeriod = 15000;
        a.NetProfitLoss = 33000;
        a.Drawings = 29000;
        a.AddInfo = {"Accounts prepared on the accruals basis."};
        TTrade& b = Trade(p, false, "Kitchen fitting");
        b.Turnover = 40000;
        b.CostOfSales = 18000;
        b.TravelAndSubsistence = 900;
        b.FiguresProvisional = 1;
        // The last argument, 2, matches the two trades just added, and the three percentages add
        // up to 100.
        Partner(p, true, "John Miller", "AB111111A", 50, 2);
        Partner(p, false, "Sarah Webb", "AB222222B", 30, 2);
        Partner(p, false, "Peter Webb", "AB333333C", 20, 2);
    }
    // Relies on the branch above having added both trades: TradeList[0] and TradeList[1] are used
    // without a check. An "edge" return never gets here.
    if (kind == "full") {
        // The contractors behind the first trade's deductions, and more expenses of the second.
        TSubContractorList& subs = p.TradeList[0]->SubContractorList;
        // The first contractor goes into the entry the list already has. Together with the one
        // added next, the deductions come to the trade's 450.
        subs[0]->Contractor = "Brampton Builders Ltd";
        subs[0]->Deduction = 300;
        TSubContractor& sub = *subs.AddNew();
        sub.Contractor = "Exe Valley Homes";
        sub.Deduction = 150;
        TTrade& kitchens = *p.TradeList[1];
        kitchens.Advertising = 650;
        kitchens.DisAdvertising = 200;
        kitchens.Legal = 480;
        // A negative figure among the expenses, so the pages are also tried with a minus sign.
        kitchens.DepreciationLossProfitOnSale = -120;
        kitchens.OtherExpenses = 310;
        TPartnershipProperty& pr = p.PartnershipProperty;
        pr.ReturnPeriodBegins = "06/04/2001";
        pr.ReturnPeriodEnds = "05/04/2002";
        pr.FHIncome = 6000;
        pr.FHRepairs = 800;
        pr.OPIncome = 9000;
        pr.OPRentRates = 1200;
        pr.OPTaxDeducted = 100;
        TPForeign& f = p.Foreign;
        f.ReturnPeriodBegins = "06/04/2001";
        f.ReturnPeriodEnds = "05/04/2002";
        // Five items alternate between Spain and France, starting with Spain. Amounts rise from
        // 100 to 500 and the tax is a tenth of each, which makes 1500 and 150 in total.
        for (int i = 0; i < 5; ++i) {
            TPForeignIncomeNoTax& s = i == 0 ? *f.NoUKTaxInterestList[0] : *f.NoUKTaxInterestList.AddNew();
            s.Country = i % 2 ? "France" : "Spain";
            s.AmountBeforeTax = 100 * (i + 1);
            s.ForeignTax = 10 * (i + 1);
        }
        TPForeignIncomeNoTax& d = *f.NoUKTaxDividendsList[0];
        d.Country = "Germany";
        d.AmountBeforeTax = 400;
        d.ForeignTax = 60;
        for (int i = 0; i < 2; ++i) {
            TPForeignProperty& fp = i == 0 ? *f.PartnershipForeignPropertyList[0]
                                           : *f.PartnershipForeignPropertyList.AddNew();
            fp.PropertyName = i == 0 ? "Villa Rosa" : "Gite du Lac";
            fp.Country = i == 0 ? "Spain" : "France";
            fp.Address = {i == 0 ? "Calle Mayor 3" : "2 rue du Lac"};
            // Gives 7000 for the villa and 5000 for the second property.
            fp.TotalRentsEtAlia = 7000 - 2000 * i;
            fp.Repairs = 500;
            fp.ForeignTax = 300;
        }
        for (int i = 0; i < 8; ++i) {
            TPCGTAsset& a = i == 0 ? *p.PartnershipCGTAssetList[0] : *p.PartnershipCGTAssetList.AddNew();
            a.Description = "Asset " + std::to_string(i + 1);
            // Alternates 0 and 1, so assets 2, 4, 6 and 8 are marked as quoted shares. Proceeds
            // rise from 1000 to 8000.
            a.QuotedShares = i % 2;
            a.DisposalProceeds = 1000 * (i + 1);
            a.FurtherInformation = {"Sold at auction."};
        }
        p.CGTAddInfo = {"All assets were held by the partnership since 1998."};
        TPInterest& in = p.PartnershipSavings.PartnershipInterest;
        in.ReturnPeriodBegins = "06/04/2001";
        in.ReturnPeriodEnds = "05/04/2002";
        TInterestGross& g = *in.BankAndBuildingSocietyGrossList[0];
        g.GrossAmountPaid = 750;
        // The total is entered by hand and not added up here, so it must follow any change to the
        // list item above.
        in.BankAndBuildingSocietyGrossTotal = 750;
        TPDividends& dv = p.PartnershipSavings.PartnershipDividends;
        dv.UKShareTotalValue = 900;
        dv.UKShareTotalTax = 100;
        // Called once the interest and dividend figures are set, so it receives a savings section
        // that is already partly filled.
        AddSamplePartnershipSavingsItems(p.PartnershipSavings);
    }
    // Goes back to the same property and foreign objects as the block above. The references are
    // new, but the figures entered there stay in place and these are added beside them.
    if (kind == "full") {
        // The rest of the details, property and foreign boxes.
        p.NumberOfPartners = 3;
        p.TaxOfficePostcode = "EX1 1AA";
        p.IncludesNonResident = 1;
        TPartnershipProperty& pr = p.PartnershipProperty;
        pr.FHTotal = 1500;
        pr.OPReversePremiums = 250;
        pr.OPWearAndTear = 700;
        pr.OPAllowancesCoverFlatsOverShops = 1;
        TPForeign& f = p.Foreign;
        f.ChargeablePremiumsCountry = "Spain";
        f.ChargeablePremiumsAmountBeforeTax = 2000;
        f.ChargeablePremiumsForeignTax = 200;
        f.DisposalOfOffshoreFunds = 1200;
        // Index 0 is "Villa Rosa", filled by the loop in the earlier block, so this has to come
        // after it.
        TPForeignProperty& villa = *f.PartnershipForeignPropertyList[0];
        villa.PostCode = "29600";
        villa.ReturnPeriodBegins = "06/04/2001";
        villa.ReturnPeriodEnds = "05/04/2002";
        villa.IncludesIncomeFromMultipleProperties = 1;
        villa.WearAndTear = 450;
    }
    try {
        // The text is complete before saving starts, so a failure in WriteText does not touch the
        // target file. The message goes to stderr and the exit code is 1, against 2 for a wrong
        // number of arguments.
        rtl::TTextWriter writer;
        doc.WriteText(writer);
        rtl::SaveFileAtomic(argv[1], writer.Text());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
