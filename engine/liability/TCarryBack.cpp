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

// What a second engine takes from the asking engine besides its working
// list of the gains and its foreign sources: the figures of the pages that
// the switch does not move, too (TBrenmor::TakePagesOf), when its tax is
// set against the asking engine's own.
enum class TTaking { ListAndSources, ThePagesToo };

// Work's result on a second engine bound to the pair, with the switch as
// given, reset, and taking from the asking engine what Taking says (none of
// it moves with the switch); the engine goes back to the pool however Work
// ends.
template <class F>
double InSecondEngine(const TBrenmor& Asking, TTaxDocument* Document, TTaxDocument* SpouseDocument, double Switch,
                      TTaking Taking, F Work) {
    struct TGiveBack {
        std::unique_ptr<TBrenmor> Engine;
        ~TGiveBack() {
            Engine->TCGT.ShareListOf(nullptr);
            Engine->TTotTCR.ShareSourcesOf(nullptr);
            Engine->TakePagesOf(nullptr);
            SecondEngines.Give(std::move(Engine));
        }
    } second{SecondEngines.Take(Asking.TVaria)};
    TBrenmor& e = *second.Engine;
    e.Bind(Document, SpouseDocument);
    e.TTST.CarryBackSwitch = Switch;
    e.Reset();
    e.TCGT.ShareListOf(&Asking.TCGT);
    e.TTotTCR.ShareSourcesOf(&Asking.TTotTCR);
    if (Taking == TTaking::ThePagesToo) e.TakePagesOf(&Asking);
    return Work(e);
}

// TSUM.TotalTaxDue of the pair in a second engine with the switch as given.
double SecondTotalTaxDue(const TBrenmor& Asking, TTaxDocument* Document, TTaxDocument* SpouseDocument,
                         double Switch, TTaking Taking = TTaking::ListAndSources) {
    return InSecondEngine(Asking, Document, SpouseDocument, Switch, Taking,
                          [](TBrenmor& e) { return e.TSUM.TotalTaxDue(); });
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
    // Without the contributions is the return as this engine computes it
    // when its own switch is at 0 and it leaves no source out: only the tax
    // with them needs the second engine, which adds the pages as this one
    // did.
    if (Engine.TTST.CarryBackSwitch == 0 && !Engine.TTotTCR.LeavesOutSources())
        return rtl::ExactSum({Engine.TSUM.TotalTaxDue(),
                              -SecondTotalTaxDue(Engine, Document, SpouseDocument, 1.0, TTaking::ThePagesToo)});
    // Otherwise both in one second engine: the switch moves only the pension
    // contributions, which no step reads but through the deductions
    // (TTOTINC), the bands, top slicing and the student loan, so between the
    // two the engine drops what a foreign what-if drops (ResetPosition) and
    // the deductions, and keeps the sums of the pages.
    return InSecondEngine(Engine, Document, SpouseDocument, 0, TTaking::ListAndSources, [](TBrenmor& e) {
        const double without = e.TSUM.TotalTaxDue();
        e.TTST.CarryBackSwitch = 1.0;
        e.ResetPosition();
        e.TTOTINC.Reset();
        return rtl::ExactSum({without, -e.TSUM.TotalTaxDue()});
    });
}

double TCarryBack::TaxReclaimedNow() const {
    return rtl::ExactSum({TaxSavedByCarryBack(), parts::OtherTaxMatters(Doc()).TaxClaimingNow});
}

}  // namespace engine
