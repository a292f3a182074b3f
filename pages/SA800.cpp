/*
 * Fills the partnership return SA800 and its further trade pages SA800TP. A common base keeps the
 * list of trades a form covers, from the first trade for SA800 and from the second for SA800TP,
 * and gives trades and partners by index, or nullptr. The sa800 functions draw the blocks both
 * forms share, with the place of the first box as a parameter where it differs. In SA800, Sheets
 * numbers the partner pages across the trades, SelectSheet works the pair of partners back out of
 * that number, and FillPage7 draws it.
 */
#include "pages/SA800.h"

#include "engine/driver/Brenmor.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace pagefmt {
// The pound sign is the single byte A3 of Latin-1, not UTF-8. Used where a zero result is to be
// shown; MB leaves it blank.
std::string MZ(double Amount) { return rtl::FormatFloat("\xA3#,##0.00;\xA3(#,##0.00);;", Amount); }
}  // namespace pagefmt

namespace {

// Fills consecutive boxes, so the order of the amounts is the order on the form, and one added in
// the middle shifts those after it.
void Money(TPageValues& V, int First, std::initializer_list<double> Amounts) {
    int box = First;
    for (double x : Amounts) V.SetBoxText(box++, MB(x));
}

// A yes/no pair: the second box ticked when Yes, the first when not.
void YesNo(TPageValues& V, int No, int YesBox, bool Yes) {
    V.SetBoxText(No, Tick(!Yes));
    V.SetBoxText(YesBox, Tick(Yes));
}

}  // namespace

// ------------------------------------------------------------------ base

TPartnershipTradePages::TPartnershipTradePages(TTaxDocument& Document, engine::TBrenmor& Engine, int FirstTrade)
    : TItemPages(Document, Engine) {
    // The items are indexes into the return's trade list, taken at construction. With FirstTrade 1
    // and a single trade there are none.
    std::vector<int> items;
    for (int i = FirstTrade; i < Document.Partnership.TradeList.Count(); ++i) items.push_back(i);
    SetItems(std::move(items));
}

TPartnership& TPartnershipTradePages::Partnership() const { return Document.Partnership; }

// The callers rely on nullptr for an index outside the list, including the -1 that stands for no
// trade.
const TTrade* TPartnershipTradePages::TradeAt(int Index) const {
    const TTradeList& l = Document.Partnership.TradeList;
    return Index >= 0 && Index < l.Count() ? l[Index] : nullptr;
}

int TPartnershipTradePages::TradeCount() const { return Document.Partnership.TradeList.Count(); }
int TPartnershipTradePages::PartnerCount() const { return Document.Partnership.PartnershipPartnerList.Count(); }

const TPartner* TPartnershipTradePages::PartnerAt(int Index) const {
    const TPartnerList& l = Document.Partnership.PartnershipPartnerList;
    return Index >= 0 && Index < l.Count() ? l[Index] : nullptr;
}

const TStatementItem* TPartnershipTradePages::LineOf(const TPartner& Partner, int TradeIndex) {
    const TStatementItemList& l = Partner.PartnershipStatementItemList;
    return TradeIndex >= 0 && TradeIndex < l.Count() ? l[TradeIndex] : nullptr;
}

// Decides between the full accounts and the short three-line form. Turnover exactly at the
// threshold counts as full, and so does a smaller one as soon as there are expenses.
bool TPartnershipTradePages::FullPage(const TTrade& T) const {
    return Engine.TPARTEXP.TotalExpenses(T) > 0 ||
           Engine.TPARTTURN.TurnoverAndOtherIncome(T) >= Engine.TPARTTURN.TurnoverThreshold(T);
}

// ListIndex must be that of an existing trade, as the result of TradeAt is used without a test.
std::string TPartnershipTradePages::ItemName(int ListIndex) const { return TradeAt(ListIndex)->TradeDescription; }

// Moves the position in the return's own list, so the change reaches beyond these pages.
void TPartnershipTradePages::MoveList(int ListIndex) { Document.Partnership.TradeList.CurrentIndex = ListIndex; }

