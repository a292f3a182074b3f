#include "engine/savings/TPenCont.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {
const TOutPension& Pension(const TTaxDocument& D) { return parts::OutPension(D); }
}  // namespace

double TPenCont::PersonalPensionPaymentsMade() const {
    double made = Pension(Doc()).ECPaymentsMade / Engine.TVaria.F11;
    if (Engine.TTST.CarryBackSwitch > 0) made += PersonalPensionPaymentsBroughtBack();
    return made;
}

double TPenCont::PersonalPensionPaymentsCarriedBack() const {
    return Pension(Doc()).ECPaymentsCarriedBack / Engine.TVaria.F11;
}

double TPenCont::PersonalPensionPaymentsBroughtBack() const {
    return Pension(Doc()).ECPaymentsBroughtBack / Engine.TVaria.F11;
}

double TPenCont::RetirementAnnuityPaymentsMade() const {
    double made = Pension(Doc()).RAPaymentsMade;
    if (Engine.TTST.CarryBackSwitch > 0) made += RetirementAnnuityPaymentsBroughtBack();
    return made;
}

double TPenCont::RetirementAnnuityPaymentsUsed() const { return Pension(Doc()).RAPaymentsUsed; }
double TPenCont::RetirementAnnuityPaymentsCarriedBack() const { return Pension(Doc()).RAPaymentsCarriedBack; }
double TPenCont::RetirementAnnuityPaymentsBroughtBack() const { return Pension(Doc()).RAPaymentsBroughtBack; }
double TPenCont::GrossPaymentsMade() const { return Pension(Doc()).FSAVCGross / Engine.TVaria.F11; }
double TPenCont::ContributionsNotDeducted() const { return Pension(Doc()).AmountNotDeducted; }

double TPenCont::PersonalPensionReliefClaimed() const {
    return PersonalPensionPaymentsMade() - PersonalPensionPaymentsCarriedBack();
}

double TPenCont::PersonalPensionReliefAtSource() const { return PersonalPensionReliefClaimed(); }

double TPenCont::RetirementAnnuityReliefClaimed() const {
    return RetirementAnnuityPaymentsMade() - RetirementAnnuityPaymentsCarriedBack() - RetirementAnnuityPaymentsUsed();
}

double TPenCont::ReliefAtSourceContributions() const { return PersonalPensionReliefAtSource() + GrossPaymentsMade(); }

double TPenCont::ContributionsDeductedFromIncome() const {
    return RetirementAnnuityReliefClaimed() + ContributionsNotDeducted();
}

double TPenCont::TotalPensionRelief() const {
    return ReliefAtSourceContributions() + ContributionsDeductedFromIncome();
}

}  // namespace engine
