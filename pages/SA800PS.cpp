/*
 * Lays out and fills the two pages of the full partnership statement. Sheets lists what to print
 * as page, copy number and trade; SelectSheet hands one of those sheets to the base and works out
 * FPair from its copy number; FillPage then writes the boxes for the shown trade and that pair. A
 * sheet must therefore be selected before its page is filled, and the numbering in Sheets and the
 * arithmetic in SelectSheet must change together. Trade results go on each trade's sheets, while
 * other income and tax go on the first trade's only.
 */
#include "pages/SA800PS.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"

using namespace pagefmt;

TSA800PSPages::TSA800PSPages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TPartnershipTradePages(Document, Engine, 0) {
    FormName = "SA800PS";
    // Upper limit for the page range in Sheets, so a further page would not print until this is
    // raised.
    PageCount = 2;
}

// Rounds up so that an odd last partner still gets a sheet: 5 partners give (5 + 1) / 2 = 3, and
// none give 0.
int TSA800PSPages::Pairs() const { return (PartnerCount() + 1) / 2; }

std::vector<TSheet> TSA800PSPages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    // Runs on across the trades instead of restarting: with 2 trades and 3 partners (2 pairs),
    // trade 0 gets copies 1 and 2, trade 1 copies 3 and 4.
    int copy2 = 0;
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        if (n == 1) {
            const std::vector<TSheet> perTrade = SheetsPerItem(1, 1);
            out.insert(out.end(), perTrade.begin(), perTrade.end());
            continue;
        }
        for (int t = 0; t < TradeCount(); ++t)
            for (int k = 0; k < Pairs(); ++k) out.push_back({2, ++copy2, t});
    }
    return out;
}

void TSA800PSPages::SelectSheet(const TSheet& Sheet) {
    TItemPages::SelectSheet(Sheet);
    // Undoes the running copy number: with 2 pairs, copy 3 gives (3 - 1) % 2 = 0, the first pair
    // again, now for the second trade. Testing Pairs() first keeps the remainder from dividing by
    // zero.
    FPair = Sheet.Page == 2 && Sheet.Copy > 0 && Pairs() > 0 ? (Sheet.Copy - 1) % Pairs() : 0;
}

void TSA800PSPages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    if (!Engine.NeedPartnershipStatementPages()) return;
    if (Number == 1) FillPage1(V);
    if (Number == 2) FillPage2(V);
}

void TSA800PSPages::FillPage1(TPageValues& V) {
    const int index = ShownItem();
    const TTrade* t = TradeAt(index);
    if (!t) return;
    engine::TBrenmor& E = Engine;
    auto& tot = E.TPARTTOTALS;
    auto money = [&](int Box, double X) { V.SetBoxText(Box, MB(X)); };
    V.SetBoxText(0, Date(t->AccountingPeriodStart));
    V.SetBoxText(1, Date(t->AccountingPeriodEnd));
    V.SetBoxText(2, t->TradeDescription);
    V.SetBoxText(3, Tick(Partnership().IncludesACompany == 1));
    V.SetBoxText(4, Tick(Partnership().IncludesNonResident == 1));
    V.SetBoxText(5, Tick(t->HadForeignTaxDeducted == 1));
    money(6, tot.TradeProfit(*t));
    money(7, tot.TradeAdjustmentOnTransition(*t));
    money(9, tot.TradeLoss(*t));
    money(30, tot.TradeCISDeductions(*t));
    money(31, tot.TradeOtherTaxDeducted(*t));
    money(36, tot.TradeCharges(*t));
    if (index != 0) return;
    // The partnership's totals go on the first trade's sheet only.
    money(10, tot.UntaxedUKSavings());
    V.SetBoxText(11, Tick(E.TPARTFOREIGNNOUKTAX.ForeignSavingsTax() > 0));
    money(12, tot.UntaxedForeignSavings());
    money(13, tot.ForeignDividends());
    money(14, tot.OtherUntaxedIncome());
    money(15, tot.LossFromOtherUntaxedUKIncome());
    // Foreign tax alone does not set this tick; there must be other untaxed foreign income as
    // well.
    V.SetBoxText(16, Tick(E.TPARTFOREIGNNOUKTAX.TotalForeignTax() > 0 && tot.OtherUntaxedForeignIncome() > 0));
    money(17, tot.OtherUntaxedForeignIncome());
    money(19, tot.IncomeFromOffshoreFunds());
    money(20, tot.ProfitLossOnPropertyInUK());
    money(21, tot.ProfitOnFurnishedHolLets());
    money(22, tot.LossOnFurnishedHolLets());
    money(23, tot.LossOnForeignLetProperty());
    money(25, tot.TaxedSavingsAtLowerRate());
    money(27, tot.TaxedSavingsAtHigherRate());
    money(29, tot.OtherTaxedIncome());
    money(32, tot.UKIncomeTax());
    money(33, tot.UKTaxCredits());
    money(34, tot.UKNotionalIncomeTax());
    money(35, tot.ForeignTaxPaid());
    money(37, tot.ChargeableAssetsProceeds());
}

