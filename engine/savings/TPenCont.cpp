/*
 * Works out relief for pension payments along two routes: those relieved at source, grossed up by
 * F11, and those deducted from income, taken as they stand. TotalPensionRelief joins the two.
 * CarryBackSwitch decides whether payments brought back count as made, and it reaches both routes
 * through their payments-made figures.
 */
#include "engine/savings/TPenCont.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {
const TOutPension& Pension(const TTaxDocument& D) { return parts::OutPension(D); }
}  // namespace

// The payments made with relief at source are grossed up by "F11": a
// fraction of them, worked exactly.
rtl::TExact TPenCont::ExactPersonalPensionPaymentsMade() const {
    const bool broughtBack = Engine.TTST.CarryBackSwitch > 0;
    // One slot is kept for each state of the switch, so turning it on or off never returns the
    // figure worked for the other state.
    return FPaymentsMade[broughtBack].Get([&] {
        rtl::TExact made = rtl::TExact(Pension(Doc()).ECPaymentsMade);
        if (broughtBack) made += rtl::TExact(Pension(Doc()).ECPaymentsBroughtBack);
        // Sums first and divides once. With F11 at 0.8, payments of 80 and 40 brought back give
        // 150, or 100 with the switch off.
        return made / rtl::TExact(Engine.TVaria.F11);
    });
}

double TPenCont::PersonalPensionPaymentsMade() const { return ExactPersonalPensionPaymentsMade().ToDouble(); }

double TPenCont::PersonalPensionPaymentsCarriedBack() const {
    return rtl::GrossedUp(Pension(Doc()).ECPaymentsCarriedBack, Engine.TVaria.F11);
}

double TPenCont::PersonalPensionPaymentsBroughtBack() const {
    return rtl::GrossedUp(Pension(Doc()).ECPaymentsBroughtBack, Engine.TVaria.F11);
}

double TPenCont::RetirementAnnuityPaymentsMade() const {
    const double made = Pension(Doc()).RAPaymentsMade;
    // Unlike the personal pension payments, these are not divided by F11.
    return Engine.TTST.CarryBackSwitch > 0 ? rtl::ExactSum({made, RetirementAnnuityPaymentsBroughtBack()}) : made;
}

double TPenCont::RetirementAnnuityPaymentsUsed() const { return Pension(Doc()).RAPaymentsUsed; }
double TPenCont::RetirementAnnuityPaymentsCarriedBack() const { return Pension(Doc()).RAPaymentsCarriedBack; }
double TPenCont::RetirementAnnuityPaymentsBroughtBack() const { return Pension(Doc()).RAPaymentsBroughtBack; }
double TPenCont::GrossPaymentsMade() const { return rtl::GrossedUp(Pension(Doc()).FSAVCGross, Engine.TVaria.F11); }
double TPenCont::ContributionsNotDeducted() const { return Pension(Doc()).AmountNotDeducted; }

double TPenCont::PersonalPensionReliefClaimed() const {
    return rtl::ExactSum({PersonalPensionPaymentsMade(), -PersonalPensionPaymentsCarriedBack()});
}

double TPenCont::PersonalPensionReliefAtSource() const { return PersonalPensionReliefClaimed(); }

double TPenCont::RetirementAnnuityReliefClaimed() const {
    // There is no floor at zero: payments carried back and used beyond those made give a negative
    // figure, which lowers the total relief.
    return rtl::ExactSum(
        {RetirementAnnuityPaymentsMade(), -RetirementAnnuityPaymentsCarriedBack(), -RetirementAnnuityPaymentsUsed()});
}

rtl::TExact TPenCont::ExactReliefAtSourceContributions() const {
    // Split by the switch as well, because the payments made that it starts from depend on it.
    return FReliefAtSource[Engine.TTST.CarryBackSwitch > 0].Get([this] {
        const rtl::TExact f11(Engine.TVaria.F11);
        // The payments made are already grossed up, so only the other two amounts are divided
        // here. With F11 at 0.8, 150 made, 40 carried back and 16 in FSAVCGross give 150 - 50 + 20
        // = 120. Staying exact throughout leaves one rounding, in ReliefAtSourceContributions.
        return ExactPersonalPensionPaymentsMade() - rtl::TExact(Pension(Doc()).ECPaymentsCarriedBack) / f11 +
               rtl::TExact(Pension(Doc()).FSAVCGross) / f11;
    });
}

double TPenCont::ReliefAtSourceContributions() const { return ExactReliefAtSourceContributions().ToDouble(); }

double TPenCont::ContributionsDeductedFromIncome() const {
    return rtl::ExactSum({RetirementAnnuityReliefClaimed(), ContributionsNotDeducted()});
}

double TPenCont::TotalPensionRelief() const {
    return rtl::ExactSum({ReliefAtSourceContributions(), ContributionsDeductedFromIncome()});
}

}  // namespace engine