// ---------------------------------------------------------------- shared

void sa800::FillAllowances(engine::TBrenmor& E, const TTrade& T, bool Full, int At, TPageValues& V) {
    // Ten boxes from At, the last two being the engine's totals of allowances and charges.
    Money(V, At,
          {T.CapMotorCars, T.BalMotorCars, T.CapOtherPlant, T.BalOtherPlant, T.CapAgricultural, T.BalAgricultural,
           T.CapOther, T.BalOther, E.TPARTCAPT.CapitalAllowances(T), E.TPARTCAPT.BalancingCharges(T)});
    // The three figures of the short accounts follow at At + 10 to At + 12. For full accounts they
    // stay empty, since FillIncomeAndExpenses then gives the totals.
    if (!Full)
        Money(V, At + 10,
              {E.TPARTTURN.ShortAccountsIncome(T), E.TPARTTURN.ShortAccountsDeductions(T),
               E.TPARTTURN.ShortAccountsProfit(T)});
}

// Entered costs are written in both cases; Full adds the computed boxes 2, 9, 37, 38 and 41 to 46.
// In the cost lists the Dis amount comes before the amount of the same name, so the 13 pairs from
// box 11 end at box 36.
void sa800::FillIncomeAndExpenses(engine::TBrenmor& E, const TTrade& T, bool Full, TPageValues& V) {
    V.SetBoxText(0, Tick(T.FiguresIncludeVAT == 1));
    V.SetBoxText(1, Tick(T.FiguresExcludeVAT == 1));
    if (Full) V.SetBoxText(2, MB(E.TPARTTURN.Turnover(T)));
    Money(V, 3,
          {T.DisCostOfSales, T.CostOfSales, T.DisConstructionIndustryCosts, T.ConstructionIndustryCosts,
           T.DisOtherDirectCosts, T.OtherDirectCosts});
    if (Full) V.SetBoxText(9, MB(E.TPARTTURN.GrossProfit(T)));
    V.SetBoxText(10, MB(T.OtherIncomeProfits));
    Money(V, 11,
          {T.DisEmployeeCosts, T.EmployeeCosts, T.DisPremisesCosts, T.PremisesCosts, T.DisRepairs, T.Repairs,
           T.DisGeneralAdminExpenses, T.GeneralAdminExpenses, T.DisMotorExpenses, T.MotorExpenses,
           T.DisTravelAndSubsistence, T.TravelAndSubsistence, T.DisAdvertising, T.Advertising, T.DisLegal, T.Legal,
           T.DisBadDebts, T.BadDebts, T.DisInterest, T.Interest, T.DisOtherFinanceCharges, T.OtherFinanceCharges,
           T.DisDepreciationLossProfitOnSale, T.DepreciationLossProfitOnSale, T.DisOtherExpenses, T.OtherExpenses});
    if (Full) {
        V.SetBoxText(37, MB(E.TPARTEXP.OverheadExpenses(T)));
        V.SetBoxText(38, MZ(E.TPARTTURN.NetProfit(T)));
    }
    V.SetBoxText(39, MB(E.TPARTEXP.DisallowableExpenses(T)));
    V.SetBoxText(40, MB(E.TPARTTURN.GoodsTaken(T)));
    if (Full) {
        Money(V, 41,
              {E.TPARTCAPT.BalancingCharges(T), E.TPARTTURN.AdditionsToNetProfit(T), E.TPARTCAPT.CapitalAllowances(T),
               E.TPARTTURN.DeductionsFromNetProfit(T), E.TPARTTURN.TotalDeductions(T)});
        V.SetBoxText(46, MZ(E.TPARTTURN.AdjustedProfit(T)));
    }
}

