/*
 * Fills the two pages of the land and property form from the return's property record and the
 * engine's computed figures. Entered expense lines, losses set off and flags come straight from
 * the record, while totals and profits are asked of the engine. FillPage sends each page number to
 * its own method, and both methods write to fixed box numbers, so a box can't be moved here
 * without renumbering. No state is kept between fills.
 */
#include "pages/SA105.h"

#include "engine/driver/Brenmor.h"
#include <cmath>

#include "model/TaxDoc.h"

using namespace pagefmt;

TSA105Pages::TSA105Pages(TTaxDocument& Document, engine::TBrenmor& Engine) : TReturnPages(Document, Engine) {
    FormName = "SA105";
    PageCount = 2;
}

void TSA105Pages::FillPage(int Number, TPageValues& V) {
    if (Number == 1) FillPage1(V);
    if (Number == 2) FillPage2(V);
}

// The single expense total and the six separate lines are both added, so the result is no figure
// to print; FillPage1 only tests whether it is above 0. With FHTotal at 500 and all else 0 the sum
// is 500, which counts as having holiday lettings.
double TSA105Pages::HolidaySum() const {
    const TProperty& r = Document.Income.Property;
    long double sum = 0;
    for (double x : {r.FHIncome, r.FHTotal, r.FHRentRates, r.FHRepairs, r.FHFinanceCharges, r.FHLegalCosts,
                     r.FHServicesCosts, r.FHOtherExpenses, r.FHPrivateUse, r.FHBalancingCharges,
                     r.FHCapitalAllowances, r.FHLossOffsetTotalIncome, r.FHLossCarriedBack, r.FHLossOffsetOther})
        sum += x;
    return static_cast<double>(sum);
}

void TSA105Pages::FillPage1(TPageValues& V) {
    const TProperty& r = Document.Income.Property;
    const auto& h = Engine.THOLLETS;
    V.SetBoxText(0, Tick(r.QualifyRAR != 1));
    V.SetBoxText(1, Tick(r.QualifyRAR == 1));
    const bool holidays = HolidaySum() > 0;
    V.SetBoxText(2, Tick(!holidays));
    V.SetBoxText(3, Tick(holidays));
    V.SetBoxText(4, MB(h.Income()));
    // A single total of the expenses stands in for the six lines.
    const bool total = r.FHTotal > 0;
    // Boxes 5 to 9 take five of the lines in this order and the sixth line has box 10. With
    // FHTotal at 900 the five boxes get empty strings and box 10 gets 900 in place of the other
    // expenses. The empty strings must be written, as FillPage doesn't clear V and amounts from an
    // earlier fill would stay.
    int box = 5;
    for (double x : {r.FHRentRates, r.FHRepairs, r.FHFinanceCharges, r.FHLegalCosts, r.FHServicesCosts})
        V.SetBoxText(box++, total ? std::string() : MB(x));
    V.SetBoxText(10, MB(total ? r.FHTotal : r.FHOtherExpenses));
    V.SetBoxText(11, MB(h.TotalExpenses()));
    V.SetBoxText(12, M0(h.NetProfit()));
    V.SetBoxText(13, MB(h.PrivateUse()));
    V.SetBoxText(14, MB(h.BalancingCharges()));
    V.SetBoxText(15, MB(h.TotalAdditions()));
    V.SetBoxText(16, MB(h.CapitalAllowances()));
    V.SetBoxText(17, M0(h.Profit()));
    // Printed without a sign, whichever sign the engine's loss has.
    V.SetBoxText(18, MB(std::abs(h.Loss())));
    V.SetBoxText(19, MB(r.FHLossOffsetTotalIncome));
    V.SetBoxText(20, MB(r.FHLossCarriedBack));
    V.SetBoxText(21, MB(r.FHLossOffsetOther));
    const TPersonalDetails& p = Document.PersonalDetails;
    V.SetBoxText(22, p.Title + " " + p.FirstNames + " " + p.SurName);
    V.SetBoxText(23, TaxpayerReference());
}

void TSA105Pages::FillPage2(TPageValues& V) {
    const TProperty& r = Document.Income.Property;
    const auto& o = Engine.TOtherRentals;
    const auto& p = Engine.TPROPRTY;
    // Carries over the holiday profit that page 1 puts in its box 17.
    V.SetBoxText(0, MB(Engine.THOLLETS.Profit()));
    V.SetBoxText(1, MB(o.RentsIncome()));
    V.SetBoxText(2, MB(r.OPTaxDeducted));
    V.SetBoxText(3, MB(o.ChargeablePremiums()));
    V.SetBoxText(4, MB(o.ReversePremiums()));
    V.SetBoxText(5, MB(o.TotalIncome()));
    const bool total = r.OPTotal > 0;
    // Works as on page 1 but one box further on: the five lines take boxes 6 to 10, and box 11
    // holds either the total or the other expenses.
    int box = 6;
    for (double x : {r.OPRentRates, r.OPRepairs, r.OPFinanceCharges, r.OPLegalCosts, r.OPServicesCosts})
        V.SetBoxText(box++, total ? std::string() : MB(x));
    V.SetBoxText(11, MB(total ? r.OPTotal : r.OPOtherExpenses));
    V.SetBoxText(12, MB(o.TotalExpenses()));
    V.SetBoxText(13, M0(o.NetProfitLoss()));
    V.SetBoxText(14, MB(o.PrivateUse()));
    V.SetBoxText(15, MB(o.BalancingCharges()));
    V.SetBoxText(16, MB(o.TotalTaxAdditions()));
    V.SetBoxText(17, MB(o.RentARoomExemptAmount()));
    V.SetBoxText(18, MB(o.CapitalAllowances()));
    V.SetBoxText(19, Tick(r.CapitalAllowancesCoverFlatsOverShops == 1));
    V.SetBoxText(20, MB(o.WearAndTear()));
    V.SetBoxText(21, MB(o.HolidayLettingsLossesSetOff()));
    V.SetBoxText(22, MB(o.TotalTaxReductions()));
    V.SetBoxText(23, M0(p.AdjustedProfit()));
    V.SetBoxText(24, MB(p.AdjustedLoss()));
    V.SetBoxText(25, MB(p.LossBroughtForward()));
    V.SetBoxText(26, M0(p.ProfitForYear()));
    V.SetBoxText(27, MB(p.LossOffsetAgainstTotalIncome()));
    V.SetBoxText(28, MB(p.LossToCarryForward()));
    V.SetBoxText(29, Tick(r.PropertiesLetJointly == 1));
    V.SetBoxText(30, Tick(r.PropertyIncomeStopped == 1));
}
