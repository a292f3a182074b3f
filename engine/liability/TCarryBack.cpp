#include "engine/liability/TCarryBack.h"

#include <memory>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {

// The pair of returns computed afresh in a second engine on the same rates,
// with the switch as given.
class TSecondComputation {
public:
    TSecondComputation(const TVaria& Rates, TTaxDocument* Document, TTaxDocument* SpouseDocument)
        : FEngine(std::make_unique<TBrenmor>(Rates)) {
        FEngine->Bind(Document, SpouseDocument);
    }
    double TotalTaxDue(double Switch) {
        FEngine->TTST.CarryBackSwitch = Switch;
        FEngine->Reset();
        return FEngine->TSUM.TotalTaxDue();
    }

private:
    std::unique_ptr<TBrenmor> FEngine;
};

}  // namespace

bool TCarryBack::AnyContributionsBroughtBack() const {
    return Engine.TPenCont.PersonalPensionPaymentsBroughtBack() != 0 ||
           Engine.TPenCont.RetirementAnnuityPaymentsBroughtBack() != 0;
}

double TCarryBack::TaxDueWithoutCarryBack() const {
    Doc();   // a bound return first
    return TSecondComputation(Engine.TVaria, Document, SpouseDocument).TotalTaxDue(0);
}

double TCarryBack::TaxDueWithCarryBack() const {
    Doc();
    return TSecondComputation(Engine.TVaria, Document, SpouseDocument).TotalTaxDue(1.0);
}

double TCarryBack::TaxSavedByCarryBack() const {
    if (!AnyContributionsBroughtBack()) return 0;
    TSecondComputation second(Engine.TVaria, Document, SpouseDocument);
    const double without = second.TotalTaxDue(0);
    const double with = second.TotalTaxDue(1.0);
    return without - with;
}

double TCarryBack::TaxReclaimedNow() const {
    return TaxSavedByCarryBack() + parts::OtherTaxMatters(Doc()).TaxClaimingNow;
}

}  // namespace engine
