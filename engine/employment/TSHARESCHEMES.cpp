/*
 * Works out the taxable share income from four lists of option events and the totals of
 * TOTHSHARES, takes off what was entered elsewhere, and computes the credit for income tax already
 * paid on unapproved options. The state of an option event decides which of its taxable amounts
 * counts. Three sums are held in memos until Reset, so Reset must run between a change to the
 * option events and the next read. CreditInput gathers the net share income, the non-savings bands
 * and the rates from other steps, and ShareOptionsCredit works on those figures alone.
 */
#include "engine/employment/TSHARESCHEMES.h"

#include <algorithm>

#include "engine/driver/Brenmor.h"
#include "engine/driver/DocParts.h"
#include "engine/driver/FastForm.h"
#include "model/ShareEventState.h"

namespace engine {

namespace {

// An event has one state, so at most one of its groups counts. An event in the Exercise state with
// 800 under exercise and 200 left under cancellation gives 800 for the first and 0 for the second.
template <class Event>
double Counted(const Event& E, TShareEventState Opens, double Amount) {
    return EventState(E) == Opens ? Amount : 0.0;
}

// Calls the given reader on each event in list order. Entries are dereferenced directly, so the
// list must hold no null ones.
template <class List, class Amount>
double SumOver(const List& Events, Amount amount) {
    TTotal sum;
    for (const auto& e : Events) sum += amount(*e);
    return sum;
}

}  // namespace

// An amount of a group counts only when the event's state opens that group
// (EventState); figures left in the other groups stay in the file untaxed.
double TSHARESCHEMES::SavingsRelatedTaxableAmount(const TApprTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Exercise, Event.TaxableAmount);
}
double TSHARESCHEMES::SavingsRelatedTaxableAmountCancel(const TApprTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Cancellation, Event.TaxableAmountCancel);
}
// The amounts entered elsewhere are not tied to the event's state, here and for the other three
// kinds of option: they count whichever group is open.
double TSHARESCHEMES::SavingsRelatedElsewhere(const TApprTaxableEvent& Event) const { return Event.ExElsewhere; }

double TSHARESCHEMES::DiscretionaryTaxableAmount(const TDiscTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Exercise, Event.TaxableAmount);
}
double TSHARESCHEMES::DiscretionaryTaxableAmountCancel(const TDiscTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Cancellation, Event.TaxableAmountCancel);
}
double TSHARESCHEMES::DiscretionaryElsewhere(const TDiscTaxableEvent& Event) const { return Event.ExElsewhere; }

// Unapproved options are the one kind with a grant group, so their events can be taxed in three
// states rather than two.
double TSHARESCHEMES::UnapprovedOptTaxableAmount(const TUnapprTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Grant, Event.OptTaxableAmount);
}
double TSHARESCHEMES::UnapprovedExTaxableAmount(const TUnapprTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Exercise, Event.ExTaxableAmount);
}
double TSHARESCHEMES::UnapprovedTaxableAmountCancel(const TUnapprTaxableEvent& Event) const {
    return Counted(Event, TShareEventState::Cancellation, Event.TaxableAmountCancel);
}
double TSHARESCHEMES::UnapprovedElsewhere(const TUnapprTaxableEvent& Event) const { return Event.ExElsewhere; }
// Read without a state test, so tax paid counts whether the event is a grant, an exercise or a
// cancellation.
double TSHARESCHEMES::UnapprovedIncomeTaxAlreadyPaid(const TUnapprTaxableEvent& Event) const {
    return Event.IncomeTaxAlreadyPaid;
}

double TSHARESCHEMES::EMITaxableAmount(const TEnterpriseManagementIncentiveEvent& Event) const {
    return Counted(Event, TShareEventState::Exercise, Event.TaxableAmount);
}
double TSHARESCHEMES::EMITaxableAmountCancel(const TEnterpriseManagementIncentiveEvent& Event) const {
    return Counted(Event, TShareEventState::Cancellation, Event.TaxableAmountCancel);
}
double TSHARESCHEMES::EMIElsewhere(const TEnterpriseManagementIncentiveEvent& Event) const {
    return Event.AmountEnteredElsewhere;
}

// ------------------------------------------------------------------ lists

double TSHARESCHEMES::SavingsRelatedExerciseTaxable() const {
    // The taxable sums per group walk the list afresh at each call. OptionsTaxable does not call
    // them but reaches its figures through SumGroups, so a change to the rule in Counted has to be
    // made in SumGroups as well, or the groups would no longer add up to the total.
    return SumOver(parts::ShareSchemes(Doc()).ApprovedTaxableEventList,
                   [this](const TApprTaxableEvent& e) { return SavingsRelatedTaxableAmount(e); });
}
double TSHARESCHEMES::SavingsRelatedCancellationTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).ApprovedTaxableEventList,
                   [this](const TApprTaxableEvent& e) { return SavingsRelatedTaxableAmountCancel(e); });
}
double TSHARESCHEMES::SavingsRelatedEnteredElsewhere() const {
    return SumOver(parts::ShareSchemes(Doc()).ApprovedTaxableEventList,
                   [this](const TApprTaxableEvent& e) { return SavingsRelatedElsewhere(e); });
}