// Takes 17 boxes, At to At + 16. With assets of 50,000 and liabilities of 20,000, At + 11 shows
// 30,000; an opening balance of 20,000 plus 15,000 profit and 5,000 introduced, less 10,000
// drawings, gives 30,000 in At + 16. The two results are worked out apart and are not compared
// here.
void sa800::FillBalanceSheet(const TTrade& T, int At, TPageValues& V) {
    const double assets = T.PlantMachineryEtc + T.OtherFixedAssets + T.StockAndWIP + T.OtherCurrentAssets +
                          T.BankBuildingSocBalances + T.CashInHand;
    const double liabilities = T.TradeCreditors + T.LoansAndOverdrafts + T.OtherLiabilities;
    Money(V, At,
          {T.PlantMachineryEtc, T.OtherFixedAssets, T.StockAndWIP, T.OtherCurrentAssets, T.BankBuildingSocBalances,
           T.CashInHand, assets, T.TradeCreditors, T.LoansAndOverdrafts, T.OtherLiabilities, liabilities});
    V.SetBoxText(At + 11, MZ(assets - liabilities));
    Money(V, At + 12, {T.BalanceAtStartOfPeriod, T.NetProfitLoss, T.CapitalIntroduced, T.Drawings});
    V.SetBoxText(At + 16, MZ(T.BalanceAtStartOfPeriod + T.NetProfitLoss + T.CapitalIntroduced - T.Drawings));
}

// ---------------------------------------------------------------- SA800

TSA800Pages::TSA800Pages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TPartnershipTradePages(Document, Engine, 0) {
    FormName = "SA800";
    PageCount = 8;
}

// The first partner is on page 6 and the others go two to a sheet of page 7. Halving the full
// count rounds up the rest: 4 partners leave 3, which need 4 / 2 = 2 sheets, and 5 leave 4, also
// 2.
int TSA800Pages::FurtherPairs() const { return PartnerCount() <= 1 ? 0 : PartnerCount() / 2; }

std::vector<TSheet> TSA800Pages::Sheets(int First, int Last) {
    std::vector<TSheet> out;
    // Without a trade the item is -1; the pages still print, with their trade boxes empty.
    const int first = TradeCount() > 0 ? 0 : -1;
    int copy7 = 0;
    for (int n = std::max(First, 1); n <= std::min(Last, PageCount); ++n) {
        if (n == 6) {
            const std::vector<TSheet> perTrade = SheetsPerItem(6, 1);
            out.insert(out.end(), perTrade.begin(), perTrade.end());
        } else if (n == 7) {
            // The copy number runs on from trade to trade: 2 trades with 5 partners give copies 1
            // and 2 for trade 0 and copies 3 and 4 for trade 1.
            for (int t = 0; t < TradeCount(); ++t)
                for (int k = 0; k < FurtherPairs(); ++k) out.push_back({7, ++copy7, t});
        } else {
            // The first pages show the first trade whichever is chosen.
            out.push_back({n, 0, n <= 5 ? first : ShownItem()});
        }
    }
    return out;
}

void TSA800Pages::SelectSheet(const TSheet& Sheet) {
    TItemPages::SelectSheet(Sheet);
    // Undoes the running number of Sheets: with two pairs a trade, copy 3 gives (3 - 1) % 2 = 0,
    // the first pair again. The test on FurtherPairs also prevents a division by zero.
    FPair = Sheet.Page == 7 && Sheet.Copy > 0 && FurtherPairs() > 0 ? (Sheet.Copy - 1) % FurtherPairs() : 0;
}

void TSA800Pages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    switch (Number) {
    case 1: FillPage1(V); break;
    case 2: FillPage2(V); break;
    case 3: FillPage3(V); break;
    // Shows the first trade, and stays empty when full details are not required.
    case 4:
        if (const TTrade* t = TradeAt(0); t && t->FullDetailsNotRequired == 0)
            sa800::FillIncomeAndExpenses(Engine, *t, FullPage(*t), V);
        break;
    case 5: FillPage5(V); break;
    case 6: FillPage6(V); break;
    case 7: FillPage7(V); break;
    case 8: FillPage8(V); break;
    default: break;
    }
}

