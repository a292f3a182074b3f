/*
 * Fills the self-employment pages, one set for each declared business, and the Lloyd's pages, from
 * the return's own fields and the engine's results. For a business, FillPage clears the page,
 * finds the business shown and hands it to the filler for that page number; FullAccounts and
 * BelowLimit then decide which groups of figures are given. The Lloyd's pages have no items to
 * choose from, so a single switch fills them. Both sets show the Class 4 amounts only where
 * BusinessNIC assigns them, so that they do not appear twice.
 */
#include "pages/SA103.h"

#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"
#include "rtl/SysUtils.h"

using namespace pagefmt;

namespace {

// The two spaces are put in even when a part is empty: with neither title nor first names the
// surname follows two spaces.
std::string TaxpayerName(const TPersonalDetails& P) { return P.Title + " " + P.FirstNames + " " + P.SurName; }

// The shown figure where a condition holds, an empty box where not.
std::string MBIf(bool Holds, double Amount) { return Holds ? MB(Amount) : std::string(); }

}  // namespace

// ---------------------------------------------------------------- SA103

TSA103Pages::TSA103Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TItemPages(Document, Engine) {
    FormName = "SA103";
    PageCount = 4;
    // The items are places in BusinessList itself, with undeclared businesses left out. ShownItem
    // can therefore be used as an index into that list, as Business and the Class 4 test on page 3
    // do.
    SetItems(DeclaredOf(Document.Income.SelfEmployment.BusinessList));
}

std::string TSA103Pages::ItemName(int ListIndex) const {
    return Document.Income.SelfEmployment.BusinessList[ListIndex]->BusinessDetails.Name;
}

void TSA103Pages::MoveList(int ListIndex) { Document.Income.SelfEmployment.BusinessList.CurrentIndex = ListIndex; }

const TBusiness* TSA103Pages::Business() const {
    const TBusinessList& list = Document.Income.SelfEmployment.BusinessList;
    // The items are set once in the constructor while the list is read afresh here, so the index
    // is checked against the present count. A negative index, with no item shown, also gives
    // nullptr.
    return ShownItem() >= 0 && ShownItem() < list.Count() ? list[ShownItem()] : nullptr;
}

// Only the value 1 waives the details. Any expenses are enough for full accounts, whatever the
// receipts; without expenses the receipts decide, and receipts exactly at the limit count as
// reaching it.
bool TSA103Pages::FullAccounts(const TBusiness& B) {
    return B.BusinessDetails.FullDetailsNotRequired != 1 &&
           (Engine.TBUSEXP.TotalOfAllExpenses(B) > 0 ||
            Engine.TTURNOVER.ReceiptsForLimitTest(B) >= Engine.TTURNOVER.TurnoverLimit(B));
}

// Not the opposite of FullAccounts, so use the test that is meant. With details not waived,
// expenses of 500 make only FullAccounts true; no expenses and receipts under the limit make only
// this one true; no expenses and receipts at the limit make both true. With details waived both
// are false.
bool TSA103Pages::BelowLimit(const TBusiness& B) {
    return B.BusinessDetails.FullDetailsNotRequired != 1 && !(Engine.TBUSEXP.TotalOfAllExpenses(B) > 0);
}

void TSA103Pages::FillPage(int Number, TPageValues& V) {
    // Clearing comes before the business is looked up, so that the early return cannot leave the
    // texts of an earlier fill on the page.
    V.Clear();
    const TBusiness* b = Business();
    if (!b) return;
    switch (Number) {
    case 1: FillPage1(*b, V); break;
    case 2: FillPage2(*b, V); break;
    case 3: FillPage3(*b, V); break;
    case 4: FillPage4(*b, V); break;
    default: break;
    }
}

