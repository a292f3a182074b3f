/*
 * Fills the pages of four supplementary forms: property, foreign income, chargeable assets and
 * savings. Each FillPage clears the values, then writes boxes by number from the document's
 * records and the engine's results. Where a list can outgrow its page, Sheets works out how many
 * sheets it needs and numbers the copies, SelectSheet turns the copy number into FSheet, and
 * FillPage starts at row FSheet times the rows per sheet. A sheet must therefore be selected
 * before its page is filled. Totals of such lists go on the first sheet only.
 */
#include "pages/SA801.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "pages/SA800.h"

using namespace pagefmt;

namespace {

// Writes the amounts to consecutive boxes from First, so an amount's place in the list decides its
// box, and adding or dropping one moves all that follow. A box needing a tick or a visible zero
// has to be written separately, which is why callers break their lists around such boxes.
void Money(TPageValues& V, int First, std::initializer_list<double> Amounts) {
    int box = First;
    for (double x : Amounts) V.SetBoxText(box++, MB(x));
}

// Rounds up and gives at least one sheet: 9 items at 4 a sheet make (9 + 3) / 4 = 3, and an empty
// list still prints its page once.
int SheetsOf(int Items, int Rows) { return std::max((Items + Rows - 1) / Rows, 1); }

// The sheet of a page printed in several: its copy number less one.
int SheetOf(const TSheet& S) { return S.Copy > 0 ? S.Copy - 1 : 0; }

}  // namespace

// ---------------------------------------------------------------- SA801

TSA801Pages::TSA801Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA801";
    PageCount = 2;
}

void TSA801Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    const TPartnership& p = Document.Partnership;
    const TPartnershipProperty& pr = p.PartnershipProperty;
    auto& h = Engine.TPARTHOLLETS;
    auto& o = Engine.TPARTOTHERRENTALS;
    if (Number == 1) {
        V.SetBoxText(0, p.PartnershipName);
        V.SetBoxText(1, p.TaxReference);
        V.SetBoxText(2, Date(pr.ReturnPeriodBegins));
        V.SetBoxText(3, Date(pr.ReturnPeriodEnds));
        // Adds up the entered figures, costs included, to decide whether there are holiday
        // lettings to show. Repairs of 50 with no income still give 50, so the page is filled in;
        // a sum of zero ticks box 4 and leaves the rest of the page blank.
        const double holiday = pr.FHIncome + pr.FHTotal + pr.FHRentRates + pr.FHRepairs + pr.FHFinanceCharges +
                               pr.FHLegalCosts + pr.FHServicesCosts + pr.FHOtherExpenses + pr.FHPrivateUse +
                               pr.FHBalancingCharges + pr.FHCapitalAllowances;
        if (holiday <= 0) {
            V.SetBoxText(4, Tick(true));
            return;
        }
        V.SetBoxText(5, Tick(true));
        V.SetBoxText(6, MB(h.TotalIncome()));
        // Seven amounts take boxes 7 to 13; box 14 is written apart because its zero must show.
        Money(V, 7,
              {pr.FHRentRates, pr.FHRepairs, pr.FHFinanceCharges, pr.FHLegalCosts, pr.FHServicesCosts,
               pr.FHOtherExpenses, h.Expenses()});
        V.SetBoxText(14, MZ(h.NetIncome()));
        Money(V, 15, {h.PrivateUse(), h.BalancingCharges(), h.AddBacks(), h.CapitalAllowances()});
        V.SetBoxText(19, MZ(h.Profit()));
        V.SetBoxText(20, MB(h.Loss()));
    } else if (Number == 2) {
        // Box 0 carries forward the holiday lettings profit from page 1; the other rentals fill
        // boxes 1 to 12.
        Money(V, 0,
              {h.Profit(), o.Income(), pr.OPTaxDeducted, o.ChargeablePremiums(), o.ReversePremiums(), o.TotalIncome(),
               pr.OPRentRates, pr.OPRepairs, pr.OPFinanceCharges, pr.OPLegalCosts, pr.OPServicesCosts,
               pr.OPOtherExpenses, o.Expenses()});
        V.SetBoxText(13, MZ(o.NetIncome()));
        Money(V, 14, {pr.OPPrivateUse, pr.OPBalancingCharges, o.AddBacks(), pr.OPCapitalAllowances});
        V.SetBoxText(18, Tick(pr.OPAllowancesCoverFlatsOverShops == 1));
        Money(V, 19, {pr.OPWearAndTear, o.Allowances()});
        V.SetBoxText(21, MZ(o.ProfitOrLoss()));
    }
}