void TSA800Pages::FillPage1(TPageValues& V) {
    const TPartnership& p = Partnership();
    V.SetBoxText(0, p.TaxReference);
    V.SetBoxText(1, Date(p.DateOfIssue));
    V.SetBoxText(2, p.PartnershipName + "\r\n" + Lines(p.Address) + p.PostCode);
    V.SetBoxText(3, Lines(p.TaxOfficeAddress));
    V.SetBoxText(5, p.TaxOfficePhone);
}

void TSA800Pages::FillPage2(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const bool property = E.NeedPartnershipLandPropertyPages();
    YesNo(V, 0, 1, property);
    V.SetBoxText(2, Tick(property));
    const bool foreign = E.NeedPartnershipForeignPages();
    YesNo(V, 3, 4, foreign);
    V.SetBoxText(5, Tick(foreign));
    YesNo(V, 6, 7, E.PartnershipHasTrade());
    const bool disposals = E.NeedPartnershipDisposalPages();
    YesNo(V, 8, 9, disposals);
    V.SetBoxText(10, Tick(disposals));
    YesNo(V, 11, 12, E.PartnershipIncludesCompany());
    YesNo(V, 13, 14, E.PartnershipIncludesNonResident());
    YesNo(V, 15, 16, E.PartnershipIncludesControlledAbroad());
    YesNo(V, 17, 18, E.PartnershipForEEIG());
    V.SetBoxText(19, Partnership().PartnershipName);
    const TTrade* t = TradeAt(0);
    // The answers about the partnership stand without a trade; boxes 20 to 28 then stay empty.
    if (!t) return;
    V.SetBoxText(20, t->TradeDescription);
    V.SetBoxText(21, Date(t->AccountingPeriodStart));
    V.SetBoxText(22, Date(t->AccountingPeriodEnd));
    V.SetBoxText(23, Date(t->DateCommenced));
    V.SetBoxText(24, Tick(t->AccountsDontRun == 1));
    V.SetBoxText(25, Date(t->DateCeased));
    V.SetBoxText(26, Tick(t->AccountingDateChanged == 1));
    V.SetBoxText(27, Tick(t->FullDetailsNotRequired == 1));
    V.SetBoxText(28, Tick(t->SecondChange == 1));
}

void TSA800Pages::FillPage3(TPageValues& V) {
    const TTrade* t = TradeAt(0);
    // The additional information goes with the allowances: when full details are not required
    // neither is shown.
    if (!t || t->FullDetailsNotRequired != 0) return;
    sa800::FillAllowances(Engine, *t, FullPage(*t), 0, V);
    // Box 13 is the first after the 13 that FillAllowances can use.
    V.SetBoxText(13, Lines(t->AddInfo));
}

void TSA800Pages::FillPage5(TPageValues& V) {
    const TTrade* t = ShownTrade();
    if (!t) return;
    V.SetBoxText(0, MB(t->AdjustmentOnTransFromCashAcc));
    V.SetBoxText(1, MZ(Engine.TPARTTRADE.Profit(*t)));
    V.SetBoxText(2, MB(Engine.TPARTTRADE.Loss(*t)));
    V.SetBoxText(3, Tick(t->FiguresProvisional == 1));
    Money(V, 4, {t->DeductionsMadeByContractors, t->AnyOtherTaxDeducted});
    // The balance sheet takes boxes 6 to 22 and is the one part of this page that depends on full
    // details; the profit, loss and tax figures show regardless.
    if (t->FullDetailsNotRequired == 0) sa800::FillBalanceSheet(*t, 6, V);
    V.SetBoxText(23, MB(t->TradeCharges));
}