void TSA103Pages::FillPage1(const TBusiness& B, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TBusinessDetails& d = B.BusinessDetails;
    const TBusinessAllowance& a = B.BusinessAllowance;
    V.SetBoxText(0, d.Name);
    V.SetBoxText(1, d.Description);
    V.SetBoxText(2, Lines(d.Address));
    V.SetBoxText(3, d.Postcode);
    V.SetBoxText(4, Date(d.StartAccounts));
    V.SetBoxText(5, Date(d.EndAccounts));
    V.SetBoxText(6, Tick(d.DetailsChanged == 1));
    V.SetBoxText(7, Tick(d.FullDetailsNotRequired == 1));
    V.SetBoxText(8, Date(d.Commenced));
    V.SetBoxText(9, Tick(d.AccountsDontCoverPeriod == 1));
    V.SetBoxText(10, Date(d.Ceased));
    V.SetBoxText(11, Tick(d.AccountingDateChanged == 1));
    V.SetBoxText(12, Tick(d.SpecialRulesApply == 1));
    V.SetBoxText(13, Tick(d.SecondDateChange == 1));
    // These ten amounts go to boxes 14 to 23 in the order listed. An entry put in the middle moves
    // those after it, and an eleventh would run into box 24, which has its own figure below.
    const double amounts[] = {a.CapAllMotorCars,   a.BalChaMotorCars,   a.CapAllOtherPlant,
                              a.BalChaOtherPlant,  a.CapAllAgriculture, a.BalChaAgriculture,
                              a.CapAllOther,       a.BalChaOther,       E.TCAPITAL.TotalAllowances(B),
                              E.TCAPITAL.TotalBalancingCharges(B)};
    int box = 14;
    for (double x : amounts) V.SetBoxText(box++, MB(x));
    if (BelowLimit(B)) {
        V.SetBoxText(24, MB(E.TTURNOVER.BelowLimitTurnover(B)));
        V.SetBoxText(25, MB(E.TTURNOVER.BelowLimitExpenses(B)));
        V.SetBoxText(26, M0(E.TTURNOVER.BelowLimitNetProfitOrLoss(B)));
    }
    V.SetBoxText(27, TaxpayerName(Document.PersonalDetails));
    V.SetBoxText(28, TaxpayerReference());
}

void TSA103Pages::FillPage2(const TBusiness& B, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TBusinessIncome& i = B.BusinessIncome;
    // Worked out once, because it governs most of the page: where it is false, figures passed
    // through MBIf give empty boxes and the three passed through result give "0.00".
    const bool full = FullAccounts(B);
    // Without full accounts the three results show a plain nought.
    auto result = [&](double Amount) { return full ? M0(Amount) : std::string("0.00"); };
    V.SetBoxText(0, Tick(i.FiguresIncludeVAT == 1));
    V.SetBoxText(1, Tick(i.FiguresExcludeVAT == 1));
    // The engine works the amount out even when full is false, as arguments are evaluated before
    // the call; the condition only keeps the figure off the page.
    V.SetBoxText(2, MBIf(full, E.TTURNOVER.SalesBusinessIncome(B)));
    // Disallowable and total figures are listed in pairs, so the six amounts fill boxes 3 to 8
    // with the Dis fields in the odd ones.
    const double direct[] = {i.CostOfSalesDis,  i.CostOfSalesEx,       i.ConstructionDis,
                             i.ConstructionEx,  i.OtherDirectCostsDis, i.OtherDirectCostsEx};
    int box = 3;
    for (double x : direct) V.SetBoxText(box++, MBIf(full, x));
    V.SetBoxText(9, result(E.TTURNOVER.GrossProfitLoss(B)));
    // This box, like 39 and 40 further down, does not depend on full accounts.
    V.SetBoxText(10, MB(E.TTURNOVER.OtherIncomeProfits(B)));
    // The 26 amounts go to boxes 11 to 36, again with the Dis fields in the odd boxes: MotorDis,
    // the ninth, lands in box 19. The total of expenses follows at the fixed number 37, so the
    // length of this list must not change by itself.
    const double expenses[] = {
        i.EmployeeCostsDis, i.EmployeeCostsEx, i.PremisesCostsDis, i.PremisesCostsEx, i.RepairsDis,
        i.RepairsEx,        i.GenAdminDis,     i.GenAdminEx,       i.MotorDis,        i.MotorEx,
        i.TravelDis,        i.TravelEx,        i.AdvertsDis,       i.AdvertsEx,       i.LegalDis,
        i.LegalEx,          i.BadDebtsDis,     i.BadDebtsEx,       i.InterestDis,     i.InterestEx,
        i.OtherFinanceDis,  i.OtherFinanceEx,  i.DepreciationDis,  i.DepreciationEx,  i.OtherDis,
        i.OtherEx,
    };
    box = 11;
    for (double x : expenses) V.SetBoxText(box++, MBIf(full, x));
    V.SetBoxText(37, MBIf(full, E.TBUSEXP.TotalExpenses(B)));
    V.SetBoxText(38, result(E.TTURNOVER.NetProfitOrLoss(B)));
    V.SetBoxText(39, MB(E.TBUSEXP.DisallowableExpenses(B)));
    V.SetBoxText(40, MB(E.TTURNOVER.PersonalUse(B)));
    V.SetBoxText(41, MBIf(full, E.TCAPITAL.TotalBalancingCharges(B)));
    V.SetBoxText(42, MBIf(full, E.TTURNOVER.TotalAdditionsToNetProfit(B)));
    V.SetBoxText(43, MBIf(full, E.TCAPITAL.TotalAllowances(B)));
    V.SetBoxText(44, MBIf(full, E.TTURNOVER.Deductions(B)));
    V.SetBoxText(45, MBIf(full, E.TTURNOVER.DeductionsFromNetProfit(B)));
    V.SetBoxText(46, result(E.TTURNOVER.AdjustedNetProfitLoss(B)));
}

