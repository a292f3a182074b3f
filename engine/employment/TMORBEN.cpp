/*
 * Reads the five benefit amounts entered for a minister of religion from the document and adds
 * them up. Nothing is kept between calls, so each total rereads the document; the wider total also
 * asks TMOREXP for its expense payments.
 */
#include "engine/employment/TMORBEN.h"

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {
const TMORBenefits& Benefits(const TTaxDocument& D) { return parts::Ministers(D).MORBenefits; }
}  // namespace

double TMORBEN::CarProvidedForYou() const { return Benefits(Doc()).CarBenefit; }
double TMORBEN::FuelForCar() const { return Benefits(Doc()).CarFuelBenefit; }
double TMORBEN::VicarageServicesAndBenefits() const { return Benefits(Doc()).VicarageServices; }
double TMORBEN::InterestFreeAndLowInterestLoans() const { return Benefits(Doc()).Loans; }
double TMORBEN::OtherBenefits() const { return Benefits(Doc()).OtherBenefits; }

double TMORBEN::TotalBenefits() const {
    return rtl::ExactSum({CarProvidedForYou(), FuelForCar(), VicarageServicesAndBenefits(),
                          InterestFreeAndLowInterestLoans(), OtherBenefits()});
}

// Takes the payments received from TMOREXP, not the reliefs claimed there.
double TMORBEN::TotalBenefitsAndExpenses() const {
    return rtl::ExactSum({TotalBenefits(), Engine.TMOREXP.ExpensesPaymentsReceived()});
}

}  // namespace engine