// A block is 15 boxes, At to At + 14. FillPage6 puts one at 15 and FillPage7 two, at 0 and 15, so
// a change in its size affects both pages.
void TSA800Pages::FillPartnerBlock(const TPartner& P, int TradeIndex, int At, TPageValues& V) {
    auto& tot = Engine.TPARTTOTALS;
    V.SetBoxText(At + 0, P.PartnerName);
    V.SetBoxText(At + 1, Lines(P.Address));
    V.SetBoxText(At + 2, P.Postcode);
    V.SetBoxText(At + 3, Date(P.DateAppointed));
    V.SetBoxText(At + 4, P.TaxReference);
    V.SetBoxText(At + 5, Date(P.DateLeft));
    V.SetBoxText(At + 6, P.NINumber);
    if (const TStatementItem* line = LineOf(P, TradeIndex)) {
        Money(V, At + 7, {line->ShareOfProfit, line->AdjustmentOnTransFromCashAcc, line->ShareOfLoss});
        Money(V, At + 11, {line->SC60Deductions, line->OtherTaxDeducted});
        V.SetBoxText(At + 14, MB(line->TradeCharges));
    }
    // These two amounts are asked for by partner, with no trade named. Written with the first
    // trade alone, they do not repeat on the sheets of the others.
    if (TradeIndex == 0) {
        V.SetBoxText(At + 10, MB(tot.PartnerTaxedSavingsAtHigherRate(P)));
        V.SetBoxText(At + 13, MB(tot.PartnerUKIncomeTax(P)));
    }
}

void TSA800Pages::FillPage6(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    // When the full statement pages are needed, pages 6 and 7 stay empty and page 8 ticks box 16.
    if (E.NeedPartnershipStatementPages()) return;
    const int index = ShownItem();
    const TTrade* t = TradeAt(index);
    if (!t) return;
    auto& tot = E.TPARTTOTALS;
    V.SetBoxText(0, Date(t->AccountingPeriodStart));
    V.SetBoxText(1, Date(t->AccountingPeriodEnd));
    V.SetBoxText(2, t->TradeDescription);
    V.SetBoxText(3, Tick(Partnership().IncludesACompany == 1));
    V.SetBoxText(4, Tick(Partnership().IncludesNonResident == 1));
    V.SetBoxText(5, Tick(t->HadForeignTaxDeducted == 1));
    Money(V, 6, {tot.TradeProfit(*t), tot.TradeAdjustmentOnTransition(*t)});
    V.SetBoxText(9, MB(tot.TradeLoss(*t)));
    Money(V, 11, {tot.TradeCISDeductions(*t), tot.TradeOtherTaxDeducted(*t)});
    V.SetBoxText(14, MB(tot.TradeCharges(*t)));
    // Amounts for the whole partnership, shown once with the first trade, in line with boxes At +
    // 10 and At + 13 of a partner's block.
    if (index == 0) {
        V.SetBoxText(10, MB(tot.TaxedSavingsAtHigherRate()));
        V.SetBoxText(13, MB(tot.UKIncomeTax()));
    }
    // The first partner's block has the page's own order of boxes.
    if (const TPartner* p = PartnerAt(0)) {
        FillPartnerBlock(*p, index, 15, V);
    }
}

void TSA800Pages::FillPage7(TPageValues& V) {
    if (Engine.NeedPartnershipStatementPages()) return;
    const int index = ShownItem();
    if (!TradeAt(index)) return;
    // Partner 0 is on page 6, hence the + 1: pair 0 shows partners 1 and 2, pair 1 partners 3 and
    // 4. When the last pair has one partner, the second half stays empty.
    for (int side = 0; side < 2; ++side)
        if (const TPartner* p = PartnerAt(2 * FPair + 1 + side)) FillPartnerBlock(*p, index, 15 * side, V);
}