void TSA103Pages::FillPage3(const TBusiness& B, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    const TBusinessDetails& d = B.BusinessDetails;
    const TBusinessLosses& l = B.BusinessLosses;
    V.SetBoxText(0, Date(d.IncomeTaxPeriodStart));
    V.SetBoxText(1, Date(d.IncomeTaxPeriodEnd));
    V.SetBoxText(2, M0(E.TSELF.ProfitFromAccounts(B)));
    V.SetBoxText(3, M0(E.TSELF.ProfitAdjustment(B)));
    V.SetBoxText(4, MB(E.TSELF.OverlapProfitBroughtForward(B)));
    V.SetBoxText(5, MB(E.TSELF.OverlapReliefUsed(B)));
    V.SetBoxText(6, MB(E.TSELF.OverlapProfitCarriedForward(B)));
    V.SetBoxText(7, MB(E.TSELF.AveragingAdjustment(B)));
    V.SetBoxText(8, MB(E.TSELF.ChangeOfBasisAdjustment(B)));
    V.SetBoxText(9, M0(E.TSELF.NetProfit(B)));
    V.SetBoxText(10, M0(E.TSELF.AllowableLoss(B)));
    // Boxes 11 to 14 show the loss fields as they stand in the return; the figures before and
    // after them are worked out by the engine.
    V.SetBoxText(11, MB(l.LossOffsetAgainstOtherIncome));
    V.SetBoxText(12, MB(l.LossToCarryBack));
    V.SetBoxText(13, MB(l.LossToCarryForward));
    V.SetBoxText(14, MB(l.LossBroughtForward));
    V.SetBoxText(15, MB(E.TSELF.LossesBroughtForwardUsed(B)));
    V.SetBoxText(16, MB(E.TSELF.ProfitAfterLossesBroughtForward(B)));
    V.SetBoxText(17, MB(E.TSELF.AnyOtherBusinessIncome(B)));
    V.SetBoxText(18, MB(E.TSELF.TaxableProfit(B)));
    V.SetBoxText(19, Tick(d.AnyFiguresProvisional == 1));
    // The tick needs only one of the two: deferment set on this business, or the age exception,
    // which the engine decides without regard to the business.
    V.SetBoxText(20, Tick(B.BusinessNIC.DefermentApplies == 1 || E.TNICS.AgeExceptionApplies()));
    // Class 4 shows only on the business chosen to bear it, found by its
    // place in the list: another business of the same name shows none.
    if (!BusinessNIC.IsPartnership && !BusinessNIC.IsLloyds && BusinessNIC.Index == ShownItem()) {
        // These two engine calls take no business, so without the test above the same amounts
        // would appear on the pages of every business.
        V.SetBoxText(21, MB(E.TNICS.AdjustmentsToProfitForNIC()));
        V.SetBoxText(22, M0(E.TNICS.Class4NICDue()));
    }
    V.SetBoxText(23, MB(B.BusinessTaxableProfit.DeductionsMadeByContractors));
    V.SetBoxText(24, MB(B.BusinessTaxableProfit.AnyOtherTaxDeducted));
}