// ---------------------------------------------------------------- SA802

TSA802Pages::TSA802Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TItemPages(Document, Engine) {
    FormName = "SA802";
    PageCount = 4;
    // The selector has one item per foreign property; page 3 shows the selected one.
    SetItems(AllOf(Document.Partnership.Foreign.PartnershipForeignPropertyList.Count()));
}

std::string TSA802Pages::ItemName(int ListIndex) const {
    return Document.Partnership.Foreign.PartnershipForeignPropertyList[ListIndex]->PropertyName;
}

// The position is kept in the document's own list, so this changes state shared with other users
// of that list.
void TSA802Pages::MoveList(int ListIndex) {
    Document.Partnership.Foreign.PartnershipForeignPropertyList.CurrentIndex = ListIndex;
}

// Page 1 holds two lists, and the one needing more sheets decides: 5 interest entries at 4 a sheet
// need 2, 6 dividends at 6 a sheet need 1, so it prints twice, with the dividend rows blank on the
// second sheet. Page 3 does not come through here, as Sheets repeats it per property.
int TSA802Pages::SheetsFor(int Page) const {
    const TPForeign& f = Document.Partnership.Foreign;
    if (Page == 1)
        return std::max(SheetsOf(f.NoUKTaxInterestList.Count(), SavingsRows),
                        SheetsOf(f.NoUKTaxDividendsList.Count(), DividendRows));
    if (Page == 4) return SheetsOf(f.PartnershipForeignPropertyList.Count(), PropertyRows);
    return 1;
}

std::vector<TSheet> TSA802Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        if (n == 3) {
            // A single property's page carries no copy number; with none the page prints empty.
            const std::vector<TSheet> perProperty = SheetsPerItem(3, Items().size() > 1 ? 1 : 0);
            out.insert(out.end(), perProperty.begin(), perProperty.end());
            if (Items().empty()) out.push_back({3, 0, -1});
            continue;
        }
        const int sheets = SheetsFor(n);
        // A lone sheet gets copy number 0, which SheetOf treats like copy 1. The -1 marks a sheet
        // that belongs to no property.
        for (int k = 0; k < sheets; ++k) out.push_back({n, sheets > 1 ? k + 1 : 0, -1});
    }
    return out;
}

void TSA802Pages::SelectSheet(const TSheet& Sheet) {
    TItemPages::SelectSheet(Sheet);
    // Page 3's copy number counts properties, not sheets of a list, so it must not end up in
    // FSheet.
    FSheet = Sheet.Page == 1 || Sheet.Page == 4 ? SheetOf(Sheet) : 0;
}

