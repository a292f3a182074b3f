/*
 * Fills the partnership pages in a short and a full form, which share a base class. The base
 * constructor keeps the declared partnerships whose need for full pages matches its flag, so that
 * each of them falls in just one of the two forms. FillPage clears the page, finds the partnership
 * shown and calls the filler for the page number. The base fills page 1 for both forms by shifting
 * the box numbers, and the derived classes fill their later pages from the return and the engine.
 */
#include "pages/SA104.h"

#include "engine/driver/Brenmor.h"
#include "model/BM2001Cons.h"
#include "model/TaxDoc.h"

using namespace pagefmt;

namespace {

// Writes consecutive boxes from First. It does not return the next free box, so a caller must
// count: six amounts from box 0 leave box 6 for what follows.
void Money(TPageValues& V, int First, std::initializer_list<double> Amounts) {
    int box = First;
    for (double x : Amounts) V.SetBoxText(box++, MB(x));
}

}  // namespace

TPartnershipPages::TPartnershipPages(TTaxDocument& Document, engine::TBrenmor& Engine, bool Full)
    : TItemPages(Document, Engine), FFull(Full) {
    const TIndPartnershipList& list = Document.Income.PartnershipIncomeList;
    // Holds places in the return's whole list, not places within one form. If partnerships 0 and 2
    // of three declared ones need full pages, the full form gets items 0 and 2 and the short form
    // item 1.
    std::vector<int> items;
    for (int i : DeclaredOf(list))
        if (list[i]->NeedsFullPages() == Full) items.push_back(i);
    SetItems(std::move(items));
}

std::string TPartnershipPages::ItemName(int ListIndex) const {
    return Document.Income.PartnershipIncomeList[ListIndex]->Name;
}

void TPartnershipPages::MoveList(int ListIndex) { Document.Income.PartnershipIncomeList.CurrentIndex = ListIndex; }

const TIndPartner* TPartnershipPages::Partnership() const {
    const TIndPartnershipList& list = Document.Income.PartnershipIncomeList;
    // The list is read afresh while the items were fixed in the constructor, hence the check at
    // both ends; nullptr leaves the page empty.
    return ShownItem() >= 0 && ShownItem() < list.Count() ? list[ShownItem()] : nullptr;
}

std::string TPartnershipPages::AdditionalInformation(const TIndPartner& P) const {
    std::string text;
    // Counts the partnerships of both forms and undeclared ones too, so the note can appear on a
    // form that shows a single partnership.
    if (Document.Income.PartnershipIncomeList.Count() > 1) text = "Multiple partnerships\r\n";
    return text + Lines(P.AdditionalInfo);
}

void TPartnershipPages::FillPage(int Number, TPageValues& V) {
    V.Clear();
    const TIndPartner* p = Partnership();
    if (!p) return;
    switch (Number) {
    case 1: FillPage1(*p, V); break;
    case 2: FillPage2(*p, V); break;
    case 3: FillPage3(*p, V); break;
    case 4: FillPage4(*p, V); break;
    default: break;
    }
}

void TPartnershipPages::FillPage1(const TIndPartner& P, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    auto& f = E.TPARTPROFIT;
    // The full pages put the name and reference first; the short pages put
    // them last.
    const int at = FFull ? 2 : 0;
    const TPersonalDetails& pd = Document.PersonalDetails;
    V.SetBoxText(FFull ? 0 : 26, pd.Title + " " + pd.FirstNames + " " + pd.SurName);
    V.SetBoxText(FFull ? 1 : 27, TaxpayerReference());
    // From here 26 boxes are counted from at: 0 to 25 on the short pages, 2 to 27 on the full
    // ones. The trade, for example, is in box 1 or box 3. The name and reference take the two
    // boxes left over in either form.
    V.SetBoxText(at + 0, P.ReferenceNumber);
    V.SetBoxText(at + 1, P.TradeOrProfession);
    V.SetBoxText(at + 2, Date(P.DateAppointed));
    V.SetBoxText(at + 3, Date(P.DateLeft));
    V.SetBoxText(at + 4, Date(P.BasisPeriodStart));
    V.SetBoxText(at + 5, Date(P.BasisPeriodEnd));
    V.SetBoxText(at + 6, M0(f.YourShareOfTheProfitOrLoss(P)));
    // Six amounts reach at + 12 and the nine further down reach at + 22, which leaves at + 13 and
    // at + 23 free for the boxes set by themselves.
    Money(V, at + 7,
          {f.AdjustmentToArriveAtProfitOrLoss(P), f.OverlapBroughtForward(P), f.OverlapUsed(P),
           f.OverlapCarriedForward(P), f.AveragingAndForeignTaxDeduction(P), f.ChangeOfBasisAdjustment(P)});
    V.SetBoxText(at + 13, M0(f.NetProfit(P)));
    Money(V, at + 14,
          {f.AllowableLoss(P), P.LossOffset, P.LossToCarryBack, P.LossesCF, P.LossesBF,
           f.LossesBroughtForwardUsedThisYear(P), f.TaxableProfit(P), f.AddAmountsNotIncludedInAccounts(P),
           f.TotalTaxableProfits(P)});
    V.SetBoxText(at + 23, Tick(P.DefermentApplies == 1 || E.TNICS.AgeExceptionApplies()));
    // Class 4 shows only on the partnership chosen to bear it, found by its
    // kind and its place in the list: another of the same name shows none.
    if (BusinessNIC.IsPartnership && BusinessNIC.FullPartnershipPages == FFull && BusinessNIC.Index == ShownItem()) {
        // Neither engine call takes a partnership, so only the test above keeps these amounts off
        // the pages of the others.
        V.SetBoxText(at + 24, MB(E.TNICS.AdjustmentsToProfitForNIC()));
        V.SetBoxText(at + 25, MB(E.TNICS.Class4NICDue()));
    }
}