void TSA103Pages::FillPage4(const TBusiness& B, TPageValues& V) {
    const TBusinessBalance& s = B.BusinessBalanceSheet;
    // When full details are waived the balance sheet boxes 0 to 16 stay empty, but the text in box
    // 17 is still written.
    if (B.BusinessDetails.FullDetailsNotRequired != 1) {
        // Sums in extended precision, rounded once to a double.
        const long double assets = static_cast<long double>(s.AssetPlant) + s.AssetOtherFixed + s.AssetStock +
                                   s.AssetDebtors + s.AssetBank + s.AssetCash;
        // Widening the first operand is enough: the sum runs from left to right, so each later
        // double is added in the wider type.
        const long double liabilities =
            static_cast<long double>(s.LiabilityCreditors) + s.LiabilityLoans + s.LiabilityOther;
        // A starting balance of 1000, a profit of 500, 200 introduced and 300 drawn give an end
        // balance of 1400.
        const long double end =
            static_cast<long double>(s.CapBalanceStart) + s.CapNetProfit + s.CapIntroduced - s.CapDrawings;
        // The 17 amounts fill boxes 0 to 16 in order. Net assets are taken from the two unrounded
        // sums, not from the rounded totals shown beside them.
        const double amounts[] = {s.AssetPlant,
                                  s.AssetOtherFixed,
                                  s.AssetStock,
                                  s.AssetDebtors,
                                  s.AssetBank,
                                  s.AssetCash,
                                  static_cast<double>(assets),
                                  s.LiabilityCreditors,
                                  s.LiabilityLoans,
                                  s.LiabilityOther,
                                  static_cast<double>(liabilities),
                                  static_cast<double>(assets - liabilities),
                                  s.CapBalanceStart,
                                  s.CapNetProfit,
                                  s.CapIntroduced,
                                  s.CapDrawings,
                                  static_cast<double>(end)};
        int box = 0;
        for (double x : amounts) V.SetBoxText(box++, MB(x));
    }
    // The note on several businesses leads the text; the model is not changed.
    std::string text;
    // Counts every business in the list, including undeclared ones that have no pages of their
    // own.
    if (Document.Income.SelfEmployment.BusinessList.Count() > 1) text = "Multiple businesses\r\n";
    // The line break between the two notes is added even when both are empty, so this box never
    // gets an empty text.
    text += Lines(s.AdditionalInformation) + "\r\n" + Lines(B.BusinessDetails.AdditionalInformation);
    V.SetBoxText(17, text);
}

// --------------------------------------------------------------- SA103L

TSA103LPages::TSA103LPages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA103L";
    PageCount = 4;
}

