/*
 * Works out two groups of credits for the liability. For the non-repayable ones, Input gathers the
 * set-off and the amounts bearing each credit, Exact runs the header's NonRepayableCredits over
 * them, and the getters read single figures out of that result. For the dividend tax credits, the
 * dividends with a credit are cut down to what the set-off leaves taxable, and the Lloyd's credit
 * is added. Both groups rest on TSETOFFDEDS, so ResetPosition has to run when the set-off changes,
 * or the cached input and credits stay at the old position.
 */
#include "engine/liability/TNOTTAX.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/FastForm.h"
#include "engine/driver/MemberLists.h"

namespace engine {

using rtl::TExact;

// Turns the tax back into the income that bore it: were C7 0.1, notional tax of 50 would give 500.
double TNOTTAX::PartnershipNotionalIncome() const {
    return rtl::GrossedUp(Engine.TPARTPROFIT.TotalShareOfNotionalIncomeTax(), Engine.TVaria.C7);
}

// ResetPosition clears the three memos that depend on the set-off. The two cleared here hold page
// figures, which survive a mere change of position.
void TNOTTAX::Reset() {
    FForeignDividends.Reset();
    FDividendsWithTaxCredit.Reset();
    ResetPosition();
}

double TNOTTAX::ForeignDividends() const {
    return FForeignDividends.Get([this] {
        return rtl::ExactSum(
            {Engine.TForSandI.TotalChargeableOnDividends(), Engine.TForSandI.ChargeableOnDividendsOverseas()});
    });
}

// The memo keeps the full page figure and the left-out part comes off on each call, so a change in
// what is left out needs no new sum over the lists.
double TNOTTAX::ForeignAndEstateDividends() const {
    // Less the foreign dividends left out in a what-if engine of credit
    // relief, as income sorting leaves them out.
    return (TExact(engine::TTotTCR::Without(ForeignDividends(), Engine.TTotTCR.LeftOutDividends())) +
            Engine.TEstates.ExactDividendRateTaxableAmount())
        .ToDouble();
}

TNonRepayableInputOf<TExact> TNOTTAX::Input() const {
    return FInput.Get([this] {
    TNonRepayableInputOf<TExact> in;
    const TSetOffOf<TExact>& s = Engine.TSETOFFDEDS.Exact();
    in.NotionalTaxDividends = TExact(NotionalTaxDividends());
    in.ForeignAndEstateDividends = TExact(ForeignAndEstateDividends());
    in.DeductionsLeftAfterSavings = s.DeductionsLeftAfterSavings;
    in.TaxableNonRepayableIncome = s.TaxableNonRepayableTaxIncome;
    in.BasicRateNonRepayableIncome = TExact(BasicRateNonRepayableIncome());
    in.LloydsDividendsPlusNotionalTax = TExact(Engine.TLISHARES.TotalDividendsPlusNotionalTax());
    in.TaxableSavingsIncome = s.TaxableSavingsIncome;
    in.EstateSavingsNonRepayable = TExact(Engine.TEstates.NonRepayableSavingsRateTaxableAmount());
    in.C7 = TExact(Engine.TVaria.C7);
    in.C8 = TExact(Engine.TVaria.C8);
    in.C9 = TExact(Engine.TVaria.C9);
    return in;
    });
}

namespace {

// The input as figures of type N.
template <class N>
TNonRepayableInputOf<N> InputAs(const TNonRepayableInputOf<TExact>& In) {
    // The braces fill the figures by position, so their order must follow the struct. The count
    // stops a newly added figure from silently staying 0, but does not notice two that are
    // swapped.
    static_assert(MemberCount<TNonRepayableInputOf<TExact>>() == 11, "every figure of the input is converted");
    return {N(In.NotionalTaxDividends),
            N(In.ForeignAndEstateDividends),
            N(In.DeductionsLeftAfterSavings),
            N(In.TaxableNonRepayableIncome),
            N(In.BasicRateNonRepayableIncome),
            N(In.LloydsDividendsPlusNotionalTax),
            N(In.TaxableSavingsIncome),
            N(In.EstateSavingsNonRepayable),
            N(In.C7),
            N(In.C8),
            N(In.C9)};
}

// Credits worked in the 64-bit form as exact values, figure by figure.
TNonRepayableOf<TExact> ExactCredits(const TNonRepayableOf<rtl::TFastExact>& C) {
    static_assert(MemberCount<TNonRepayableOf<rtl::TFastExact>>() == 10, "every figure of the credits is converted");
    return {TExact(C.DeductionsLeftAfterForeignDividends),
            TExact(C.TaxableNotionalTaxDividends),
            TExact(C.NotionalTaxOnDividends),
            TExact(C.TaxableBasicRateNonRepayable),
            TExact(C.BasicRateNonRepayableCredit),
            TExact(C.TaxableLloydsDividendPart),
            TExact(C.LloydsNotionalCredit),
            TExact(C.TaxableEstateSavingsNonRepayable),
            TExact(C.EstateSavingsNonRepayableCredit),
            TExact(C.NonRepayableCredits)};
}

}  // namespace

// The input is read once, outside the lambda, so a run in either number type starts from the same
// figures. The result is a reference into the memo: copy what is needed before a reset.
const TNonRepayableOf<TExact>& TNOTTAX::Exact() const {
    return FCredits.Ref([this] {
        const TNonRepayableInputOf<TExact> in = Input();
        return InFastFormFirst(
            [&](auto type) { return engine::NonRepayableCredits(InputAs<typename decltype(type)::type>(in)); },
            ExactCredits);
    });
}

double TNOTTAX::BasicRateNonRepayableIncome() const {
    return rtl::ExactSum(
        {Engine.TEstates.NonRepayableBasicRateTaxableAmount(), Engine.TLifeIns.SurplusAVCRefundGross()});
}

double TNOTTAX::ScripAndNonQualifyingDividends() const { return Engine.TDIVIDENDS.ScripAndNonQualifyingGross(); }

double TNOTTAX::NotionalTaxDividends() const {
    return rtl::ExactSum({PartnershipNotionalIncome(), ScripAndNonQualifyingDividends()});
}

// With 1,000 of deductions left after savings and 600 of foreign and estate dividends, 400 is left
// here. Notional tax dividends of 900 then stay taxable for 500, which bears C7.
double TNOTTAX::DeductionsLeftAfterForeignDividends() const {
    return Exact().DeductionsLeftAfterForeignDividends.ToDouble();
}

double TNOTTAX::TaxableNotionalTaxDividends() const { return Exact().TaxableNotionalTaxDividends.ToDouble(); }

double TNOTTAX::NotionalTaxOnDividends() const { return Exact().NotionalTaxOnDividends.ToDouble(); }

double TNOTTAX::TaxableNonRepayableIncome() const { return Engine.TSETOFFDEDS.TaxableNonRepayableTaxIncome(); }

// The basic-rate income takes the taxable non-repayable income first: of 800 taxable with 500 at
// basic rate, 500 bears C9 and the other 300 becomes the Lloyd's part.
double TNOTTAX::TaxableBasicRateNonRepayable() const { return Exact().TaxableBasicRateNonRepayable.ToDouble(); }

double TNOTTAX::BasicRateNonRepayableCredit() const { return Exact().BasicRateNonRepayableCredit.ToDouble(); }

double TNOTTAX::TaxableLloydsDividendPart() const { return Exact().TaxableLloydsDividendPart.ToDouble(); }

double TNOTTAX::LloydsNotionalCredit() const { return Exact().LloydsNotionalCredit.ToDouble(); }

double TNOTTAX::LloydsDividendsWithCredit() const { return ExactLloydsDividendsWithCredit().ToDouble(); }

// What the Lloyd's part holds beyond the dividends with notional tax: a part of 500 against 300
// leaves 200, and a part of 200 leaves 0.
TExact TNOTTAX::ExactLloydsDividendsWithCredit() const {
    const TExact part = Exact().TaxableLloydsDividendPart;
    return PositivePart(part - Min(part, TExact(Engine.TLISHARES.TotalDividendsPlusNotionalTax())));
}

double TNOTTAX::TaxableEstateSavingsNonRepayable() const { return Exact().TaxableEstateSavingsNonRepayable.ToDouble(); }

double TNOTTAX::EstateSavingsNonRepayableCredit() const { return Exact().EstateSavingsNonRepayableCredit.ToDouble(); }

double TNOTTAX::NonRepayableCredits() const { return Exact().NonRepayableCredits.ToDouble(); }

double TNOTTAX::DividendsWithTaxCredit() const { return ExactDividendsWithTaxCredit().ToDouble(); }

TExact TNOTTAX::ExactDividendsWithTaxCredit() const {
    return FDividendsWithTaxCredit.Get([this] {
        return TExact(Engine.TPARTTAXED.TotalTaxedIncomeAt10()) + TExact(Engine.TDIVIDENDS.DividendsWithTaxCredit()) +
               Engine.TTRUSTS.ExactDividendRateTaxableAmount() +
               Engine.TEstates.ExactNonRepayableDividendRateTaxableAmount();
    });
}

double TNOTTAX::FullDividendCredits() const {
    return (ExactDividendsWithTaxCredit() * TExact(Engine.TVaria.C7)).ToDouble();
}

double TNOTTAX::TaxableDividends() const { return Engine.TSETOFFDEDS.TaxableDividendIncome(); }

double TNOTTAX::UncoveredDividends() const { return ExactUncoveredDividends().ToDouble(); }

// Dividends with a credit beyond what the set-off leaves taxable: 1,000 against 700 taxable gives
// 300, and against 1,200 gives 0.
TExact TNOTTAX::ExactUncoveredDividends() const {
    return PositivePart(ExactDividendsWithTaxCredit() - Engine.TSETOFFDEDS.Exact().TaxableDividendIncome);
}

double TNOTTAX::UncoveredDividendsLeft() const { return UncoveredDividends(); }

double TNOTTAX::DividendsWithLostCredit() const { return UncoveredDividendsLeft(); }

double TNOTTAX::LloydsDividendCredit() const { return ExactLloydsDividendCredit().ToDouble(); }

TExact TNOTTAX::ExactLloydsDividendCredit() const {
    return FLloydsDividendCredit.Get([this] {
        return Min(ExactLloydsDividendsWithCredit(), TExact(Engine.TLISHARES.TotalDividendsPlusCredit())) *
               TExact(Engine.TVaria.C7);
    });
}

// Taking the uncovered part off leaves the smaller of the dividends with a credit and the taxable
// dividends: 1,000 less 300 keeps 700. The sum stays exact until the end, so it is rounded to a
// double once.
double TNOTTAX::DividendTaxCredits() const {
    const TExact kept = PositivePart(ExactDividendsWithTaxCredit() - ExactUncoveredDividends());
    return (kept * TExact(Engine.TVaria.C7) + ExactLloydsDividendCredit()).ToDouble();
}

}  // namespace engine
