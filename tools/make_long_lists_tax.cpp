// Writes a return whose foreign and capital gains lists are longer than
// their pages hold (15 foreign savings items, 14 dividends, 4 benefits, 8 tax
// credits, two overseas properties, two life insurance gains; eleven whole
// gains, two assets partly in business use, three unquoted shares and two
// clogged losses), with long texts, for looking at the later copies of
// those pages; with "short", ten disposals of quoted shares instead, for
// the short computation over two copies of its page:
//     make_long_lists_tax <file.tax> [short]
#include <cstdio>
#include <exception>
#include <string>

#include "model/TaxDoc.h"
#include "rtl/FileUtils.h"
#include "rtl/TextFile.h"

namespace {

// Fills a TTaxDocument in memory with more list entries than a normal return has, then writes it
// as text in one step at the end. Next is the way into the lists: index 0 takes the item that a
// list is expected to hold already, and higher indexes append, so loops must start at 0 and a list
// must not be begun twice. The foreign lists are filled in both modes, while the optional argument
// decides which disposals are added.
template <class List>
auto& Next(List& L, int i) {
    return i == 0 ? *L.Items(0) : *L.AddNew();
}

// Turns a loop index into a number for display: N(0) is "1".
std::string N(int i) { return std::to_string(i + 1); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "short")) {
        std::fprintf(stderr, "usage: %s <file.tax> [short]\n", argv[0]);
        return 2;
    }
    // The check above lets a third argument through only if it is "short", so the count alone
    // decides the mode.
    const bool quotedOnly = argc == 3;
    TTaxDocument doc;
    TPersonalDetails& p = doc.PersonalDetails;
    p.Title = "Dr";
    p.FirstNames = "Alexandra Catherine";
    p.SurName = "Montgomery-Fairweather";
    p.UTR = "5566778899";
    p.NINumber = "CD987654A";

    TForeign& f = doc.Income.Foreign;
    const char* countries[] = {"Jersey", "Guernsey", "Isle of Man", "Ireland", "France", "Germany", "Netherlands",
                               "Belgium", "Luxembourg", "Switzerland", "Liechtenstein", "Austria", "Italy", "Spain",
                               "Portugal"};
    // Amounts run from 1000 to 2757. Every third item, from the first on, has no foreign tax, and
    // the others have 50 + i. Only France, at index 4, is marked unremittable, with 1502 and tax
    // of 54.
    for (int i = 0; i < 15; ++i) {
        TForeignSaving& s = Next(f.ForeignSavingsList, i);
        s.Country = countries[i];
        s.AmountBeforeTax = 1000 + 125.5 * i;
        s.ForeignTax = i % 3 == 0 ? 0 : 50 + i;
        s.Unremittable = i == 4 ? 1 : 0;
    }
    for (int i = 0; i < 14; ++i) {
        TForeignDividend& d = Next(f.ForeignDividendList, i);
        // Takes the countries from the end, Portugal first and Guernsey last, so the order differs
        // from the savings list. The tax is 15% of each amount.
        d.Country = countries[14 - i];
        d.AmountBeforeTax = 200 * (i + 1);
        d.ForeignTax = 30 * (i + 1);
    }
    for (int i = 0; i < 4; ++i) {
        TForeignOtherIncomeSSBenefit& s = Next(f.ForeignOtherIncome.ForeignOtherIncomeSocialSecurityBenefitList, i);
        s.Country = countries[i + 3];
        s.AmountBeforeTax = 900 + i;
    }
    for (int i = 0; i < 8; ++i) {
        TForeignTaxCredit& t = Next(f.ForeignTaxCreditList, i);
        // Uses countries 5 to 12, Germany to Italy; the offset plus the loop's limit must stay
        // within the fifteen names.
        t.Country = countries[i + 5];
        t.ForeignTax = 45 + i;
        t.ChargeableAmount = 300 + 10 * i;
    }
    for (int i = 0; i < 2; ++i) {
        TForeignProperty& v = Next(f.ForeignPropertyList, i);
        v.PropertyName = i == 0 ? "Villa Rosa" : "Appartement Bleu";
        v.Country = i == 0 ? "Spain" : "France";
        v.Address = {i == 0 ? "Calle del Mar 12" : "14 rue des Lilas", i == 0 ? "Alicante" : "Nice",
                     i == 0 ? "Comunidad Valenciana" : "Alpes-Maritimes"};
        v.TotalRentsEtAlia = 5200 + 1000 * i;
        v.ForeignTax = 400;
        v.RentRates = 700;
        v.Repairs = 1250.75;
        v.ChargeablePremium = i;
    }
    for (int i = 0; i < 2; ++i) {
        TForeignOtherIncomeLifeIns& g = Next(f.ForeignOtherIncome.ForeignOtherIncomeLifeInsList, i);
        g.Policy = "Offshore bond " + N(i);
        g.AmountOfGain = 12000 + 3000 * i;
        // The notional tax is 20% of the gain in both items: 2400 on 12000 and 3000 on 15000.
        g.NotionalTax = 2400 + 600 * i;
        g.NumberOfYears = 5 + i;
    }
    f.AddInfo = {"The Jersey and Guernsey deposits are held through the same bank; interest is credited gross.",
                 "Tax credit relief is claimed on every item with foreign tax."};

    TCapitalGains& cg = doc.CapitalGains;
    // Counts the assets across all the loops below. The lambda holds it by reference, so only the
    // very first call takes the existing item and later loops append instead of overwriting it.
    int at = 0;
    // Adds one disposal with default dates, which callers may replace through the returned
    // reference. Proceeds are derived from the gain, so 3000 gives 7500; a loss, passed as a
    // negative gain, gets flat proceeds of 1000.
    auto asset = [&](const std::string& Description, int Type, double Gain) -> TCGTAsset& {
        TCGTAsset& a = Next(cg.CGTAssetList, at++);
        a.Description = Description;
        a.TypeOfAsset = Type;
        a.DateOfAcquisition = "01/06/1978";
        a.DateOfDisposal = "15/01/2002";
        a.DisposalProceeds = Gain > 0 ? Gain * 2.5 : 1000;
        a.GainLoss = Gain;
        return a;
    };
    if (quotedOnly) {
        for (int i = 0; i < 10; ++i) {
            // The first nine gains run from 2500 to 5700, and the tenth entry is a loss of 1200,
            // so the short computation has both signs to deal with.
            TCGTAsset& a = asset(std::to_string(500 * (i + 1)) + " ordinary shares in company " + N(i), 0,
                                 i == 9 ? -1200 : 2500 + 400 * i);
            a.DateOfAcquisition = "10/10/2000";
            a.FiguresEstimated = i == 3 ? 1 : 0;
            a.ReasonForEstimate = {"Contract note lost; price from the broker's records."};
            a.AddInfo = {i % 3 == 0 ? "Bed and breakfast rules considered." : ""};
        }
        cg.CapitalLosses.IncomeLosses = 2000;
        cg.CapitalLosses.UnusedLossesLastYear = 1500;
    }
    // In short mode the limit is 0 here and in the three loops below, so the ten quoted holdings
    // remain the only assets. Otherwise the four loops add 11, 2, 3 and 2 assets, 18 in all.
    for (int i = 0; i < (quotedOnly ? 0 : 11); ++i) {
        // The first four holdings have type 0 and the other seven type 3. Estimates fall on
        // holdings 1, 5 and 9, and only holding 3 claims a relief.
        TCGTAsset& a = asset("Holding " + N(i) + " of the family portfolio", i < 4 ? 0 : 3, 3000 + 250 * i);
        a.FiguresEstimated = i % 4 == 0 ? 1 : 0;
        a.ReliefsBeingClaimed = i == 2 ? 1 : 0;
        a.TypeOfRelief = {i == 2 ? "Gift relief" : ""};
        a.DateOfAcquisition = i % 2 ? "14/11/1994" : "01/06/1978";
    }
    for (int i = 0; i < (quotedOnly ? 0 : 2); ++i) {
        // Gains of 40000 and 45000 give proceeds of 100000 and 112500.
        TCGTAsset& a = asset(i == 0 ? "Shop and flat, 3 Market Place" : "Workshop, Mill Lane", 2, 40000 + 5000 * i);
        a.BusinessAsset = 1;
        a.PrivateUsePC = 30;
        a.PropertyAddress = {i == 0 ? "3 Market Place" : "Mill Lane", "Exeshire", "EX4 4DD"};
        a.CG34Submitted = 1;
    }
    for (int i = 0; i < (quotedOnly ? 0 : 3); ++i) {
        TCGTAsset& a = asset("Unquoted shares in Exeshire Holdings Ltd, block " + N(i), 1, 2000 + 100 * i);
        a.AddInfo = {"Sold to a director of the company under the articles' pre-emption clause."};
        a.PurchaserConnected = 1;
        a.NatureOfConnection = {"The purchaser is the taxpayer's brother-in-law."};
        a.FiguresEstimated = 1;
        a.ReasonForEstimate = {"No market value is available; valued on net assets."};
    }
    for (int i = 0; i < (quotedOnly ? 0 : 2); ++i) {
        // Losses of 4000 and 5000, each with 500 marked as used.
        TCGTAsset& a = asset("Loss to a connected person " + N(i), 3, -4000 - 1000 * i);
        a.CloggedLoss = 1;
        a.AmountOfCloggedLossUsed = 500;
    }
    // Short mode has already set its own figure of 1500 above.
    if (!quotedOnly) cg.CapitalLosses.UnusedLossesLastYear = 3000;
    cg.CapitalLosses.AddInfo = {"Clogged losses may be set only against gains on disposals to the same person."};

    try {
        // The whole text is built before the file is touched, so an exception from WriteText
        // leaves an existing file as it was. Exceptions caught here end in exit code 1; wrong
        // arguments give 2.
        rtl::TTextWriter writer;
        doc.WriteText(writer);
        rtl::SaveFileAtomic(argv[1], writer.Text());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