void TSA800Pages::FillPage8(TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TPartnership& p = Partnership();
    auto& in = E.TPARTINTEREST;
    const bool savings = in.TotalSavingsIncome() > 0;
    YesNo(V, 0, 1, savings);
    // The totals are shown here unless the separate savings pages carry them; box 19 ticks those
    // pages by the same test.
    if (!in.SavingsPagesNeeded()) Money(V, 2, {in.NetInterest(), in.NetInterestTax(), in.NetInterestGross()});
    YesNo(V, 5, 6, p.DetailsWrong == 1);
    V.SetBoxText(7, p.TelephoneNumber);
    V.SetBoxText(8, p.AgentPhone);
    V.SetBoxText(9, p.AgentName + "\r\n" + Lines(p.AgentAddress));
    V.SetBoxText(10, p.AgentPostcode);
    V.SetBoxText(11, Tick(p.FiguresProvisional == 1));
    V.SetBoxText(12, Tick(true));
    V.SetBoxText(13, Tick(E.NeedPartnershipForeignPages()));
    const bool full = E.NeedPartnershipStatementPages();
    // The pair is not adjacent: box 15 between them tells whether there are two or more trades.
    YesNo(V, 14, 16, full);
    V.SetBoxText(15, Tick(TradeCount() >= 2));
    V.SetBoxText(17, Tick(E.NeedPartnershipDisposalPages()));
    V.SetBoxText(18, Tick(E.NeedPartnershipLandPropertyPages()));
    V.SetBoxText(19, Tick(in.SavingsPagesNeeded()));
    // The sheets of page 7 beyond the first: 5 partners and 2 trades give 5 / 2 * 2 - 1 = 3, where
    // Sheets lists 4. The division comes first, as the pairs are counted within each trade; a
    // single partner gives -1, raised to 0.
    if (!full) V.SetBoxText(20, rtl::IntToStr(std::max(PartnerCount() / 2 * TradeCount() - 1, 0)));
    V.SetBoxText(21, rtl::IntToStr(PartnerCount()));
    V.SetBoxText(25, p.Capacity);
}

// -------------------------------------------------------------- SA800TP

TSA800TPPages::TSA800TPPages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TPartnershipTradePages(Document, Engine, 1) {
    FormName = "SA800TP";
    PageCount = 4;
}

// Draws one further trade with the blocks of SA800, at other places. The page is cleared first, so
// without a shown trade it stays blank.
void TSA800TPPages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    const TTrade* t = ShownTrade();
    if (!t) return;
    engine::TBrenmor& E = Engine;
    // Governs the allowances, the accounts and the balance sheet; the dates, the profit or loss
    // and the trade charges are shown in either case.
    const bool details = t->FullDetailsNotRequired == 0;
    switch (Number) {
    case 1:
        V.SetBoxText(0, Partnership().PartnershipName);
        V.SetBoxText(1, t->TradeDescription);
        V.SetBoxText(2, Date(t->AccountingPeriodStart));
        V.SetBoxText(3, Date(t->AccountingPeriodEnd));
        V.SetBoxText(4, Date(t->DateCommenced));
        V.SetBoxText(5, Tick(t->AccountsDontRun == 1));
        V.SetBoxText(6, Date(t->DateCeased));
        V.SetBoxText(7, Tick(t->AccountingDateChanged == 1));
        V.SetBoxText(8, Tick(t->FullDetailsNotRequired == 1));
        V.SetBoxText(9, Tick(t->SecondChange == 1));
        // Starts at box 10, after the trade's own ten boxes, and reaches box 22 for short
        // accounts.
        if (details) sa800::FillAllowances(E, *t, FullPage(*t), 10, V);
        break;
    case 2:
        if (details) sa800::FillIncomeAndExpenses(E, *t, FullPage(*t), V);
        break;
    case 3:
        V.SetBoxText(0, MB(t->AdjustmentOnTransFromCashAcc));
        // Unlike the return's page, a zero profit shows blank here.
        V.SetBoxText(1, MB(E.TPARTTRADE.Profit(*t)));
        V.SetBoxText(2, MB(E.TPARTTRADE.Loss(*t)));
        V.SetBoxText(3, Tick(t->FiguresProvisional == 1));
        Money(V, 4, {t->DeductionsMadeByContractors, t->AnyOtherTaxDeducted});
        V.SetBoxText(6, Lines(t->AddInfo));
        break;
    case 4:
        // From box 0 the balance sheet ends at 16, which leaves 17 for the charges.
        if (details) sa800::FillBalanceSheet(*t, 0, V);
        V.SetBoxText(17, MB(t->TradeCharges));
        break;
    default: break;
    }
}