// ---------------------------------------------------------------- SA104

TSA104Pages::TSA104Pages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TPartnershipPages(Document, Engine, false) {
    // The false passed to the base selects both the partnerships that do not need full pages and
    // the short layout of page 1.
    FormName = "SA104";
    PageCount = 2;
}

void TSA104Pages::FillPage2(const TIndPartner& P, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    Money(V, 0,
          {E.TPARTTAXED.TaxedIncomeAt20(P), E.TPARTPROFIT.TotalIncomeFromPartnership(P), P.TAPShareOtherTaxDeducted,
           P.ShareOfSC60, P.OtherTaxDeducted, E.TPARTTAXED.TaxDeducted(P)});
    V.SetBoxText(6, AdditionalInformation(P));
}

// --------------------------------------------------------------- SA104F

TSA104FPages::TSA104FPages(TTaxDocument& Document, engine::TBrenmor& Engine)
    : TPartnershipPages(Document, Engine, true) {
    FormName = "SA104F";
    PageCount = 4;
}

void TSA104FPages::FillPage2(const TIndPartner& P, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    auto& u = E.TPARTUNTAXED;
    auto& f = E.TPARTFOREIGN;
    V.SetBoxText(0, Date(P.UntaxedBasisPeriodStart));
    V.SetBoxText(1, Date(P.UntaxedBasisPeriodEnd));
    // The page alternates runs of amounts with single results set through M0 in boxes 4, 9, 16, 24
    // and 28. Each run must end just before the next result: the seven amounts from box 17 end at
    // 23.
    Money(V, 2, {u.UKSavingsAllocatedIncome(P), u.UKSavingsAdjustment(P)});
    V.SetBoxText(4, M0(u.UKSavingsAdjustedIncome(P)));
    Money(V, 5,
          {f.SavingsAllocatedIncome(P), f.SavingsAdjustment(P), f.SavingsForeignTax(P),
           f.SavingsIncomeForBasisPeriod(P)});
    V.SetBoxText(9, M0(u.UntaxedSavingsIncome(P)));
    Money(V, 10,
          {u.OtherUKAllocatedLoss(P), u.OtherUKAllocatedIncome(P), u.OtherUKAdjustmentToLoss(P),
           u.OtherUKAdjustmentToIncome(P), u.OtherUKLossBroughtForward(P), u.OtherUKLossCarriedForward(P)});
    V.SetBoxText(16, M0(u.OtherUKTaxableProfit(P)));
    Money(V, 17,
          {f.OtherAllocatedLoss(P), f.OtherAllocatedProfit(P), f.OtherAdjustmentToLoss(P),
           f.OtherAdjustmentToProfit(P), f.OtherLossBroughtForward(P), f.OtherForeignTax(P),
           f.OtherLossCarriedForward(P)});
    V.SetBoxText(24, M0(f.OtherTaxableProfit(P)));
    Money(V, 25, {f.OffshoreAllocatedIncome(P), f.OffshoreAdjustment(P), f.OffshoreForeignTax(P)});
    V.SetBoxText(28, M0(f.OffshoreTaxableProfit(P)));
}

void TSA104FPages::FillPage3(const TIndPartner& P, TPageValues& V) {
    engine::TBrenmor& E = Engine;
    auto& pr = E.TPARTPROP;
    auto& u = E.TPARTUNTAXED;
    auto& t = E.TPARTTAXED;
    Money(V, 0, {pr.AllocatedProfitOrLoss(P), pr.AdjustmentToProfitLoss(P), pr.LossBroughtForward(P), pr.LossOffset(P)});
    V.SetBoxText(4, M0(pr.TaxableProfit(P)));
    // Fields of the return and engine results are mixed here in the order of the boxes, 5 to 11,
    // so they cannot be regrouped by source.
    Money(V, 5,
          {P.LandAndPropertyAllowableLoss, P.LossSetAgainstOtherIncome, P.LandAndPropertyLossToCarryBack,
           u.LossSetAgainstOtherProperty(P), P.PIUTOtherOverlapProfitBroughtForward, u.OverlapReliefUsed(P),
           u.OverlapProfitCarriedForward(P)});
    V.SetBoxText(12, M0(u.UntaxedIncomeFromThisBusiness(P)));
    Money(V, 13, {t.DividendShare(P), t.DividendForeignTax(P)});
    V.SetBoxText(15, M0(t.TaxedIncomeAt10(P)));
    Money(V, 16, {t.SavingsShare(P), t.SavingsForeignTax(P)});
    V.SetBoxText(18, M0(t.TaxedIncomeAt20(P)));
    Money(V, 19, {t.OtherTaxedIncomeShare(P), t.OtherTaxedIncomeTax(P)});
    V.SetBoxText(21, M0(E.TPARTPROFIT.TotalIncomeFromPartnership(P)));
    // The last amount, the property loss carried forward, goes to box 28, away from the other
    // results of the same engine part in boxes 0 to 4.
    Money(V, 22,
          {P.TAPShareOtherTaxDeducted, P.ShareOfSC60, P.OtherTaxDeducted, t.TaxCredits(P),
           t.TaxCreditsAndDeductions(P), P.TAPShareNotionalIncomeTax, pr.LossCarriedForward(P)});
}

void TSA104FPages::FillPage4(const TIndPartner& P, TPageValues& V) { V.SetBoxText(0, AdditionalInformation(P)); }