void TSA800PSPages::FillPartner(const TPartner& P, int TradeIndex, bool Second, TPageValues& V) {
    auto& tot = Engine.TPARTTOTALS;
    // The second partner's boxes follow the first's order, but its postcode
    // comes last on the page.
    const int at = Second ? 32 : 0;
    // The second partner's postcode is moved to box 63, so everything after it sits one box lower
    // than an offset of 32 would give: box 7 becomes 38, and box 31 becomes 62, just before the
    // postcode.
    const int shift = Second ? 31 : 0;   // from the first partner's boxes 7 on
    V.SetBoxText(at + 0, P.PartnerName);
    V.SetBoxText(at + 1, Lines(P.Address));
    V.SetBoxText(Second ? 63 : 2, P.Postcode);
    V.SetBoxText(Second ? 34 : 3, Date(P.DateAppointed));
    V.SetBoxText(Second ? 35 : 4, P.TaxReference);
    V.SetBoxText(Second ? 36 : 5, Date(P.DateLeft));
    V.SetBoxText(Second ? 37 : 6, P.NINumber);
    auto money = [&](int FirstBox, double X) { V.SetBoxText(FirstBox + shift, MB(X)); };
    // Without a line for this trade the trade boxes stay unwritten, but the partner's details
    // above and, for the first trade, the shares below still appear.
    if (const TStatementItem* line = LineOf(P, TradeIndex)) {
        money(7, tot.ItemShareOfProfit(*line));
        money(8, tot.ItemAdjustmentOnTransition(*line));
        money(9, tot.ItemShareOfLoss(*line));
        money(24, tot.ItemSC60Deductions(*line));
        money(25, tot.ItemOtherTaxDeducted(*line));
        money(30, tot.ItemTradeCharges(*line));
    }
    if (TradeIndex != 0) return;
    // The order here is the box order: entry k goes to box 10 + k, so the 14 entries fill 10 to 23
    // and stop short of box 24, already written from the statement line. A new entry would shift
    // the later ones into the wrong boxes.
    const double shares[] = {tot.PartnerUntaxedUKSavings(P),
                             tot.PartnerUntaxedForeignSavings(P),
                             tot.PartnerForeignDividends(P),
                             tot.PartnerOtherUntaxedIncome(P),
                             tot.PartnerLossFromOtherUntaxedUKIncome(P),
                             tot.PartnerOtherUntaxedForeignIncome(P),
                             tot.PartnerIncomeFromOffshoreFunds(P),
                             tot.PartnerProfitLossOnPropertyInUK(P),
                             tot.PartnerProfitOnFurnishedHolLets(P),
                             tot.PartnerLossOnFurnishedHolLets(P),
                             tot.PartnerLossOnForeignLetProperty(P),
                             tot.PartnerTaxedSavingsAtLowerRate(P),
                             tot.PartnerTaxedSavingsAtHigherRate(P),
                             tot.PartnerOtherTaxedIncome(P)};
    for (int k = 0; k < 14; ++k) money(10 + k, shares[k]);
    money(26, tot.PartnerUKIncomeTax(P));
    money(27, tot.PartnerUKTaxCredits(P));
    money(28, tot.PartnerUKNotionalIncomeTax(P));
    money(29, tot.PartnerForeignTaxPaid(P));
    money(31, tot.PartnerChargeableAssetsShare(P));
}

void TSA800PSPages::FillPage2(TPageValues& V) {
    const int index = ShownItem();
    if (!TradeAt(index)) return;
    // With 3 partners, pair 1 asks for partners 2 and 3; the latter is beyond the list, so the
    // second half of the sheet stays blank.
    for (int side = 0; side < 2; ++side)
        if (const TPartner* p = PartnerAt(2 * FPair + side)) FillPartner(*p, index, side == 1, V);
}