double TSHARESCHEMES::DiscretionaryExerciseTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).DiscretionaryTaxableEventList,
                   [this](const TDiscTaxableEvent& e) { return DiscretionaryTaxableAmount(e); });
}
double TSHARESCHEMES::DiscretionaryCancellationTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).DiscretionaryTaxableEventList,
                   [this](const TDiscTaxableEvent& e) { return DiscretionaryTaxableAmountCancel(e); });
}
double TSHARESCHEMES::DiscretionaryEnteredElsewhere() const {
    return SumOver(parts::ShareSchemes(Doc()).DiscretionaryTaxableEventList,
                   [this](const TDiscTaxableEvent& e) { return DiscretionaryElsewhere(e); });
}

double TSHARESCHEMES::UnapprovedGrantTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).UnapprovedTaxableEventList,
                   [this](const TUnapprTaxableEvent& e) { return UnapprovedOptTaxableAmount(e); });
}
double TSHARESCHEMES::UnapprovedExerciseTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).UnapprovedTaxableEventList,
                   [this](const TUnapprTaxableEvent& e) { return UnapprovedExTaxableAmount(e); });
}
double TSHARESCHEMES::UnapprovedCancellationTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).UnapprovedTaxableEventList,
                   [this](const TUnapprTaxableEvent& e) { return UnapprovedTaxableAmountCancel(e); });
}
double TSHARESCHEMES::UnapprovedEnteredElsewhere() const {
    return SumOver(parts::ShareSchemes(Doc()).UnapprovedTaxableEventList,
                   [this](const TUnapprTaxableEvent& e) { return UnapprovedElsewhere(e); });
}
// Kept in a memo because every getter of the credit comes back here through CreditInput.
double TSHARESCHEMES::IncomeTaxPaid() const {
    return FIncomeTaxPaid.Get([this] {
        return SumOver(parts::ShareSchemes(Doc()).UnapprovedTaxableEventList,
                       [this](const TUnapprTaxableEvent& e) { return UnapprovedIncomeTaxAlreadyPaid(e); });
    });
}

double TSHARESCHEMES::EMIExerciseTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).EnterpriseManagementIncentiveEventList,
                   [this](const TEnterpriseManagementIncentiveEvent& e) { return EMITaxableAmount(e); });
}
double TSHARESCHEMES::EMICancellationTaxable() const {
    return SumOver(parts::ShareSchemes(Doc()).EnterpriseManagementIncentiveEventList,
                   [this](const TEnterpriseManagementIncentiveEvent& e) { return EMITaxableAmountCancel(e); });
}
double TSHARESCHEMES::EMIEnteredElsewhere() const {
    return SumOver(parts::ShareSchemes(Doc()).EnterpriseManagementIncentiveEventList,
                   [this](const TEnterpriseManagementIncentiveEvent& e) { return EMIElsewhere(e); });
}

// ------------------------------------------------------------------ totals

void TSHARESCHEMES::Reset() {
    // Each memo of the class has to be cleared here; one left out would go on serving the figure
    // from before the change. The TOTHSHARES totals are not cached and need no clearing.
    FOptionsTaxable.Reset();
    FOptionsEnteredElsewhere.Reset();
    FIncomeTaxPaid.Reset();
}

namespace {

// The sums of one option list's groups, each event's state read once: the
// same sums, item by item in list order, as one walk per group.
struct TGroupSums {
    // Serves twice: as the running sums, which start at 0, and as the carrier of one event's three
    // amounts.
    double Grant = 0, Exercise = 0, Cancellation = 0;
};

template <class List, class Amounts>
TGroupSums SumGroups(const List& Events, Amounts amounts) {
    TGroupSums sums;
    for (const auto& e : Events) {
        const TShareEventState state = EventState(*e);
        // The callback hands over the amounts whatever the state; the tests below let at most one
        // of them through.
        const TGroupSums a = amounts(*e);
        // An event whose state is none of these three adds nothing to any group.
        sums.Grant += state == TShareEventState::Grant ? a.Grant : 0.0;
        sums.Exercise += state == TShareEventState::Exercise ? a.Exercise : 0.0;
        sums.Cancellation += state == TShareEventState::Cancellation ? a.Cancellation : 0.0;
    }
    return sums;
}

}  // namespace