void TSA802Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    const TPartnership& p = Document.Partnership;
    const TPForeign& f = p.Foreign;
    const TPForeignPropertyList& props = f.PartnershipForeignPropertyList;
    auto& nt = Engine.TPARTFOREIGNNOUKTAX;
    auto& fp = Engine.TPARTFOREIGNPROPERTY;
    // Writes one sheet's share of a list, four boxes an entry from box At. On the second sheet
    // (FSheet 1) with 4 rows, row 0 shows entry 4; rows past the end of the list stay blank.
    auto row = [&](const TPForeignIncomeNoTaxList& L, int Rows, int At) {
        for (int r = 0; r < Rows; ++r) {
            const int i = FSheet * Rows + r;
            if (i >= L.Count()) break;
            const TPForeignIncomeNoTax& x = *L[i];
            const int b = At + 4 * r;
            V.SetBoxText(b, x.Country);
            V.SetBoxText(b + 1, Tick(x.Unremittable == 1));
            Money(V, b + 2, {x.AmountBeforeTax, x.ForeignTax});
        }
    };
    switch (Number) {
    case 1:
        V.SetBoxText(0, p.PartnershipName);
        V.SetBoxText(1, p.TaxReference);
        V.SetBoxText(2, Date(f.ReturnPeriodBegins));
        V.SetBoxText(3, Date(f.ReturnPeriodEnds));
        // Four rows of four boxes fill 4 to 19, just before the total in box 20; the six dividend
        // rows fill 21 to 44, before the total in 45. Raising either row count would overwrite a
        // total.
        row(f.NoUKTaxInterestList, SavingsRows, 4);
        row(f.NoUKTaxDividendsList, DividendRows, 21);
        if (FSheet == 0) {
            V.SetBoxText(20, MB(nt.ForeignSavings()));
            V.SetBoxText(45, MB(nt.ForeignDividends()));
        }
        break;
    case 2:
        // The box holds one country, so several properties get a reference to another page
        // instead, and none leaves it blank.
        if (props.Count() >= 2)
            V.SetBoxText(0, "See page PF3");
        else if (props.Count() == 1)
            V.SetBoxText(0, props[0]->Country);
        Money(V, 1, {nt.PropertyProfit(), nt.PropertyForeignTax()});
        V.SetBoxText(3, f.ChargeablePremiumsCountry);
        Money(V, 4,
              {nt.ChargeablePremiums(), nt.PremiumsForeignTax(), nt.OtherForeignIncome(), nt.TotalForeignTax(),
               f.DisposalOfOffshoreFunds, fp.NetLoss()});
        break;
    case 3: {
        // Guards the list access below: with no property selected, or a selection beyond the
        // list's current end, the page stays blank.
        if (ShownItem() < 0 || ShownItem() >= props.Count()) break;
        const TPForeignProperty& x = *props[ShownItem()];
        V.SetBoxText(0, Lines(x.Address));
        V.SetBoxText(1, x.PostCode);
        V.SetBoxText(2, MB(x.TotalRentsEtAlia));
        V.SetBoxText(3, Tick(x.IncludesIncomeFromMultipleProperties == 1));
        V.SetBoxText(4, Tick(x.Unremittable == 1));
        Money(V, 5,
              {x.RentRates, x.Repairs, x.FinanceCharges, x.LegalCosts, x.ServicesCosts, x.OtherExpenses,
               fp.Expenses(x)});
        V.SetBoxText(12, MZ(fp.NetRents(x)));
        Money(V, 13, {x.PrivateUse, x.BalancingCharges, fp.AddBacks(x), x.CapitalAllowances, x.WearAndTear,
                      fp.Allowances(x)});
        V.SetBoxText(19, MZ(fp.Profit(x)));
        V.SetBoxText(20, MB(fp.Loss(x)));
        break;
    }
    case 4:
        // A single property uses only the summary boxes 0 to 2. Otherwise each property has a row
        // from box 3, and the totals move to boxes 27 to 30; an empty list also takes that branch
        // and writes just the totals.
        if (props.Count() == 1) {
            V.SetBoxText(0, MZ(fp.NetProfit()));
            Money(V, 1, {fp.NetLoss(), fp.TotalForeignTax()});
        } else {
            for (int r = 0; r < PropertyRows; ++r) {
                const int i = FSheet * PropertyRows + r;
                if (i >= props.Count()) break;
                const TPForeignProperty& x = *props[i];
                // Row r starts at box 3 + 4r, so the sixth row ends at box 26, directly before the
                // totals.
                V.SetBoxText(3 + 4 * r, x.Country);
                V.SetBoxText(4 + 4 * r, MZ(fp.RemittableProfit(x)));
                Money(V, 5 + 4 * r, {fp.ForeignTax(x), fp.ProfitAfterLosses(x)});
            }
            if (FSheet == 0)
                Money(V, 27, {fp.NetProfit(), fp.TotalForeignTax(), fp.TotalProfitAfterLosses(), fp.NetLoss()});
        }
        // The property notes come first, then the general ones; the line break between them is
        // added even if either is empty.
        if (FSheet == 0) V.SetBoxText(31, Lines(f.ForeignPropertyAddInfo) + "\r\n" + Lines(f.AddInfo));
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- SA803

TSA803Pages::TSA803Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA803";
    PageCount = 2;
}

// Only page 1 repeats: 15 assets at 7 a sheet make (15 + 6) / 7 = 3 sheets, copies 1 to 3, while
// up to 7 assets make one sheet with copy number 0.
std::vector<TSheet> TSA803Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    const int sheets = SheetsOf(Document.Partnership.PartnershipCGTAssetList.Count(), AssetRows);
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        if (n == 1)
            for (int k = 0; k < sheets; ++k) out.push_back({1, sheets > 1 ? k + 1 : 0, -1});
        else
            out.push_back({n, 0, -1});
    }
    return out;
}

// Copy 3 becomes sheet 2, whose rows start at asset 2 * 7 = 14. Other pages go back to sheet 0.
void TSA803Pages::SelectSheet(const TSheet& Sheet) { FSheet = Sheet.Page == 1 ? SheetOf(Sheet) : 0; }

