#include "engine/liability/TCarryBack.h"

#include <memory>
#include <vector>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"

namespace engine {

namespace {

// The second engines, kept from one computation to the next: making one
// lists its hundred steps and copies the rates, and a full return asks for
// the carry-back several times over. Each use takes the asking engine's
// rates, binds the pair, sets the switch and resets, so an engine kept from
// another return carries nothing over. Per thread, and one engine per
// computation in flight, should a second computation ever ask for a third.
class TSecondEngines {
public:
    std::unique_ptr<TBrenmor> Take(const TVaria& Rates) {
        if (FSpare.empty()) return std::make_unique<TBrenmor>(Rates);
        std::unique_ptr<TBrenmor> e = std::move(FSpare.back());
        FSpare.pop_back();
        e->TVaria.Assign(Rates);
        return e;
    }
    void Give(std::unique_ptr<TBrenmor> e) { FSpare.push_back(std::move(e)); }

private:
    std::vector<std::unique_ptr<TBrenmor>> FSpare;
};

thread_local TSecondEngines SecondEngines;

// TSUM.TotalTaxDue of the pair in a second engine on the asking engine's
// rates with the switch as given. The switch moves no capital gain, so the
// second engine takes the asking engine's working list of the gains.
double SecondTotalTaxDue(const TBrenmor& Asking, TTaxDocument* Document, TTaxDocument* SpouseDocument,
                         double Switch) {
    std::unique_ptr<TBrenmor> second = SecondEngines.Take(Asking.TVaria);
    double due = 0;
    try {
        second->Bind(Document, SpouseDocument);
        second->TTST.CarryBackSwitch = Switch;
        second->Reset();
        second->TCGT.ShareListOf(&Asking.TCGT);
        due = second->TSUM.TotalTaxDue();
    } catch (...) {
        second->TCGT.ShareListOf(nullptr);
        SecondEngines.Give(std::move(second));
        throw;
    }
    second->TCGT.ShareListOf(nullptr);
    SecondEngines.Give(std::move(second));
    return due;
}

}  // namespace

bool TCarryBack::AnyContributionsBroughtBack() const {
    return Engine.TPenCont.PersonalPensionPaymentsBroughtBack() != 0 ||
           Engine.TPenCont.RetirementAnnuityPaymentsBroughtBack() != 0;
}

double TCarryBack::TaxDueWithoutCarryBack() const {
    Doc();   // a bound return first
    return SecondTotalTaxDue(Engine, Document, SpouseDocument, 0);
}

double TCarryBack::TaxDueWithCarryBack() const {
    Doc();
    return SecondTotalTaxDue(Engine, Document, SpouseDocument, 1.0);
}

double TCarryBack::TaxSavedByCarryBack() const {
    if (!AnyContributionsBroughtBack()) return 0;
    // Both in one second engine: the switch moves only the pension
    // contributions, which no step reads but through the deductions
    // (TTOTINC), the bands, top slicing and the student loan, so between the
    // two the engine drops what a foreign what-if drops (ResetPosition) and
    // the deductions, and keeps the sums of the pages.
    std::unique_ptr<TBrenmor> second = SecondEngines.Take(Engine.TVaria);
    double without = 0, with = 0;
    try {
        second->Bind(Document, SpouseDocument);
        second->TTST.CarryBackSwitch = 0;
        second->Reset();
        second->TCGT.ShareListOf(&Engine.TCGT);
        without = second->TSUM.TotalTaxDue();
        second->TTST.CarryBackSwitch = 1.0;
        second->ResetPosition();
        second->TTOTINC.Reset();
        with = second->TSUM.TotalTaxDue();
    } catch (...) {
        second->TCGT.ShareListOf(nullptr);
        SecondEngines.Give(std::move(second));
        throw;
    }
    second->TCGT.ShareListOf(nullptr);
    SecondEngines.Give(std::move(second));
    return without - with;
}

double TCarryBack::TaxReclaimedNow() const {
    return TaxSavedByCarryBack() + parts::OtherTaxMatters(Doc()).TaxClaimingNow;
}

}  // namespace engine