// Walks each of the four lists once and keeps the result, instead of one walk for each of the nine
// groups.
double TSHARESCHEMES::OptionsTaxable() const {
    return FOptionsTaxable.Get([this] {
        const TShareSchemes& s = parts::ShareSchemes(Doc());
        // The braces fill Grant, Exercise and Cancellation by position, so their order must follow
        // the struct. Kinds of option without a grant group put 0 first; only the unapproved list
        // below fills all three.
        const TGroupSums approved = SumGroups(s.ApprovedTaxableEventList, [](const TApprTaxableEvent& e) {
            return TGroupSums{0, e.TaxableAmount, e.TaxableAmountCancel};
        });
        const TGroupSums discretionary = SumGroups(s.DiscretionaryTaxableEventList, [](const TDiscTaxableEvent& e) {
            return TGroupSums{0, e.TaxableAmount, e.TaxableAmountCancel};
        });
        const TGroupSums unapproved = SumGroups(s.UnapprovedTaxableEventList, [](const TUnapprTaxableEvent& e) {
            return TGroupSums{e.OptTaxableAmount, e.ExTaxableAmount, e.TaxableAmountCancel};
        });
        const TGroupSums emi =
            SumGroups(s.EnterpriseManagementIncentiveEventList, [](const TEnterpriseManagementIncentiveEvent& e) {
                return TGroupSums{0, e.TaxableAmount, e.TaxableAmountCancel};
            });
        // The grant sums of the other three lists are 0 by construction and are left out, which
        // leaves nine terms.
        return rtl::ExactSum({approved.Exercise, approved.Cancellation, discretionary.Exercise,
                              discretionary.Cancellation, unapproved.Grant, unapproved.Exercise,
                              unapproved.Cancellation, emi.Exercise, emi.Cancellation});
    });
}

// Fetched from TOTHSHARES at each call and added outside the memo, so a change to those events
// does not depend on Reset.
double TSHARESCHEMES::SharesAcquiredTaxable() const { return Engine.TOTHSHARES.TotalTaxable(); }
double TSHARESCHEMES::TaxableAmount() const { return rtl::ExactSum({OptionsTaxable(), SharesAcquiredTaxable()}); }

// Holds the option lists only; AlreadyIncluded adds the share events of TOTHSHARES to it.
double TSHARESCHEMES::OptionsEnteredElsewhere() const {
    return FOptionsEnteredElsewhere.Get([this] {
        return rtl::ExactSum({UnapprovedEnteredElsewhere(), EMIEnteredElsewhere(), SavingsRelatedEnteredElsewhere(),
                              DiscretionaryEnteredElsewhere()});
    });
}

double TSHARESCHEMES::SharesAcquiredEnteredElsewhere() const { return Engine.TOTHSHARES.TotalEnteredElsewhere(); }
double TSHARESCHEMES::AlreadyIncluded() const {
    return rtl::ExactSum({OptionsEnteredElsewhere(), SharesAcquiredEnteredElsewhere()});
}
// Keeps its sign: 1,000 taxable with 1,400 already included gives -400, which the credit then
// treats as 0.
double TSHARESCHEMES::TotalTaxableAmount() const { return rtl::ExactSum({TaxableAmount(), -AlreadyIncluded()}); }

// ------------------------------------------------------------------ credit

namespace {

// The credit with its figures worked as N.
template <class N>
TShareCredit ShareOptionsCreditIn(const TShareCreditInput& In) {
    // Worked exactly: the taxes at the three rates are added before the
    // credit, shown in whole pence, is taken from them.
    const N taxable = PenceFigure<N>(In.TotalTaxableAmount), paid = PenceFigure<N>(In.IncomeTaxPaid);
    // The band amounts and the rates are converted as they stand; only the share total and the tax
    // paid go through PenceFigure.
    const N inHigher = N(In.NonSavingsInHigherBand), inBasic = N(In.NonSavingsInBasicBand),
            inStarting = N(In.NonSavingsInStartingBand);
    // Income sorting takes the share income at least 0, so the credit does.
    const N shareTaxable = Min(PositivePart(taxable), N(In.TaxableNonSavingsIncome));
    // Taken from the top of the non-savings income down: the higher band...
    const N higher = Min(shareTaxable, inHigher);
    // For example, take share income of 5,000 and non-savings income of 5,500, with 2,000 of it in
    // the higher band, 2,500 in the basic band and 1,000 in the starting band. Then higher is
    // 2,000, belowHigher 3,000, basic 2,500 and starting 500.
    const N higherTax = higher * N(In.HigherRate);
    // Min has already held higher to the share income, so this remainder is 0 when the higher band
    // takes it all, and the lower bands then add no tax.
    const N belowHigher = PositivePart(shareTaxable - higher);
    // ...the basic band...
    const N basic = Min(belowHigher, inBasic);
    const N basicTax = basic * N(In.BasicRate);
    // ...and what is left of it within the starting band.
    const N starting = Min(PositivePart(belowHigher - basic), inStarting);
    const N startingTax = starting * N(In.StartingRate);
    // At rates of 0.4, 0.2 and 0.1 the example gives 800 + 500 + 50 = 1,350. The products are
    // added without scaling, so the rates have to be fractions, not percentages. Share income
    // beyond the three bands would add no tax.
    const N tax = higherTax + basicTax + startingTax;
    TShareCredit r;
    // The figures leave the type N only here, each converted on its own, so the total tax comes
    // from the sum in N and not from adding up converted parts.
    r.ShareIncomeTaxable = shareTaxable.ToDouble();
    r.ShareIncomeInHigherBand = higher.ToDouble();
    r.HigherRateTaxOnShareIncome = higherTax.ToDouble();
    r.ShareIncomeBelowHigherBand = belowHigher.ToDouble();
    r.ShareIncomeInBasicBand = basic.ToDouble();
    r.BasicRateTaxOnShareIncome = basicTax.ToDouble();
    r.ShareIncomeInStartingBand = starting.ToDouble();
    r.StartingRateTaxOnShareIncome = startingTax.ToDouble();
    r.TaxOnShareIncome = tax.ToDouble();
    // With tax of 1,350, a payment of 900 gives a credit of 900 and a payment of 2,000 gives
    // 1,350; a negative payment gives 0.
    r.TaxPaidOnOptionsCredit = PositivePart(Min(tax, paid)).ToDouble();
    return r;
}

}  // namespace

