/*
 * Describes, orders and prints the partnership pages, and decides whether a page needs the full
 * form. DescribeFields is the table of field names, members and starting versions; XmlOrder runs
 * it through a name collector and then moves four names to get the XML order. The text export does
 * not use that table but names its lines one by one, so a new field is printed only if a line is
 * added there too. NeedsFullPages reads amounts and changes nothing.
 */
#include "model/IndPartnership.h"

#include <algorithm>

#include "model/ExportWriter.h"

// The constructor calls this, so a new page carries its header from the start.
void TIndPartner::Clear() {
    ClearFields();
    Header = "[Partnership Income]";
}

// The order of the calls is the file order and the starting point for XmlOrder. The visitor gets
// the quoted name, not the C++ member name, so a name that XmlOrder moves or moves next to must be
// spelt the same in both places.
void TIndPartner::DescribeFields(TFieldVisitor& f) {
    f.Int("ID", ID);
    f.Text("Name", Name);
    f.Text("ReferenceNumber", ReferenceNumber);
    f.Text("TradeOrProfession", TradeOrProfession);
    f.Date("DateAppointed", DateAppointed, 1);
    f.Date("DateLeft", DateLeft, 1);
    f.Date("BasisPeriodStart", BasisPeriodStart, 1);
    f.Date("BasisPeriodEnd", BasisPeriodEnd, 1);
    f.Real("AmountsNeeded", AmountsNeeded);
    f.Real("ShareOfProfit", ShareOfProfit);
    f.Real("ShareOfInterest", ShareOfInterest);
    f.Real("Adjustment", Adjustment);
    f.Real("FarmersAveraging", FarmersAveraging);
    // Position and starting version are independent: this amount begins with version 6 but stands
    // among fields that have no version limit.
    f.Real("AdjustmentOnTransitionFromCashAccounting", AdjustmentOnTransitionFromCashAccounting, Since(6));
    f.Real("ForeignTaxDeduction", ForeignTaxDeduction);
    f.Real("OverlapReliefBF", OverlapReliefBF);
    f.Real("OverlapReliefUsed", OverlapReliefUsed);
    f.Real("AllowableLoss", AllowableLoss);
    f.Real("ShareOfTaxDeducted", ShareOfTaxDeducted);
    f.Real("ShareOfSC60", ShareOfSC60);
    f.Real("LossOffset", LossOffset);
    f.Real("LossToCarryBack", LossToCarryBack);
    f.Real("LossesBF", LossesBF);
    f.Real("LossesCF", LossesCF);
    f.Real("OtherTaxDeducted", OtherTaxDeducted);
    f.Int("DefermentApplies", DefermentApplies);
    f.Real("AdjustmentsToProfit", AdjustmentsToProfit);
    f.Real("NICDue", NICDue);
    // Lines 30 to 75: one block, present from version 7.
    f.Real("CYLossesFromOtherBusinesses", CYLossesFromOtherBusinesses, Since(7));
    f.Real("CYOtherAdjustments", CYOtherAdjustments, Since(7));
    f.Real("AdjustmentsBroughtForward", AdjustmentsBroughtForward, Since(7));
    f.Real("DividendShare", DividendShare, Since(7));
    f.Real("DividendForeignTaxNoTCR", DividendForeignTaxNoTCR, Since(7));
    f.Real("SIShare", SIShare, Since(7));
    f.Real("SIForeignTaxNoTCR", SIForeignTaxNoTCR, Since(7));
    f.Real("OTIShare", OTIShare, Since(7));
    f.Real("OTITaxNoTCR", OTITaxNoTCR, Since(7));
    f.Real("TAPShareTaxCredits", TAPShareTaxCredits, Since(7));
    f.Real("TAPShareNotionalIncomeTax", TAPShareNotionalIncomeTax, Since(7));
    f.Real("TAPShareOtherTaxDeducted", TAPShareOtherTaxDeducted, Since(7));
    f.Date("UntaxedBasisPeriodStart", UntaxedBasisPeriodStart, 1, Since(7));
    f.Date("UntaxedBasisPeriodEnd", UntaxedBasisPeriodEnd, 1, Since(7));
    f.Real("AllocatedProfit", AllocatedProfit, Since(7));
    f.Real("AllocatedLoss", AllocatedLoss, Since(7));
    f.Real("LandAndPropertyAdjustment", LandAndPropertyAdjustment, Since(7));
    f.Real("LossBroughtForward", LossBroughtForward, Since(7));
    f.Real("LossToCarryForward", LossToCarryForward, Since(7));
    f.Real("LandAndPropertyAllowableLoss", LandAndPropertyAllowableLoss, Since(7));
    f.Real("LossSetAgainstOtherProperty", LossSetAgainstOtherProperty, Since(7));
    f.Real("LossSetAgainstOtherIncome", LossSetAgainstOtherIncome, Since(7));
    f.Real("LandAndPropertyLossToCarryBack", LandAndPropertyLossToCarryBack, Since(7));
    f.Real("PIFIAllocatedIncome", PIFIAllocatedIncome, Since(7));
    f.Real("PIFIAdjustment", PIFIAdjustment, Since(7));
    f.Real("PIFINoTCR", PIFINoTCR, Since(7));
    f.Real("PIFIOFAllocatedIncome", PIFIOFAllocatedIncome, Since(7));
    f.Real("PIFIOFAdjustment", PIFIOFAdjustment, Since(7));
    f.Real("PIFIOFNoTCR", PIFIOFNoTCR, Since(7));
    f.Real("PIOUFIAllocatedProfit", PIOUFIAllocatedProfit, Since(7));
    f.Real("PIOUFIAdjustmentToProfit", PIOUFIAdjustmentToProfit, Since(7));
    f.Real("PIOUFIAllocatedLoss", PIOUFIAllocatedLoss, Since(7));
    f.Real("PIOUFIAdjustmentToLoss", PIOUFIAdjustmentToLoss, Since(7));
    f.Real("PIOUFINoTCR", PIOUFINoTCR, Since(7));
    f.Real("PIOUFILossBroughtForward", PIOUFILossBroughtForward, Since(7));
    f.Real("PIOUFILossCarriedForward", PIOUFILossCarriedForward, Since(7));
    f.Real("PIUTOtherOverlapProfitBroughtForward", PIUTOtherOverlapProfitBroughtForward, Since(7));
    f.Real("PIUTOtherOverlapReliefUsedThisYear", PIUTOtherOverlapReliefUsedThisYear, Since(7));
    f.Real("PIUTUKSavingsAllocatedIncome", PIUTUKSavingsAllocatedIncome, Since(7));
    f.Real("PIUTUKSavingsAdjustment", PIUTUKSavingsAdjustment, Since(7));
    f.Real("PIUTOtherUKAllocatedIncome", PIUTOtherUKAllocatedIncome, Since(7));
    f.Real("PIUTOtherUKAdjustmentToIncome", PIUTOtherUKAdjustmentToIncome, Since(7));
    f.Real("PIUTOtherUKAllocatedLoss", PIUTOtherUKAllocatedLoss, Since(7));
    f.Real("PIUTOtherUKAdjustmentToLoss", PIUTOtherUKAdjustmentToLoss, Since(7));
    f.Real("PIUTOtherUKLossBroughtForward", PIUTOtherUKLossBroughtForward, Since(7));
    f.Real("PIUTOtherUKLossCarriedForward", PIUTOtherUKLossCarriedForward, Since(7));
    // Carries no version limit, although it stands between the version-7 block and the version-8
    // amounts.
    f.Memo("AdditionalInfo", AdditionalInfo);
    // The two version-8 amounts come last in the file, while XmlOrder moves both up among the
    // older amounts.
    f.Real("LiteraryAndArtisticAveraging", LiteraryAndArtisticAveraging, Since(8));
    f.Real("UKLandAndPropertyLossToSetAgainstOtherIncome", UKLandAndPropertyLossToSetAgainstOtherIncome, Since(8));
}