void TSA803Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    const TPartnership& p = Document.Partnership;
    const TPCGTAssetList& assets = p.PartnershipCGTAssetList;
    if (Number == 1) {
        V.SetBoxText(0, p.PartnershipName);
        V.SetBoxText(1, p.TaxReference);
        for (int r = 0; r < AssetRows; ++r) {
            const int i = FSheet * AssetRows + r;
            if (i >= assets.Count()) break;
            const TPCGTAsset& a = *assets[i];
            // Four boxes an asset after the two heading boxes: the seventh row takes 26 to 29,
            // leaving box 30 for the total.
            const int b = 2 + 4 * r;
            V.SetBoxText(b, a.Description);
            // The tick has the opposite sense to the field: it is set unless the asset is marked
            // as quoted shares.
            V.SetBoxText(b + 1, Tick(a.QuotedShares != 1));
            V.SetBoxText(b + 2, MB(a.DisposalProceeds));
            V.SetBoxText(b + 3, Lines(a.FurtherInformation));
        }
        if (FSheet == 0) {
            double total = 0;
            // Sums the whole list, not just the rows on this sheet: with 9 assets the first sheet
            // lists 7, but its total covers all 9.
            for (int i = 0; i < assets.Count(); ++i) total += assets[i]->DisposalProceeds;
            V.SetBoxText(30, MB(total));
        }
    } else if (Number == 2) {
        V.SetBoxText(0, Lines(p.CGTAddInfo));
    }
}

// ---------------------------------------------------------------- SA804

TSA804Pages::TSA804Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA804";
    PageCount = 2;
}

void TSA804Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    // The same condition as for the full partnership statement, so these savings pages are filled
    // exactly when that statement is.
    if (!Engine.NeedPartnershipStatementPages()) return;
    const TPartnership& p = Document.Partnership;
    if (Number == 1) {
        auto& in = Engine.TPARTINTEREST;
        V.SetBoxText(0, p.PartnershipName);
        V.SetBoxText(1, p.TaxReference);
        V.SetBoxText(2, Date(p.PartnershipSavings.PartnershipInterest.ReturnPeriodBegins));
        V.SetBoxText(3, Date(p.PartnershipSavings.PartnershipInterest.ReturnPeriodEnds));
        Money(V, 4, {in.BankInterestGross(), in.NationalSavingsGross(), in.OtherInterestGross()});
        V.SetBoxText(7, MZ(in.UntaxedUKSavings()));
        // Four groups of net, tax and gross fill boxes 8 to 19, so the three figures of each
        // source must stay together and in this order.
        Money(V, 8,
              {in.NetInterest(), in.NetInterestTax(), in.NetInterestGross(), in.UnitTrustInterest(),
               in.UnitTrustInterestTax(), in.UnitTrustInterestGross(), in.FirstOptionInterest(), in.FirstOptionTax(),
               in.FirstOptionGross(), in.OtherSavingsNet(), in.OtherSavingsTax(), in.OtherSavingsGross()});
        V.SetBoxText(20, MZ(in.TaxDeducted()));
        V.SetBoxText(21, MZ(in.TaxedInterestGross()));
    } else if (Number == 2) {
        auto& d = Engine.TPARTDIVIDENDS;
        const TPOtherIncome& oi = p.PartnershipSavings.PartnershipSavingsOtherIncome;
        Money(V, 0,
              {d.UKShareDividends(), d.UKShareTaxCredit(), d.UKShareDividendsGross(), d.UnitTrustDividends(),
               d.UnitTrustTaxCredit(), d.UnitTrustDividendsGross()});
        V.SetBoxText(6, MZ(d.TaxCredits()));
        Money(V, 7,
              {d.StockDividends(), d.StockDividendsNotionalTax(), d.StockDividendsGross(), d.LoansWrittenOffAmount(),
               d.NonQualifyingAndLoansNotionalTax(), d.NonQualifyingAndLoansGross()});
        V.SetBoxText(13, MZ(d.NotionalTax()));
        V.SetBoxText(14, MZ(d.TotalGross()));
        // Other income has a return period of its own, separate from the interest period on page
        // 1.
        V.SetBoxText(15, Date(oi.OIReturnPeriodBegins));
        V.SetBoxText(16, Date(oi.OIReturnPeriodEnds));
        // Fetched once as a set, so that the net, tax and gross in boxes 19 to 21 come from the
        // same calculation; the profit and loss before them come straight from the document.
        const engine::TNetTaxGross taxed = Engine.TPARTTOTALS.OtherTaxedIncomeDeclared();
        Money(V, 17, {oi.OIProfit, oi.OILoss, taxed.Net, taxed.Tax, taxed.Gross});
    }
}