// The same template body runs in whichever number type InFastFormFirst passes in as a tag. The
// second callback hands the finished figures over unchanged. The result depends on the input
// struct alone, so the credit can be worked for figures that come from no document.
TShareCredit ShareOptionsCredit(const TShareCreditInput& In) {
    return InFastFormFirst([&](auto type) { return ShareOptionsCreditIn<typename decltype(type)::type>(In); },
                           [](const TShareCredit& Credit) { return Credit; });
}

// Gathered anew at each call; of its inputs from this class, only the memoised sums are kept. The
// share total goes in with its sign, as the floor at 0 is applied in the calculation.
TShareCreditInput TSHARESCHEMES::CreditInput() const {
    TShareCreditInput in;
    in.TotalTaxableAmount = TotalTaxableAmount();
    // Acts as the ceiling of the share income: 5,000 of shares against 3,000 here leaves 3,000 to
    // be spread over the bands.
    in.TaxableNonSavingsIncome = Engine.TSETOFFDEDS.TaxableNonSavingsIncome();
    // The spread the bands keep serves the three bands.
    const engine::TTAXBANDS& bands = Engine.TTAXBANDS;
    // The bands ask this class for its option sums, so those sums must not come to depend on the
    // credit, or the calls would go round in a circle.
    in.NonSavingsInStartingBand = bands.NonSavingsInStartingBand();
    in.NonSavingsInBasicBand = bands.NonSavingsInBasicBand();
    in.NonSavingsInHigherBand = bands.NonSavingsInHigherBand();
    in.IncomeTaxPaid = IncomeTaxPaid();
    in.StartingRate = Engine.TVaria.C7;
    in.BasicRate = Engine.TVaria.C9;
    in.HigherRate = Engine.TVaria.C11;
    return in;
}

// Each getter from here on gathers the inputs and works the whole credit again to pick out one
// figure. A caller that needs several can pass CreditInput() to ShareOptionsCredit once and read
// them all from the one result.
double TSHARESCHEMES::ShareIncomeTaxable() const { return Credit().ShareIncomeTaxable; }
double TSHARESCHEMES::ShareIncomeInHigherBand() const { return Credit().ShareIncomeInHigherBand; }
double TSHARESCHEMES::HigherRateTaxOnShareIncome() const { return Credit().HigherRateTaxOnShareIncome; }
double TSHARESCHEMES::ShareIncomeBelowHigherBand() const { return Credit().ShareIncomeBelowHigherBand; }
double TSHARESCHEMES::ShareIncomeInBasicBand() const { return Credit().ShareIncomeInBasicBand; }
double TSHARESCHEMES::BasicRateTaxOnShareIncome() const { return Credit().BasicRateTaxOnShareIncome; }
double TSHARESCHEMES::ShareIncomeInStartingBand() const { return Credit().ShareIncomeInStartingBand; }
double TSHARESCHEMES::StartingRateTaxOnShareIncome() const { return Credit().StartingRateTaxOnShareIncome; }
double TSHARESCHEMES::TaxOnShareIncome() const { return Credit().TaxOnShareIncome; }
double TSHARESCHEMES::TaxPaidOnOptionsCredit() const { return Credit().TaxPaidOnOptionsCredit; }

}  // namespace engine