void TSA103LPages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    engine::TBrenmor& E = Engine;
    // The Lloyd's fields of the return the engine computes.
    const TLLoyds& lloyds = E.Document ? E.Document->Income.Lloyds : Document.Income.Lloyds;
    // Writes the amounts to consecutive boxes from First, so the order of a list is the order of
    // the boxes. The texts and ticks set after a list have fixed numbers and must start where it
    // ends.
    auto money = [&V](int First, std::initializer_list<double> Amounts) {
        int box = First;
        for (double x : Amounts) V.SetBoxText(box++, MB(x));
    };
    switch (Number) {
    case 1: {
        auto& i = E.TLIINTEREST;
        auto& s = E.TLISHARES;
        // These 27 amounts fill boxes 0 to 26; the name follows at 27.
        money(0, {i.InterestReceivedGross(), i.BanksEtcNet(), i.BanksEtcTax(), i.BanksEtcGross(),
                  i.NationalSavingsNet(), i.NationalSavingsTax(), i.NationalSavingsGross(), i.UnitTrustsNet(),
                  i.UnitTrustsTax(), i.UnitTrustsGross(), i.OtherSavingsNet(), i.OtherSavingsTax(),
                  i.OtherSavingsGross(), i.TotalUKTax(), i.TotalInterestBeforeAccruedIncome(),
                  i.AccruedIncomePositive(), i.AccruedIncomeNegative(), i.AccruedIncomeAggregate(),
                  i.TotalUKInterest(), s.CompanyDividendsNet(), s.CompanyDividendsTaxCredit(),
                  s.CompanyDividendsGross(), s.UnitTrustDividendsNet(), s.UnitTrustDividendsTaxCredit(),
                  s.UnitTrustDividendsGross(), s.TotalTaxCredit(), s.TotalDividendsPlusCredit()});
        V.SetBoxText(27, TaxpayerName(Document.PersonalDetails));
        V.SetBoxText(28, TaxpayerReference());
        V.SetBoxText(29, Document.PersonalDetails.LloydsMembershipNumber);
        break;
    }
    case 2: {
        auto& s = E.TLISHARES;
        auto& f = E.TLIFOREIGN;
        // Each of the three kinds of foreign income takes four boxes, as net, foreign tax, UK tax
        // and gross: interest 7 to 10, other income 11 to 14, dividends 15 to 18.
        money(0, {s.StockDividendsNet(), s.StockDividendsNotionalTax(), s.StockDividendsGross(),
                  s.NonQualifyingNotionalTax(), s.NonQualifyingDistributions(), s.TotalNotionalTax(),
                  s.TotalDividendsPlusNotionalTax(), f.NonUKInterestNet(), f.NonUKInterestForeignTax(),
                  f.NonUKInterestUKTax(), f.NonUKInterestGross(), f.OtherForeignIncomeNet(),
                  f.OtherForeignIncomeForeignTax(), f.OtherForeignIncomeUKTax(), f.OtherForeignIncomeGross(),
                  f.OverseasDividendsNet(), f.OverseasDividendsForeignTax(), f.OverseasDividendsUKTax(),
                  f.OverseasDividendsGross(), f.TotalForeignTax(), f.TotalUKTax(), f.TotalNonUKIncomeGross(),
                  E.TLLOYDS.TotalIncomeFromPersonalFunds()});
        break;
    }
    case 3: {
        const TLLoydsOtherReceipts& r = lloyds.LloydsOtherReceipts;
        const TLLoydsOutgoings& o = lloyds.LloydsOutgoings;
        auto& l = E.TLLOYDS;
        // Receipts run from box 0 to 9, outgoings from 10 to 21 and foreign tax from 22 to 28. The
        // syndicate foreign tax appears twice: in box 4 as the return holds it and in box 25 as
        // the engine gives it.
        money(0, {r.RefundsOfMembersSpecialContributions, r.CompensationReceipts, r.OtherLloydsNonSyndicateIncome,
                  r.AggregateSyndicateProfits, r.SyndicateForeignTax, r.NetWithdrawalReleaseFromSpecialReserveFund,
                  r.StopLossRecoveries, r.RepaymentsOfForeignTaxPreviouslyAllowed, l.TotalOtherReceipts(),
                  l.TotalIncoming(), o.StopLossPremiums, o.BankGuaranteesLetterOfCreditFees,
                  o.AggregateSyndicateLosses, o.LloydsMembersAssociationsExpenses, o.PersonalQuotaSharePremiums,
                  o.EstateProtectionPlanPayments, o.InterestOnLoansToFundUnderwriting,
                  o.NetTransferToSpecialReserveFund, o.MembersAgentProfitCommissionAndSalaries, o.AccountancyFees,
                  o.OtherLloydsExpenses, l.TotalOutgoings(), E.TLIFOREIGN.TotalForeignTax(),
                  l.USFederalIncomeTax(), l.CanadaFederalIncomeTax(), l.SyndicateForeignTax(),
                  l.AdditionalForeignTax(), l.ForeignTaxPool(),
                  lloyds.LloydsDeductions.RefundsOfForeignTaxForTCRReceived});
        break;
    }
    case 4: {
        const TLLoydsDeductions& d = lloyds.LloydsDeductions;
        auto& l = E.TLLOYDS;
        // Boxes 6 to 8 are the loss fields taken from the return; the seven other amounts come
        // from the engine.
        money(0, {l.NetLossBeforeForeignTax(), l.NetProfit(), l.LossForeignTaxDeduction(),
                  l.LossesBroughtForwardUsed(), l.TotalLoss(), l.ProfitForeignTaxDeduction(),
                  d.LossOffsetAgainstOtherIncomeForCurrentYear, d.LossCarriedBack, d.LossToCarryForward,
                  l.TaxableProfit()});
        V.SetBoxText(10, Tick(E.TNICS.LloydsNICExceptionApplies() || E.TNICS.AgeExceptionApplies()));
        // Where Class 4 is borne elsewhere, boxes 11 and 12 stay empty, while the tick above is
        // set regardless.
        if (BusinessNIC.IsLloyds) {
            V.SetBoxText(11, MB(E.TNICS.AdjustmentsToProfitForNIC()));
            V.SetBoxText(12, MB(E.TNICS.Class4NICDue()));
        }
        V.SetBoxText(13, Lines(d.AdditionalInformation));
        break;
    }
    default: break;
    }
}