// Losses are added with the sign they are stored with, not subtracted. With AllocatedProfit 500
// and LandAndPropertyAdjustment -200 the sum is 300 and the result true; with an adjustment of
// -500 the sum is 0 and the result false.
bool TIndPartner::NeedsFullPages() const {
    // Added in this order, signed, as a double.
    const double parts[] = {
        DividendShare, DividendForeignTaxNoTCR, SIForeignTaxNoTCR, OTIShare, OTITaxNoTCR, TAPShareTaxCredits,
        TAPShareNotionalIncomeTax,
        // land and property
        AllocatedProfit, AllocatedLoss, LandAndPropertyAdjustment, LossBroughtForward, LossToCarryForward,
        LandAndPropertyAllowableLoss, LossSetAgainstOtherProperty, LossSetAgainstOtherIncome,
        LandAndPropertyLossToCarryBack,
        // foreign and untaxed income
        PIFIAllocatedIncome, PIFIAdjustment, PIFINoTCR, PIFIOFAllocatedIncome, PIFIOFAdjustment, PIFIOFNoTCR,
        PIOUFIAllocatedProfit, PIOUFIAdjustmentToProfit, PIOUFIAllocatedLoss, PIOUFIAdjustmentToLoss, PIOUFINoTCR,
        PIOUFILossBroughtForward, PIOUFILossCarriedForward, PIUTOtherOverlapProfitBroughtForward,
        PIUTOtherOverlapReliefUsedThisYear, PIUTUKSavingsAllocatedIncome, PIUTUKSavingsAdjustment,
        PIUTOtherUKAllocatedIncome, PIUTOtherUKAdjustmentToIncome, PIUTOtherUKAllocatedLoss,
        PIUTOtherUKAdjustmentToLoss, PIUTOtherUKLossBroughtForward, PIUTOtherUKLossCarriedForward};
    // Stops the build when an amount is added to or dropped from the array without changing the
    // count here, so the set that decides the page type cannot change by accident.
    static_assert(sizeof(parts) / sizeof(parts[0]) == 39);
    double sum = 0;
    // Floating-point addition depends on its order, so rearranging the array could change the
    // answer for a sum very close to 0.
    for (double v : parts) sum += v;
    // The comparison is strict: a page with none of these amounts filled in sums to 0 and gives
    // false.
    return sum > 0;
}

namespace {

// A visitor that leaves the values alone and keeps the field names in the order in which they are
// visited.
class TNameCollector : public TFieldVisitor {
public:
    std::vector<std::string> Names;
    void Visit(const TFieldRef& r) override { Names.emplace_back(r.Name); }
};

// Moves `name` to stand right after `after`.
void MoveAfter(std::vector<std::string>& names, const std::string& name, const std::string& after) {
    // Both names must be in the list and must differ, because erasing at end() or stepping past it
    // is undefined. The erase comes first, so the second search sees the shortened list: moving D
    // after A in A, B, C, D gives A, B, C and then A, D, B, C.
    names.erase(std::find(names.begin(), names.end(), name));
    names.insert(std::find(names.begin(), names.end(), after) + 1, name);
}

}  // namespace

// Derives the XML order from DescribeFields instead of repeating the whole list, so a new field
// takes its file position in the XML unless a move is added for it.
const std::vector<std::string>* TIndPartner::XmlOrder() const {
    // Built on the first call and shared by all pages afterwards. Being static, it outlives the
    // call, which is what makes it valid to return its address; callers do not own it.
    static const std::vector<std::string> order = [] {
        // A blank page serves just to run DescribeFields; its values play no part in the order.
        TIndPartner page;
        TNameCollector c;
        page.DescribeFields(c);
        MoveAfter(c.Names, "LiteraryAndArtisticAveraging", "Adjustment");
        // This has to come before the next move, which places AdditionalInfo behind NICDue. The
        // result is TAPShareOtherTaxDeducted, NICDue, AdditionalInfo, UntaxedBasisPeriodStart.
        // With the two moves swapped, AdditionalInfo would stay behind after AdjustmentsToProfit
        // when NICDue moved away.
        MoveAfter(c.Names, "NICDue", "TAPShareOtherTaxDeducted");
        MoveAfter(c.Names, "AdditionalInfo", "NICDue");
        // The search compares whole names, so PIOUFILossBroughtForward is no match. The amount
        // lands between LossBroughtForward and LossToCarryForward.
        MoveAfter(c.Names, "UKLandAndPropertyLossToSetAgainstOtherIncome", "LossBroughtForward");
        return c.Names;
    }();
    return &order;
}

// Prints the general details and the trading figures. ID, LossesCF, NICDue, the version-7 fields
// and UKLandAndPropertyLossToSetAgainstOtherIncome are kept in the file but have no line here.
// Name is not tested here, as the list leaves out unnamed pages before calling.
void TIndPartner::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("INCOME FROM PARTNERSHIP DETAILS", 31, '-');
    w.Label("Partnership                         : ", Name);
    w.Label("Reference number                    : ", ReferenceNumber);
    w.Label("Trade/profession                    : ", TradeOrProfession);
    w.Label("Date appointed                      : ", DateAppointed);
    w.Label("Date left                           : ", DateLeft);
    w.Label("Basis period start                  : ", BasisPeriodStart);
    w.Label("Basis period end                    : ", BasisPeriodEnd);
    w.Amount("Amount needed to calc profit        : ", AmountsNeeded);
    w.Amount("Share of profit                     : ", ShareOfProfit);
    w.Amount("Share of interest                   : ", ShareOfInterest);
    w.Amount("Adjustment (basis period differs)   : ", Adjustment);
    // Printed straight after the basis period adjustment, as in the XML, although the field stands
    // near the end of the file order.
    w.Amount("Adjustment for literary and artistic: ", LiteraryAndArtisticAveraging);
    w.Amount("Adjustment (farmers averaging)      : ", FarmersAveraging);
    w.Amount("Adjustment (from cash accounting)   : ", AdjustmentOnTransitionFromCashAccounting);
    w.Amount("Foreign tax deductions              : ", ForeignTaxDeduction);
    w.Amount("Overlap relief brought forward      : ", OverlapReliefBF);
    w.Amount("Overlap relief used this year       : ", OverlapReliefUsed);
    w.Amount("Allowable loss (1997-98)            : ", AllowableLoss);
    w.Amount("Share of tax deducted from interest : ", ShareOfTaxDeducted);
    w.Amount("Share of SC60 subcontractor's ded.  : ", ShareOfSC60);
    w.Amount("Loss offset against other income    : ", LossOffset);
    w.Amount("Loss to carry back                  : ", LossToCarryBack);
    w.Amount("Losses brought forward              : ", LossesBF);
    w.Amount("Any other tax deducted              : ", OtherTaxDeducted);
    // A sentence takes the place of the number; a value other than 1 leaves no line at all.
    if (DefermentApplies == 1) w.Line("NIC Exception or deferment applies.");
    w.Amount("Adjustments to profit chargeable to Class 4 NICs: ", AdjustmentsToProfit);
    w.Blank();
    // An empty memo drops the heading and the closing blank line together, so no gap is left
    // behind.
    if (!AdditionalInfo.empty()) {
        w.MemoBlock("Additional information", 22, AdditionalInfo);
        w.Blank();
    }
}

// The heading appears even when no page has a name. Skipping unnamed pages follows the same rule
// as TIncome::HasPartnerships, so the two should change together.
void TIndPartnershipList::ExportText(TTextWriter& F) {
    TExportWriter w(F);
    w.Heading("INCOME FROM PARTNERSHIPS", 23, '-');
    w.Blank();
    for (const auto& page : *this)
        if (!page->Name.empty()) page->ExportText(F);
}

// The item lists of this file are instantiated here once, not in every file that uses them.
template class TItemList<TIndPartner>;
